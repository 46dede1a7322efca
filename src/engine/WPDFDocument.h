#pragma once
// The document writer of one export run: the hub every object of the run
// points to, through the narrow contexts objects and content streams see.
// It gives out object numbers, collects the cross-reference lines and
// frames the file (header, cross-reference section, trailer). It always
// belongs to an engine, whose settings it writes by.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "fonts/WPDFTextLayout.h"
#include "graphics/WPDFContentContext.h"
#include "graphics/WPDFLensState.h"
#include "graphics/color/WPDFOutputIntent.h"
#include "host/color/ColorConverter.h"
#include "host/config/AppPrefManager.h"
#include "host/port/DevicePort.h"
#include "host/system/DateTime.h"
#include "interactive/WPDFAcroForm.h"
#include "interactive/WPDFDest.h"
#include "interactive/WPDFFileSpec.h"
#include "interactive/WPDFOutline.h"
#include "pdf/document/WPDFDocumentInfo.h"
#include "pdf/document/WPDFNameTree.h"
#include "pdf/document/WPDFOptionalContent.h"
#include "pdf/document/WPDFPageTree.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/document/WPDFXMPStream.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/file/WPDFTempFilePool.h"
#include "pdf/object/WPDFObject.h"
#include "pdf/object/WPDFWriteRedirectObject.h"
#include "pympdf/ColorContext.h"
#include "pympdf/HostComment.h"
#include "pympdf/HostSymbol.h"
#include "pympdf/HostThumbnail.h"
#include "pympdf/HostTransparencyGroup.h"
#include "pympdf/IPDFEngine.h"
#include "pympdf/ObjectProperties.h"
#include "pympdf/PortCallbackTable.h"

namespace pympdf {

class IPDFSettings;
class WPDFEngine;
class WPDFEncryptor;
class WPDFMarkingContext;
class WPDFPage;
class WPDFSymbol;

class WPDFDocument : public WPDFContentContext {
 public:
  using FileID = std::array<uint8_t, 16>;

  WPDFDocument(WPDFEngine& engine, IPDFProgress* progress);
  ~WPDFDocument() override;
  WPDFDocument(const WPDFDocument&) = delete;
  WPDFDocument& operator=(const WPDFDocument&) = delete;

  // The run: creates the output file, then begin-document, write-pages and
  // end-document. The file appears at the output path only when the run
  // succeeded; a failed or cancelled run leaves whatever was there before.
  bool Export();
  bool BeginDocument(WPDFFile* file);
  bool WritePages(WPDFFile* file);
  bool ExportPage(WPDFFile* file, int32_t pageNumber, bool selected,
                  std::shared_ptr<IPDFAppDocument> appDocument, int32_t appPage);
  void CountPages();
  // Whether the export range holds at least one page.
  bool SelectsAnyPage();
  bool ParsePageList(std::vector<int32_t>& pages, IPDFAppDocument& appDocument);
  bool EndDocument(WPDFFile* file);
  // Reports progress and reads the host's cancel answer: true when the host
  // said at this call that the user cancelled.
  bool ReportProgress() override;
  bool SetupColorConverter();

  // The device port's side of the document writer: the table handed to the
  // port, and what its entries ask.
  static std::unique_ptr<WPDFPortCallbackTable> BuildPortCallbackTable(WPDFDocument* document);
  int32_t QueryCapability(int32_t code, void* data);
  int32_t GetDeviceInfo(int32_t code, void* first, void* second);
  int32_t Escape(int32_t code, void* data, void* further);
  // The layer escapes: data of the first is a HostLayer. Below PDF 1.5
  // both answer kNotHandled and the host draws its layers unmarked.
  int32_t EscapeBeginLayer(void* data);
  int32_t EscapeEndLayer();
  // One marker per layer the host began: whether its "BDC" was written.
  void PushMarkedContent(bool written) { markedContentStack.push_back(written); }
  // Port entry 5: first a FormControlBuffers, second the control's
  // rectangle in host units, third the FormControlCode. Makes the
  // interactive form on the first call and the control's field; 0 when
  // done or when there is nothing to make, 100 when that failed.
  int32_t HandleFormField(void* first, void* second, void* third);
  // The escapes' partners: the collected text of an object drawn with the
  // current object's attributes; the pending link of text handed on as
  // object properties; the layers' marks; the lens state a writer pushed.
  int32_t DrawAccumulated();
  bool FlushPendingLink();
  void PushLensState(const WPDFLensState& state) override;
  void PopLensState() override;
  void SetObjectColors(int32_t objectColors) override;
  // The host draws the tile while the pattern is current; tiles inside
  // tiles nest no deeper than kMaxTileDepth.
  bool DrawPatternTile(WPDFMarkingContext& pattern, const RUV_TILE& tile) override;
  static constexpr int32_t kMaxTileDepth = 16;
  // Escape 122: the host's thumbnail bitmap becomes the current page's
  // thumbnail. kFailed when cancelled, without a page, or for a bitmap
  // that cannot be read or written; kMissingArgument without a record.
  int32_t AddThumbnail(const HostThumbnail* thumbnail);
  // The destinations and bookmarks of an object; true when there is
  // nothing to do.
  bool HandleObjectProperties(const OBJECT_PROP* properties);
  // At the end of a page: what the host left open of a symbol definition
  // or of groups is closed, so that the page's content stream is current
  // again and every "q" it holds is closed.
  void CloseOpenEscapes();
  static bool WriteCatalog(WPDFDocument* document, WPDFFile* file);
  static bool WriteDestsRoot(WPDFDocument* document, WPDFFile* file);
  static bool WriteEmbeddedFilesTree(WPDFDocument* document, WPDFFile* file);
  bool WriteEmbeddedFiles(WPDFFile* file);
  // The attachments the settings list, each copied now; false when one
  // cannot be copied whole.
  bool MakeEmbeddedFiles();
  // The tree's keys in list order: each file's name, a repeated one made
  // unique with a number.
  std::vector<std::u16string> EmbeddedFileKeys() const;
  // The comments of the current page; false without a page, or for a
  // record the export cannot take.
  bool AddTextAnnotation(const HostNoteRecord& record);
  bool AddInkAnnotation(const HostInkRecord& record);
  // The destination of that name, placed on the current page at x, y when
  // it has no place yet; null once the run is cancelled.
  WPDFDest* FindOrCreateNamedDest(std::u16string_view name, int32_t x, int32_t y);
  // After the last page, destinations that links made ahead of their place
  // and no later call placed: one on an exported page goes to that page's
  // top left corner; any other leaves the name tree.
  void PlaceForwardDestinations();

