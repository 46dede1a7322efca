/*
 * Writes one page: its dictionary, then the objects that hang on it. BeginContent must come before
 * WriteBody, or the page has neither /Contents nor /PieceInfo. Unless the file is linearized,
 * WriteBody ends the page's own object early and opens the content stream, and EndObject closes
 * that stream before it writes the resources, thumbnail and annotations. When linearizing, only
 * the page object is written here.
 */
#include "pdf/document/WPDFPage.h"

#include <algorithm>
#include <iterator>

#include "host/port/ZuvMath.h"
#include "pdf/document/WPDFAIPieceInfoDict.h"
#include "pdf/document/WPDFOptionalContent.h"
#include "pdf/document/WPDFPageTree.h"
#include "pdf/document/WPDFProperty.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/object/WPDFStream.h"
#include "pympdf/IPDFAppDocument.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// Room for the prepress marks around the page: half an inch.
constexpr int32_t kMarksMargin = 127000;

using ZuvMath::ToPoints;

tagSIZE PageSize(IPDFAppDocument* appDocument, int32_t appPageIndex, bool useDocumentPageSize) {
  if (appDocument == nullptr) return {};
  if (useDocumentPageSize) {
    // A page the host's size list does not cover gets no size rather than
    // a read past the list.
    const auto& sizes = appDocument->GetPageSizes();
    if (appPageIndex < 1 || static_cast<size_t>(appPageIndex) > sizes.size()) return {};
    // Page indexes count from 1, so page 3 reads element 2.
    return sizes[static_cast<size_t>(appPageIndex) - 1];
  }
  const tagRECT bounds = appDocument->GetBoundingRect();
  return {bounds.right - bounds.left, bounds.top - bounds.bottom};
}

}  // namespace

bool BleedApplies(const IPDFSettings& settings) {
  // The host's bleed switch counts only from compatibility level 1 up, or for PDF/X and PDF/A at a
  // lower level.
  const PDFVersion version = PDFVersionOf(settings);
  return (GetCompatibilityLevel(version) >= 1 || IsPDFXOrPDFA(version)) &&
         settings.GetIncludeBleed();
}

bool PrepressMarksRequested(const IPDFSettings& settings) {
  return settings.GetCropMarks() || settings.GetRegistrationMarks() ||
         settings.GetDensitometerScales() || settings.GetFileInformation();
}

WPDFPage::WPDFPage(WPDFFileContext* document, uint32_t objectNumber, uint32_t pageNumber,
                   std::shared_ptr<IPDFAppDocument> appDocument, int32_t appPageIndex,
                   bool useDocumentPageSize)
    : WPDFObject(document, objectNumber, 0, "WPDFPage"),
      pageNumber_(pageNumber),
      size_(PageSize(appDocument.get(), appPageIndex, useDocumentPageSize)),
      resources_(document, document->DocumentResources()),
      appDocument_(std::move(appDocument)),
      appPageIndex_(appPageIndex),
      useDocumentPageSize_(useDocumentPageSize ? 1 : 0) {}

WPDFPage::~WPDFPage() {
  // The content stream names resources of the page's collection.
  contentStream_.reset();
  privateData_.reset();
  thumbnail.reset();
}

tagRECT WPDFPage::ContentBox() const {
  if (!UsesDocumentPageSize() && appDocument_) return appDocument_->GetBoundingRect();
  // Centres the box on the origin without losing a unit of an odd size: a width of 5 runs from -2
  // to 3, a height of 7 from -3 to 4.
  const int32_t w = size_.cx;
  const int32_t h = size_.cy;
  return {-(w / 2), h - h / 2, w - w / 2, -(h / 2)};
}

bool WPDFPage::BeginContent() {
  WPDFFileContext* document = Document();
  resources_.AddProcSet(u"/PDF");
  contentStream_ = document->MakeContentStream(document->NextObjectNumber(), Generation(),
                                               &resources_, ContentBox(), "PageContents");
  // Only the content stream decides the result. A private data file that makes no chain leaves
  // privateData_ null, and the page is then written without /PieceInfo.
  const bool prepared = contentStream_->PrepareData();
  if (!privateDataPath.empty())
    privateData_ =
        WPDFAIPieceInfoDict::Make(document, privateDataPath, creatorVersion, Generation());
  return prepared;
}

void WPDFPage::AddAnnot(std::unique_ptr<WPDFObject> annotation) {
  // The plain pointer must be taken before the move empties annotation. Owned and borrowed
  // annotations share this list in the order added; a borrowed one must live until the page is
  // written.
  annotations_.push_back(annotation.get());
  ownedAnnotations_.push_back(std::move(annotation));
}

void WPDFPage::AddAnnot(WPDFObject& annotation) { annotations_.push_back(&annotation); }

std::u16string WPDFPage::AddLayer(const WPDFLayerDescription* layer, WPDFResources& resources) {
  if (layer == nullptr) return {};
  WPDFFileContext* document = Document();
  // Each call makes a new group, even for a description used before. The group joins the
  // document's list first, so it stays listed there even when no entry comes back and the name is
  // empty.
  WPDFProperty& group = document->OptionalContent().AddGroup(document, Generation(), *layer);
  const WPDFResource* entry = resources.AddProperty(group);
  return entry != nullptr ? entry->Name() : std::u16string();
}

