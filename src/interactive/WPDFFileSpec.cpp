/*
 * Writes the dictionary that names an attached file and refers to the stream with its bytes.
 * Construction already creates that stream and copies the file into it; WriteBody then takes the
 * name from the stream, and EndObject writes the stream itself in an ordinary export. A failed
 * copy does not stop construction, so callers have to ask IsCopied.
 */
#include "interactive/WPDFFileSpec.h"

#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

// The stream draws its object number during construction, so the caller must have drawn
// objectNumber before.
WPDFFileSpec::WPDFFileSpec(WPDFFileContext* document, std::u16string path, uint32_t objectNumber)
    : WPDFObject(document, objectNumber, 0, "WPDFFileSpec"),
      stream_(std::make_unique<WPDFEmbedFile>(document, document->NextObjectNumber(),
                                              std::move(path))) {
  const IPDFSettings& settings = document->Settings();
  // Both filter settings must be in place before PrepareData, which writes the file's bytes into
  // the stream.
  if (settings.GetCompressText()) stream_->SetCompression(WPDFStream::Compression::Flate);
  if (settings.GetPortability() == 0) stream_->SetAsciiStage(WPDFStream::AsciiStage::ASCII85);
  copied_ = stream_->PrepareData();
}

bool WPDFFileSpec::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // A view into the stream's path, valid here because this object owns the stream.
  const std::u16string_view name = stream_->FileName();
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/Filespec");
  // Only PDF 1.7 proper: the extension-level settings leave it out.
  if (Document()->Settings().GetPDFVersion() == 6) {
    WPDFString unicode(Document(), ObjectNumber(), Generation());
    unicode.SetUnicode(name);
    dictionary.String("/UF", unicode);
  }
  WPDFString bytes(Document(), ObjectNumber(), Generation());
  // /F carries the name in the host's code page, while /UF above carries it as Unicode.
  bytes.SetBytes(ZuvUtf::ToHostCodePage(name));
  dictionary.String("/F", bytes);
  dictionary.Entry("/EF", [&](WPDFFile* f) {
    return f->Write("<<\r\n") & f->Write("/F ") & stream_->WriteReference(f) & f->Write(">>");
  });
  WPDFString blank(Document(), ObjectNumber(), Generation());
  blank.SetBytes(" ");
  dictionary.Entry(
      "/Desc", [&](WPDFFile* f) { return blank.Write(f); }, WPDFDictionaryWriter::Gap::kNone);
  return dictionary.Result();
}

bool WPDFFileSpec::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // The specification must be closed first, since one indirect object cannot contain another.
  const bool ok = EndDictionaryObject(file);
  // A failed write of the stream latches in the file, which fails the run.
  if (!Document()->IsLinearizing()) stream_->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
