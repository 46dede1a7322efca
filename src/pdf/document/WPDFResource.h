#pragma once
// One entry of a resource dictionary: a name bound to an object of the file
// (or, for a procedure set, a bare name). Kinds add their target object and
// the key by which equal resources are shared.

#include <string>
#include <string_view>

namespace pympdf {

class WPDFFile;
class WPDFFileContext;

class WPDFResource {
 public:
  explicit WPDFResource(WPDFFileContext* document) : document_(document) {}
  // Slot 0: kinds that own their target destroy it here.
  virtual ~WPDFResource() = default;
  WPDFResource(const WPDFResource&) = delete;
  WPDFResource& operator=(const WPDFResource&) = delete;

  // Slot 1: the entry inside the kind's sub-dictionary.
  virtual bool WriteEntry(WPDFFile* file);
  // Slot 2: the target object(s), unless linearizing.
  virtual bool WriteObject(WPDFFile* file);
  // Slot 3: makes the target when the kind makes it lazily. False when it
  // could not be made; the collection then drops the resource, since a
  // resource without its object would fail the writing of every object
  // after it.
  virtual bool CreateObject();
  // Slot 4: the duplicate test; equal by default for the same kind.
  virtual bool IsSameKind(const WPDFResource& other) const;
  // Slot 5: gives the resource its name once it is listed.
  virtual void AssignName() = 0;
  // The key of the shared-object group its objects were made in, for a
  // linearized file: the resource itself, or the object that kinds naming
  // an object made elsewhere (a form, a layer's group) name.
  virtual const void* SharedGroupKey() const { return this; }

  const std::u16string& Name() const { return name_; }
  WPDFFileContext* Document() const { return document_; }

 protected:
  void SetName(std::u16string_view name) { name_ = name; }
  // The name as PDF syntax (names are ASCII).
  bool WriteName(WPDFFile* file) const;

 private:
  WPDFFileContext* document_;
  std::u16string name_;
};

}  // namespace pympdf
