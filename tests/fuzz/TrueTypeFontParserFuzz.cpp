// The TrueType parser and subsetter on any bytes. The first byte picks the
// collection member and which glyphs are shown; the rest is the font. A
// program it accepts must lie within what it was given (or its own copy of
// a collection member), and a subset must itself be a sound program with
// the glyphs it was asked to keep.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <vector>

#include "fonts/WPDFTrueTypeFontParser.h"

namespace {

uint32_t MemberDirectory(std::span<const uint8_t> font, uint8_t choice) {
  if (font.size() < 16 || font[0] != 't' || font[1] != 't' || font[2] != 'c' || font[3] != 'f')
    return 0;
  const size_t at = 12 + 4 * size_t{choice % 3u};
  if (at + 4 > font.size()) return 0;
  return (uint32_t{font[at]} << 24) | (uint32_t{font[at + 1]} << 16) |
         (uint32_t{font[at + 2]} << 8) | font[at + 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::vector<uint8_t> original(data + 1, data + size);
  const uint32_t directory = MemberDirectory(original, choice);
  std::set<uint32_t> glyphs;
  for (uint32_t g = 1 + (choice >> 5); g < 400; g += 1 + (choice & 0x1F)) glyphs.insert(g);

  std::vector<uint8_t> whole = original;
  pympdf::WPDFTrueTypeFontParser checker(whole, directory);
  if (checker.CheckProgram(glyphs) && checker.Program().empty()) std::abort();

  std::vector<uint8_t> bytes = original;
  pympdf::WPDFTrueTypeFontParser parser(bytes, directory);
  if (!parser.Subset(glyphs)) {
    if (bytes != original) std::abort();  // refused before any change
    return 0;
  }
  const std::span<const uint8_t> program = parser.Program();
  std::vector<uint8_t> again(program.begin(), program.end());
  pympdf::WPDFTrueTypeFontParser reread(again, 0);
  if (!reread.CheckProgram(glyphs)) std::abort();
  return 0;
}
