#pragma once
// The embedded program of a CIDFontType0: a CID-keyed CFF program that the
// export generates from the face's glyph outlines (FontFile3, /Subtype
// /CIDFontType0C). The program is built into the stream's data each time
// the object is begun, from the written glyph set as it stands then (the
// subset decision is final by that time); the stream stores it raw, or
// encrypted when the document encrypts. A program that cannot be built
// whole (no metrics, no outlines, a charstring file that lost data) fails
// the object and with it the export, so a short program never reaches a
// finished file.
//
// In PDF/A-1b the program carries /Metadata: the XMP packet of its face,
// numbered right after it and written right after it.

#include <cstdint>
#include <memory>

#include "fonts/WPDFCFFBuildList.h"
#include "pdf/object/WPDFStream.h"

namespace pympdf {

class WPDFType0Font;
class WPDFXMPStream;

class WPDFCFFFontFile : public WPDFStream {
 public:
  WPDFCFFFontFile(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* font);
  ~WPDFCFFFontFile() override;

  bool BeginObject(WPDFFile* file) override;
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // The program into the stream's data; the data must be prepared.
  bool BuildProgram();
  // What the program is made from, read from the font and its face; false
  // when the face's metrics cannot be read.
  bool ReadFacts(CFFProgramFacts& facts) const;

  WPDFXMPStream* Metadata() const { return metadata_.get(); }

 private:
  WPDFType0Font* font_;
  std::unique_ptr<WPDFXMPStream> metadata_;
};

}  // namespace pympdf
