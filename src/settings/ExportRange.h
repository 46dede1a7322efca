#pragma once
// The export-range setting as a type: which pages an export writes. The
// settings interface carries it as a number; the page loop, the work count
// and the engine's adjustments before an export read it through
// ExportRangeOf. Any other number exports no page.

#include <cstdint>

#include "pympdf/IPDFSettings.h"

namespace pympdf {

enum class ExportRange : int32_t {
  kFirstDocument = 0,  // the first document from its first page to its page count
  kAllDocuments = 1,  // every document in turn, with running page numbers
  kCurrentPage = 2,  // the current page of the first document
  kPageList = 3,  // the pages of the first document the typed page list names
  kSelectedPages = 4,  // the selected pages of the first document
};

inline ExportRange ExportRangeOf(const IPDFSettings& settings) {
  return ExportRange{settings.GetExportRange()};
}

}  // namespace pympdf
