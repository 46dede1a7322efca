#pragma once
// The writer of one content stream: the content of a page and of every
// form-like object that holds drawing. It names the resources its operators
// use in its collection, converts host coordinates into points relative to
// its box, and keeps the shared text-object state consistent with the
// graphics-state operators it writes: "q", "Q" and "cm" first close an open
// text object, and the text state follows "q" and "Q". The clips and
// transforms a host pushes are one stack of saved states: each pop ends the
// level it names, whatever order the host pops in, and the page epilogue
// closes what the host left open. It writes no matrix with a NaN or
// infinite entry, and no path operator without its operands and current
// point, whatever node types a polycurve carries. Every operator's bytes
// come from its operator writer.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "graphics/WPDFClipEntry.h"
#include "graphics/WPDFContentContext.h"
#include "graphics/WPDFOperatorWriter.h"
#include "graphics/WPDFShapeRecord.h"
#include "pdf/object/WPDFStream.h"
#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostImage.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFBaseImage;
class WPDFForm;
class WPDFImage;
class WPDFOPIDict;
class WPDFPrepressMarks;
class WPDFResource;
class WPDFResources;
class WPDFTextLayout;
struct WPDFLayerDescription;
struct WCoonsMesh;

class WPDFMarkingContext : public WPDFStream {
 public:
  // Port result codes of the operations the port and the escapes call.
  static constexpr int32_t kDone = 0;
  static constexpr int32_t kFailed = 100;
  static constexpr int32_t kNotBegun = 101;  // the end of something never begun
  static constexpr int32_t kNotHandled = 202;  // the host draws it by simpler means
  static int32_t PortCode(bool ok) { return ok ? kDone : kFailed; }

  // resources: used and not owned; null makes the context own a
  // collection, created when the data is prepared.
  WPDFMarkingContext(WPDFContentContext* document, uint32_t objectNumber, uint32_t generation,
                     WPDFResources* resources, const tagRECT& box, std::string_view classLabel);
  ~WPDFMarkingContext() override;

  // The same context as the object's, with what content streams need.
  WPDFContentContext* Document() const { return document_; }

  // Slot 5: every creator calls it before the first operator; false is the
  // creator's failure.
  bool PrepareData() override;

  bool SaveState();
  // Writes "Q" even when nothing was saved; the text state then returns to
  // its initial values.
  bool RestoreState();
  // The matrix is written unchanged: translations are already in points.
  // One with a NaN or infinite entry writes nothing and answers false.
  bool ConcatMatrix(const MATRIX& matrix);
  int32_t EndText();
  // A layer's marked content: "BDC" with a new optional-content group of
  // the document, named in this stream's resources, and its "EMC". Both
  // end an open text object first, so that marked content and text
  // objects nest. EndLayer writes "EMC" only for a layer this stream
  // began, and answers kNotBegun, with nothing written, for any other.
  int32_t BeginLayer(const WPDFLayerDescription* layer);
  int32_t EndLayer();
  // The page prologue and epilogue, around the host's drawing of a page;
  // the epilogue also ends the layers the host left open and draws the
  // printer's marks the settings ask for, outside the trim.
  int32_t BeginPageContent();
  int32_t EndPageContent();
  // Closes an open text object and every clip and transform the host left
  // open, as the end of a page or of a form's drawing does.
  bool CloseOpenLevels();
  // How many clips and transforms are open; closing down to a depth ends
  // those opened since, as the end of a group that began there does.
  size_t LevelDepth() const { return levels_.size(); }
  bool CloseLevelsAbove(size_t depth);

  // Paints a form owned elsewhere, named in this stream's collection: the
  // matrix (translations in points; null: the identity) in a saved state,
  // under the lens's transparency, clipped when both clip and keepPrevious
  // are given. kFailed without a form, with nothing written.
  int32_t PlaceSymbol(WPDFForm* form, const MATRIX* matrix, const RUV_LENS* lens,
                      const ClipRecord* clip, const int32_t* keepPrevious);

