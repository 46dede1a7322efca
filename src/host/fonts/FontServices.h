#pragma once
// The state of the running font services, shared by the font-manager and
// font-engine functions: the FreeType library, the fontconfig configuration,
// the face registry built from it on first use, and the cache of opened
// instances. One object exists from the first WugInitFontManager to the
// last WugShutdownFontManager; every public function takes Lock() and works
// on Current(), which is null while the services are stopped.

#include <ft2build.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include FT_FREETYPE_H

#include "host/fonts/PymFntEngine.h"

typedef struct _FcConfig FcConfig;
typedef struct hb_font_t hb_font_t;

namespace pympdf::host {

// One file of a face: a font file, with the member index in a collection.
struct StyleFile {
  std::string path;  // as fontconfig gives it (UTF-8)
  int32_t index = 0;
  int32_t weight = 400;  // 100 to 900
  bool italic = false;
  int32_t width = 100;  // fontconfig width; 100 is normal
  int32_t format = 2;  // 1 Type 1, 2 sfnt
};

// What the face-level queries read from the face's normal style file, once.
struct FaceProperties {
  bool read = false;
  bool readable = false;
  uint8_t charSet = 0;
  bool symbolic = false;
  std::u16string postScriptName;
};

struct FaceEntry {
  std::u16string name;
  std::vector<StyleFile> files;
  int8_t hasVertical = -1;  // not yet probed
  FaceProperties properties;
};

class FontServices {
 public:
  // A vertical twin's id is its face's id plus this.
  static constexpr int32_t kVerticalTwin = 1 << 20;
  // Instances nobody holds that stay open for the next request.
  static constexpr size_t kIdleInstances = 16;
  // Names are cut to this many characters (a buffer of 64 with its end).
  static constexpr size_t kMaxNameLength = 63;

  static std::recursive_mutex& Lock();
  static FontServices* Current();
  // Start and stop the process's services; Start fails when FreeType or
  // fontconfig cannot be set up.
  static bool Start();
  static void Stop();

  ~FontServices();

  // The face entry of a face id, and whether the id is a vertical twin;
  // null for an id that names no face (a twin of a face without vertical
  // forms included).
  FaceEntry* Face(int32_t faceId, bool* vertical = nullptr);
  // The id of an installed family (exact name, ASCII case folded); -1 when
  // none.
  int32_t FindFamily(std::u16string_view family);
  // The installed face fontconfig chooses for a pattern such as
  // "sans-serif" or "sans-serif:lang=ja"; -1 when it chooses none we list.
  int32_t MatchFamily(const char* pattern);
  // Whether a face has vertical forms (vertical metrics or a 'vert'
  // feature), probed once.
  bool HasVerticalForms(int32_t baseFaceId);
  // The file of the face that best serves a style, and its position.
  static size_t BestFile(const FaceEntry& face, uint32_t style);
  // The face's properties, read on first use.
  const FaceProperties& Properties(int32_t faceId);

  FontHandle Acquire(int32_t faceId, uint32_t style, int32_t size);
  void Release(FontHandle instance);

  FT_Library Library() const { return library_; }

 private:
  FontServices() = default;
  void BuildRegistry();
  void TrimIdle();

  FT_Library library_ = nullptr;
  FcConfig* config_ = nullptr;
  bool registryBuilt_ = false;
  std::vector<FaceEntry> faces_;
  std::map<std::u16string, int32_t, std::less<>> familyIndex_;
  // Key: face id (twins included), file position, size.
  using InstanceKey = std::tuple<int32_t, size_t, int32_t>;
  std::map<InstanceKey, FontHandle> instances_;
  uint64_t clock_ = 0;
};

}  // namespace pympdf::host

namespace pympdf {

// An opened style file of a face. FreeType's face is null once the services
// have stopped under a holder.
struct PymFntInstance {
  enum class CharMap { kUnicode, kSymbol, kOther, kNone };

  ~PymFntInstance();
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;  // made for the first vertical placement
  int32_t faceId = -1;
  bool vertical = false;
  int32_t size = 1000;
  int32_t format = 2;
  std::string path;
  int32_t index = 0;
  CharMap charMap = CharMap::kNone;
  int32_t references = 0;
  uint64_t idleSince = 0;
  bool orphaned = false;
  // Glyph id to lowest character; built on first use.
  bool reverseBuilt = false;
  std::vector<char32_t> reverse;

  // A value in font units at the instance's size, rounded to nearest.
  int32_t Scale(double fontUnits) const;
  // The glyph of a character, with the symbol-font convention that a
  // character below U+0100 may stand for U+F000 plus itself.
  uint32_t GlyphOf(char32_t character) const;
  // The glyphs of a text set top to bottom, with the face's 'vert' and 'vrt2'
  // substitutes, in a language given as a BCP 47 tag.
  std::vector<uint32_t> ShapeVertically(std::u16string_view text, std::string_view language);
};

}  // namespace pympdf
