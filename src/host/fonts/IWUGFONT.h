#pragma once
// The font object of one style of a face: the names its file gives. Made by
// WugCreateIWUGFONT and owned by the caller; the texts are read when it is
// made, so it stays valid after the font services stop.

#include <cstdint>
#include <memory>
#include <string>

namespace pympdf {

class IWUGFONT {
 public:
  virtual ~IWUGFONT() = default;
  // The PostScript name of the style file; empty when the file has none.
  virtual const std::u16string& GetName() const = 0;
  // The copyright notice (name ID 0) and the manufacturer (name ID 8) of the
  // name table, English names first; empty when absent.
  virtual const std::u16string& GetCopyright() const = 0;
  virtual const std::u16string& GetOwner() const = 0;
  // The full name (name ID 4), or the family name when there is none.
  virtual const std::u16string& GetFullName() const = 0;
};

// The font object of (face, style); none for an unknown face or a file that
// cannot be read. The style is matched as WugValidateFontStyle does.
std::unique_ptr<IWUGFONT> WugCreateIWUGFONT(int32_t face, uint32_t style);

}  // namespace pympdf
