#pragma once
// The optional-content groups of one document, in the order the host began
// their layers: on a page, in a symbol or in a group alike. The catalog
// lists every one of them, and the document writes each once, whichever
// content streams mark content with it. The list owns its groups.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pdf/document/WPDFProperty.h"

namespace pympdf {

class CAppPrefObject;
class WPDFFile;

class WPDFOptionalContent {
 public:
  // printWhenVisible: the host's preference that layers print only while
  // they show; it outlives the list.
  explicit WPDFOptionalContent(const CAppPrefObject& printWhenVisible)
      : printWhenVisible_(printWhenVisible) {}

  // A new group for the layer, with the document's next object number.
  WPDFProperty& AddGroup(WPDFFileContext* document, uint32_t generation,
                         WPDFLayerDescription layer);

  std::span<const std::unique_ptr<WPDFProperty>> Groups() const { return groups_; }

  // Every group's object, in order, stopping at the first failure.
  bool WriteGroups(WPDFFile* file);
  void Clear() { groups_.clear(); }

 private:
  const CAppPrefObject& printWhenVisible_;
  std::vector<std::unique_ptr<WPDFProperty>> groups_;
};

}  // namespace pympdf
