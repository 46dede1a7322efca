#pragma once
// The single leaf node of a name tree (the named destinations): every name
// of the document with the object it names, in the byte order of UTF-16
// code units, which is the order PDF readers search in. The tree owns the
// named objects and writes them after itself.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFNameTree : public WPDFObject {
 public:
  // Ordinal comparison of code units, never a locale's collation.
  using Entries = std::map<std::u16string, std::unique_ptr<WPDFObject>, std::less<>>;

  // Takes the document's next object number.
  explicit WPDFNameTree(WPDFFileContext* document);

  // Slots 1 and 3; slot 2 is the plain begin (the body opens its own "<<").
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // The object named so, or null.
  WPDFObject* Find(std::u16string_view name) const;
  // Adds a new name; false, leaving the tree as it was, when the name is
  // taken already.
  bool Insert(std::u16string name, std::unique_ptr<WPDFObject> object);
  // Deletes the name and its object; nothing when the tree has no such name.
  void Remove(std::u16string_view name);
  const Entries& GetEntries() const { return entries_; }

 private:
  Entries entries_;
};

}  // namespace pympdf
