/*
 * Encrypts data on its way to the next stage, with AES in CBC mode or RC4 as the handler decides.
 * Encode and End both go through Start, which does its setup once and remembers a failure, so
 * nothing is encrypted without a key. After setup, a set aes_ is what selects the AES path.
 */
#include "pdf/security/CipherStage.h"

#include <algorithm>
#include <array>

#include "host/system/RandomBytes.h"
#include "pdf/security/WPDFEncryptor.h"
#include "pdf/security/crypto/Aes.h"

namespace pympdf {

CipherStage::CipherStage(WPDFEncryptor& encryptor, EncoderStage& next)
    : Encoder(next), encryptor_(encryptor) {}

CipherStage::~CipherStage() = default;

bool CipherStage::Start() {
  if (started_) return !failed_;
  started_ = true;
  // Failure is assumed until setup completes, so an early return below makes later calls fail too.
  failed_ = true;
  if (!encryptor_.IsKeyReady()) return false;
  if (encryptor_.UsesAes()) {
    const std::span<const uint8_t> key = encryptor_.GetCipherKey();
    if (key.size() < encryptor_.GetKeyLength()) return false;
    std::array<uint8_t, kAESBlockSize> iv{};
    if (!ZuvUtils::RandomBytes::Fill(iv)) return false;
    aes_ = std::make_unique<AESCBCEncryptor>();
    if (!aes_->Begin(key.first(encryptor_.GetKeyLength()), iv)) return false;
    failed_ = false;
    return Emit(iv);
  }
  failed_ = false;
  return true;
}

bool CipherStage::Encode(std::span<const uint8_t> data) {
  if (!Start()) return false;
  bool ok = true;
  for (std::size_t at = 0; at < data.size(); at += kChunkSize) {
    const std::span<const uint8_t> piece = data.subspan(at, std::min(kChunkSize, data.size() - at));
    if (aes_) {
      chunk_.resize(kChunkSize + kAESBlockSize);
      std::size_t written = 0;
      if (!aes_->Update(piece, chunk_, written)) return false;
      ok &= Emit(std::span<const uint8_t>(chunk_).first(written));
    } else {
      // RC4's keystream runs on from one call to the next.
      if (!encryptor_.Encrypt(piece, chunk_)) return false;
      ok &= Emit(chunk_);
    }
  }
  return ok;
}

bool CipherStage::End() {
  // If no data came, this call emits the vector, so an empty AES stream comes to 32 bytes, as
  // WPDFStream::GetLength computes for 0.
  if (!Start()) return false;
  if (!aes_) return true;
  std::array<uint8_t, kAESBlockSize> last{};
  return aes_->Finish(last) && Emit(last);
}

}  // namespace pympdf
