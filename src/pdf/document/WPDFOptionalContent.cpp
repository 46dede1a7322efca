#include "pdf/document/WPDFOptionalContent.h"

#include <utility>

namespace pympdf {

WPDFProperty& WPDFOptionalContent::AddGroup(WPDFFileContext* document, uint32_t generation,
                                            WPDFLayerDescription layer) {
  groups_.push_back(std::make_unique<WPDFProperty>(
      document, document->NextObjectNumber(), generation, std::move(layer), printWhenVisible_));
  WPDFProperty* group = groups_.back().get();
  // Pages mark content with the group and the catalog lists it: in a
  // linearized file it is the pages' that use it and the document's too.
  document->BeginSharedObjectGroup(group);
  document->AddToSharedObjectGroup(group);
  document->EndSharedObjectGroup();
  document->RecordDocumentUse(group);
  return *group;
}

bool WPDFOptionalContent::WriteGroups(WPDFFile* file) {
  for (const auto& group : groups_)
    if (!group->WriteIndirectObject(file)) return false;
  return true;
}

}  // namespace pympdf
