/*
 * Turns the facts of a face and a source of its glyphs into a row of linked pieces, then lays that
 * row out and writes it. Build makes the pieces, points the DICTs at the ones they refer to and
 * fills the charstring file; Write comes after a successful Build and settles the offsets before
 * any byte goes out. A builder serves one program, because its lists are only added to and never
 * cleared.
 */
#include "fonts/WPDFCFFBuildList.h"

#include <algorithm>

#include "fonts/Type2Charstring.h"

namespace pympdf {

namespace {

// Both are standard strings predefined by the CFF format, so neither is added to the String INDEX.
constexpr int32_t kRegularSid = 388;
constexpr int32_t kBoldSid = 384;
// A CharStrings INDEX counts its entries in 16 bits, .notdef among them.
constexpr size_t kMaxGlyphs = 0xFFFF - 1;

}  // namespace

std::string PostScriptName(std::u16string_view name) {
  std::string out;
  for (char16_t c : name) {
    if (c < 0x21 || c > 0x7E) continue;
    if (std::u16string_view(u"[](){}<>/%").find(c) != std::u16string_view::npos) continue;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

int32_t WPDFCFFBuildList::AddCFFString(std::string_view text) {
  if (!strings_) return 0;
  strings_->entries.push_back(Make<WPDFCFFText>(std::string(text)));
  // The size is read after the push, so the first string gives 390 + 1. A SID is a position, so
  // entries must never be reordered or removed.
  return 390 + static_cast<int32_t>(strings_->entries.size());
}

bool WPDFCFFBuildList::Build(const CFFProgramFacts& facts, CFFGlyphSource& glyphs) {
  std::vector<uint16_t> cids;
  cids.reserve(facts.glyphs.size());
  // Glyph 0 is left out because CollectCharstrings writes .notdef itself, and larger ids do not
  // fit the charset's two bytes.
  for (uint32_t glyph : facts.glyphs)
    if (glyph != 0 && glyph <= 0xFFFF) cids.push_back(static_cast<uint16_t>(glyph));
  if (cids.size() > kMaxGlyphs) return false;

  strings_ = Make<WPDFCFFIndex>();
  fileOrder_.push_back(Make<WPDFCFFHeader>());
  auto* names = Make<WPDFCFFIndex>();
  names->entries.push_back(Make<WPDFCFFText>(facts.name));
  fileOrder_.push_back(names);
  auto* topDicts = Make<WPDFCFFIndex>();
  auto* top = Make<WPDFCFFTopDict>();
  topDicts->entries.push_back(top);
  fileOrder_.push_back(topDicts);
  top->registrySid = AddCFFString("Adobe");
  top->orderingSid = AddCFFString("Identity");
  fileOrder_.push_back(strings_);
  fileOrder_.push_back(Make<WPDFCFFIndex>());  // Global Subr INDEX
  auto* charset = Make<WPDFCFFCharset>(cids);
  fileOrder_.push_back(charset);
  auto* fdSelect = Make<WPDFCFFFDSelect>(static_cast<uint32_t>(cids.size()) + 1);
  fileOrder_.push_back(fdSelect);
  charstrings_ = Make<WPDFCFFCharstrings>();
  fileOrder_.push_back(charstrings_);
  auto* fdArray = Make<WPDFCFFIndex>();
  auto* fontDict = Make<WPDFCFFFontDict>();
  fdArray->entries.push_back(fontDict);
  fileOrder_.push_back(fdArray);
  auto* privateDict = Make<WPDFCFFPrivateDict>();
  fileOrder_.push_back(privateDict);

  top->charset = charset;
  top->fdSelect = fdSelect;
  top->charStrings = charstrings_;
  top->fdArray = fdArray;
  // The String INDEX already has its place in the row, but its size is taken only in Write, so
  // strings can still be added here.
  const int32_t nameSid = AddCFFString(facts.baseName);
  top->fullNameSid = top->familyNameSid = fontDict->fontNameSid = nameSid;
  top->weightSid = facts.bold ? kBoldSid : kRegularSid;
  top->fontBBox = facts.fontBBox;
  top->italicAngle = facts.italicAngle;
  fontDict->privateDict = privateDict;

  // The charstrings must follow the filtered list, not the caller's, so that charset and
  // CharStrings agree entry by entry.
  CFFProgramFacts written = facts;
  written.glyphs.assign(cids.begin(), cids.end());
  return CollectCharstrings(written, glyphs);
}

bool WPDFCFFBuildList::CollectCharstrings(const CFFProgramFacts& facts, CFFGlyphSource& glyphs) {
  if (!charstrings_->OpenFile() || !glyphs.Open()) return false;
  // A lone endchar: .notdef draws nothing, and its omitted width falls to the default of 0.
  static constexpr uint8_t kNotdef[] = {14};
  bool ok = charstrings_->Append(kNotdef);
  PymCrv::PolycurveT outline;
  for (auto it = facts.glyphs.begin(); ok && it != facts.glyphs.end(); ++it) {
    outline = PymCrv::PolycurveT();
    // A glyph without outline keeps an advance of a full em and draws nothing.
    const bool drawn = glyphs.Outline(*it, outline);
    if (!drawn) outline = PymCrv::PolycurveT();
    // Width is asked only after a successful Outline of the same glyph, since a source may answer
    // with the advance it has just read.
    ok = charstrings_->Append(EncodeType2Charstring(outline.PointSpan(), outline.NodeSpan(),
                                                    drawn ? glyphs.Width(*it) : 1000));
  }
  glyphs.Close();
  return ok;
}

bool WPDFCFFBuildList::Write(CFFOutput& out) {
  uint32_t total = 0;
  // This loop must finish before the first Write: the Top DICT stands near the front but carries
  // the offsets of later pieces. The header's 4 bytes, for instance, put the Name INDEX at offset
  // 4.
  for (WPDFCFFObject* piece : fileOrder_) {
    piece->offset = total;
    total += piece->GetSize();
  }
  bool ok = !fileOrder_.empty();
  for (WPDFCFFObject* piece : fileOrder_) ok &= piece->Write(out);
  return ok;
}

bool BuildCFFProgram(const CFFProgramFacts& facts, CFFGlyphSource& glyphs, CFFOutput& out) {
  WPDFCFFBuildList builder;
  if (!builder.Build(facts, glyphs)) return false;
  return builder.Write(out);
}

}  // namespace pympdf
