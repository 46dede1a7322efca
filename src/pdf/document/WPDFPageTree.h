#pragma once
// The single /Pages node of the document. It owns every page, indexed by
// the page's number in the output; numbers no page took stay empty.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFPage;

class WPDFPageTree : public WPDFObject {
 public:
  WPDFPageTree(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
               std::string_view classLabel);
  ~WPDFPageTree() override;

  bool WriteBody(WPDFFile* file) override;

  // Stores the page at its number, growing the kid list with empty
  // entries, and makes this tree its parent. Answers the page.
  WPDFPage* AddPage(uint32_t pageNumber, std::unique_ptr<WPDFPage> page);

  const std::vector<std::unique_ptr<WPDFPage>>& Kids() const { return kids_; }

 private:
  std::vector<std::unique_ptr<WPDFPage>> kids_;  // index 0 stays empty
};

}  // namespace pympdf
