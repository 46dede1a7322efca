/*
 * Extends the common font descriptor with up to two streams that it owns, a CID set and a font
 * program. The constructor decides on the set, SetFontFile hands over the program later, WriteBody
 * refers to whichever exist, and EndObject writes them after the dictionary. The references can
 * precede the streams because each stream has its object number from the moment it is made.
 */
#include "fonts/WPDFCIDFontDescriptor.h"

#include "fonts/WPDFCIDSet.h"
#include "fonts/WPDFFontFile.h"
#include "fonts/WPDFType0Font.h"
#include "pdf/document/WPDFXMPStream.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/object/WPDFStream.h"
#include "settings/PDFVersion.h"

namespace pympdf {

WPDFCIDFontDescriptor::WPDFCIDFontDescriptor(WPDFType0Font* font, WPDFFileContext* document,
                                             uint32_t objectNumber, std::string_view classLabel,
                                             std::string_view fontFileKey)
    : WPDFFontDescriptor(font, document, objectNumber, classLabel, font->BaseFontName()),
      fontFileKey_(fontFileKey) {
  if (WritesCIDSet(PDFVersionOf(document->Settings())))
    cidSet_ = std::make_unique<WPDFCIDSet>(document, document->NextObjectNumber(), font);
}

WPDFCIDFontDescriptor::~WPDFCIDFontDescriptor() = default;

void WPDFCIDFontDescriptor::SetFontFile(std::unique_ptr<WPDFStream> fontFile) {
  fontFile_ = std::move(fontFile);
}

bool WPDFCIDFontDescriptor::WriteBody(WPDFFile* file) {
  if (!WPDFFontDescriptor::WriteBody(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  if (cidSet_) dictionary.Reference("/CIDSet", *cidSet_);
  // The key is held as a view, so its text must outlive the descriptor; the string literals of the
  // font kinds do.
  if (fontFile_) dictionary.Reference(fontFileKey_, *fontFile_);
  return dictionary.Result();
}

bool WPDFCIDFontDescriptor::EndObject(WPDFFile* file) {
  bool ok = EndDictionaryObject(file);
  // The results are gathered with &=, which does not short-circuit: after a failure the remaining
  // streams are still attempted and false is returned at the end.
  if (cidSet_) ok &= cidSet_->WriteIndirectObject(file);
  if (fontFile_ && !Document()->IsLinearizing()) ok &= fontFile_->WriteIndirectObject(file);
  // A PDF/A-1b program's metadata follows it, in linearized exports too.
  if (const auto* program = dynamic_cast<const WPDFFontFile*>(fontFile_.get());
      program != nullptr && program->Metadata() != nullptr)
    ok &= program->Metadata()->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
