/*
 * Builds a DeviceN space and the objects it refers to from one private copy of the plates. The
 * constructor settles the process type, CreateObject builds and links the objects, and WriteObject
 * writes them. The space and the transform hold plain pointers into this resource, so it must
 * outlive their use.
 */
#include "graphics/color/WPDFColorSpaceDeviceNResource.h"

#include <typeinfo>

#include "graphics/color/WPDFSpotColorName.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

WPDFColorSpaceDeviceNResource::WPDFColorSpaceDeviceNResource(WPDFFileContext* document,
                                                             const WClrColorSpaceDeviceN& plates)
    : WPDFColorSpaceResource(document), plates_(plates) {
  switch (document->Settings().GetObjectColors()) {
    case 0:
      plates_.SetProcessType(WClrColorSpaceDeviceN::kRGBProcess);
      break;
    case 1:
      plates_.SetProcessType(WClrColorSpaceDeviceN::kCMYKProcess);
      break;
    // Other modes keep the source's process type, so RGB plates still get an RGB alternate there.
    default:
      break;
  }
}

WPDFColorSpaceDeviceNResource::~WPDFColorSpaceDeviceNResource() = default;

bool WPDFColorSpaceDeviceNResource::AlternateIsRGB() const {
  const uint16_t process = plates_.GetProcessType();
  return process == WClrColorSpaceDeviceN::kRGBProcess ||
         (process == WClrColorSpaceDeviceN::kNoProcess &&
          Document()->Settings().GetObjectColors() == 0);
}

bool WPDFColorSpaceDeviceNResource::CreateObject() {
  const bool rgb = AlternateIsRGB();
  std::vector<std::u16string> names = ColorantNames(plates_);
  auto space = std::make_unique<WPDFColorSpaceDeviceN>(Document(), ObjectNumber(), names, rgb);
  // Numbers are drawn as the objects are made, so moving these statements changes the numbering.
  transform_ = std::make_unique<WPDFDeviceNTintTransform>(
      Document(), Document()->NextObjectNumber(), &plates_, rgb);
  colorants_ = std::make_unique<WPDFDeviceNColorants>(Document(), Document()->NextObjectNumber());
  // On failure the space is never handed over, so WriteObject finds none and fails too.
  if (!colorants_->Build(plates_, names, rgb)) return false;
  space->referenced = transform_.get();
  space->colorants = colorants_.get();
  SetSpace(std::move(space));
  return true;
}

bool WPDFColorSpaceDeviceNResource::WriteObject(WPDFFile* file) {
  if (Document()->IsLinearizing()) return true;
  if (Space() == nullptr) return false;
  const bool ok = Space()->WriteIndirectObject(file);
  return ok & WriteTintObjects(file);
}

bool WPDFColorSpaceDeviceNResource::WriteTintObjects(WPDFFile* file) {
  if (!transform_ || !colorants_) return false;
  // The order of writing differs from that of the numbers, which is harmless because PDF readers
  // locate objects by offset.
  bool ok = colorants_->WriteIndirectObject(file);
  for (size_t i = 0; i < colorants_->ColorantCount(); ++i)
    colorants_->Function(i).WriteIndirectObject(file);  // a failure latches in the file
  return ok & transform_->WriteIndirectObject(file);
}

bool WPDFColorSpaceDeviceNResource::IsSameKind(const WPDFResource& other) const {
  // Compares the plates after the constructor's change: sets differing only in process type become
  // equal in RGB or CMYK output.
  return typeid(other) == typeid(*this) &&
         static_cast<const WPDFColorSpaceDeviceNResource&>(other).plates_ == plates_;
}

}  // namespace pympdf
