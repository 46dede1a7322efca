#pragma once
// A colour space named in a resource dictionary as "/CSn", n the number of
// its colour-space object: the resource takes that number when it is named,
// before it makes the object, so the name shows the object it stands for.
// The resource owns its colour-space object.

#include <cstdint>
#include <memory>

#include "graphics/color/WPDFColorSpace.h"
#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFColorSpaceResource : public WPDFResource {
 public:
  explicit WPDFColorSpaceResource(WPDFFileContext* document) : WPDFResource(document) {}

  // Slot 1: "/CSn n 0 R ".
  bool WriteEntry(WPDFFile* file) override;
  // Slot 4: colour spaces are shared only by kinds that say so.
  bool IsSameKind(const WPDFResource& other) const override;
  // Slot 5: "/CS%i" with the resource's object number, taken now when it
  // has none; a name once given stays.
  void AssignName() override;

  uint32_t ObjectNumber() const { return objectNumber_; }
  WPDFColorSpace* Space() const { return space_.get(); }

 protected:
  void SetSpace(std::unique_ptr<WPDFColorSpace> space) { space_ = std::move(space); }
  std::unique_ptr<WPDFColorSpace> ReleaseSpace() { return std::move(space_); }

 private:
  uint32_t objectNumber_ = 0;
  std::unique_ptr<WPDFColorSpace> space_;
};

}  // namespace pympdf
