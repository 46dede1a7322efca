#pragma once
// A resource that owns the one object it names and is never shared: each
// use makes an object of its own (an image, a shading, a pattern, a
// PostScript form), so two such resources are never one entry. Its name is
// the kind's prefix and the object's number; it writes the object with the
// collection's objects, except when linearizing, where the linearized
// writer places it.

#include <memory>
#include <string_view>

#include "pdf/document/WPDFResource.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFOwnedObjectResource : public WPDFResource {
 public:
  WPDFOwnedObjectResource(WPDFFileContext* document, std::unique_ptr<WPDFObject> object,
                          std::string_view namePrefix)
      : WPDFResource(document), object_(std::move(object)), namePrefix_(namePrefix) {}

  bool WriteEntry(WPDFFile* file) override;
  bool WriteObject(WPDFFile* file) override;
  bool IsSameKind(const WPDFResource&) const override { return false; }
  void AssignName() override;

  WPDFObject* Object() const { return object_.get(); }

 private:
  std::unique_ptr<WPDFObject> object_;
  std::string_view namePrefix_;  // a literal of the kind
};

}  // namespace pympdf
