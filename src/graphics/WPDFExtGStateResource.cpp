/*
 * Lets a resource collection share, name and write graphics states. A candidate from AddExtGState
 * is compared with others through IsSameKind, and CreateObject builds the state that both write
 * methods and State() depend on. The object number is taken once, by AssignName or CreateObject,
 * whichever comes first, so the name and the object agree: object 12 is "/GS12".
 */
#include "graphics/WPDFExtGStateResource.h"

#include <typeinfo>

#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

WPDFExtGStateResource::WPDFExtGStateResource(WPDFFileContext* document,
                                             const ExtGStateValues& values,
                                             std::unique_ptr<WPDFHalftone> halftone,
                                             std::unique_ptr<WPDFObject> softMask)
    : WPDFResource(document),
      values_(values),
      halftone_(std::move(halftone)),
      softMask_(std::move(softMask)) {}

WPDFExtGStateResource::~WPDFExtGStateResource() = default;

bool WPDFExtGStateResource::WriteEntry(WPDFFile* file) {
  // Fails until CreateObject has built the state.
  if (!state_ || !WPDFFile::IsSound(file)) return false;
  return WriteName(file) & file->Write(" ") & state_->WriteReference(file) & file->Write(" ");
}

bool WPDFExtGStateResource::WriteObject(WPDFFile* file) {
  if (!state_ || !WPDFFile::IsSound(file)) return false;
  // Writing nothing here counts as success.
  if (Document()->IsLinearizing()) return true;
  bool ok = state_->WriteIndirectObject(file);
  // Tests the same flag as the state's body, so a halftone is written only when the dictionary
  // refers to it. The soft mask follows the same rule.
  if ((values_.flags & ExtGStateFlags::kHalftone) && halftone_)
    ok &= halftone_->WriteIndirectObject(file);
  if ((values_.flags & ExtGStateFlags::kTransparency) && softMask_)
    ok &= softMask_->WriteIndirectObject(file);
  return ok;
}

bool WPDFExtGStateResource::CreateObject() {
  if (objectNumber_ == 0) objectNumber_ = Document()->NextObjectNumber();
  // The halftone is written after the state, so it is numbered with it.
  if (halftone_ && halftone_->ObjectNumber() == 0)
    halftone_->Number(Document()->NextObjectNumber());
  // The state holds plain pointers to the halftone and mask owned here. Calling this again would
  // replace the state and lose any opacities set on it.
  state_ = std::make_unique<WPDFExtGState>(Document(), objectNumber_, 0, values_, halftone_.get(),
                                           softMask_.get());
  return true;
}

bool WPDFExtGStateResource::IsSameKind(const WPDFResource& other) const {
  // The exact type is demanded, which makes the cast below valid.
  if (typeid(other) != typeid(*this)) return false;
  const auto& state = static_cast<const WPDFExtGStateResource&>(other);
  const uint32_t flags = values_.flags;
  // With the flags equal, only the groups they set are compared: two states with flags 1 match
  // even when their rendering intents differ.
  if (flags != state.values_.flags || (flags & ExtGStateFlags::kTransparency)) return false;
  if (flags & ExtGStateFlags::kHalftone) {
    // Two states without a halftone match, since both write /Default; one with and one without do
    // not.
    if (bool(halftone_) != bool(state.halftone_)) return false;
    if (halftone_ && !halftone_->SameScreen(*state.halftone_)) return false;
  }
  if ((flags & ExtGStateFlags::kOverprint) &&
      (values_.fillOverprint != state.values_.fillOverprint ||
       values_.strokeOverprint != state.values_.strokeOverprint ||
       values_.overprintMode != state.values_.overprintMode))
    return false;
  return !(flags & ExtGStateFlags::kRenderingIntent) ||
         values_.renderingIntent == state.values_.renderingIntent;
}

void WPDFExtGStateResource::AssignName() {
  // A name once given stays, so content that already uses it keeps pointing at this resource.
  if (!Name().empty()) return;
  if (objectNumber_ == 0) objectNumber_ = Document()->NextObjectNumber();
  SetName(ZuvPlatform::Widen(FormatText("/GS%i", objectNumber_)));
}

WPDFExtGStateResource* WPDFResources::AddExtGState(const ExtGStateValues& values,
                                                   std::unique_ptr<WPDFHalftone> halftone,
                                                   std::unique_ptr<WPDFObject> softMask) {
  // The collection may answer an earlier equal resource instead of the new one; the cast still
  // holds because IsSameKind accepts this exact type only.
  return static_cast<WPDFExtGStateResource*>(
      AddDocumentResource(Category::ExtGStates,
                          std::make_unique<WPDFExtGStateResource>(
                              document_, values, std::move(halftone), std::move(softMask))));
}

}  // namespace pympdf
