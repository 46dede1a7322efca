#pragma once
// A luminosity soft mask: the mask dictionary a transparency graphics
// state refers to, and the transparency group whose grey, drawn by the
// lens's fill, masks what the state paints. It owns its group and writes
// it right after itself, with the group's resources, unless the export is
// linearized, when the linearized writer places every object. Without a
// group it names none, and a reader masks nothing.

#include <cstdint>
#include <memory>

#include "graphics/WPDFGroup.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFSoftMask : public WPDFObject {
 public:
  WPDFSoftMask(WPDFFileContext* document, uint32_t objectNumber);
  ~WPDFSoftMask() override;

  // The dictionary, "<<" to ">>".
  bool WriteBody(WPDFFile* file) override;
  // "endobj", then the group.
  bool EndObject(WPDFFile* file) override;

  void SetGroup(std::unique_ptr<WPDFGroup> group) { group_ = std::move(group); }
  WPDFGroup* Group() const { return group_.get(); }

 private:
  std::unique_ptr<WPDFGroup> group_;
};

}  // namespace pympdf
