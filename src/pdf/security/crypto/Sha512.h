#pragma once
// SHA-384 and SHA-512 (FIPS 180-4), which the AES-256 security handler's
// hardened password hash mixes with SHA-256. One compression serves both;
// they differ in their initial values and in how much of the state is the
// digest.

#include <array>
#include <cstdint>
#include <span>

namespace pympdf {

inline constexpr std::size_t kSHA384DigestSize = 48;
inline constexpr std::size_t kSHA512DigestSize = 64;

struct SHA512Context {
  std::array<uint64_t, 8> state{};
  uint64_t byteCount = 0;
  std::array<uint8_t, 128> block{};  // the message block being filled

  SHA512Context() = default;
  SHA512Context(const SHA512Context&) = delete;
  SHA512Context& operator=(const SHA512Context&) = delete;
  ~SHA512Context();
};

// One compression of the context's block into its chaining words.
void SHA512Transform(SHA512Context& context);

// False, writing nothing, when the data is empty, as ComputeSHA256 does.
bool ComputeSHA384(std::span<const uint8_t> data, std::span<uint8_t, kSHA384DigestSize> digest);
bool ComputeSHA512(std::span<const uint8_t> data, std::span<uint8_t, kSHA512DigestSize> digest);

}  // namespace pympdf
