/*
 * Writes the document's descriptive values as one dictionary, reading them from the shared info at
 * the moment of writing. Two lambdas load a single string object, one with plain bytes and one
 * with Unicode text, and hand it to the dictionary writer; closing the dictionary gives the result
 * of the whole body.
 */
#include "pdf/document/WPDFInfoDictionary.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFInfoDictionary::WPDFInfoDictionary(WPDFFileContext* document, uint32_t objectNumber,
                                       const WPDFDocumentInfo& info)
    : WPDFObject(document, objectNumber, 0, "WPDFInfoDictionary"), info_(&info) {}

bool WPDFInfoDictionary::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const WPDFDocumentInfo& info = *info_;
  WPDFString value(Document(), ObjectNumber(), Generation());
  WPDFDictionaryWriter dictionary(file);
  const auto bytes = [&](std::string_view key, std::string_view text) {
    value.SetBytes(text);
    dictionary.String(key, value);
  };
  const auto text = [&](std::string_view key, std::u16string_view wide) {
    // An empty value leaves its key out. Creator and title are never empty under PDF/X, because
    // the fallbacks fill them.
    if (wide.empty()) return;
    value.SetUnicode(wide);
    dictionary.String(key, value);
  };

  const std::string date = info.PdfDate();
  dictionary.Open();
  // Both dates are the creation instant, since the info holds no separate time of change.
  bytes("/CreationDate", date);
  bytes("/ModDate", date);
  text("/Producer", info.producer);
  text("/Author", info.author);
  text("/Creator", info.EffectiveCreator());
  text("/Title", info.EffectiveTitle());
  text("/Subject", info.subject);
  text("/Keywords", info.keywords);
  if (info.IsPDFX()) {
    const PDFVersion version = info.Version();
    // A PDF/X version other than the two named here is written as PDF/X-4.
    const char* name = version == PDFVersion::kPDFX1a  ? "PDF/X-1:2001"
                       : version == PDFVersion::kPDFX3 ? "PDF/X-3:2002"
                                                       : "PDF/X-4";
    bytes("/GTS_PDFXVersion", name);
    if (version == PDFVersion::kPDFX1a) text("/GTS_PDFXConformance", u"PDF/X-1a:2001");
    dictionary.Entry("/Trapped", "/False");
  }
  return dictionary.Close();
}

}  // namespace pympdf
