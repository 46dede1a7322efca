/*
 * Computes SHA-256 over one buffer. ComputeSHA256 checks the length, then runs a fresh context
 * through Update and Finish, and the shared block helpers call SHA256Transform for each block that
 * fills. The context carries the chaining words, the bit count and the partial block between these
 * steps, and its destructor clears the words and the block.
 */
#include "pdf/security/crypto/Sha256.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "pdf/security/crypto/HashBlocks.h"
#include "pdf/security/crypto/SecureZero.h"
#include "pdf/security/crypto/Sha2Rounds.h"

namespace pympdf {
namespace {

// First 32 bits of the fractional parts of the cube roots of the first 64
// primes.
constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

void Update(SHA256Context& context, std::span<const uint8_t> data) {
  // The old count must be kept, since it tells FeedHashBlocks where in the block to go on writing.
  const uint64_t before = context.bitCount >> 3;
  context.bitCount += uint64_t(data.size()) << 3;
  FeedHashBlocks(context.block, before, data, [&context] { SHA256Transform(context); });
}

void Finish(SHA256Context& context, std::span<uint8_t, kSHA256DigestSize> digest) {
  std::array<uint8_t, 8> length;
  // The bit length goes high byte first: 3 bytes of message are 24 bits, stored as seven zeros and
  // 0x18.
  for (int k = 0; k < 8; ++k) length[k] = uint8_t(context.bitCount >> (56 - 8 * k));
  PadHashBlocks(context.block, context.bitCount >> 3, length,
                [&context] { SHA256Transform(context); });
  // Each word gives its high byte first, so 0x01020304 becomes 01 02 03 04.
  for (int k = 0; k < 32; ++k) digest[k] = uint8_t(context.state[k / 4] >> (24 - 8 * (k % 4)));
}

}  // namespace

SHA256Context::~SHA256Context() {
  SecureZero(std::span(state));
  SecureZero(std::span(block));
}

void SHA256Transform(SHA256Context& context) {
  // The last number of each of the two schedule triples, 3 and 10, is a shift; the others are
  // rotations.
  static constexpr Sha2Shifts kShifts = {{2, 13, 22}, {6, 11, 25}, {7, 18, 3}, {17, 19, 10}};
  Sha2Compress(context.state, std::span<const uint8_t, 64>(context.block), kRoundConstants,
               kShifts);
}

bool ComputeSHA256(std::span<const uint8_t> data, std::span<uint8_t, kSHA256DigestSize> digest) {
  if (data.empty() || data.size() > std::size_t(std::numeric_limits<int32_t>::max())) {
    return false;
  }
  SHA256Context context;
  Update(context, data);
  Finish(context, digest);
  return true;
}

bool ComputeSHA256(const uint8_t* data, uint32_t length, uint8_t* digest) {
  if (data == nullptr || digest == nullptr) return false;
  // The length is checked before any byte of the buffer is read.
  if (length == 0 || length > uint32_t(std::numeric_limits<int32_t>::max())) return false;
  // The pointer carries no size, so the caller must provide 32 writable bytes at digest.
  return ComputeSHA256(std::span(data, length),
                       std::span<uint8_t, kSHA256DigestSize>(digest, kSHA256DigestSize));
}

}  // namespace pympdf
