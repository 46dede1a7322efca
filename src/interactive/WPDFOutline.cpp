/*
 * Builds the bookmark tree from items added in reading order and writes it as linked outline
 * dictionaries. AddItem descends through last children only, so a parent has to be added before
 * its items. Parent and sibling links are set late, in the parent's EndObject, which in a plain
 * export goes on to write the children recursively. In a linearized export it only sets the links,
 * and WriteBody takes them from the fields, so the parent has to end first.
 */
#include "interactive/WPDFOutline.h"

#include "interactive/WPDFDest.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

std::unique_ptr<WPDFOutline> WPDFOutline::MakeRoot(WPDFFileContext* document) {
  auto root =
      std::make_unique<WPDFOutline>(document, document->NextObjectNumber(), 0, u"?", 0, nullptr);
  // Set before items are added, since AddItem copies the part from parent to child.
  root->linearizationPart = 9;
  return root;
}

WPDFOutline::WPDFOutline(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                         std::u16string title, int32_t level, WPDFDest* destination)
    : WPDFObject(document, objectNumber, generation, "WPDFOutline"),
      level_(level),
      title_(title.empty() ? u"?" : std::move(title)),
      destination_(destination) {}

int32_t WPDFOutline::OpenedLevel() const { return Document()->Settings().GetOpenedBookmarkLevel(); }

bool WPDFOutline::AddItem(std::u16string_view title, int32_t level, WPDFDest* destination) {
  const int32_t opened = OpenedLevel();
  // A level deeper than the tree is no error: the item goes under the last item reached that has
  // no children.
  if (level_ != level && !children_.empty()) {
    const bool added = children_.back()->AddItem(title, level, destination);
    if (added && opened >= level) ++openCount_;
    return added;
  }
  auto item =
      std::make_unique<WPDFOutline>(Document(), Document()->NextObjectNumber(), Generation(),
                                    std::u16string(title), level_ + 1, destination);
  item->linearizationPart = linearizationPart;
  children_.push_back(std::move(item));
  // A negative /Count marks a closed item. With an opened level of 1, an item added at level 0
  // gives the root 1; one under it at level 1 gives its parent 1 and the root 2; one at level 2
  // gives its parent -1 and leaves those above unchanged.
  openCount_ += opened >= level_ ? 1 : -1;
  return true;
}

bool WPDFOutline::WriteBody(WPDFFile* file) { return WriteItem(file, parent_, previous_, next_); }

bool WPDFOutline::WriteItem(WPDFFile* file, WPDFOutline* parent, WPDFOutline* previous,
                            WPDFOutline* next) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open();
  if (!children_.empty()) {
    dictionary.Integer("/Count", openCount_)
        .Reference("/First", *children_.front())
        .Reference("/Last", *children_.back());
  }
  // The root gets no title or links; its "?" is never written.
  if (level_ != 0) {
    WPDFString text(Document(), ObjectNumber(), Generation());
    text.SetUnicode(title_);
    dictionary.String("/Title", text);
    if (destination_ != nullptr) {
      text.SetUnicode(destination_->name);
      dictionary.String("/Dest", text);
    }
    if (parent != nullptr) dictionary.Reference("/Parent", *parent);
    if (previous != nullptr) dictionary.Reference("/Prev", *previous);
    if (next != nullptr) dictionary.Reference("/Next", *next);
  }
  return dictionary.Close();
}

bool WPDFOutline::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // This object has to end before a child begins, because indirect objects cannot nest.
  bool ok = WPDFObject::EndObject(file);
  const bool linearizing = Document()->IsLinearizing();
  for (size_t i = 0; i < children_.size() && ok; ++i) {
    WPDFOutline* child = children_[i].get();
    WPDFOutline* previous = i > 0 ? children_[i - 1].get() : nullptr;
    WPDFOutline* next = i + 1 < children_.size() ? children_[i + 1].get() : nullptr;
    child->previous_ = previous;
    child->parent_ = this;
    child->next_ = next;
    if (!linearizing) {
      ok &= child->BeginObject(file);
      ok &= child->WriteItem(file, this, previous, next);
      ok &= child->EndObject(file);
    }
  }
  return ok;
}

}  // namespace pympdf
