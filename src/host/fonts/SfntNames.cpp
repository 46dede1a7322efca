/*
 * Picks one text for a name ID out of the many records a face may hold. FaceName ranks every
 * matching record by platform, encoding and language, decodes those that beat the best so far, and
 * keeps the winner. DecodeNameRecord does the byte work and needs no face.
 */
#include "host/fonts/SfntNames.h"

#include FT_SFNT_NAMES_H

namespace pympdf::host {

namespace {

constexpr uint16_t kUnicodePlatform = 0;
constexpr uint16_t kMacintoshPlatform = 1;
constexpr uint16_t kWindowsPlatform = 3;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Lower is better; -1 for a record that gives no text.
int Rank(const FT_SfntName& name) {
  // US English (0x409) ranks 0 and other languages 1, so a Windows record beats those of the other
  // platforms whatever its language.
  if (name.platform_id == kWindowsPlatform && (name.encoding_id == 1 || name.encoding_id == 10))
    return name.language_id == 0x409 ? 0 : 1;
  if (name.platform_id == kUnicodePlatform) return 2;
  if (name.platform_id == kMacintoshPlatform && name.encoding_id == 0 && name.language_id == 0)
    return 3;
  return -1;
}

}  // namespace

std::u16string DecodeNameRecord(uint16_t platformId, uint16_t encodingId,
                                std::span<const uint8_t> bytes) {
  std::u16string text;
  if (platformId == kUnicodePlatform || platformId == kWindowsPlatform) {
    text.reserve(bytes.size() / 2);
    // Testing i + 1 drops an odd last byte: 00 41 00 gives just "A".
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
    for (size_t i = 0; i < text.size(); ++i) {
      if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        // Steps over the low half of a valid pair; otherwise the next round would see it alone and
        // replace it.
        ++i;
      } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
        text[i] = u'\uFFFD';
      }
    }
  } else if (platformId == kMacintoshPlatform && encodingId == 0) {
    text.reserve(bytes.size());
    // Bytes from 0x80 up become one replacement character each, so the text keeps the record's
    // length.
    for (uint8_t byte : bytes) text.push_back(byte < 0x80 ? char16_t{byte} : u'\uFFFD');
  }
  return text;
}

std::u16string FaceName(FT_Face face, uint16_t nameId) {
  if (face == nullptr || !FT_IS_SFNT(face)) return {};
  int bestRank = -1;
  std::u16string best;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId) continue;
    const int rank = Rank(name);
    // Only a strictly better rank replaces the text, so among equals the first record in the table
    // wins.
    if (rank < 0 || (bestRank >= 0 && rank >= bestRank)) continue;
    std::u16string text = DecodeNameRecord(name.platform_id, name.encoding_id,
                                           std::span<const uint8_t>(name.string, name.string_len));
    // Skipped before bestRank is set, so an empty record cannot shut out a lower-ranked one that
    // has text.
    if (text.empty()) continue;
    bestRank = rank;
    best = std::move(text);
  }
  return best;
}

}  // namespace pympdf::host
