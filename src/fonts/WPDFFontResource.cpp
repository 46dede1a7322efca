/*
 * Translates standard font names into families, styles and resource names, and carries a font
 * resource from its request to its output. AssignName has to run before CreateFont, which passes
 * the name and the reserved object number on to the new font. The writing methods then work on
 * that font and differ in how they treat its absence.
 */
#include "fonts/WPDFFontResource.h"

#include <array>
#include <utility>

#include "fonts/WPDFFont.h"
#include "host/fonts/FontCharSet.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/WugFace.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

namespace {

// The spellings here must match those in kStandardFamilies, because a name GetStandardFontName
// builds from that table is looked up again in this one.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 14> kStandardFonts = {{
    {u"Helvetica", u"/Helv"},
    {u"Helvetica-Bold", u"/HeBo"},
    {u"Helvetica-Oblique", u"/HeOb"},
    {u"Helvetica-BoldOblique", u"/HeBO"},
    {u"Courier", u"/Cour"},
    {u"Courier-Bold", u"/CoBo"},
    {u"Courier-Oblique", u"/CoOb"},
    {u"Courier-BoldOblique", u"/CoBO"},
    {u"Times-Roman", u"/TiRo"},
    {u"Times-Bold", u"/TiBo"},
    {u"Times-Italic", u"/TiIt"},
    {u"Times-BoldItalic", u"/TiBI"},
    {u"Symbol", u"/Symb"},
    {u"ZapfDingbats", u"/ZaDb"},
}};

// A family's standard names: bold italic, bold, italic, plain.
struct StandardFamily {
  std::u16string_view family;
  std::array<std::u16string_view, 4> names;
};
// The two symbol families repeat their single name, so asking for them in bold or italic still
// finds a font.
constexpr std::array<StandardFamily, 5> kStandardFamilies = {{
    {u"Helvetica",
     {u"Helvetica-BoldOblique", u"Helvetica-Bold", u"Helvetica-Oblique", u"Helvetica"}},
    {u"Courier", {u"Courier-BoldOblique", u"Courier-Bold", u"Courier-Oblique", u"Courier"}},
    {u"Times", {u"Times-BoldItalic", u"Times-Bold", u"Times-Italic", u"Times-Roman"}},
    {u"ZapfDingbats", {u"ZapfDingbats", u"ZapfDingbats", u"ZapfDingbats", u"ZapfDingbats"}},
    {u"Symbol", {u"Symbol", u"Symbol", u"Symbol", u"Symbol"}},
}};

bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

}  // namespace

// The family is a view into the argument, so it must not outlive that text. "Times-BoldItalic"
// splits at index 5 into "Times" and bold italic; "Times-Roman" gives the normal style, since its
// suffix holds none of the style words.
WPDFFontResource::StandardNameParts WPDFFontResource::SplitStandardName(
    std::u16string_view baseFontName) {
  const size_t dash = baseFontName.find(u'-');
  if (dash == std::u16string_view::npos) return {baseFontName, FontStyle::kNormal};
  const std::u16string_view suffix = baseFontName.substr(dash + 1);
  const bool slanted = Contains(suffix, u"Oblique") || Contains(suffix, u"Italic");
  uint32_t style = slanted ? FontStyle::kItalic : FontStyle::kNormal;
  if (Contains(suffix, u"Bold")) style = slanted ? FontStyle::kBoldItalic : FontStyle::kBold;
  return {baseFontName.substr(0, dash), style};
}

std::u16string_view WPDFFontResource::FixedResourceName(std::u16string_view baseFontName) {
  for (const auto& [name, resourceName] : kStandardFonts)
    if (name == baseFontName) return resourceName;
  return {};
}

// The family has to match exactly, case included. Italic "Times" picks index 2, Times-Italic.
std::u16string GetStandardFontName(std::u16string_view family, uint32_t style) {
  for (const StandardFamily& standard : kStandardFamilies) {
    if (standard.family != family) continue;
    const bool bold = FontStyle::IsBold(style);
    const bool italic = FontStyle::IsItalic(style);
    return std::u16string(standard.names[bold && italic ? 0 : bold ? 1 : italic ? 2 : 3]);
  }
  return {};
}

WPDFFontResource::WPDFFontResource(WPDFFileContext* document, std::u16string_view baseFontName,
                                   int32_t face, uint32_t style)
    : WPDFResource(document), baseFontName_(baseFontName), face_(face), style_(style) {}

WPDFFontResource::~WPDFFontResource() = default;

bool WPDFFontResource::WriteEntry(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // A missing font is no failure here: the entry is left out and the rest of the dictionary can go
  // on.
  if (!font_) return true;
  // The collection puts the blanks between entries.
  return WriteName(file) & file->Write(" ") & font_->WriteReference(file);
}

bool WPDFFontResource::WriteObject(WPDFFile* file) {
  // Unlike in WriteEntry, a missing font is a failure here, even while linearizing.
  if (!font_ || !WPDFFile::IsSound(file)) return false;
  if (Document()->IsLinearizing()) return true;  // written in the linearized order
  return font_->WriteIndirectObject(file);
}

// Two Helvetica resources with faces 3 and 7 are the same font, but one with face 3 and one with
// kNoFace are not. The style is not compared when both have a standard name, as the name already
// implies it.
bool WPDFFontResource::IsSameKind(const WPDFResource& other) const {
  const auto* font = dynamic_cast<const WPDFFontResource*>(&other);
  if (font == nullptr) return false;
  // A standard font taken without its face is another font than the one
  // made from an installed face of that name.
  if (!baseFontName_.empty() && !font->baseFontName_.empty())
    return baseFontName_ == font->baseFontName_ && (face_ == kNoFace) == (font->face_ == kNoFace);
  return face_ == font->face_ && style_ == font->style_;
}

// A second call keeps both name and number. The number is drawn first because the fallback name
// spells it: object 12 becomes /F12.
void WPDFFontResource::AssignName() {
  if (!Name().empty()) return;
  if (objectNumber_ == 0) {
    objectNumber_ = Document()->NextObjectNumber();
    generation_ = 0;
  }
  const std::u16string_view fixed = FixedResourceName(baseFontName_);
  SetName(!fixed.empty() ? std::u16string(fixed)
                         : u"/F" + ZuvPlatform::FromUtf8(std::to_string(objectNumber_)));
}

// A failure leaves font_ null, so a later call tries again.
bool WPDFFontResource::CreateFont() {
  if (font_) return true;
  font_ = WPDFFont::Create(Name(), baseFontName_, face_, style_, Document(), objectNumber_,
                           generation_);
  return font_ != nullptr;
}

void WPDFFontResource::ResolveFace() {
  const StandardNameParts parts = SplitStandardName(baseFontName_);
  WUGFACE record;
  // Starts as not found, so a lookup that leaves it untouched yields kNoFace.
  int32_t notFound = 1;
  WugGetFaceFromFamily(parts.family, static_cast<uint8_t>(QivGetCharSet() & 0xFF), 0,
                       parts.style & FontStyle::kMask, record, notFound);
  face_ = notFound == 0 ? record.faceId : kNoFace;
  // The style comes from the name whether or not a face was found.
  style_ = parts.style;
}

}  // namespace pympdf
