/*
 * Turns the TrueType program of a composite font's face into the data of its font-file stream.
 * Preparation takes a device context, reads the face's file through the font informer, has the
 * parser reduce or check it and writes the result into the stream. The program's length is kept
 * from that step for the dictionary, so preparation has to come before the body is written.
 */
#include "fonts/WPDFTrueTypeFontFile.h"

#include <memory>
#include <set>

#include "fonts/FontEngineInstance.h"
#include "fonts/WPDFTrueTypeFontParser.h"
#include "fonts/WPDFType0Font.h"
#include "host/fonts/FontInformer.h"
#include "host/fonts/JebDeviceContext.h"
#include "pdf/document/WPDFXMPStream.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "settings/PDFVersion.h"

namespace pympdf {

WPDFTrueTypeFontFile::WPDFTrueTypeFontFile(WPDFType0Font* font, WPDFFileContext* document,
                                           uint32_t objectNumber)
    : WPDFFontFile(font, document, objectNumber, "WPDFTrueTypeFontFile"), font_(font) {}

bool WPDFTrueTypeFontFile::PrepareFontStream() {
  bool ok = WPDFFontFile::PrepareFontStream();
  void* window = Document()->HostWindow();
  const HDC context = JebGetDC(window);
  ok &= context != nullptr && BuildProgram(context);
  // The plain & does not short-circuit, so the context is released even after a failure, and a
  // failed release fails the preparation too.
  return ok & (JebReleaseDC(window, context) != 0);
}

bool WPDFTrueTypeFontFile::BuildProgram(HDC context) {
  const WPDFType0Font& font = *font_;
  const FontEngineInstance instance(font.face, font.style, 1000, context);
  if (instance.get() == nullptr) return false;
  const std::unique_ptr<TalvoOpenType::IFontInformerOTF> informer =
      WugCreateFontInformer(instance.get());
  if (informer == nullptr) return false;
  // The informer's copy: the whole file, or the whole collection.
  const std::span<uint8_t> file = informer->TableData(TalvoOpenType::kTagWholeFile);
  // Stays 0 for a plain font file. For a collection it is the distance from the first file byte to
  // the face's own directory, which the parser looks up in the collection header.
  uint32_t directory = 0;
  if (informer->IsCollection())
    directory = static_cast<uint32_t>(informer->FaceTableDirectory().data() - file.data());

  WPDFTrueTypeFontParser parser(file, directory);
  const std::set<uint32_t>& glyphs = font.WrittenGlyphs();
  if (!(font.subset ? parser.Subset(glyphs) : parser.CheckProgram(glyphs))) return false;
  // This is a view into the informer's buffer or the parser's own copy, so it must be written
  // while both still exist.
  const std::span<const uint8_t> program = parser.Program();
  length1_ = static_cast<uint32_t>(program.size());
  return Write(program.data(), length1_);
}

bool WPDFTrueTypeFontFile::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool filters = WPDFStream::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Integer("/Length1", length1_);
  if (PDFVersionOf(Document()->Settings()) == PDFVersion::kPDFA1b && Metadata() != nullptr)
    dictionary.Reference("/Metadata", *Metadata());
  return dictionary.Result() && filters;
}

}  // namespace pympdf
