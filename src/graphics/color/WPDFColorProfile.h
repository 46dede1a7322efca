#pragma once
// The ICC profile stream of an ICC-based colour space or of the output
// intent: the profile file of a colour model copied into a stream with /N
// and /Alternate. The profile is chosen when the stream is made, from the
// export's colour context, then the host document's, then the
// application's defaults: the first whose header shows an ICC profile of
// the model's colour space and of a class and version the use can take
// (see ProfileRequirements). A stream that found none is unusable, and its
// owner must not write it; one whose file changed size since it was chosen
// fails when it is written, rather than leave a profile cut short.

#include <cstdint>
#include <optional>

#include "host/color/ColorProfileSearch.h"
#include "pdf/object/WPDFStream.h"

namespace pympdf {

class WPDFContentContext;

class WPDFColorProfile : public WPDFStream {
 public:
  // 0 RGB, 1 CMYK, 2 gray.
  enum class Kind : uint32_t { kRGB = 0, kCMYK = 1, kGray = 2 };
  // What the profile serves: a colour space of the content, or the output
  // intent of PDF/X and PDF/A, which asks for more (see Requirements).
  enum class Use : uint8_t { kColorSpace, kOutputIntent };

  WPDFColorProfile(WPDFContentContext* document, uint32_t objectNumber, Kind kind, Use use);

  // Slots 1 and 2 (3 to 5 those of the stream).
  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override;

  bool IsUsable() const { return found_.has_value(); }
  Kind GetKind() const { return kind_; }
  // The profile copied, when one was found.
  const std::optional<ColorSystem::FoundProfile>& Found() const { return found_; }

  // What a profile of this kind must be for this use in the export's PDF
  // version: PDF/X output intents take printer profiles only; PDF/X-1a,
  // PDF/X-3 and PDF/A-1b, and colour spaces in files below PDF 1.5, take
  // version 2 profiles only.
  static ColorSystem::ProfileRequirements Requirements(const WPDFContentContext& document,
                                                       Kind kind, Use use);

  // The bytes are read in pieces of this size.
  static constexpr size_t kCopyChunk = 16384;

 private:
  // The profile into the stream's data; false when fewer or more bytes
  // came than were checked.
  bool CopyProfile();

  Kind kind_;
  std::optional<ColorSystem::FoundProfile> found_;
};

}  // namespace pympdf
