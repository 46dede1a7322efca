#include "interactive/WPDFOutline.h"

#include "interactive/WPDFDest.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/WPDFString.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

bool WriteTextString(WPDFFile* file, const WPDFObject& owner, std::u16string_view text) {
  WPDFString string(owner.Document(), owner.ObjectNumber(), owner.Generation());
  string.SetUnicode(text);
  return string.Write(file);
}

}  // namespace

std::unique_ptr<WPDFOutline> WPDFOutline::MakeRoot(WPDFFileContext* document) {
  auto root = std::make_unique<WPDFOutline>(document, document->NextObjectNumber(), 0, u"?", 0,
                                            nullptr);
  root->linearizationPart = 9;
  return root;
}

WPDFOutline::WPDFOutline(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                         std::u16string title, int32_t level, WPDFDest* destination)
    : WPDFObject(document, objectNumber, generation, "WPDFOutline"),
      level_(level),
      title_(title.empty() ? u"?" : std::move(title)),
      destination_(destination) {}

int32_t WPDFOutline::OpenedLevel() const {
  return Document()->Settings().GetOpenedBookmarkLevel();
}

bool WPDFOutline::AddItem(std::u16string_view title, int32_t level, WPDFDest* destination) {
  const int32_t opened = OpenedLevel();
  if (level_ != level && !children_.empty()) {
    const bool added = children_.back()->AddItem(title, level, destination);
    if (added && opened >= level) ++openCount_;
    return added;
  }
  auto item = std::make_unique<WPDFOutline>(Document(), Document()->NextObjectNumber(),
                                            Generation(), std::u16string(title), level_ + 1,
                                            destination);
  item->linearizationPart = linearizationPart;
  children_.push_back(std::move(item));
  openCount_ += opened >= level_ ? 1 : -1;
  return true;
}

bool WPDFOutline::WriteBody(WPDFFile* file) { return WriteItem(file, parent_, previous_, next_); }

bool WPDFOutline::WriteItem(WPDFFile* file, WPDFOutline* parent, WPDFOutline* previous,
                            WPDFOutline* next) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("<<\r\n");
  if (!children_.empty()) {
    ok &= file->Printf("/Count %i\r\n", openCount_);
    ok &= file->Printf("/First %i %i R\r\n", children_.front()->ObjectNumber(),
                       children_.front()->Generation());
    ok &= file->Printf("/Last %i %i R\r\n", children_.back()->ObjectNumber(),
                       children_.back()->Generation());
  }
  if (level_ != 0) {
    ok &= file->Write("/Title ");
    ok &= WriteTextString(file, *this, title_);
    ok &= file->Write("\r\n");
    if (destination_ != nullptr) {
      ok &= file->Write("/Dest ");
      ok &= WriteTextString(file, *this, destination_->name);
      ok &= file->Write("\r\n");
    }
    if (parent != nullptr)
      ok &= file->Printf("/Parent %i %i R\r\n", parent->ObjectNumber(), parent->Generation());
    if (previous != nullptr)
      ok &= file->Printf("/Prev %i %i R\r\n", previous->ObjectNumber(), previous->Generation());
    if (next != nullptr)
      ok &= file->Printf("/Next %i %i R\r\n", next->ObjectNumber(), next->Generation());
  }
  ok &= file->Write(">>\r\n");
  return ok;
}

bool WPDFOutline::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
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
