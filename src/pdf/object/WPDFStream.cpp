#include "pdf/object/WPDFStream.h"

#include <stdexcept>
#include <vector>

#include "pdf/file/WPDFFile.h"
#include "pdf/file/WPDFTempFile.h"
#include "pdf/file/WPDFTempFilePool.h"
#include "pdf/filters/ASCII85Encoder.h"
#include "pdf/filters/ASCIIHexEncoder.h"
#include "pdf/filters/FileStage.h"
#include "pdf/filters/FlateEncoder.h"
#include "pdf/filters/LZWEncoder.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/security/CipherStage.h"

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

WPDFStream::WPDFStream(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                       std::string_view classLabel)
    : WPDFObject(document, objectNumber, generation, classLabel),
      encrypt_(document->IsEncrypting()) {}

WPDFStream::~WPDFStream() { ReleaseData(); }

void WPDFStream::ReleaseData() {
  std::string().swap(pending_);
  ReleaseChain();
  dataFile_.reset();  // the temporary file goes with it, parked or not
  parked_ = false;
}

void WPDFStream::BuildChain() {
  chain_.push_back(std::make_unique<FileStage>(*dataFile_, &emittedCount_));
  switch (asciiStage_) {
    case AsciiStage::ASCII85:
      chain_.push_back(std::make_unique<ASCII85Encoder>(*chain_.back()));
      break;
    case AsciiStage::ASCIIHex:
      chain_.push_back(std::make_unique<ASCIIHexEncoder>(*chain_.back()));
      break;
    case AsciiStage::None:
      break;
  }
  encoded_ = chain_.back().get();
  switch (compression_) {
    case Compression::LZW:
      chain_.push_back(std::make_unique<LZWEncoder>(*chain_.back()));
      break;
    case Compression::Flate:
      chain_.push_back(std::make_unique<FlateEncoder>(*chain_.back(), kFlateLevel));
      break;
    case Compression::None:
      break;
  }
  head_ = chain_.back().get();
}

void WPDFStream::ReleaseChain() {
  head_ = encoded_ = nullptr;
  // Each stage points to the one before it: the last goes first.
  while (!chain_.empty()) chain_.pop_back();
}

bool WPDFStream::SetCompression(Compression compression) {
  if (ownsData_) return false;
  compression_ = compression;
  return true;
}

bool WPDFStream::ChangeCompression(Compression compression) {
  if (!ownsData_) return SetCompression(compression);
  if (finished_ || wroteData_ || !DataAvailable()) return false;
  if (compression == compression_) return true;
  ReleaseChain();
  compression_ = compression;
  BuildChain();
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
  wroteData_ = false;
  finished_ = false;
  if (encrypt_) asciiStage_ = AsciiStage::None;

  dataFile_ = Document()->TempFiles().Take();
  const bool made = dataFile_->IsOK();
  ownsData_ = true;
  dataOpen_ = true;
  BuildChain();
  return made;
}

bool WPDFStream::DataAvailable() {
  if (parked_ && !Unpark()) return false;
  return dataFile_ != nullptr && dataFile_->IsOK();
}

bool WPDFStream::Writable() { return !finished_ && dataOpen_ && DataAvailable(); }

bool WPDFStream::Write(const void* data, uint32_t count) {
  if (!Writable()) return false;
  if (count == 0) return true;
  if (data == nullptr) return false;
  wroteData_ = true;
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
  const bool ok = head_ != nullptr && head_->Write(bytes);
  // Data that did not all reach the file leaves the stream broken; the
  // latched error makes the object's end, and with it the export, fail.
  if (!ok && dataFile_) dataFile_->LatchError();
  return ok;
}

bool WPDFStream::Write(std::string_view text) {
  return Write(text.data(), static_cast<uint32_t>(text.size()));
}

bool WPDFStream::WriteEncoded(const void* data, uint32_t count) {
  if (finished_ || !DataAvailable()) return false;
  if (count == 0) return true;
  if (data == nullptr) return false;
  wroteData_ = true;
  // What was written before goes first.
  return FlushPending() && encoded_ != nullptr && encoded_->Write(Bytes(data, count));
}

bool WPDFStream::FinishEncoders() {
  if (finished_) return false;
  const bool wasParked = parked_;
  if (parked_ && !Unpark()) return false;
  dataOpen_ = true;
  bool ok = FlushPending();
  std::string().swap(pending_);
  // Each stage finishes the next: the compressor, then the ASCII stage.
  if (head_ != nullptr) ok &= head_->Finish();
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
  // The chain ends in the data file, which goes now.
  ReleaseChain();
  if (ownsData_) {
    // Its data is out: the file serves the run's next stream.
    Document()->TempFiles().Give(std::move(dataFile_));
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
  const bool ok = WriteEncrypted(file);
  if (!ok) file->LatchError();
  return ok;
}

bool WPDFStream::WriteEncrypted(WPDFFile* file) {
  EnsureCipher();
  if (!cipher_) return false;
  FileStage output(*file);
  CipherStage cipher(*cipher_, output);
  std::vector<uint8_t> block(CipherStage::kChunkSize);
  bool ok = dataFile_->Rewind();
  for (uint64_t got = block.size(); ok && got == block.size();) {
    ok = dataFile_->Read(block.data(), block.size(), got) &&
         cipher.Write(std::span<const uint8_t>(block.data(), got));
  }
  ok = ok && cipher.Finish();
  // /Length went out before the data, computed from the plain data's size;
  // a file whose data came out otherwise would be broken.
  return ok && output.Count() == GetLength();
}

uint32_t WPDFStream::GetLength() const {
  const uint32_t n = emittedCount_;
  if (encrypt_ && EncryptsWithAes(*Document())) return n - (n % 16) + 32;
  return n;
}

void WPDFStream::EnsureCipher() {
  if (!encrypt_) return;
  const WPDFEncryptor* handler = Document()->SecurityHandler();
  if (handler == nullptr) throw std::invalid_argument("stream encrypts without a security handler");
  WPDFEncryptorCopy copy = CloneEncryptor(*handler);
  if (!copy) throw std::invalid_argument("security handler cannot be copied");
  cipher_ = std::move(copy);
  SetEncryptorObjectKey(*cipher_, ObjectNumber(), Generation());
}

bool WPDFStream::WriteFormatted(std::string_view format, std::span<const FormatArg> args) {
  // Content streams are written one short formatted line at a time: the
  // text is formatted straight into the pending block.
  if (!Writable()) return false;
  wroteData_ = true;
  AppendFormatted(pending_, format, args);
  return pending_.size() < kPendingBlock || FlushPending();
}

}  // namespace pympdf
