#pragma once
// One page of the output: the /Page dictionary with its boxes, its content
// stream, its resource collection, its thumbnail, its annotations and the
// host's private data. Unless the export is linearized, the page writes the
// objects that follow it in the file: the private data's chain, the
// content stream, the resource objects, the thumbnail, the annotations.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/document/WPDFResources.h"
#include "pdf/object/WPDFObject.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class IPDFAppDocument;
class IPDFSettings;
class WPDFAIPieceInfoDict;
class WPDFPageTree;
class WPDFStream;
struct WPDFLayerDescription;

// The page's boxes in points: lower-left x, lower-left y, upper-right x,
// upper-right y.
struct WPDFPageBoxes {
  double media[4] = {};
  double trim[4] = {};
  double crop[4] = {};
  bool hasBleed = false;
  double bleed[4] = {};
};

// The bleed applies: a known PDF version and IncludeBleed on.
bool BleedApplies(const IPDFSettings& settings);
// Any prepress mark is requested.
bool PrepressMarksRequested(const IPDFSettings& settings);

class WPDFPage : public WPDFObject {
 public:
  // useDocumentPageSize: the size is entry appPageIndex - 1 of the host's
  // page-size list and the content box is centred on the origin; otherwise
  // size and box are the host document's bounding rectangle.
  WPDFPage(WPDFFileContext* document, uint32_t objectNumber, uint32_t pageNumber,
           std::shared_ptr<IPDFAppDocument> appDocument, int32_t appPageIndex,
           bool useDocumentPageSize);
  // Slot 0.
  ~WPDFPage() override;

  // Slot 1: the page dictionary and, unless linearizing, the objects that
  // follow it up to the content stream's data.
  bool WriteBody(WPDFFile* file) override;
  // Slot 3: unless linearizing, the end of the content stream, the
  // resource objects, the thumbnail and the annotations.
  bool EndObject(WPDFFile* file) override;
  // Slot 5: opens the content stream, which the page's context makes,
  // then reads the host's private data when a path is set; false when the
  // content's data file cannot be made (the page is still written). A
  // private-data file that cannot be read leaves the page without one.
  virtual bool BeginContent();
  // Slot 6: a new optional-content group of the document for the layer,
  // and its /Properties name in resources, the collection of the content
  // stream that marks the layer; empty without a layer.
  virtual std::u16string AddLayer(const WPDFLayerDescription* layer, WPDFResources& resources);
  // Slot 7: the end of a layer; a page has nothing to do.
  virtual bool EndLayer() { return true; }

  // An annotation of the page, listed in /Annots in the order added and
  // written after the thumbnail. The page owns it, except one that another
  // object owns and only lists here (the form owns its widgets).
  void AddAnnot(std::unique_ptr<WPDFObject> annotation);
  void AddAnnot(WPDFObject& annotation);
  const std::vector<WPDFObject*>& Annotations() const { return annotations_; }
  // The closed note that tells a reader the page holds PostScript a viewer
  // may not show, at the page's top left corner; added once however often
  // it is asked for. Notes live above this layer, which defines it.
  bool AddPostScriptNote();

  // The box the content stream's coordinates are relative to, host units.
  tagRECT ContentBox() const;
  WPDFPageBoxes ComputeBoxes(const IPDFSettings& settings) const;

  int32_t Width() const { return size_.cx; }
  int32_t Height() const { return size_.cy; }
  uint32_t PageNumber() const { return pageNumber_; }
  bool UsesDocumentPageSize() const { return useDocumentPageSize_ != 0; }
  WPDFStream* ContentStream() const { return contentStream_.get(); }
  const WPDFAIPieceInfoDict* PrivateData() const { return privateData_.get(); }
  WPDFResources& Resources() { return resources_; }
  IPDFAppDocument* AppDocument() const { return appDocument_.get(); }
  int32_t AppPageIndex() const { return appPageIndex_; }

  WPDFPageTree* parent = nullptr;  // set when the page joins the tree
  // Set by the thumbnail escape; owned and written after the resources.
  std::unique_ptr<WPDFObject> thumbnail;
  // The host's private data of the page (empty: none) and the creator
  // version written with it.
  std::u16string privateDataPath;
  uint32_t creatorVersion = 0;
  bool postScriptNoteAdded = false;

 private:
  uint32_t pageNumber_;
  tagSIZE size_;
  std::unique_ptr<WPDFStream> contentStream_;
  std::unique_ptr<WPDFAIPieceInfoDict> privateData_;
  WPDFResources resources_;
  std::vector<WPDFObject*> annotations_;
  std::vector<std::unique_ptr<WPDFObject>> ownedAnnotations_;
  std::shared_ptr<IPDFAppDocument> appDocument_;
  int32_t appPageIndex_;
  uint8_t useDocumentPageSize_;
};

}  // namespace pympdf
