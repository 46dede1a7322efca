#pragma once
// Builds one CID-keyed CFF program from what a font knows of its face: its
// names, weight, box and italic angle, the glyphs to write and a source of
// their outlines and widths. The program holds, end to end: the header,
// the Name INDEX, the Top DICT INDEX, the String INDEX ("Adobe", "Identity"
// and the font's name: SIDs 391 to 393), an empty Global Subr INDEX, a
// format 0 charset, a format 3 FDSelect, the CharStrings INDEX (.notdef,
// then one charstring per glyph, in ascending glyph order), the FDArray
// INDEX with the one Font DICT, and the empty Private DICT at the end.
// The glyph ids are the CIDs (registry Adobe, ordering Identity).
//
// The build list owns every piece it makes and keeps them in file order.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/WPDFCFFDict.h"
#include "fonts/WPDFCFFIndex.h"
#include "fonts/WPDFCFFObject.h"
#include "pympdf/Polycurve.h"

namespace pympdf {

// The outlines and widths of a face's glyphs, at 1000 units per em.
class CFFGlyphSource {
 public:
  virtual ~CFFGlyphSource() = default;
  // False when the glyphs cannot be read at all (no font-engine instance).
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // False when the glyph has no outline.
  virtual bool Outline(uint32_t glyph, PymCrv::PolycurveT& outline) = 0;
  virtual int32_t Width(uint32_t glyph) = 0;
};

struct CFFProgramFacts {
  std::string name;  // of the Name INDEX: the subset tag and the font's name
  std::string baseName;  // FullName, FamilyName and FontName
  bool bold = false;
  std::array<int32_t, 4> fontBBox{};  // left, bottom, right, top
  int32_t italicAngle = 0;
  // Ascending. Glyph 0 is the program's .notdef and is not listed again.
  std::vector<uint32_t> glyphs;
};

// The printable ASCII characters of a name that a PostScript name may hold
// (no spaces, no delimiters); others are left out.
std::string PostScriptName(std::u16string_view name);

class WPDFCFFBuildList {
 public:
  // Makes every piece and the charstrings; false when a charstring cannot
  // be made or stored, or there are more glyphs than a program can hold.
  bool Build(const CFFProgramFacts& facts, CFFGlyphSource& glyphs);
  // Lays the pieces out and writes them in order; false when any write
  // fails (the others are still written).
  bool Write(CFFOutput& out);

  // The new string's SID; the first custom string is 391.
  int32_t AddCFFString(std::string_view text);
  WPDFCFFCharstrings* Charstrings() const { return charstrings_; }

 private:
  template <typename Piece, typename... Args>
  Piece* Make(Args&&... args) {
    auto piece = std::make_unique<Piece>(std::forward<Args>(args)...);
    Piece* raw = piece.get();
    pieces_.push_back(std::move(piece));
    return raw;
  }
  bool CollectCharstrings(const CFFProgramFacts& facts, CFFGlyphSource& glyphs);

  std::vector<std::unique_ptr<WPDFCFFObject>> pieces_;
  std::vector<WPDFCFFObject*> fileOrder_;
  WPDFCFFIndex* strings_ = nullptr;
  WPDFCFFCharstrings* charstrings_ = nullptr;
};

// Builds and writes the whole program.
bool BuildCFFProgram(const CFFProgramFacts& facts, CFFGlyphSource& glyphs, CFFOutput& out);

}  // namespace pympdf
