#pragma once
// The writer of one content stream: the content of a page and of every
// form-like object that holds drawing. It names the resources its operators
// use in its collection, converts host coordinates into points relative to
// its box, and keeps the shared text-object state consistent with the
// graphics-state operators it writes: "q", "Q" and "cm" first close an open
// text object, and the text state follows "q" and "Q".

#include <cstdint>
#include <memory>
#include <string_view>

#include "pdf/WPDFStream.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFResource;
class WPDFResources;
class WPDFTextLayout;
struct WPDFLayerDescription;

class WPDFMarkingContext : public WPDFStream {
 public:
  // Port result codes of the operations the port and the escapes call.
  static constexpr int32_t kDone = 0;
  static constexpr int32_t kFailed = 100;

  // resources: used and not owned; null makes the context own a
  // collection, created when the data is prepared.
  WPDFMarkingContext(WPDFDocument* document, uint32_t objectNumber, uint32_t generation,
                     WPDFResources* resources, const tagRECT& box, std::string_view classLabel);
  ~WPDFMarkingContext() override;

  // Slot 5: every creator calls it before the first operator; false is the
  // creator's failure.
  bool PrepareData() override;

  bool SaveState();
  // Writes "Q" even when nothing was saved; the text state then returns to
  // its initial values.
  bool RestoreState();
  // The matrix is written unchanged: translations are already in points.
  bool ConcatMatrix(const MATRIX& matrix);
  int32_t EndText();
  int32_t BeginLayer(const WPDFLayerDescription* layer);
  int32_t EndLayer();
  // The page prologue and epilogue, around the host's drawing of a page.
  int32_t BeginPageContent();
  int32_t EndPageContent();

  // The clips pushed on this stream: one "q" each, closed by "Q".
  int32_t PopClip();
  int32_t PopAllClips();

  // Host coordinates in points relative to the left and bottom of the box.
  double PointsX(int32_t x) const;
  double PointsY(int32_t y) const;

  WPDFResources* Resources() const { return resources_; }
  const tagRECT& Box() const { return box_; }
  const tagRECT& Origin() const { return origin_; }

  // The document writer's text layout, set by whoever makes the stream
  // current; may be null.
  WPDFTextLayout* textLayout = nullptr;
  // The halftone graphics state last selected in this stream.
  WPDFResource* lastHalftoneState = nullptr;
  // Entries on the clip stack.
  int32_t clipDepth = 0;

 private:
  // "ET" when a text object is open.
  bool CloseTextObject();

  WPDFResources* resources_;
  bool ownsResources_;
  std::unique_ptr<WPDFResources> ownedResources_;
  tagRECT box_;
  tagRECT origin_;
};

}  // namespace pympdf
