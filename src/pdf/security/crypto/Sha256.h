#pragma once
// SHA-256 (FIPS 180-4), for the AES-256 security handler's password hashes.

#include <array>
#include <cstdint>
#include <span>

namespace pympdf {

inline constexpr std::size_t kSHA256DigestSize = 32;

struct SHA256Context {
  std::array<uint32_t, 8> state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  uint64_t bitCount = 0;
  std::array<uint8_t, 64> block{};  // the message block being filled

  SHA256Context() = default;
  SHA256Context(const SHA256Context&) = delete;
  SHA256Context& operator=(const SHA256Context&) = delete;
  ~SHA256Context();
};

// One compression of the context's block into its chaining words.
void SHA256Transform(SHA256Context& context);

// False, writing nothing, when the data is empty or longer than a signed
// 32-bit length: the handler never hashes nothing, so an empty input means
// a lost buffer rather than a request for the empty digest.
bool ComputeSHA256(std::span<const uint8_t> data, std::span<uint8_t, kSHA256DigestSize> digest);

// The handler's form: also false when a pointer is missing.
bool ComputeSHA256(const uint8_t* data, uint32_t length, uint8_t* digest);

}  // namespace pympdf
