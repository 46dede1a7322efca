#pragma once
// Character sets (the Windows LOGFONT values) and the code pages they stand
// for. A face's character set comes from the code-page ranges of its OS/2
// table; the host's own character set is the one of its 8-bit code page
// (Windows-1252, so ANSI).

#include <cstdint>
#include <span>

namespace pympdf::FontCharSet {

inline constexpr uint8_t kAnsi = 0;
inline constexpr uint8_t kDefault = 1;
inline constexpr uint8_t kSymbol = 2;
inline constexpr uint8_t kShiftJis = 128;
inline constexpr uint8_t kHangul = 129;
inline constexpr uint8_t kJohab = 130;
inline constexpr uint8_t kGb2312 = 134;
inline constexpr uint8_t kChineseBig5 = 136;
inline constexpr uint8_t kGreek = 161;
inline constexpr uint8_t kTurkish = 162;
inline constexpr uint8_t kVietnamese = 163;
inline constexpr uint8_t kHebrew = 177;
inline constexpr uint8_t kArabic = 178;
inline constexpr uint8_t kBaltic = 186;
inline constexpr uint8_t kRussian = 204;
inline constexpr uint8_t kThai = 222;
inline constexpr uint8_t kEastEurope = 238;

// The Windows code page of a character set: 1252 for ANSI, 42 for symbol,
// 932 for Shift-JIS and so on; 0 for a character set without one.
uint32_t CodePageOf(uint8_t charSet);

// The character set a face declares through OS/2 ulCodePageRange1. An East
// Asian range wins over Latin (a CJK face lists Latin-1 too); among several,
// the one whose language the face's own names are given in (the Windows
// language ids of its name table: Japanese for Shift-JIS, Chinese of the PRC
// or Singapore for GB 2312, of Taiwan, Hong Kong or Macao for Big5, Korean for
// Hangul), else Shift-JIS, GB 2312, Big5, Hangul, Johab in that order. The
// symbol bit counts only without Latin-1; otherwise Latin-1, then the first
// other range in bit order. Nothing declared: kDefault.
uint8_t FromCodePageRange(uint32_t ulCodePageRange1, std::span<const uint16_t> nameLanguages = {});

}  // namespace pympdf::FontCharSet

namespace pympdf {

// The system character set in the low byte (the host's code page is
// Windows-1252, so it is ANSI, 0).
uint32_t QivGetCharSet();

}  // namespace pympdf