  // EPS data passed through as a PostScript form. Data that names the
  // plates of a DCS file, or that cannot be read, is not passed through:
  // its image is drawn from its raster instead.
  static bool IsPassThroughEPS(uint32_t temporaryFile);
  // Paints the EPS data of that host temporary file (the caller keeps it)
  // as a PostScript form on the frame, transformed by the matrix about the
  // frame's lower left corner, and adds the page's PostScript note.
  // kFailed, with nothing written or added, for data that cannot be read
  // or has a broken bounding box.
  int32_t PlaceEPS(uint32_t temporaryFile, std::u16string_view path, const MATRIX& matrix,
                   const tagRECT& frame);
  // The draw-image operation's pass-through: for an image of kind 1 or 4
  // with EPS data, under OutputEPSAs 0, the answer of PlaceEPS on the frame
  // (the visible part before the matrix); none when the image is to be
  // drawn from its raster instead.
  std::optional<int32_t> PassEPSThrough(const UDIIMG* image, int32_t kind, const MATRIX& matrix,
                                        const tagRECT* frame);
  // The OPI reference of a proxy image placed under MaintainOPI (frame
  // null: the placement); none for another image. Filled only when the
  // image names its high-resolution file.
  std::unique_ptr<WPDFOPIDict> MakeOPIReference(const UDIIMG* image, const tagRECT* placement,
                                                const MATRIX& matrix, const tagRECT* frame);


  // A host image as an image XObject of this stream's collection, painted
  // in a saved state with the matrix that takes its unit square onto the
  // placement rectangle, transformed about the frame's lower left corner
  // (a null frame is the placement, a null matrix the identity). Around
  // it, in this order: the image's overprint state (PreserveDocument),
  // its transparency lens (a state, or a group holding the image), EPS
  // data passed through, a one-bit image's alpha as a soft mask, DeviceN
  // planes as inks or composed, the frame as a clip with the pixels
  // outside it cropped (CropImagesToVisible), the palette, duotone and
  // Indexed preparation of its colours, its merge mode, and a one-bit
  // image's colours: its fill over the image area and its outline colour
  // through the stencil (kinds 0 to 2). kDone with nothing written for an
  // image that nothing of shows; kFailed, with no image listed and every
  // "q" closed, for a missing or unsound raster, a kind outside 0 to 6, a
  // one-bit kind without an outline, or any step that fails. The two
  // host values go to the call that draws a lens's group.
  int32_t DrawImage(const DISPATTRIB* attributes, const UDIIMG* image, int32_t kind,
                    const tagRECT* placement, const MATRIX* matrix, const tagRECT* frame,
                    void* hostPointer, int64_t hostValue);

  // The clips and transforms the host pushes on this stream: one "q" each,
  // closed by its own pop or by the page epilogue. keep 0 pops every open
  // clip first; a null record then answers done.
  int32_t PushClip(const ClipRecord* record, int32_t keepPrevious);
  int32_t PopClip();
  int32_t PopAllClips();
  // The matrix's translations are in points.
  int32_t PushTransform(const MATRIX& matrix);
  // kNotBegun, with nothing written, when no transform is open.
  int32_t PopTransform();
  // False when r misses some clip in force; otherwise r shrinks to the part
  // inside every clip. With m, the clips are taken back through its inverse.
  bool IsVisible(tagRECT& r, const MATRIX* m) const;
  // The clips in force, innermost first. (A plain list rather than a view:
  // clang 14, which builds the fuzz targets, cannot compile libstdc++ 12's
  // reverse view.)
  std::vector<const WPDFClipEntry*> ClipsFromTop() const {
    std::vector<const WPDFClipEntry*> clips;
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
      if (level->IsClip()) clips.push_back(&level->clip);
    return clips;
  }
  int32_t ClipDepth() const {
    return static_cast<int32_t>(std::ranges::count_if(levels_, &OpenLevel::IsClip));
  }

