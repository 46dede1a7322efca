/*
 * Declares a resource that is nothing but a name: the one given at construction is the duplicate
 * key and, once AssignName has run, also the text written as the entry.
 */
#pragma once

#include <string>
#include <string_view>

#include "pdf/document/WPDFResource.h"

namespace pympdf {

// A procedure set: "/PDF", "/Text", "/ImageB" or "/ImageC".
class WPDFProcSetResource : public WPDFResource {
 public:
  WPDFProcSetResource(WPDFFileContext* document, std::u16string_view procSetName)
      : WPDFResource(document), procSetName_(procSetName) {}

  bool WriteEntry(WPDFFile* file) override;
  bool IsSameKind(const WPDFResource& other) const override;
  void AssignName() override;

  const std::u16string& ProcSetName() const { return procSetName_; }

 private:
  std::u16string procSetName_;
};

}  // namespace pympdf
