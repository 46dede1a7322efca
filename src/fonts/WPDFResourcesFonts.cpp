// The font kind of the resource collections.

#include <memory>
#include <utility>

#include "fonts/WPDFFontResource.h"
#include "host/fonts/WugFace.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

namespace {

WPDFFontResource* AddFontResource(WPDFResources& resources,
                                  std::unique_ptr<WPDFFontResource> resource) {
  // The collection takes the resource over, so from here on only the pointer it returns is used.
  WPDFResource* kept =
      resources.AddDocumentResource(WPDFResources::Category::Fonts, std::move(resource));
  if (kept == nullptr) return nullptr;
  // The procedure set is added to every listing up the chain of parents, not just to the one
  // asked.
  for (WPDFResources* listing = &resources; listing != nullptr; listing = listing->Parent())
    listing->AddProcSet(u"/Text");
  return dynamic_cast<WPDFFontResource*>(kept);
}

// The family a face belongs to; empty for an unknown face.
std::u16string FamilyOf(int32_t face) {
  WUGFACE record;
  return WugGetFace(face, record) != 0 ? record.name : std::u16string();
}

}  // namespace

// An unknown face has an empty family and so no standard name; its resource is then told apart by
// face and style alone. A bold face of the family "Times" is named Times-Bold and keeps its face.
WPDFFontResource* WPDFResources::AddFont(int32_t face, uint32_t style) {
  return AddFontResource(*this,
                         std::make_unique<WPDFFontResource>(
                             document_, GetStandardFontName(FamilyOf(face), style), face, style));
}

WPDFFontResource* WPDFResources::AddFontByName(std::u16string_view baseFontName,
                                               FaceLookup lookup) {
  if (baseFontName.empty()) return nullptr;
  auto resource =
      std::make_unique<WPDFFontResource>(document_, baseFontName, WPDFFontResource::kNoFace, 0);
  // The face must be resolved before the resource is handed over, since IsSameKind compares
  // whether a face is present.
  if (lookup == FaceLookup::kInstalled) resource->ResolveFace();
  return AddFontResource(*this, std::move(resource));
}

}  // namespace pympdf
