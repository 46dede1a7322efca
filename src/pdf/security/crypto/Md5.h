#pragma once
// MD5 message digest (RFC 1321). Used for the file identifier and for the
// key derivations of the RC4 and AES-128 security handlers, which is why it
// stays here despite being broken for collision resistance.

#include <array>
#include <cstdint>
#include <span>

namespace pympdf {

inline constexpr std::size_t kMD5DigestSize = 16;
using MD5Digest = std::array<uint8_t, kMD5DigestSize>;

// Digest of any byte sequence; an empty one gives the digest of the empty
// message.
MD5Digest ComputeMD5(std::span<const uint8_t> data);

// The handler's form: throws std::invalid_argument when data or digest is
// missing, even for a length of 0, so that a lost buffer cannot silently
// turn into the digest of nothing.
void ComputeMD5(const uint8_t* data, uint32_t length, uint8_t* digest);

// One compression of a 64-byte block into the four chaining words.
void MD5Transform(std::span<uint32_t, 4> state, std::span<const uint8_t, 64> block);

}  // namespace pympdf
