/*
 * Computes the MD5 digest of a message that lies in one buffer. The span form of ComputeMD5 feeds
 * a fresh context and finishes it; the pointer form rejects null pointers and then calls it. The
 * context holds the chaining words, the bit count and the block being filled, and the shared block
 * helpers run MD5Transform whenever that block is full.
 */
#include "pdf/security/crypto/Md5.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "pdf/security/crypto/HashBlocks.h"
#include "pdf/security/crypto/SecureZero.h"

namespace pympdf {
namespace {

// floor(|sin(i + 1)| * 2^32)
constexpr uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rotation amounts, four per round.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

struct MD5Context {
  std::array<uint32_t, 4> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  // Message length in bits, low word first.
  std::array<uint32_t, 2> count{};
  HashBlock buffer{};

  ~MD5Context() {
    SecureZero(std::span(state));
    SecureZero(std::span(buffer));
  }

  uint64_t Bits() const { return (uint64_t(count[1]) << 32) | count[0]; }

  // The old byte count gives the fill position in the buffer, so it is read before count grows:
  // after 70 bytes the next one goes to position 70 % 64 = 6.
  void Update(std::span<const uint8_t> data) {
    const uint64_t before = Bits() >> 3;
    const uint64_t bits = Bits() + (uint64_t(data.size()) << 3);
    count[0] = uint32_t(bits);
    count[1] = uint32_t(bits >> 32);
    FeedHashBlocks(buffer, before, data, [this] { MD5Transform(state, buffer); });
  }

  // The padding changes the buffer and the chaining words, so a context is finished once. A 3-byte
  // message has length 24 in bits and takes 53 padding bytes: 3 + 53 + 8 = 64.
  MD5Digest Finish() {
    std::array<uint8_t, 8> length;
    for (int k = 0; k < 8; ++k) length[k] = uint8_t(count[k / 4] >> (8 * (k % 4)));
    PadHashBlocks(buffer, Bits() >> 3, length, [this] { MD5Transform(state, buffer); });
    MD5Digest digest;
    for (int k = 0; k < 16; ++k) digest[k] = uint8_t(state[k / 4] >> (8 * (k % 4)));
    return digest;
  }
};

}  // namespace

void MD5Transform(std::span<uint32_t, 4> state, std::span<const uint8_t, 64> block) {
  uint32_t x[16];
  for (int k = 0; k < 16; ++k) {
    x[k] = uint32_t(block[4 * k]) | uint32_t(block[4 * k + 1]) << 8 |
           uint32_t(block[4 * k + 2]) << 16 | uint32_t(block[4 * k + 3]) << 24;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    uint32_t f;
    int word;
    // The last three rounds read the words in other orders: step 16 takes word 81 % 16 = 1, step
    // 32 word 101 % 16 = 5, step 48 word 336 % 16 = 0.
    switch (round) {
      case 0:
        f = (b & c) | (~b & d);
        word = step;
        break;
      case 1:
        f = (b & d) | (c & ~d);
        word = (5 * step + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        word = (3 * step + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        word = (7 * step) % 16;
        break;
    }
    const uint32_t rotated =
        std::rotl(a + f + x[word] + kSineTable[step], kShifts[round][step % 4]);
    a = d;
    d = c;
    // c must take the old b before b changes.
    c = b;
    b += rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  SecureZero(x, sizeof x);
}

MD5Digest ComputeMD5(std::span<const uint8_t> data) {
  MD5Context context;
  context.Update(data);
  return context.Finish();
}

void ComputeMD5(const uint8_t* data, uint32_t length, uint8_t* digest) {
  if (data == nullptr || digest == nullptr) {
    throw std::invalid_argument("ComputeMD5: missing data or digest buffer");
  }
  // The digest is written after all data is read, so the two may overlap.
  const MD5Digest result = ComputeMD5(std::span(data, length));
  std::memcpy(digest, result.data(), result.size());
}

}  // namespace pympdf
