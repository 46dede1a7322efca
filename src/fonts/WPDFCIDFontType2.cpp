/*
 * Adds a TrueType program to the common CID font in two stages. Prepare attaches a stream to the
 * descriptor, which reserves its object number, and EndObject fills that stream just before the
 * base class writes the objects that follow the dictionary.
 */
#include "fonts/WPDFCIDFontType2.h"

#include <memory>

#include "fonts/WPDFCIDFontDescriptor.h"
#include "fonts/WPDFTrueTypeFontFile.h"
#include "fonts/WPDFType0Font.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

WPDFCIDFontType2::WPDFCIDFontType2(WPDFFileContext* document, uint32_t objectNumber,
                                   WPDFType0Font* parent)
    : WPDFCIDFont(
          document, objectNumber,
          {"WPDFCIDFontType2", u"/CIDFontType2", "WPDFCIDFontType2Descriptor", "/FontFile2"},
          parent) {}

bool WPDFCIDFontType2::WriteBody(WPDFFile* file) {
  if (!WPDFCIDFont::WriteBody(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/CIDToGIDMap", "/Identity");
  return dictionary.Result();
}

bool WPDFCIDFontType2::Prepare() {
  // The base goes first because it makes the descriptor used below. Its result is only kept, so an
  // embedded font gets its stream even when this is false.
  const bool ok = WPDFCIDFont::Prepare();
  if (ParentFont()->embed)
    Descriptor()->SetFontFile(std::make_unique<WPDFTrueTypeFontFile>(
        ParentFont(), Document(), Document()->NextObjectNumber()));
  return ok;
}

bool WPDFCIDFontType2::BuildFontFile() {
  auto* program = dynamic_cast<WPDFTrueTypeFontFile*>(Descriptor()->FontFile());
  // The cast also gives null for a descriptor without a program, so a font that is not embedded
  // counts as built.
  if (!ParentFont()->embed || program == nullptr) return true;
  return program->PrepareFontStream();
}

bool WPDFCIDFontType2::EndObject(WPDFFile* file) {
  const bool built = BuildFontFile();
  // The base call stands before && so that the dictionary is closed even when the build failed.
  return WPDFCIDFont::EndObject(file) && built;
}

}  // namespace pympdf
