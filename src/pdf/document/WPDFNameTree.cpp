#include "pdf/document/WPDFNameTree.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFNameTree::WPDFNameTree(WPDFFileContext* document)
    : WPDFObject(document, document->NextObjectNumber(), 0, "WPDFNameTree") {}

WPDFObject* WPDFNameTree::Find(std::u16string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : found->second.get();
}

bool WPDFNameTree::Insert(std::u16string name, std::unique_ptr<WPDFObject> object) {
  return entries_.try_emplace(std::move(name), std::move(object)).second;
}

bool WPDFNameTree::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("<<\r\n");
  // Only names with an object are listed, so the limits are the first and
  // last of those.
  const std::u16string* first = nullptr;
  const std::u16string* last = nullptr;
  for (const auto& [name, object] : entries_) {
    if (!object) continue;
    if (first == nullptr) first = &name;
    last = &name;
  }
  if (first == nullptr) return ok & file->Write(">>\r\n");

  // Every name is encrypted with the tree's own key.
  WPDFString text(Document(), ObjectNumber(), Generation());
  ok &= file->Write("/Limits ");
  ok &= file->Write("[");
  text.SetUnicode(*first);
  ok &= text.Write(file);
  ok &= file->Write(" ");
  text.SetUnicode(*last);
  ok &= text.Write(file);
  ok &= file->Write("]");
  ok &= file->Write("\r\n");

  ok &= file->Write("/Names ");
  ok &= file->Write("[");
  for (const auto& [name, object] : entries_) {
    if (!ok) break;
    if (!object) continue;
    text.SetUnicode(name);
    ok &= text.Write(file);
    ok &= file->Write(" ");
    ok &= object->WriteReference(file);
    if (&name != last) ok &= file->Write("\r\n");
  }
  ok &= file->Write("]");
  ok &= file->Write("\r\n");
  ok &= file->Write(">>\r\n");
  return ok;
}

bool WPDFNameTree::EndObject(WPDFFile* file) {
  bool ok = WPDFObject::EndObject(file);
  if (Document()->IsLinearizing()) return ok;
  for (const auto& [name, object] : entries_) {
    if (!ok) break;
    if (object) ok &= object->WriteIndirectObject(file);
  }
  return ok;
}

}  // namespace pympdf
