/*
 * Finds or makes the default colour spaces and lists them in the collections that ask. Add
 * compares a fresh candidate with the document's shared resource, reuses the shared one on a match
 * and otherwise registers the candidate. Ensure puts a per-collection memory in front of Add, so
 * repeated requests for one kind cost a single search.
 */
#include "graphics/color/WPDFDefaultColorSpaces.h"

#include <memory>

#include "graphics/color/WPDFColorSpaceICCResource.h"
#include "graphics/color/WPDFColorSpaceLabResource.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

std::unique_ptr<WPDFColorSpaceResource> Make(WPDFContentContext& document, DefaultColorSpace kind) {
  switch (kind) {
    case DefaultColorSpace::kRGB:
      return std::make_unique<WPDFColorSpaceICCResource>(&document, WPDFColorProfile::Kind::kRGB);
    case DefaultColorSpace::kCMYK:
      return std::make_unique<WPDFColorSpaceICCResource>(&document, WPDFColorProfile::Kind::kCMYK);
    case DefaultColorSpace::kGray:
      return std::make_unique<WPDFColorSpaceICCResource>(&document, WPDFColorProfile::Kind::kGray);
    case DefaultColorSpace::kLab:
      break;
  }
  return std::make_unique<WPDFColorSpaceLabResource>(&document);
}

}  // namespace

WPDFColorSpaceResource* WPDFDefaultColorSpaces::Add(WPDFResources& collection,
                                                    WPDFContentContext& document,
                                                    DefaultColorSpace kind) {
  using Category = WPDFResources::Category;
  // Made even when a shared one exists, because IsSameKind needs an object to compare; on a match
  // it is dropped.
  std::unique_ptr<WPDFColorSpaceResource> made = Make(document, kind);
  // A reference to the document's own slot, so the assignment to shared below updates the
  // document.
  WPDFResource*& shared = document.DefaultSpace(kind);
  if (shared != nullptr && shared->IsSameKind(*made))
    return static_cast<WPDFColorSpaceResource*>(
        collection.AddResource(Category::ColorSpaces, *shared));
  // The document's own collection, when there is one, owns what the whole
  // document shares: a form's collection may go before the pages that
  // list the space are written.
  WPDFResources* owner = document.DocumentResources();
  if (owner == nullptr) owner = &collection;
  WPDFResource* kept = owner->AddCreatedResource(Category::ColorSpaces, std::move(made), true);
  // On null the slot stays as it was, so a later Add tries again.
  if (kept == nullptr) return nullptr;
  shared = kept;
  // With a separate owner, the asking collection still needs its own listing.
  if (owner != &collection) kept = collection.AddResource(Category::ColorSpaces, *kept);
  return static_cast<WPDFColorSpaceResource*>(kept);
}

WPDFColorSpaceResource* WPDFDefaultColorSpaces::Ensure(WPDFResources& collection,
                                                       WPDFContentContext& document,
                                                       DefaultColorSpace kind) {
  WPDFResources::DefaultSpaceSlot& slot = collection.defaultSpaces[static_cast<size_t>(kind)];
  if (!slot.done) {
    slot.done = true;
    // Lab carries no profile, so the embedding setting does not apply to it.
    const bool embeds =
        kind == DefaultColorSpace::kLab || document.Settings().GetEmbedColorProfile();
    slot.resource = embeds ? Add(collection, document, kind) : nullptr;
  }
  return static_cast<WPDFColorSpaceResource*>(slot.resource);
}

}  // namespace pympdf
