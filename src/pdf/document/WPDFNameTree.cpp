/*
 * Keeps names in a sorted map and writes them as one dictionary with its limits and its list of
 * name and reference pairs. An entry may hold a null object: it occupies its name but is passed
 * over in the output. Unless the file is linearized, the named objects follow once the tree's own
 * object has ended.
 */
#include "pdf/document/WPDFNameTree.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFNameTree::WPDFNameTree(WPDFFileContext* document)
    : WPDFObject(document, document->NextObjectNumber(), 0, "WPDFNameTree") {}

// Null also comes back for a name stored without an object, although Insert would refuse that name
// as taken.
WPDFObject* WPDFNameTree::Find(std::u16string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : found->second.get();
}

// The object is taken by value, so when the name is refused it is destroyed with this call.
bool WPDFNameTree::Insert(std::u16string name, std::unique_ptr<WPDFObject> object) {
  return entries_.try_emplace(std::move(name), std::move(object)).second;
}

void WPDFNameTree::Remove(std::u16string_view name) {
  const auto found = entries_.find(name);
  if (found != entries_.end()) entries_.erase(found);
}

bool WPDFNameTree::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open();
  // Only names with an object are listed, so the limits are the first and
  // last of those.
  const std::u16string* first = nullptr;
  const std::u16string* last = nullptr;
  for (const auto& [name, object] : entries_) {
    if (!object) continue;
    if (first == nullptr) first = &name;
    last = &name;
  }
  // With nothing to list, the dictionary closes without /Limits and /Names.
  if (first == nullptr) return dictionary.Close();

  // Every name is encrypted with the tree's own key.
  WPDFString text(Document(), ObjectNumber(), Generation());
  dictionary.Entry("/Limits", [&](WPDFFile* f) {
    bool ok = f->Write("[");
    text.SetUnicode(*first);
    ok &= text.Write(f);
    ok &= f->Write(" ");
    text.SetUnicode(*last);
    ok &= text.Write(f);
    return ok & f->Write("]");
  });
  dictionary.Entry("/Names", [&](WPDFFile* f) {
    // A failure before the list ends it: no name is written after it.
    bool ok = dictionary.Result() & f->Write("[");
    for (const auto& [name, object] : entries_) {
      if (!ok) break;
      if (!object) continue;
      text.SetUnicode(name);
      ok &= text.Write(f);
      ok &= f->Write(" ");
      ok &= object->WriteReference(f);
      // Compares addresses, not texts: last points at the key inside the map, so only the final
      // listed entry goes without a line break.
      if (&name != last) ok &= f->Write("\r\n");
    }
    return ok & f->Write("]");
  });
  return dictionary.Close();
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