  // A shape in one pass, or in two when fill and outline cannot share one
  // painting operator.
  int32_t DrawShape(const WPDFShapeRecord& record);
  bool PaintShape(const WPDFShapeRecord& record, bool paintFill, bool paintOutline);
  // Whether a polycurve of these node types has a segment to draw; one
  // without writes nothing, not even its painting operator.
  static bool HasSegments(std::span<const uint8_t> nodeTypes);
  bool WritePath(int32_t count, const tagPOINT* points, const uint8_t* nodeTypes,
                 PiecePainting pieces, const RUV_FILL* fill, const RUV_OUTLINE* outline,
                 PathUse use, PathCoordinates coordinates);
  bool WriteRect(double x, double y, double width, double height, const RUV_FILL* fill,
                 const RUV_OUTLINE* outline, PathUse use, PathCoordinates coordinates);
  // How a path with this fill and outline is painted; closed: its last
  // subpath is closed, which the closing operators do themselves.
  static PathPaint ChoosePaint(const RUV_FILL* fill, const RUV_OUTLINE* outline, bool closed);
  // The port's fill mode, which every fill and clip of the stream follows.
  FillRule FillRuleInForce() const;
  // The clip operator when the path clips, then the painting operator.
  bool WritePaintOperator(const RUV_FILL* fill, const RUV_OUTLINE* outline, bool closed,
                          PathUse use);

  // What a shape's painting selects before its geometry: overprint, line
  // attributes, fill and stroke colours, transparency.
  bool ApplyOverprint(const RUV_OUTLINE* outline, const RUV_FILL* fill, const UDIIMG* image);
  bool ApplyStroke(const WPDFShapeRecord& record);
  bool ApplyFill(const WPDFShapeRecord& record);
  // A fountain painted whole inside the shape's clip: as a smooth
  // shading, or a linear one of few steps as an image ramp. Each computes
  // everything first and, when the fill's geometry cannot be computed or
  // its colours have no space to be written in, answers false with
  // nothing written; every "q" it writes has its "Q".
  bool FillFountainAsShading(const RUV_FOUNTAINFILL* fountain, const WPDFShapeRecord* record,
                             const tagRECT* bounds);
  bool FillLinearFountainAsImage(const RUV_FOUNTAINFILL* fountain, const WPDFShapeRecord* record,
                                 const tagRECT* bounds);
  // The one model (0 RGB, 1 CMYK, 2 gray, as ObjectColors numbers them) a
  // fountain's colours are written in under native output: CMYK for CMYK
  // stops, RGB for RGB, gray when every stop is gray; the default for
  // anything else.
  static int32_t ChooseFountainColorModel(const RUV_FOUNTAINFILL* fountain, int32_t defaultModel);
  // The private marked content that records a conical or square
  // fountain's geometry (closed by its painter's "EMC"), and any
  // fountain's blend-rate acceleration.
  bool WriteFountainMarkedContent(const RUV_FOUNTAINFILL& fountain, const tagRECT& bounds);
  // The port's gradient mesh: a Coons-patch shading clipped to the mesh's
  // outline (count points and node types). kMissingArgument for a mesh
  // that cannot be drawn (no points, flags or colours, fewer than its
  // patches take, a box of no width or height) or a PDF version without
  // shadings, with nothing written; done for an empty mesh.
  int32_t DrawMesh(const WCoonsMesh* mesh, int32_t count, const tagPOINT* points,
                   const uint8_t* nodeTypes);
  // A new tiling pattern of the fill, selected as the fill colour: a
  // vector tile the host draws, or a two-colour bitmap. False, with no
  // pattern made or selected, without bounds or a cell to repeat, and when
  // the pattern cannot be kept; a tile the host did not draw still selects
  // its pattern and answers false.
  bool SetVectorPatternFill(const RUV_TILE* tile, const MATRIX* matrix, const tagRECT* bounds,
                            bool patternRelative);
  bool SetBitmapPatternFill(const RUV_PATTERNFILL* bitmap, const MATRIX* matrix,
                            const tagRECT* bounds, bool patternRelative);
  // A host colour in the export's output colour mode (ObjectColors: RGB,
  // CMYK, gray, or native, where each colour keeps its model), with the
  // lens's gray adjustment applied.
  void ConvertColor(CLR_COLORSPEC& out, const CLR_COLORSPEC& in) const;
  // The fill (or stroke) colour operators of a host colour: converted,
  // then in the document's ICC-based space of its model when the export
  // embeds profiles, in the Lab space for Lab, else in its device space.
  // False for a null colour, with nothing written.
  bool SetColor(const CLR_COLORSPEC* color, bool fill);
  // The alternate colour of a kept spot ink: CMYK in PDF/X-1a, the output
  // intent's model in the other standards, else the model the
  // application's colour settings choose.
  void ConvertSpotColor(CLR_COLORSPEC& out, const CLR_COLORSPEC& in) const;
  // Whether a lens is a transparency this export writes: none below PDF
  // 1.4 and none in PDF/A-1, where shapes under a lens are painted opaque.
  bool AppliesTransparency(const RUV_LENS* lens) const;
  // Selects the graphics state of the record's transparency lens: its
  // opacity, its blend mode and, unless the lens is uniform, a luminosity
  // mask whose group draws the lens's fill over the shape's extent. That
  // extent (the lens's rectangle or the shape's bounds, grown by the pen)
  // is kept in the record's lensBox. True with nothing written for a
  // record without such a lens; false, with nothing written, when the
  // shape has no extent or the mask cannot be drawn.
  bool ApplyLensSoftMask(WPDFShapeRecord& record);
  // Paints fill and outline of a record whose lens was applied (and taken
  // off) into a new transparency group, so that the two composite
  // together, and paints the group here. Without an extent the shape is
  // painted directly and the answer is false.
  bool PaintShapeInGroup(const WPDFShapeRecord& record);
  // "Do" for a form or image named in this stream's collection.
  bool PaintXObject(const WPDFResource& resource);
  bool OutlineOverprintsBlack(const RUV_OUTLINE* outline) const;
  bool FillOverprintsBlack(const RUV_FILL* fill) const;
  // The halftone of a spot colour's own screen, selected with "gs" unless
  // it is the one this stream selected last. True when nothing is written.
  bool SelectHalftone(const CLR_SCREENSPEC& screen);
  // The printer's marks of the page, with their font and registration
  // colour in this stream's collection.
  bool MakePrepressMarks();
  const WPDFPrepressMarks* PrepressMarks() const { return marks_.get(); }
  // The page's rendering intent, from the colour context, as its first state.
  bool SelectRenderingIntent();