  // The settings of the run, the engine's.
  const IPDFSettings& Settings() const override;
  IPDFSettings& Settings();

  uint32_t NextObjectNumber() override { return ++lastObjectNumber; }

  void SetXrefEntry(int32_t number, uint32_t offset, int32_t generation, bool free) override;
  // Empties the table and enters object 0, the head of the free list.
  void ResetXref();

  bool WriteHeader(WPDFFile* file);
  bool WriteHeader(WPDFFile* file, int pdfVersion, int portability);
  // The section and the trailer; the trailer refers to the catalog, the
  // information dictionary and, when encrypting, the encryption dictionary.
  bool WriteXrefAndTrailer(WPDFFile* file);

  // From the clock, the application name and the document's texts.
  void BuildFileID();
  // texts: author, creator, title, subject, keywords, output path.
  void BuildFileID(std::span<const std::u16string> texts);
  static FileID ComputeFileID(const ZuvUtils::SystemTime& now,
                              std::span<const std::u16string> pieces);

  // The linearized writer's list of every object, in creation order.
  void FileObject(WPDFObject* object) override;
  void UnfileObject(WPDFObject* object) override;

  // What objects and content streams ask of the run, from the fields below.
  bool IsEncrypting() const override { return encrypting; }
  WPDFEncryptor* SecurityHandler() const override { return securityHandler.get(); }
  uint32_t LinearizationPart() const override { return linearizationPart; }
  void EndSharedObjectGroup() override { inSharedGroup = 0; }
  WPDFResources* DocumentResources() const override { return documentResources.get(); }
  WPDFTempFilePool& TempFiles() override { return tempFiles; }
  WPDFOptionalContent& OptionalContent() override { return optionalContent; }
  WPDFPage* CurrentPage() const override { return currentPage; }
  int32_t FillMode() const override;
  const ColorSystem::ColorContext& DocumentColorContext() const override { return colorContext; }
  const WPDFLensState& LensState() const override { return lensState; }
  void* HostWindow() const override;

