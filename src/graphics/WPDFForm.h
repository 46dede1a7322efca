#pragma once
// A form XObject: a content stream of its own that other content streams
// paint with "Do" under its resource name. Everything drawn into it names
// its resources in the form's own collection, which is the form's
// /Resources and whose objects the form writes right after itself (never
// what the collection only lists from elsewhere). It must be prepared
// before anything is drawn into it. Kinds add the entries that say where
// the form's content lies.

#include <cstdint>
#include <string_view>

#include "graphics/WPDFMarkingContext.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

class WPDFForm : public WPDFMarkingContext {
 public:
  // parentResources: the collection the form's own asks for what the
  // whole document shares; null for none.
  WPDFForm(WPDFContentContext* document, uint32_t objectNumber, const tagRECT& box,
           std::string_view classLabel, WPDFResources* parentResources = nullptr);
  ~WPDFForm() override;

  // The stream's data, and the "/PDF" procedure set.
  bool PrepareData() override;
  // The filters first, then /Type, /Subtype and /Resources, then the kind's
  // own entries.
  bool WriteBody(WPDFFile* file) override;
  // The stream's end, then the objects the form's collection owns.
  bool EndObject(WPDFFile* file) override;

  WPDFResources& FormResources() { return formResources_; }

 protected:
  virtual bool WriteKindEntries(WPDFFile* file) = 0;

 private:
  WPDFResources formResources_;
};

}  // namespace pympdf
