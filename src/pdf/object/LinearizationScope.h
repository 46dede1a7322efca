#pragma once
// Objects made while the scope lives belong to the given part of a
// linearized file instead of the page being exported, and what they use
// is used by that part. A page's thumbnail and what it alone uses are made
// in one with kRestOfFile (the page loop asks the host for the thumbnail
// inside one): readers fetch thumbnails apart from their pages, so they are
// no page's own objects. The interactive form's fields and widgets, which
// come before the first page, are made in one with kDocumentObjects (the
// form-field handler runs inside one).

#include <cstdint>

#include "pdf/object/WPDFFileContext.h"

namespace pympdf {

class LinearizationScope {
 public:
  static constexpr uint32_t kRestOfFile = 0;
  static constexpr uint32_t kDocumentObjects = 3;
  LinearizationScope(WPDFFileContext& document, uint32_t part)
      : document_(document), saved_(document.SetLinearizationPart(part)) {}
  ~LinearizationScope() { document_.SetLinearizationPart(saved_); }
  LinearizationScope(const LinearizationScope&) = delete;
  LinearizationScope& operator=(const LinearizationScope&) = delete;

 private:
  WPDFFileContext& document_;
  uint32_t saved_;
};

}  // namespace pympdf
