#include "pdf/document/WPDFOptionalContent.h"

#include <utility>

namespace pympdf {

WPDFProperty& WPDFOptionalContent::AddGroup(WPDFFileContext* document, uint32_t generation,
                                            WPDFLayerDescription layer) {
  groups_.push_back(std::make_unique<WPDFProperty>(
      document, document->NextObjectNumber(), generation, std::move(layer), printWhenVisible_));
  return *groups_.back();
}

bool WPDFOptionalContent::WriteGroups(WPDFFile* file) {
  for (const auto& group : groups_)
    if (!group->WriteIndirectObject(file)) return false;
  return true;
}

}  // namespace pympdf
