#pragma once
// The output intent of a PDF/X or PDF/A file: the printing condition the
// file is made for, with its ICC profile as the destination profile. The
// intent owns the profile and writes it behind itself (unless linearizing);
// its end answers false when the profile could not be written, so a file
// whose intent lacks its profile is never taken for sound.

#include <memory>

#include "graphics/color/WPDFColorProfile.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFOutputIntent : public WPDFObject {
 public:
  WPDFOutputIntent(WPDFFileContext* document, uint32_t objectNumber)
      : WPDFObject(document, objectNumber, 0, "WPDFOutputIntent") {}

  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  // "endobj", then the profile.
  bool EndObject(WPDFFile* file) override;

  std::unique_ptr<WPDFColorProfile> profile;
};

}  // namespace pympdf
