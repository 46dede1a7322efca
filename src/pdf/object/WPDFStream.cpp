#include "pdf/object/WPDFStream.h"

#include <stdexcept>
#include <vector>

#include "engine/WPDFDocument.h"
#include "host/compression/Compressor.h"
#include "pdf/filters/ASCII85Encoder.h"
#include "pdf/filters/ASCIIHexEncoder.h"
#include "pdf/filters/LZWEncoder.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/file/WPDFTempFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

namespace {

constexpr int kFlateLevel = 9;

// Writes gather up to this much before they go through the encoders:
// content streams arrive a short line at a time, and the chain costs less
// fed in blocks.
constexpr size_t kPendingBlock = 16 * 1024;

std::span<const uint8_t> Bytes(const void* data, uint32_t count) {
  return {static_cast<const uint8_t*>(data), count};
}

}  // namespace

WPDFStream::WPDFStream(WPDFDocument* document, uint32_t objectNumber, uint32_t generation,
                       std::string_view classLabel)
    : WPDFObject(document, objectNumber, generation, classLabel),
      encrypt_(document != nullptr && document->encrypting) {}

WPDFStream::~WPDFStream() { ReleaseData(); }

void WPDFStream::ReleaseData() {
  std::string().swap(pending_);
  dataFile_.reset();  // the temporary file goes with it, parked or not
  parked_ = false;
  lzw_.reset();
  flate_.reset();
  ascii85_.reset();
  asciiHex_.reset();
}

bool WPDFStream::SetCompression(Compression compression) {
  if (ownsData_) return false;
  compression_ = compression;
  return true;
}

bool WPDFStream::SetAsciiStage(AsciiStage stage) {
  if (ownsData_) return false;
  asciiStage_ = stage;
  return true;
}

bool WPDFStream::PrepareData() {
  // Preparing again (a packet rebuilt on a second begin) starts the data over.
  ReleaseData();
  emittedCount_ = 0;
  finished_ = false;
  flateFailed_ = false;
  if (encrypt_) asciiStage_ = AsciiStage::None;

  if (Document() != nullptr) {
    dataFile_ = Document()->tempFiles.Take();
  } else {
    dataFile_ = std::make_unique<WPDFTempFile>();
    dataFile_->CreateUnique();
  }
  const bool made = dataFile_->IsOK();
  ownsData_ = true;
  dataOpen_ = true;

  const EncoderSink raw = [this](std::span<const uint8_t> data) { return WriteRaw(data); };
  if (asciiStage_ == AsciiStage::ASCII85) ascii85_ = std::make_unique<ASCII85Encoder>(raw);
  if (asciiStage_ == AsciiStage::ASCIIHex) asciiHex_ = std::make_unique<ASCIIHexEncoder>(raw);
  if (compression_ == Compression::LZW)
    lzw_ = std::make_unique<LZWEncoder>([this](std::span<const uint8_t> data) { return EncodeAscii(data); });
  return made;
}

bool WPDFStream::DataAvailable() {
  if (parked_ && !Unpark()) return false;
  return dataFile_ != nullptr && dataFile_->IsOK();
}

bool WPDFStream::Writable() {
  return !finished_ && dataOpen_ && DataAvailable();
}

bool WPDFStream::Write(const void* data, uint32_t count) {
  if (!Writable()) return false;
  if (count == 0) return true;
  if (data == nullptr) return false;
  const auto* bytes = static_cast<const char*>(data);
  if (pending_.empty() && count >= kPendingBlock) return Encode(Bytes(data, count));
  pending_.append(bytes, count);
  return pending_.size() < kPendingBlock || FlushPending();
}

bool WPDFStream::FlushPending() {
  if (pending_.empty()) return true;
  const bool ok = Encode(Bytes(pending_.data(), static_cast<uint32_t>(pending_.size())));
  pending_.clear();
  return ok;
}

bool WPDFStream::Encode(std::span<const uint8_t> bytes) {
  bool ok = false;
  switch (compression_) {
    case Compression::LZW:
      ok = lzw_ != nullptr && lzw_->Encode(bytes);
      break;
    case Compression::Flate:
      if (!flate_ && !flateFailed_) {
        flate_ = std::make_unique<PymCpr::Compressor>(
            [this](std::span<const uint8_t> out) { return FlateOutput(out); });
        if (!flate_->BeginCompress(kFlateLevel)) {
          flate_.reset();
          flateFailed_ = true;
        }
      }
      ok = flate_ != nullptr && flate_->Compress(bytes);
      break;
    case Compression::None:
      ok = EncodeAscii(bytes);
      break;
  }
  // Data that did not all reach the file leaves the stream broken; the
  // latched error makes the object's end, and with it the export, fail.
  if (!ok && dataFile_) dataFile_->LatchError();
  return ok;
}

