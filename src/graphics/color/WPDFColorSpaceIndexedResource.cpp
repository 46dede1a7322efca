/*
 * Makes and writes an Indexed space under the resource's own object number, and lists a fresh one
 * in a collection on request.
 */
#include "graphics/color/WPDFColorSpaceIndexedResource.h"

#include <memory>

#include "pdf/object/WPDFFileContext.h"

namespace pympdf {

WPDFColorSpaceIndexedResource* WPDFColorSpaceIndexedResource::Add(WPDFResources& collection,
                                                                  WPDFContentContext& document) {
  return static_cast<WPDFColorSpaceIndexedResource*>(collection.AddCreatedResource(
      WPDFResources::Category::ColorSpaces,
      std::make_unique<WPDFColorSpaceIndexedResource>(&document), false));
}

bool WPDFColorSpaceIndexedResource::WriteObject(WPDFFile* file) {
  if (Document()->IsLinearizing()) return true;
  return Space() != nullptr && Space()->WriteIndirectObject(file);
}

bool WPDFColorSpaceIndexedResource::CreateObject() {
  // The number is 0 until AssignName has run, so naming has to come before this.
  SetSpace(std::make_unique<WPDFColorSpaceIndexed>(Document(), ObjectNumber()));
  return true;
}

}  // namespace pympdf