WPDFPageBoxes WPDFPage::ComputeBoxes(const IPDFSettings& settings) const {
  const double w = size_.cx;
  const double h = size_.cy;
  const bool bleed = BleedApplies(settings);
  const double bleedWidth = bleed ? settings.GetBleed() : 0;
  // One kind of mark or all four add the same half inch, 36 points, outside the bleed.
  const double margin = bleedWidth + (PrepressMarksRequested(settings) ? kMarksMargin : 0);

  // The page's lower left corner is the origin. With marks, no bleed and a bounding rectangle,
  // media starts at -36 - 1 = -37 and trim at -1.
  WPDFPageBoxes boxes;
  // Negated, so that no margin prints as "-0.0000".
  boxes.media[0] = -ToPoints(margin);
  boxes.media[1] = -ToPoints(margin);
  boxes.media[2] = ToPoints(w + margin);
  boxes.media[3] = ToPoints(h + margin);
  boxes.trim[2] = ToPoints(w);
  boxes.trim[3] = ToPoints(h);
  if (!UsesDocumentPageSize()) {
    // One point of room around a bounding rectangle, which is tight
    // around the drawing.
    boxes.media[0] -= 1;
    boxes.media[1] -= 1;
    boxes.media[2] += 1;
    boxes.media[3] += 1;
    boxes.trim[0] = -1;
    boxes.trim[1] = -1;
    boxes.trim[2] += 1;
    boxes.trim[3] += 1;
  }
  // Copied after the widening above, so the crop box equals the media box in both cases.
  std::copy(std::begin(boxes.media), std::end(boxes.media), std::begin(boxes.crop));
  if (bleed) {
    boxes.hasBleed = true;
    boxes.bleed[0] = -ToPoints(bleedWidth);
    boxes.bleed[1] = -ToPoints(bleedWidth);
    boxes.bleed[2] = ToPoints(w + bleedWidth);
    boxes.bleed[3] = ToPoints(h + bleedWidth);
  }
  return boxes;
}

bool WPDFPage::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open().Entry("/Type", "/Page");
  if (parent != nullptr) dictionary.Reference("/Parent", *parent);
  if (contentStream_) dictionary.Reference("/Contents", *contentStream_);
  if (privateData_) {
    dictionary.Dictionary("/PieceInfo",
                          [this](WPDFFile* f) { return privateData_->WritePieceInfo(f); });
  }
  const WPDFPageBoxes boxes = ComputeBoxes(Document()->Settings());
  dictionary.Rectangle("/MediaBox", boxes.media)
      .Rectangle("/TrimBox", boxes.trim)
      .Rectangle("/CropBox", boxes.crop);
  if (boxes.hasBleed) dictionary.Rectangle("/BleedBox", boxes.bleed);
  dictionary.Dictionary("/Resources",
                        [this](WPDFFile* f) { return resources_.WriteDictionary(f); });
  if (thumbnail) dictionary.Reference("/Thumb", *thumbnail);
  if (!annotations_.empty()) {
    dictionary.Entry("/Annots", [&](WPDFFile* f) {
      bool listed = f->Write("[");
      for (size_t i = 0; i < annotations_.size() && listed; ++i)
        listed &= annotations_[i]->WriteReference(f) & f->Write(" ");
      return listed & f->Write("]");
    });
  }
  bool ok = dictionary.Close();
  // The page's object has to end before the objects below can begin, so its endobj is written here
  // and not in EndObject. The page counts as written only once that succeeds.
  if (!Document()->IsLinearizing()) {
    if (file->IsOK()) {
      const bool ended = file->Write("endobj\r\n");
      if (ended) MarkWritten();
      ok &= ended;
    }
    if (privateData_) ok &= privateData_->WriteObjects(file);
    // The stream's object stays open after this; EndObject must follow to close it.
    if (contentStream_) {
      ok &= contentStream_->BeginObject(file);
      ok &= contentStream_->WriteBody(file);
    }
  }
  return ok;
}

bool WPDFPage::EndObject(WPDFFile* file) {
  // WriteBody wrote no endobj in this case, so the base class closes the page's object.
  if (Document()->IsLinearizing()) return WPDFObject::EndObject(file);
  bool ok = true;
  if (contentStream_) ok &= contentStream_->EndObject(file);
  if (WPDFFile::IsSound(file)) ok &= resources_.WriteObjects(file);
  if (thumbnail) ok &= thumbnail->WriteIndirectObject(file);
  // Annotations have a flag of their own: an earlier failure does not keep them from being tried,
  // but the first one that fails ends the loop.
  bool annotated = true;
  for (size_t i = 0; i < annotations_.size() && annotated; ++i)
    annotated &= annotations_[i]->WriteIndirectObject(file);
  return ok & annotated;
}

}  // namespace pympdf
