#pragma once
// A CID font that carries the face's TrueType program, whose glyph ids are
// the CIDs (/CIDToGIDMap /Identity). Its descriptor refers to the program
// as /FontFile2.

#include <cstdint>
#include <string_view>

#include "fonts/WPDFCIDFont.h"

namespace pympdf {

class WPDFCIDFontType2 : public WPDFCIDFont {
 public:
  WPDFCIDFontType2(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* parent);

  // The entries of every CID font, then /CIDToGIDMap.
  bool WriteBody(WPDFFile* file) override;
  // The program is built first, so that the descriptor can write it.
  bool EndObject(WPDFFile* file) override;
  // What every CID font prepares, then the program stream of an embedded
  // font, numbered after the descriptor and its CID set.
  bool Prepare() override;

 private:
  // False when the program cannot be built; true without a program.
  bool BuildFontFile();
};

}  // namespace pympdf