  // Whether the file may hold transparency: PDF 1.4 and later, except
  // PDF/A-1b. Lenses, soft masks and blend modes need it.
  bool TransparencyAvailable() const;
  // A host merge mode as the blend mode of a graphics state with no soft
  // mask; nothing for mode 0 or where transparency is not available.
  bool SelectMergeMode(int32_t mergeMode);
  // The colours of a one-bit image: its fill over the whole image area
  // (the unit square of the placement), then its outline colour (CMYK
  // 0 0 0 0 for an invisible outline) as the colour the stencil paints.
  // False without display attributes or without an outline.
  bool PaintStencilColors(const DISPATTRIB* attributes);

  // Host coordinates in points relative to the left and bottom of the box.
  double PointsX(int32_t x) const;
  double PointsY(int32_t y) const;

  WPDFResources* Resources() const { return resources_; }
  const tagRECT& Box() const { return box_; }
  const tagRECT& Origin() const { return origin_; }
  // Where host coordinates are measured from, when it is not the box: a
  // group whose content is moved into place by its own first "cm".
  void SetOrigin(const tagRECT& origin) { origin_ = origin; }

  // The document writer's text layout, set by whoever makes the stream
  // current; may be null.
  WPDFTextLayout* textLayout = nullptr;
  // The halftone graphics state last selected in this stream.
  WPDFResource* lastHalftoneState = nullptr;

 protected:
  // For the form-like streams that write operators of their own.
  WPDFOperatorWriter& Operators() { return operators_; }

 private:
  // A spot, registration or DeviceN colour in a Separation or DeviceN
  // space; none when no such space can stand for it.
  std::optional<bool> SetSpotColor(const CLR_COLORSPEC& color, bool fill);
  // ConvertColor under an output mode of the caller's choice.
  void ConvertColorAs(CLR_COLORSPEC& out, const CLR_COLORSPEC& in, int32_t objectColors) const;

