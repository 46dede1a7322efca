#pragma once
// Base of every stream object: content streams, images, profiles, font
// programs, metadata. Data is produced long before the object is written,
// so it goes through the encoder chain (compressor, then ASCII stage) into
// a temporary file of the stream's own; the chain is built once, from the
// filters, when the data is prepared. Writing the object copies that file
// behind the dictionary, or sends it through the encryption stage chunk by
// chunk, so no stream's data is ever held whole, and /Length is a direct
// number known from the data's size. A finished stream can be parked, so
// that many pending streams hold no write buffers (and, where the data is
// in named files, no file handles). Writes wait in a block of a few KiB and
// go through the chain together, so a failure to keep them may show at a
// later write or when the encoders finish; it latches on the data file
// either way and fails the object.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/object/WPDFObject.h"
#include "pdf/security/WPDFCipherHooks.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

class EncoderStage;
class WPDFFile;
class WPDFTempFile;

class WPDFStream : public WPDFObject {
 public:
  enum class Compression : uint8_t { None, LZW, Flate };
  enum class AsciiStage : uint8_t { None, ASCII85, ASCIIHex };

  WPDFStream(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
             std::string_view classLabel);
  // Slot 0.
  ~WPDFStream() override;

  // Slots 1 to 3 (4 inherited).
  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;
  // Slot 5: called once, after the filters are chosen and before the first
  // write; overrides call it first. When the stream encrypts, both ASCII
  // stages are dropped: encrypted data is binary anyway.
  virtual bool PrepareData();

  // Filters are chosen before the data is prepared; false afterwards.
  bool SetCompression(Compression compression);
  bool SetAsciiStage(AsciiStage stage);
  // For a creator that settles its compression only once its data is
  // prepared: allowed until the first byte is written.
  bool ChangeCompression(Compression compression);
  Compression GetCompression() const { return compression_; }
  AsciiStage GetAsciiStage() const { return asciiStage_; }
  // JPEG and JPEG 2000 only name the encoding of the bytes the creator
  // writes; the stream does not encode them.
  void SetDctFilter(bool value) { dct_ = value; }
  bool IsDctFilter() const { return dct_; }
  void SetJpxFilter(bool value) { jpx_ = value; }
  bool IsJpxFilter() const { return jpx_; }
  // For a creator that needs the file position of its data (the hint
  // stream); DataStart is valid once the object is written.
  void SetRecordDataStart(bool value) { recordDataStart_ = value; }
  uint32_t DataStart() const { return dataStart_; }

  bool Write(const void* data, uint32_t count);
  bool Write(std::string_view text);
  template <typename... Args>
  bool Printf(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return WriteFormatted(format, std::span<const FormatArg>(list, sizeof...(Args)));
  }
  bool WriteFormatted(std::string_view format, std::span<const FormatArg> args);
  // The ASCII stage alone, for subclasses that produce encoded data.
  bool WriteEncoded(const void* data, uint32_t count);

  // Finishes the chain, stage by stage in the order of the data, without
  // closing the stream to writes of encoded data.
  bool FinishEncoders();
  // Finishes the encoders and refuses data from then on.
  bool FinishData();

  bool Park();
  bool Unpark();
  bool IsParked() const { return parked_; }
  bool IsFinished() const { return finished_; }

  // The data's length in the file: what the encoders emitted, or, for AES,
  // the initialisation vector and the data padded to whole blocks.
  uint32_t GetLength() const;
  // Bytes the encoders have put into the data file.
  uint32_t EmittedCount() const { return emittedCount_; }
  bool Encrypts() const { return encrypt_; }

  // Makes this stream's keyed copy of the security handler; throws
  // std::invalid_argument when there is no handler or it cannot be copied.
  void EnsureCipher();

 private:
  bool DataAvailable();  // unparked and with a sound data file
  bool Writable();  // and open to data
  void BuildChain();
  void ReleaseChain();
  // Through the whole chain.
  bool Encode(std::span<const uint8_t> bytes);
  bool FlushPending();
  bool WriteData(WPDFFile* file);
  // The data file through the encryption stage into the output file.
  bool WriteEncrypted(WPDFFile* file);
  void ReleaseData();

  std::unique_ptr<WPDFTempFile> dataFile_;
  // Written but not yet through the encoders.
  std::string pending_;
  WPDFEncryptorCopy cipher_;
  bool ownsData_ = false;
  bool dataOpen_ = false;
  uint32_t emittedCount_ = 0;
  bool wroteData_ = false;  // since the data was prepared
  bool dct_ = false;
  bool jpx_ = false;
  Compression compression_ = Compression::None;
  AsciiStage asciiStage_ = AsciiStage::None;
  bool encrypt_;
  bool recordDataStart_ = false;
  uint32_t dataStart_ = 0;
  // The stages, the data file's first; each points to the one before it.
  std::vector<std::unique_ptr<EncoderStage>> chain_;
  EncoderStage* head_ = nullptr;  // the compressor, or where it would be
  EncoderStage* encoded_ = nullptr;  // the ASCII stage, or the data file
  bool parked_ = false;
  bool finished_ = false;
};

}  // namespace pympdf
