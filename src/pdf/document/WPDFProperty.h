#pragma once
// One optional-content group: a layer the host drew, written as the
// dictionary /Type/OCG with the layer's name. Viewers show or hide the
// group's content by the catalog's lists; a hidden layer that is still to
// print carries the print and export usage that says so. The group holds
// no content of its own (the layer's drawing stays in the content stream
// that marks it), so it is a plain dictionary and makes no data file: a
// document may have any number of layers. The document's list of groups
// owns it.

#include <cstdint>
#include <string>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class CAppPrefObject;

// The host's description of a layer: its name and three flags, in order.
struct WPDFLayerDescription {
  std::u16string name;
  bool visible = true;
  bool printable = true;
  bool thirdFlag = false;  // carried along, not read
};

class WPDFProperty : public WPDFObject {
 public:
  // printWhenVisible: the host's preference that layers print only while
  // they show, read when the group is written.
  WPDFProperty(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
               WPDFLayerDescription layer, const CAppPrefObject& printWhenVisible);

  bool BeginObject(WPDFFile* file) override;
  // The name encrypted with this group's own key when the document encrypts.
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // Hidden, printable, and printed so: the host does not restrict printing
  // to visible layers, and the version is not PDF/X-4, which forbids the
  // usage that would say so.
  bool PrintsWhileHidden() const;

  const WPDFLayerDescription& Layer() const { return layer_; }

 private:
  WPDFLayerDescription layer_;
  const CAppPrefObject& printWhenVisible_;
};

}  // namespace pympdf
