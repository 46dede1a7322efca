#pragma once
// AES encryption (FIPS 197) with 128- and 256-bit keys, in CBC mode with
// PKCS#7 padding for the AES security handlers. Only encryption: readers
// decrypt, we never do.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pympdf {

inline constexpr std::size_t kAESBlockSize = 16;

struct AESContext {
  // 4 * (Nr + 1) words are used: 44 for 16-byte keys, 60 for 32-byte keys.
  std::array<uint32_t, 60> schedule{};
  uint32_t blockSize = 0;
  uint32_t keyLength = 0;
  uint32_t nk = 0;
  uint32_t nr = 0;
  std::array<uint8_t, kAESBlockSize> state{};
  std::array<uint8_t, kAESBlockSize> chain{};
  bool ready = false;

  AESContext() = default;
  AESContext(const AESContext&) = delete;
  AESContext& operator=(const AESContext&) = delete;
  ~AESContext();
};

// Key lengths 16 and 32 only. False for any other length (24 included) and
// for a missing key or IV; the context is then left not ready.
bool AESExpandKey(AESContext& context, const uint8_t* key, std::size_t keyLength,
                  const uint8_t* iv);

void AESSubBytes(AESContext& context);
void AESMixColumns(AESContext& context);

// CBC encryption of the whole input with PKCS#7 padding: a short last block
// is filled with bytes of its missing count, and an input that ends on a
// block boundary (the empty one too) gets one extra block of sixteen 16s.
// The ciphertext is inputLength - inputLength % 16 + 16 bytes, and the output
// must be strictly larger than that: callers size it 16 bytes beyond the
// ciphertext and take the unpadded prefix where they need it. False, writing
// nothing, for a bad key length, a missing pointer, an output size that is
// not a multiple of 16, smaller than the input, or not larger than the
// ciphertext. On success *outputSize becomes the ciphertext length.
bool AESEncryptCBC(const uint8_t* key, std::size_t keyLength, const uint8_t* input,
                   std::size_t inputLength, const uint8_t* iv, uint8_t* output,
                   std::size_t* outputSize);

// The same with the buffers as spans; written receives the ciphertext length.
bool AESEncryptCBC(std::span<const uint8_t> key, std::span<const uint8_t> input,
                   std::span<const uint8_t, kAESBlockSize> iv, std::span<uint8_t> output,
                   std::size_t& written);

// The same CBC encryption with its padding, fed in pieces: the ciphertext is
// byte for byte what AESEncryptCBC gives for the whole input, however the
// input is split. Up to 15 bytes wait for the rest of their block; the
// padding comes only with Finish.
class AESCBCEncryptor {
 public:
  AESCBCEncryptor() = default;
  AESCBCEncryptor(const AESCBCEncryptor&) = delete;
  AESCBCEncryptor& operator=(const AESCBCEncryptor&) = delete;
  ~AESCBCEncryptor();

  // Key lengths 16 and 32 only; false otherwise, and nothing is encrypted.
  bool Begin(std::span<const uint8_t> key, std::span<const uint8_t, kAESBlockSize> iv);
  // Encrypts the whole blocks that input completes into output, which must
  // hold input.size() + 16 bytes; written receives their length. False,
  // writing nothing, before Begin, after Finish or for a smaller output.
  bool Update(std::span<const uint8_t> input, std::span<uint8_t> output, std::size_t& written);
  // The waiting bytes and their padding (a whole block of 16s when none
  // wait): the last block. False before Begin or when already finished.
  bool Finish(std::span<uint8_t, kAESBlockSize> output);

 private:
  void EncryptInto(uint8_t* output);

  AESContext context_;
  std::array<uint8_t, kAESBlockSize> waiting_{};
  std::size_t waitingCount_ = 0;
};

}  // namespace pympdf