  // The steps of DrawImage, on what one call holds (the image in use and
  // the ones it made, the image's colour space, the "q" still open).
  struct ImageDrawing;
  enum class CropResult { kUnchanged, kCropped, kNothingVisible, kFailed };
  // The image cropped to the whole pixels of what is visible, inside its
  // raster; the placement becomes those pixels' edges.
  CropResult CropImageToVisible(ImageDrawing& drawing, tagRECT& placement,
                                const tagRECT& visible);
  // A one-bit image's alpha as the soft mask of a graphics state selected
  // now; true with nothing written for an image without alpha.
  bool ApplyImageSoftMask(const UDIIMG* image, const tagRECT& placement, const MATRIX& matrix,
                          const tagRECT& frame);
  // At most 256 colours become a paletted image; stencils, grays, palettes
  // and DeviceN images stay.
  bool ConvertToExactPalette(ImageDrawing& drawing, int32_t kind);
  // A duotone as Indexed over the DeviceN space of its inks, or as a
  // process image where inks are not kept.
  bool SetUpDuotoneColorSpace(ImageDrawing& drawing);
  std::unique_ptr<UDIIMG> ConvertDuotoneToProcess(const UDIIMG* image);
  // A paletted image's (tinted) palette as the table of its Indexed space.
  bool SetUpIndexedColorSpace(ImageDrawing& drawing);
  // The default space the image's samples are read in, or the base of
  // its Indexed table.
  void SetUpImageDefaultSpace(ImageDrawing& drawing, const WPDFBaseImage& picture);
  // "ET" when a text object is open.
  bool CloseTextObject();
  // The geometry of one pass; inverse: the pen transform's inverse, or null.
  bool WriteGeometry(const WPDFShapeRecord& record, const MATRIX* inverse);
  // A rectangle's corners through the pen transform's inverse, as a path.
  bool WriteRectThrough(const WPDFShapeRecord& record, const MATRIX& inverse);
  // The text layout's lines as one text shape, in the rendering mode of
  // the pass: in a text object, opened when needed.
  bool WriteTextRun(const WPDFShapeRecord& record);
  bool PaintStrokeAndFill(const WPDFShapeRecord& record);
  // A fountain's shape as the clip of what paints it, with any text
  // object closed after it.
  bool WriteFountainClip(const WPDFShapeRecord& record);
  // A fountain of fewer than two stops: its colour, if any, as a plain fill.
  bool FillFountainUniformly(const RUV_FOUNTAINFILL& fountain, const WPDFShapeRecord& record);
  // ApplyLensSoftMask with the mask's box taken relative to frame: this
  // stream's box, or the box of a form placed under the lens.
  bool ApplyLensSoftMask(WPDFShapeRecord& record, const tagRECT& frame);

  // One "q" held open for the host until its pop: a clip or a transform.
  // The levels nest as the host pushed them; a pop that is not innermost
  // closes the levels above it too and opens them again.
  struct OpenLevel {
    enum class Kind { kClip, kTransform };
    Kind kind = Kind::kClip;
    WPDFClipEntry clip;  // a clip's record
    // A transform's matrix, as written. A clip's points go through it
    // before they are written: the transforms it was pushed under that
    // were popped from beneath it since, so that it stays where it was.
    MATRIX matrix;
    bool IsClip() const { return kind == Kind::kClip; }
  };
  // Closes the innermost level of the kind.
  int32_t PopLevel(OpenLevel::Kind kind);
  // "Q" for every level from the top down to first.
  bool CloseLevelsFrom(size_t first);
  // "q" and what the level holds; the levels below it are open.
  bool OpenAgain(const OpenLevel& level);
  // The clip path of a clip level.
  bool WriteClipPath(const OpenLevel& level);

  WPDFContentContext* document_;
  WPDFOperatorWriter operators_{*this};
  WPDFResources* resources_;
  bool ownsResources_;
  std::unique_ptr<WPDFResources> ownedResources_;
  tagRECT box_;
  tagRECT origin_;
  std::vector<OpenLevel> levels_;  // outermost first
  int32_t openLayers_ = 0;  // "BDC" written and not yet ended
  // A page's printer's marks, made by its prologue when any is asked for.
  std::unique_ptr<WPDFPrepressMarks> marks_;
};

}  // namespace pympdf
