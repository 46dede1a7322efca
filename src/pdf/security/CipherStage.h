#pragma once
// The encryption stage of a stream: the data goes through the stream's own
// copy of the security handler, keyed for its object, in chunks of a fixed
// size, so that no stream's data is ever held whole. The bytes are exactly
// those the handler gives for the whole data at once: RC4 runs its
// keystream on from chunk to chunk; AES writes a fresh initialisation
// vector first, chains its blocks across the chunks and pads only at the
// end, so an empty stream is the vector and one padding block, where RC4
// gives nothing. Nothing is written when no key is ready or no vector can
// be drawn.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pdf/filters/Encoder.h"

namespace pympdf {

class AESCBCEncryptor;
class WPDFEncryptor;

class CipherStage : public Encoder {
 public:
  static constexpr std::size_t kChunkSize = 64 * 1024;

  // The handler must be keyed for the stream's object and outlive the stage.
  CipherStage(WPDFEncryptor& encryptor, EncoderStage& next);
  ~CipherStage() override;

 protected:
  bool Encode(std::span<const uint8_t> data) override;
  // AES: the last block with its padding.
  bool End() override;

 private:
  // On the first data, or at the end of a stream that had none.
  bool Start();

  WPDFEncryptor& encryptor_;
  bool started_ = false;
  bool failed_ = false;
  std::unique_ptr<AESCBCEncryptor> aes_;  // AES only
  std::vector<uint8_t> chunk_;  // the encrypted form of one chunk
};

}  // namespace pympdf
