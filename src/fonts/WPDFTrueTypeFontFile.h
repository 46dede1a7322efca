#pragma once
// The /FontFile2 stream of a composite font whose descendant carries the
// face's own TrueType program. The program is read from the font
// informer's private copy of the face's file (never the installed file),
// reduced to the document's glyphs when the font is subset or checked
// whole otherwise, and, for a member of a TrueType collection, written as
// a standalone font of its own: the member whose table directory is the
// face's. /Length1 gives the program's size before any filter.
//
// A program that is damaged or hostile in any way puts nothing into the
// stream: PrepareFontStream answers false, which fails the font and with
// it the export, rather than embedding bytes no reader can trust.

#include <cstdint>

#include "fonts/WPDFFontFile.h"
#include "host/fonts/JebDeviceContext.h"

namespace pympdf {

class WPDFType0Font;

class WPDFTrueTypeFontFile : public WPDFFontFile {
 public:
  // The program of the composite font's face, with its written glyphs.
  WPDFTrueTypeFontFile(WPDFType0Font* font, WPDFFileContext* document, uint32_t objectNumber);

  // Builds the program into the stream; once, when the CID font is
  // written and before the descriptor writes the font file.
  bool PrepareFontStream() override;
  // The filters, /Length1 and, in PDF/A-1b, /Metadata.
  bool WriteBody(WPDFFile* file) override;

  uint32_t Length1() const { return length1_; }

 private:
  bool BuildProgram(HDC context);

  WPDFType0Font* font_;
  uint32_t length1_ = 0;
};

}  // namespace pympdf
