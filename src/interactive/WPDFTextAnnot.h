#pragma once
// A note: a text annotation, shown as an icon whose pop-up holds the
// contents, with its author as title. A note may answer another comment
// of the document through /IRT. Closed when the file opens.

#include <cstdint>

#include "interactive/WPDFAnnot.h"

namespace pympdf {

class WPDFTextAnnot : public WPDFAnnot {
 public:
  using WPDFAnnot::WPDFAnnot;

  bool WriteBody(WPDFFile* file) override;

  bool open = false;
};

}  // namespace pympdf
