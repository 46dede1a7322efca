#pragma once
// The /Properties entry that names an optional-content group for the
// marked content of one content stream: "/Pr" and the group's object
// number. The document's list of groups owns and writes the group, so the
// entry writes no object of its own.

#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFProperty;

class WPDFPropertyResource : public WPDFResource {
 public:
  WPDFPropertyResource(WPDFFileContext* document, WPDFProperty& group)
      : WPDFResource(document), group_(group) {}

  bool WriteEntry(WPDFFile* file) override;
  // The same group.
  bool IsSameKind(const WPDFResource& other) const override;
  void AssignName() override;

  WPDFProperty& Group() const { return group_; }
  const void* SharedGroupKey() const override { return &group_; }

 private:
  WPDFProperty& group_;
};

}  // namespace pympdf
