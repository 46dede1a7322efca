#pragma once
// The outline (bookmark) tree: a root and its items, each pointing at a
// named destination. /Count is kept while items are added, from the level up
// to which items show open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFDest;

class WPDFOutline : public WPDFObject {
 public:
  // The root: title "?", level 0, linearization part 9.
  static std::unique_ptr<WPDFOutline> MakeRoot(WPDFFileContext* document);

  WPDFOutline(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
              std::u16string title, int32_t level, WPDFDest* destination);

  // Slots 1 and 3; slot 2 is the plain begin (the item writes its own "<<").
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;
  // Slot 5.
  virtual bool WriteItem(WPDFFile* file, WPDFOutline* parent, WPDFOutline* previous,
                         WPDFOutline* next);

  // level names the item under which the new one goes: 0 the root, 1 the
  // root's last child, and so on. An empty title becomes "?".
  bool AddItem(std::u16string_view title, int32_t level, WPDFDest* destination);

  const std::vector<std::unique_ptr<WPDFOutline>>& Children() const { return children_; }
  int32_t Level() const { return level_; }
  int32_t OpenCount() const { return openCount_; }
  const std::u16string& Title() const { return title_; }

 private:
  int32_t OpenedLevel() const;

  std::vector<std::unique_ptr<WPDFOutline>> children_;
  int32_t level_;
  int32_t openCount_ = 0;
  std::u16string title_;
  WPDFDest* destination_;
  WPDFOutline* previous_ = nullptr;
  WPDFOutline* next_ = nullptr;
  WPDFOutline* parent_ = nullptr;
};

}  // namespace pympdf