bool WPDFStream::Write(std::string_view text) {
  return Write(text.data(), static_cast<uint32_t>(text.size()));
}

bool WPDFStream::FlateOutput(std::span<const uint8_t> data) { return EncodeAscii(data); }

bool WPDFStream::WriteEncoded(const void* data, uint32_t count) {
  if (finished_ || !DataAvailable()) return false;
  if (count == 0) return true;
  if (data == nullptr) return false;
  // What was written before goes first.
  return FlushPending() && EncodeAscii(Bytes(data, count));
}

bool WPDFStream::EncodeAscii(std::span<const uint8_t> data) {
  if (finished_ || !DataAvailable()) return false;
  if (data.empty()) return true;
  switch (asciiStage_) {
    case AsciiStage::ASCII85:
      return ascii85_ != nullptr && ascii85_->Encode(data);
    case AsciiStage::ASCIIHex:
      return asciiHex_ != nullptr && asciiHex_->Encode(data);
    case AsciiStage::None:
      break;
  }
  return WriteRaw(data);
}

bool WPDFStream::WriteRaw(std::span<const uint8_t> data) {
  if (!DataAvailable()) return false;
  const bool ok = dataFile_->Write(data.data(), static_cast<uint32_t>(data.size()));
  emittedCount_ += static_cast<uint32_t>(data.size());
  return ok;
}

bool WPDFStream::FinishLZW() {
  if (!lzw_) return true;  // finished already, or never chosen
  const bool ok = lzw_->Finish();
  lzw_.reset();
  return ok;
}

bool WPDFStream::FinishFlate() {
  if (!flate_) return true;
  const bool ok = flate_->EndCompress();
  flate_.reset();
  // A second compressor would append a second zlib stream no reader takes.
  flateFailed_ = true;
  return ok;
}

bool WPDFStream::FinishASCIIHex() {
  if (!asciiHex_) return true;
  if (finished_) return false;
  const bool ok = asciiHex_->Finish();
  asciiHex_.reset();
  return ok;
}

bool WPDFStream::FinishASCII85() {
  if (!ascii85_) return true;
  if (finished_) return false;
  const bool ok = ascii85_->Finish();
  ascii85_.reset();
  return ok;
}

bool WPDFStream::FinishEncoders() {
  if (finished_) return false;
  const bool wasParked = parked_;
  if (parked_ && !Unpark()) return false;
  dataOpen_ = true;
  bool ok = FlushPending();
  std::string().swap(pending_);
  if (compression_ == Compression::LZW) ok &= FinishLZW();
  if (compression_ == Compression::Flate) ok &= FinishFlate();
  if (asciiStage_ == AsciiStage::ASCIIHex) ok &= FinishASCIIHex();
  if (asciiStage_ == AsciiStage::ASCII85) ok &= FinishASCII85();
  dataOpen_ = false;
  if (wasParked) ok &= Park();
  return ok;
}

bool WPDFStream::FinishData() {
  if (finished_) return true;
  const bool wasParked = parked_;
  if (parked_ && !Unpark()) return false;
  if (!FinishEncoders()) return false;
  finished_ = true;
  return wasParked ? Park() : true;
}

bool WPDFStream::Park() {
  if (parked_ || !ownsData_) return true;
  if (!dataFile_) return false;
  // What waits in the pending block goes down the chain before the file
  // is parked, and a parked stream keeps no block.
  if (dataFile_->IsOK() && !FlushPending()) return false;
  std::string().swap(pending_);
  // A file whose data did not all get to disk stays failed, so that
  // writing the object fails.
  if (!dataFile_->Park()) return false;
  parked_ = true;
  return true;
}

bool WPDFStream::Unpark() {
  if (!parked_) return true;
  if (!dataFile_ || !dataFile_->Unpark()) return false;
  parked_ = false;
  return true;
}

