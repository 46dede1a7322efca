/*
 * Maps character sets to code pages and picks the character set for the code-page bits a face
 * declares. FromCodePageRange goes through its tables in several passes and returns at the first
 * match, so the order of the rows and of the passes is the priority.
 */
#include "host/fonts/FontCharSet.h"

#include <algorithm>

namespace pympdf::FontCharSet {

namespace {

struct CharSetCodePage {
  uint8_t charSet;
  uint32_t codePage;
};

constexpr CharSetCodePage kCodePages[] = {
    {kAnsi, 1252},    {kSymbol, 42},       {kShiftJis, 932},    {kHangul, 949},
    {kJohab, 1361},   {kGb2312, 936},      {kChineseBig5, 950}, {kGreek, 1253},
    {kTurkish, 1254}, {kVietnamese, 1258}, {kHebrew, 1255},     {kArabic, 1256},
    {kBaltic, 1257},  {kRussian, 1251},    {kThai, 874},        {kEastEurope, 1250},
};

// ulCodePageRange1 bits, in the order they decide: East Asian first, then
// Latin-1, then the others in bit order.
struct RangeBit {
  int bit;
  uint8_t charSet;
};

struct EastAsianRange {
  int bit;
  uint8_t charSet;
  uint16_t languages[3];  // Windows language ids that write it; 0 ends
};

// The rows stand in fallback order, which is why bit 20 comes before bit 19. Johab lists no
// language and can win only in the pass that ignores languages.
constexpr EastAsianRange kEastAsian[] = {
    {17, kShiftJis, {0x0411, 0, 0}},
    {18, kGb2312, {0x0804, 0x1004, 0}},
    {20, kChineseBig5, {0x0404, 0x0C04, 0x1404}},
    {19, kHangul, {0x0412, 0, 0}},
    {21, kJohab, {0, 0, 0}},
};
constexpr RangeBit kOthers[] = {
    {1, kEastEurope}, {2, kRussian}, {3, kGreek},      {4, kTurkish}, {5, kHebrew},
    {6, kArabic},     {7, kBaltic},  {8, kVietnamese}, {16, kThai},
};

bool Has(uint32_t range, int bit) { return (range >> bit) & 1u; }

}  // namespace

uint32_t CodePageOf(uint8_t charSet) {
  for (const CharSetCodePage& entry : kCodePages)
    if (entry.charSet == charSet) return entry.codePage;
  return 0;
}

uint8_t FromCodePageRange(uint32_t range, std::span<const uint16_t> nameLanguages) {
  // With bits 17 and 18 set and 0x0804 among the names, Shift-JIS finds no language and GB 2312 is
  // returned; without names the next pass returns Shift-JIS.
  for (const EastAsianRange& entry : kEastAsian) {
    if (!Has(range, entry.bit)) continue;
    // The zeros are padding and are skipped, so a name language of 0 matches nothing.
    for (uint16_t language : entry.languages)
      if (language != 0 &&
          std::find(nameLanguages.begin(), nameLanguages.end(), language) != nameLanguages.end())
        return entry.charSet;
  }
  for (const EastAsianRange& entry : kEastAsian)
    if (Has(range, entry.bit)) return entry.charSet;
  if (Has(range, 0)) return kAnsi;
  if (Has(range, 31)) return kSymbol;
  for (const RangeBit& entry : kOthers)
    if (Has(range, entry.bit)) return entry.charSet;
  return kDefault;
}

}  // namespace pympdf::FontCharSet

namespace pympdf {

uint32_t QivGetCharSet() { return FontCharSet::kAnsi; }

}  // namespace pympdf
