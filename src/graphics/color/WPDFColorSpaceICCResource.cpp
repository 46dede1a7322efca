/*
 * Pairs an ICC colour space with the profile stream it refers to, one pair for each colour kind.
 * CreateObject must succeed first: until then there is neither space nor profile, and writing the
 * entry fails.
 */
#include "graphics/color/WPDFColorSpaceICCResource.h"

#include <typeinfo>

#include "graphics/WPDFContentContext.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

WPDFColorSpaceICCResource::WPDFColorSpaceICCResource(WPDFContentContext* document,
                                                     WPDFColorProfile::Kind kind)
    : WPDFColorSpaceResource(document), context_(document), kind_(kind) {}

WPDFColorSpaceICCResource::~WPDFColorSpaceICCResource() = default;

bool WPDFColorSpaceICCResource::WriteEntry(WPDFFile* file) {
  if (!WPDFFile::IsSound(file) || Space() == nullptr) return false;
  bool ok = true;
  // In PDF, a /Default entry makes the matching device colours on the page go through this space.
  // The base then adds the resource's regular entry, so the same space is listed twice.
  switch (kind_) {
    case WPDFColorProfile::Kind::kRGB:
      ok &= file->Write("/DefaultRGB ");
      break;
    case WPDFColorProfile::Kind::kCMYK:
      ok &= file->Write("/DefaultCMYK ");
      break;
    case WPDFColorProfile::Kind::kGray:
      ok &= file->Write("/DefaultGray ");
      break;
  }
  ok &= file->Write(" ");
  ok &= Space()->WriteReference(file);
  ok &= file->Write(" ");
  return ok & WPDFColorSpaceResource::WriteEntry(file);
}

bool WPDFColorSpaceICCResource::WriteObject(WPDFFile* file) {
  if (Document()->IsLinearizing()) return true;
  if (Space() == nullptr || !profile_) return false;
  bool ok = Space()->WriteIndirectObject(file);
  return ok & profile_->WriteIndirectObject(file);
}

bool WPDFColorSpaceICCResource::CreateObject() {
  auto space = std::make_unique<WPDFColorSpaceICC>(Document(), ObjectNumber());
  auto profile = std::make_unique<WPDFColorProfile>(context_, Document()->NextObjectNumber(), kind_,
                                                    WPDFColorProfile::Use::kColorSpace);
  // Leaving here sets neither member, though the profile's object number has already been drawn.
  if (!profile->IsUsable()) return false;
  // The pointer is taken before the move, which empties the local variable but leaves the profile
  // where it is.
  space->referenced = profile.get();
  profile_ = std::move(profile);
  SetSpace(std::move(space));
  return true;
}

bool WPDFColorSpaceICCResource::IsSameKind(const WPDFResource& other) const {
  // The kind alone decides, since the profile's other inputs come from the document.
  return typeid(other) == typeid(*this) &&
         static_cast<const WPDFColorSpaceICCResource&>(other).kind_ == kind_;
}

}  // namespace pympdf
