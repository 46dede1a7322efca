#include "pdf/document/WPDFInfoDictionary.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFInfoDictionary::WPDFInfoDictionary(WPDFFileContext* document, uint32_t objectNumber,
                                       const WPDFDocumentInfo& info)
    : WPDFObject(document, objectNumber, 0, "WPDFInfoDictionary"), info_(&info) {}

bool WPDFInfoDictionary::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const WPDFDocumentInfo& info = *info_;
  WPDFString value(Document(), ObjectNumber(), Generation());
  const auto bytes = [&](const char* key, std::string_view text) -> bool {
    value.SetBytes(text);
    return file->Write(key) & value.Write(file) & file->Write("\r\n");
  };
  const auto text = [&](const char* key, std::u16string_view wide) -> bool {
    if (wide.empty()) return true;
    value.SetUnicode(wide);
    return file->Write(key) & value.Write(file) & file->Write("\r\n");
  };

  const std::string date = info.PdfDate();
  bool ok = file->Write("<<\r\n");
  ok &= bytes("/CreationDate ", date);
  ok &= bytes("/ModDate ", date);
  ok &= text("/Producer ", info.producer);
  ok &= text("/Author ", info.author);
  ok &= text("/Creator ", info.EffectiveCreator());
  ok &= text("/Title ", info.EffectiveTitle());
  ok &= text("/Subject ", info.subject);
  ok &= text("/Keywords ", info.keywords);
  if (info.IsPDFX()) {
    const PDFVersion version = info.Version();
    const char* name = version == PDFVersion::kPDFX1a ? "PDF/X-1:2001"
                       : version == PDFVersion::kPDFX3 ? "PDF/X-3:2002"
                                                       : "PDF/X-4";
    ok &= bytes("/GTS_PDFXVersion ", name);
    if (version == PDFVersion::kPDFX1a) ok &= text("/GTS_PDFXConformance ", u"PDF/X-1a:2001");
    ok &= file->Write("/Trapped /False\r\n");
  }
  ok &= file->Write(">>\r\n");
  return ok;
}

}  // namespace pympdf
