/*
 * Joins a Type 0 font to the CFF builder. BeginObject gathers the facts, opens the glyphs through
 * the host's font engine and has the builder write the program into this stream's own data, all
 * before the object itself is begun. WriteBody then adds the dictionary entries that mark the
 * program's kind, and EndObject sends the metadata object after the stream.
 */
#include "fonts/WPDFCFFFontFile.h"

#include "fonts/FontMetrics.h"
#include "fonts/WPDFType0Font.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/GlyphOutline.h"
#include "pdf/document/WPDFXMPStream.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

constexpr uint32_t kBoldStyle = 4096;

// The program's bytes go into the stream's data.
class StreamOutput : public CFFOutput {
 public:
  explicit StreamOutput(WPDFStream& stream) : stream_(stream) {}
  bool Write(std::span<const uint8_t> bytes) override {
    return stream_.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  }

 private:
  WPDFStream& stream_;
};

// The font's glyphs on one engine instance held for the whole program.
// Widths are those the font measured for /W; a glyph not measured yet
// takes the advance of the outline just read, which is what measuring
// would give.
class FontGlyphs : public CFFGlyphSource {
 public:
  explicit FontGlyphs(WPDFFont& font) : font_(font) {}
  // Close clears open_, so this call and the builder's own Close release the handle only once
  // between them.
  ~FontGlyphs() override { Close(); }

  bool Open() override {
    open_ = font_.OpenFontHandle(1000) != nullptr;
    return open_;
  }
  void Close() override {
    if (open_) font_.ReleaseFontHandle();
    open_ = false;
  }
  bool Outline(uint32_t glyph, PymCrv::PolycurveT& outline) override {
    // The range is tested before the cast, which would otherwise turn glyph 0x10005 into glyph 5.
    if (glyph > 0xFFFF ||
        !WugGetGlyphOutlineData(font_.fontHandle, CGlbChar::Glyph(static_cast<uint16_t>(glyph)),
                                data_))
      return false;
    outline = std::move(data_.outline);
    advance_ = data_.AdvanceWidth();
    return true;
  }
  int32_t Width(uint32_t glyph) override {
    // emplace leaves a width already in the map untouched and returns it: with 500 stored and an
    // advance of 512, the result is 500. A missing width is stored in the font's own map as well
    // as returned, so this call can change the font.
    return font_.widthMap.emplace(glyph, advance_).first->second;
  }

 private:
  WPDFFont& font_;
  WugGlyphOutline data_;
  int32_t advance_ = 0;
  bool open_ = false;
};

}  // namespace

WPDFCFFFontFile::WPDFCFFFontFile(WPDFFileContext* document, uint32_t objectNumber,
                                 WPDFType0Font* font)
    : WPDFStream(document, objectNumber, 0, "WPDFCFFFontFile"), font_(font) {
  if (PDFVersionOf(document->Settings()) == PDFVersion::kPDFA1b) {
    metadata_ = std::make_unique<WPDFXMPStream>(document, document->NextObjectNumber());
    metadata_->fontFace = static_cast<uint32_t>(font->face);
    metadata_->fontStyle = font->style & FontStyle::kMask;
  }
}

WPDFCFFFontFile::~WPDFCFFFontFile() = default;

bool WPDFCFFFontFile::ReadFacts(CFFProgramFacts& facts) const {
  TalvoOpenType::OTMWrapper metrics;
  const bool read = GetFontMetrics(metrics, font_->face, font_->style & FontStyle::kMask,
                                   Document()->HostWindow());
  if (!read || !metrics) return false;
  const std::string name = PostScriptName(font_->fontName);
  const std::string baseName = PostScriptName(font_->BaseFontName());
  // Filtering can leave nothing, for instance of a name written wholly outside ASCII, so a fixed
  // name takes its place.
  facts.name = PostScriptName(font_->subsetTag) + (name.empty() ? "Unnamed" : name);
  facts.baseName = baseName.empty() ? "Unnamed" : baseName;
  facts.bold = font_->style >= kBoldStyle;
  const tagRECT box = metrics->fontBox;
  facts.fontBBox = {box.left, box.bottom, box.right, box.top};
  facts.italicAngle = metrics->italicAngle / 10;  // tenths of a degree, toward zero
  const std::set<uint32_t>& glyphs = font_->WrittenGlyphs();
  // The set iterates in ascending order, which is the order the facts promise for their glyphs.
  facts.glyphs.assign(glyphs.begin(), glyphs.end());
  return true;
}

bool WPDFCFFFontFile::BuildProgram() {
  CFFProgramFacts facts;
  if (!ReadFacts(facts)) return false;
  FontGlyphs glyphs(*font_);
  StreamOutput out(*this);
  return BuildCFFProgram(facts, glyphs, out);
}

bool WPDFCFFFontFile::BeginObject(WPDFFile* file) {
  // The data must be prepared first, because the builder writes straight into it; if that fails,
  // no program is built.
  const bool built = PrepareData() && BuildProgram();
  // The single & lets the base class begin the object even when the build failed, while the result
  // still reports the failure.
  return WPDFStream::BeginObject(file) & built;
}

bool WPDFCFFFontFile::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WPDFStream::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Subtype", "/CIDFontType0C");
  if (metadata_) dictionary.Reference("/Metadata", *metadata_);
  return ok & dictionary.Result();
}

bool WPDFCFFFontFile::EndObject(WPDFFile* file) {
  bool ok = WPDFStream::EndObject(file);
  // The metadata is an indirect object of its own and cannot stand inside this one, so it waits
  // until the stream has ended. The IsWritten test keeps it from being written twice.
  if (metadata_ && !metadata_->IsWritten()) ok &= metadata_->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