  WPDFEngine* engine;  // the owner, never null
  WPDFPage* currentPage = nullptr;  // the page tree owns the pages
  WPDFMarkingContext* currentContext = nullptr;  // page content or the open form
  WPDFTextLayout textLayout;
  DevicePort* port = nullptr;
  ColorSystem::ColorContext colorContext;
  // Made when the port opens; the host may share it (device information).
  std::shared_ptr<ColorSystem::ColorConverter> colorConverter;
  uint32_t lastObjectNumber = 0;
  std::unique_ptr<WPDFPortCallbackTable> portCallbacks;
  std::vector<std::string> xrefLines;  // index = object number; "" = no line
  std::vector<WPDFObject*> allObjects;
  std::unique_ptr<WPDFPageTree> pageTree;
  std::unique_ptr<WPDFNameTree> destsNameTree;
  std::unique_ptr<WPDFWriteRedirectObject> destsRoot;
  std::unique_ptr<WPDFWriteRedirectObject> embeddedFilesRoot;
  std::unique_ptr<WPDFWriteRedirectObject> catalog;
  std::unique_ptr<WPDFOutline> outlineRoot;
  std::vector<std::unique_ptr<WPDFFileSpec>> fileSpecs;
  // Each comment's own key with the object number it got, for the
  // comments that answer it.
  std::unordered_map<std::u16string, uint32_t> commentNumbers;
  // From the first form control on; deleted after the pages that list its
  // widgets.
  std::unique_ptr<WPDFAcroForm> acroForm;
  // What the information dictionary and the XMP packet both write.
  WPDFDocumentInfo documentInfo;
  std::unique_ptr<WPDFObject> infoDict;
  std::unique_ptr<WPDFXMPStream> xmpStream;
  // PDF/X and PDF/A: the printing condition, with its profile.
  std::unique_ptr<WPDFOutputIntent> outputIntent;
  std::unique_ptr<WPDFFile> outputFile;
  bool cancelled = false;
  WPDFHostCallbacks* hostCallbacks = nullptr;  // the engine's block
  std::unique_ptr<WPDFObject> encryptDict;
  // The standard security handler; strings encrypt with it directly and
  // every encrypting stream with its own copy. Made by every run; keyed
  // only when encrypting.
  std::unique_ptr<WPDFEncryptor> securityHandler;
  bool encrypting = false;
  int64_t progressStep = 0;
  int32_t progressTotal = 1;
  std::unique_ptr<FileID> fileID;
  int32_t hostCallbackDepth = 0;
  std::unique_ptr<WPDFResources> documentResources;
  bool usesTransparency = false;
  uint32_t linearizationPart = 0;
  uint8_t inSharedGroup = 0;
  CAppPrefObject layerPrintWhenVisible{"PDF Export/LayerPrintWhenVisible", true};
  // Every layer's group, wherever the host began the layer.
  WPDFOptionalContent optionalContent{layerPrintWhenVisible};
  IPDFProgress* progress = nullptr;
  // Data files of written streams, for the streams that follow.
  WPDFTempFilePool tempFiles;

  // What the escapes keep from one call to the next.
  struct SymbolState {
    bool defining = false;
    bool placing = false;
    WPDFSymbol* open = nullptr;  // the one being defined
    WPDFMarkingContext* saved = nullptr;  // current again when the definition ends
    // Owned by the document's resource collection, for the whole run.
    std::unordered_map<int32_t, WPDFSymbol*> symbols;
  };
  struct OpenGroup {
    tagRECT rect;  // host units; 0 when the host gave none
    WPDFMarkingContext* context;  // current when the group began
    size_t levels;  // the clips and transforms it held open then
    // The transparency group the host's drawing went into since, owned by
    // context's collection; null while the group has none.
    WPDFMarkingContext* form = nullptr;
  };
  SymbolState symbolState;
  std::vector<OpenGroup> contextStack;
  std::vector<bool> markedContentStack;
  WPDFLensState lensState;
  std::vector<WPDFLensState> lensStack;

 private:
  int32_t BeginSymbol(const SymbolDefinition* definition);
  int32_t EndSymbol();
  int32_t PlaceSymbol(const SymbolPlacement* placement);
  int32_t BeginGroup(const OBJECT_PROP* properties);
  int32_t EndGroup();
  // Turns the open group into a transparency group under the record's
  // lens: the lens's state and the group's form are painted in the stream
  // current now, and the form takes the host's drawing until the group ends.
  int32_t TransparencyGroup(const TransparencyGroupRecord* record);
  int32_t BeginViewport(const void* data);
  int32_t TextStyle(const void* data);
  // The stream the host's drawing goes to from now on, with the text layout.
  void MakeCurrent(WPDFMarkingContext* context);
  void ClearEscapeState();
  bool WriteXrefSection(WPDFFile* file, uint32_t& sectionPosition, size_t& count);
  bool WriteDocumentObjects(WPDFFile* file);
  // Calls fn(pageNumber, selected, appDocument, appPage) for every page of
  // the export range, in order, until fn answers false; range 3 parses the
  // page list first. The numbers are 64-bit: see the loop.
  template <typename PageFn>
  void ForEachPageOfRange(PageFn&& fn);
  // Whether the application document has that page, with a size when the
  // page takes its size from the document's list.
  bool IsDescribed(IPDFAppDocument& appDocument, int64_t appPage, bool selected) const;
  void ReleasePort();
  // The output intent of PDF/X and PDF/A; false when no profile of its
  // model is fit for it.
  bool MakeOutputIntent();
  // The annotation's number, page, flags and markup; its own key noted.
  template <typename Annot>
  Annot* AddComment(const HostCommentTexts& texts, std::string_view classLabel);
  // The security handler's passwords, permissions and keys, and the
  // encryption dictionary, when a password is set.
  void SetUpEncryption(WPDFFile* file, const IPDFSettings& settings);
  // Everything the run made, once the run is over.
  void ReleaseRunObjects();
};

}  // namespace pympdf
