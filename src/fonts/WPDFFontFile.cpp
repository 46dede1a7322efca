/*
 * Settles an embedded font program's object numbers and metadata at construction and leaves its
 * filters for later, when PrepareFontStream reads the settings.
 */
#include "fonts/WPDFFontFile.h"

#include "fonts/WPDFFont.h"
#include "host/fonts/FontStyle.h"
#include "pdf/document/WPDFXMPStream.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

WPDFFontFile::WPDFFontFile(WPDFFont* font, WPDFFileContext* document, uint32_t objectNumber,
                           std::string_view classLabel)
    : WPDFStream(document, objectNumber, 0, classLabel), font_(font) {
  // For other versions metadata_ stays null, so whoever calls Metadata() must test the result.
  if (PDFVersionOf(document->Settings()) != PDFVersion::kPDFA1b) return;
  metadata_ = std::make_unique<WPDFXMPStream>(document, document->NextObjectNumber());
  metadata_->fontFace = static_cast<uint32_t>(font->face);
  metadata_->fontStyle = font->style & FontStyle::kMask;
}

WPDFFontFile::~WPDFFontFile() = default;

bool WPDFFontFile::PrepareFontStream() {
  const IPDFSettings& settings = Document()->Settings();
  if (settings.GetPortability() == 0) SetAsciiStage(AsciiStage::ASCII85);
  if (settings.GetCompressText()) SetCompression(Compression::Flate);
  // The filters have to be set before this call, which opens the data through them.
  return PrepareData();
}

}  // namespace pympdf
