#include "pdf/document/WPDFAIPieceInfoDict.h"

#include <algorithm>
#include <optional>
#include <string>

#include "host/files/FileMappedToMemory.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"

namespace pympdf {

namespace {

// The first place the whole marker fits and matches; none past the end.
std::optional<size_t> Find(std::span<const uint8_t> data, std::string_view marker) {
  const auto found =
      std::search(data.begin(), data.end(), marker.begin(), marker.end(),
                  [](uint8_t byte, char c) { return byte == static_cast<uint8_t>(c); });
  if (found == data.end()) return std::nullopt;
  return static_cast<size_t>(found - data.begin());
}

// A stream of the chain holding the bytes; false when its data cannot be
// kept.
bool Fill(WPDFStream& stream, std::span<const uint8_t> bytes) {
  if (!stream.PrepareData()) return false;
  bool ok = true;
  for (size_t at = 0; at < bytes.size() && ok; at += WPDFAIPieceInfoDict::kPiece) {
    const size_t count = std::min(WPDFAIPieceInfoDict::kPiece, bytes.size() - at);
    ok &= stream.Write(bytes.data() + at, static_cast<uint32_t>(count));
  }
  return ok;
}

std::string Reference(const WPDFObject& object) {
  return std::to_string(object.ObjectNumber()) + " " + std::to_string(object.Generation()) + " R";
}

}  // namespace

WPDFAIPieceInfoDict::Layout WPDFAIPieceInfoDict::FindLayout(std::span<const uint8_t> data) {
  Layout layout;
  const std::optional<size_t> prolog = Find(data, kPrologMarker);
  if (!prolog) return layout;
  layout.hasProlog = true;
  layout.prolog = *prolog;
  layout.metadataEnd = *prolog;
  // Only a thumbnail before the prolog has bytes of its own.
  const std::optional<size_t> thumbnail = Find(data.first(*prolog), kThumbnailMarker);
  if (thumbnail) {
    layout.hasThumbnail = true;
    layout.metadataEnd = *thumbnail;
  }
  return layout;
}

std::unique_ptr<WPDFAIPieceInfoDict> WPDFAIPieceInfoDict::Make(WPDFFileContext* document,
                                                               std::u16string_view path,
                                                               uint32_t creatorVersion,
                                                               uint32_t generation) {
  FileMappedToMemory mapping;
  if (!mapping.OpenForRead(path)) return nullptr;
  const std::span<const uint8_t> data = mapping.Bytes();
  const Layout layout = FindLayout(data);

  std::unique_ptr<WPDFAIPieceInfoDict> chain(new WPDFAIPieceInfoDict());
  WPDFAIPieceInfoDict& c = *chain;
  c.creatorVersion_ = creatorVersion;
  c.illustrator_ = std::make_unique<WPDFWriteRedirectObject>(
      document, document->NextObjectNumber(), generation, "WPDFObject", [&c](WPDFFile* file) {
        return file->Write("<<\r\n /Private ") & file->Write(Reference(*c.private_)) &
               file->Write(">>\r\n");
      });
  c.private_ = std::make_unique<WPDFWriteRedirectObject>(
      document, document->NextObjectNumber(), generation, "WPDFObject",
      [&c](WPDFFile* file) { return c.WritePrivateDictionary(file); });
  c.data_ = std::make_unique<WPDFStream>(document, document->NextObjectNumber(), generation,
                                         "AIPrivateStream");
  c.data_->SetCompression(WPDFStream::Compression::Flate);
  c.data_->SetAsciiStage(WPDFStream::AsciiStage::ASCIIHex);
  if (layout.hasProlog) {
    c.metadata_ = std::make_unique<WPDFStream>(document, document->NextObjectNumber(), generation,
                                               "AIPrivateStream");
    if (layout.hasThumbnail)
      c.thumbnail_ = std::make_unique<WPDFStream>(document, document->NextObjectNumber(),
                                                  generation, "AIPrivateStream");
  }
  // The bytes are copied now: the mapping ends with this call, and a
  // linearized export writes the streams whenever its order says. A stream
  // that cannot keep its data latches no error by itself, so the failure
  // reaches the file when the stream is written.
  Fill(*c.data_, data);
  if (c.metadata_) Fill(*c.metadata_, data.first(layout.metadataEnd));
  if (c.thumbnail_)
    Fill(*c.thumbnail_, data.subspan(layout.metadataEnd, layout.prolog - layout.metadataEnd));
  return chain;
}

bool WPDFAIPieceInfoDict::WritePieceInfo(WPDFFile* file) const {
  return file->Write("<<\r\n /Illustrator ") & file->Write(Reference(*illustrator_)) &
         file->Write(">>\r\n");
}

bool WPDFAIPieceInfoDict::WritePrivateDictionary(WPDFFile* file) const {
  // The host reads these keys with their spacing as it wrote them.
  bool ok = file->Write("<<\r\n");
  if (metadata_) ok &= file->Write(" /AIMetaData  ") & file->Write(Reference(*metadata_));
  if (thumbnail_) ok &= file->Write(" /AIPrivateData1  ") & file->Write(Reference(*thumbnail_));
  ok &= file->Write(thumbnail_ ? " /AIPrivateData2  " : " /AIPrivateData1  ");
  ok &= file->Write(Reference(*data_));
  const std::string version = std::to_string(creatorVersion_);
  ok &= file->Write(" /CreatorVersion " + version + " \r\n ");
  ok &= file->Write(" /ContainerVersion  9 \r\n ");
  ok &= file->Write(" /RoundtripVersion  " + version + " \r\n ");
  ok &= file->Write(thumbnail_ ? " /NumBlock 2  " : " /NumBlock 1  ");
  return ok & file->Write(">>\r\n");
}

bool WPDFAIPieceInfoDict::WriteObjects(WPDFFile* file) {
  bool ok = illustrator_->WriteIndirectObject(file);
  ok &= private_->WriteIndirectObject(file);
  if (metadata_) ok &= metadata_->WriteIndirectObject(file);
  if (thumbnail_) ok &= thumbnail_->WriteIndirectObject(file);
  return ok & data_->WriteIndirectObject(file);
}

}  // namespace pympdf