bool WPDFStream::WriteBody(WPDFFile* file) {
  if (file == nullptr || dataFile_ == nullptr) return false;
  const bool hex = asciiStage_ == AsciiStage::ASCIIHex;
  const bool a85 = asciiStage_ == AsciiStage::ASCII85;
  const bool lzw = compression_ == Compression::LZW;
  const bool flate = compression_ == Compression::Flate;
  if (!(hex || a85 || lzw || flate || dct_ || jpx_)) return true;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Filter", [&](WPDFFile* f) {
    bool ok = f->Write("[");
    if (hex) ok &= f->Write("/ASCIIHexDecode ");
    if (a85) ok &= f->Write("/ASCII85Decode ");
    if (lzw) ok &= f->Write("/LZWDecode ");
    if (flate) ok &= f->Write("/FlateDecode ");
    if (dct_) ok &= f->Write("/DCTDecode");
    if (jpx_) ok &= f->Write("/JPXDecode");
    return ok & f->Write("]");
  });
  return dictionary.Result();
}

bool WPDFStream::BeginObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  dataOpen_ = false;
  return BeginDictionaryObject(file);
}

bool WPDFStream::EndObject(WPDFFile* file) {
  if (parked_ && !Unpark()) {
    // The dictionary is out already; without its data the file is broken.
    if (file != nullptr) file->LatchError();
    return false;
  }
  bool ok = false;
  if (WPDFFile::IsSound(file)) {
    ok = finished_ ? true : FinishEncoders();
    ok &= file->Printf("/Length %i\r\n", GetLength());
    ok &= file->Write(">>\r\n");
    ok &= file->Write("stream\r\n");
    if (recordDataStart_) ok &= file->GetPosition(dataStart_);
    ok &= WriteData(file);
    ok &= file->Write("\r\nendstream\r\n");
    if (file->IsOK()) {
      const bool ended = file->Write("endobj\r\n");
      if (ended) MarkWritten();
      ok &= ended;
    } else {
      ok = false;
    }
  }
  if (ownsData_) {
    // Its data is out: the file serves the run's next stream.
    if (Document() != nullptr) Document()->tempFiles.Give(std::move(dataFile_));
    dataFile_.reset();
  }
  return ok;
}

bool WPDFStream::WriteData(WPDFFile* file) {
  if (dataFile_ == nullptr) {
    file->LatchError();
    return false;
  }
  // A reused file may hold an earlier stream's data beyond this one's.
  if (!dataFile_->Truncate()) {
    file->LatchError();
    return false;
  }
  if (!encrypt_) return dataFile_->CopyTo(file);  // latches the output when the data failed

  uint32_t size = 0;
  std::vector<uint8_t> data;
  bool ok = dataFile_->Seek(0, 2) && dataFile_->GetPosition(size);
  if (ok && size > 0) {
    data.resize(size);
    uint64_t got = 0;
    ok = dataFile_->Rewind() && dataFile_->Read(data.data(), size, got) && got == size;
  }
  // Even empty data has a cipher block under AES; the pointer only has to
  // be valid.
  static const uint8_t kNoData = 0;
  ok = ok && EncryptAndWrite(file, data.empty() ? &kNoData : data.data(), size);
  if (!ok) file->LatchError();
  return ok;
}

uint32_t WPDFStream::GetLength() const {
  const uint32_t n = emittedCount_;
  if (encrypt_ && Document() != nullptr && EncryptsWithAes(*Document())) return n - (n % 16) + 32;
  return n;
}

bool WPDFStream::EncryptAndWrite(WPDFFile* file, const uint8_t* data, uint32_t count) {
  if (file == nullptr || data == nullptr) return false;
  EnsureCipher();
  if (parked_ && !Unpark()) return false;
  if (!cipher_) return false;
  std::vector<uint8_t> encrypted;
  // RC4 gives nothing for nothing; AES always gives at least two blocks.
  if (!EncryptBytes(*cipher_, std::span<const uint8_t>(data, count), encrypted) ||
      (encrypted.empty() && count > 0))
    return false;
  if (encrypted.empty()) return true;
  return file->Write(encrypted.data(), static_cast<uint32_t>(encrypted.size()));
}

void WPDFStream::EnsureCipher() {
  if (!encrypt_) return;
  WPDFDocument* document = Document();
  if (document == nullptr || document->securityHandler == nullptr)
    throw std::invalid_argument("stream encrypts without a security handler");
  WPDFEncryptorCopy copy = CloneEncryptor(*document->securityHandler);
  if (!copy) throw std::invalid_argument("security handler cannot be copied");
  cipher_ = std::move(copy);
  SetEncryptorObjectKey(*cipher_, ObjectNumber(), Generation());
}

bool WPDFStream::WriteFormatted(std::string_view format, std::span<const FormatArg> args) {
  // Content streams are written one short formatted line at a time: the
  // text is formatted straight into the pending block.
  if (!Writable()) return false;
  AppendFormatted(pending_, format, args);
  return pending_.size() < kPendingBlock || FlushPending();
}

}  // namespace pympdf
