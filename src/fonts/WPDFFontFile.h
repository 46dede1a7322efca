#pragma once
// Base of the streams that carry an embedded font program. It knows the
// font whose program it carries, takes its filters from the settings when
// the program is built (Flate for CompressText, ASCII85 for portable
// output, which an encrypting document drops again) and, in a PDF/A-1b
// export, owns the program's XMP metadata stream: numbered right after the
// font file and always carrying the packet of the font's face and style,
// whatever order the objects are written in.

#include <cstdint>
#include <memory>
#include <string_view>

#include "pdf/object/WPDFStream.h"

namespace pympdf {

class WPDFFont;
class WPDFXMPStream;

class WPDFFontFile : public WPDFStream {
 public:
  WPDFFontFile(WPDFFont* font, WPDFFileContext* document, uint32_t objectNumber,
               std::string_view classLabel);
  ~WPDFFontFile() override;

  // Chooses the filters and opens the data; a kind builds its program
  // after calling it. Runs once, before the stream is written.
  virtual bool PrepareFontStream();

  WPDFFont* Font() const { return font_; }
  // The program's metadata stream (PDF/A-1b only), which the descriptor
  // writes after the font file.
  WPDFXMPStream* Metadata() const { return metadata_.get(); }

 private:
  WPDFFont* font_;
  std::unique_ptr<WPDFXMPStream> metadata_;
};

}  // namespace pympdf
