/*
 * Wraps the DeviceN space its base class makes in an Indexed space, which becomes the resource's
 * Space(), while the DeviceN space moves to deviceN_ and serves as the base.
 */
#include "graphics/color/WPDFColorSpaceIndexedDeviceNResource.h"

#include "pdf/object/WPDFFileContext.h"

namespace pympdf {

WPDFColorSpaceIndexedDeviceNResource::~WPDFColorSpaceIndexedDeviceNResource() {
  // deviceN_ is destroyed before the base class's space, so the pointer to it is cleared first.
  if (Indexed() != nullptr) Indexed()->baseObject = nullptr;
}

bool WPDFColorSpaceIndexedDeviceNResource::CreateObject() {
  if (!WPDFColorSpaceDeviceNResource::CreateObject()) return false;
  // Taken out first, because SetSpace would destroy it.
  deviceN_ = ReleaseSpace();
  auto indexed = std::make_unique<WPDFColorSpaceIndexed>(Document(), Document()->NextObjectNumber());
  indexed->baseObject = deviceN_.get();
  SetSpace(std::move(indexed));
  return true;
}

bool WPDFColorSpaceIndexedDeviceNResource::WriteObject(WPDFFile* file) {
  if (Document()->IsLinearizing()) return true;
  if (Space() == nullptr || !deviceN_) return false;
  bool ok = Space()->WriteIndirectObject(file);
  ok &= WriteTintObjects(file);
  return ok & deviceN_->WriteIndirectObject(file);
}

bool WPDFColorSpaceIndexedDeviceNResource::IsSameKind(const WPDFResource&) const { return false; }

}  // namespace pympdf
