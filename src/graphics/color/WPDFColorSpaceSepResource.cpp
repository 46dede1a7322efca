/*
 * Pairs the Separation space of one ink with its tint transform. The constructor derives a CMYK
 * alternate, CreateObject hands ink and alternate to the new objects, and SetAlternate may change
 * the alternate before or after that.
 */
#include "graphics/color/WPDFColorSpaceSepResource.h"

#include <typeinfo>

#include "graphics/WPDFContentContext.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "host/color/ColorsAreSimilar.h"
#include "host/color/WClrConvert.h"

namespace pympdf {

WPDFColorSpaceSepResource::WPDFColorSpaceSepResource(WPDFContentContext* document,
                                                     const CLR_COLORSPEC& color)
    : WPDFColorSpaceResource(document), context_(document), color_(color) {
  // At full density, tints of one ink compare alike in IsSameKind: 30 and 80 both become 100.
  color_.SetDensity(100);
  WClrConvert::ConvertColorSpec(alternate_, CLR_COLORSPEC::kCMYKPercent, color_,
                                GetColorContext(*document));
}

WPDFColorSpaceSepResource::~WPDFColorSpaceSepResource() = default;

bool WPDFColorSpaceSepResource::WriteObject(WPDFFile* file) {
  if (Document()->IsLinearizing()) return true;
  if (Space() == nullptr || !function_) return false;
  bool ok = Space()->WriteIndirectObject(file);
  return ok & function_->WriteIndirectObject(file);
}

bool WPDFColorSpaceSepResource::CreateObject() {
  auto space = std::make_unique<WPDFColorSpaceSep>(Document(), ObjectNumber());
  // The transform gets the address of alternate_, and SetAlternate later assigns to that same
  // member.
  function_ =
      std::make_unique<WPDFTransformFunc>(Document(), Document()->NextObjectNumber(), &alternate_);
  space->SetColor(color_);
  space->SetAlternate(alternate_, labSpace_);
  space->referenced = function_.get();
  SetSpace(std::move(space));
  return true;
}

bool WPDFColorSpaceSepResource::IsSameKind(const WPDFResource& other) const {
  // The type test comes first because the cast relies on it.
  return typeid(other) == typeid(*this) &&
         ColorsAreSimilar(color_, static_cast<const WPDFColorSpaceSepResource&>(other).color_);
}

void WPDFColorSpaceSepResource::SetAlternate(const CLR_COLORSPEC& alternate,
                                             WPDFResources& collection) {
  CLR_COLORSPEC chosen = alternate;
  // Cleared so that a change from Lab to another model leaves no old space behind.
  labSpace_ = nullptr;
  if (chosen.GetType() == CLR_COLORSPEC::kLab) {
    WPDFColorSpaceResource* lab =
        WPDFDefaultColorSpaces::Add(collection, *context_, DefaultColorSpace::kLab);
    if (lab != nullptr) labSpace_ = lab->Space();
  }
  // Two cases end in CMYK: a model that is no process model, and a Lab colour whose space could
  // not be made.
  if (!CLR_COLORSPEC::IsProcessModel(chosen.GetType()) ||
      (chosen.GetType() == CLR_COLORSPEC::kLab && labSpace_ == nullptr))
    WClrConvert::ConvertColorSpec(chosen, CLR_COLORSPEC::kCMYKPercent, alternate,
                                  GetColorContext(*context_));
  alternate_ = chosen;
  // Before CreateObject there is no space to update, and CreateObject picks up both members
  // itself.
  if (Separation() != nullptr) Separation()->SetAlternate(alternate_, labSpace_);
}

}  // namespace pympdf
