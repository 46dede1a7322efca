#pragma once
// A glyph cluster of the host's shaped text: a run of glyphs and the source
// characters that produced them, so that glyphs made by ligatures and other
// substitutions can be traced back to their text.

#include <cstdint>
#include <string_view>

namespace pympdf {

class IZuvGlyphCluster {
 public:
  // One cluster describes the whole text instead of a run of it.
  static constexpr int32_t kWholeText = 2;

  virtual ~IZuvGlyphCluster() = default;
  // kWholeText, or any other value for a cluster of one run.
  virtual int32_t GetKind() const = 0;
  // How many of the text's glyphs the cluster covers, from its first.
  virtual int32_t GetGlyphCount() const = 0;
  // The UTF-16 characters that produced those glyphs; the cluster keeps
  // them alive as long as itself.
  virtual std::u16string_view GetSourceText() const = 0;
};

}  // namespace pympdf
