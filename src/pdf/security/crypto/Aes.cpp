/*
 * Encrypts with AES under 16- or 32-byte keys, in CBC mode with padding. AESExpandKey turns the
 * key into round keys and stores the initialisation vector in the chain of an AESContext.
 * AESCBCEncryptor XORs each block with that chain, runs the rounds on the state and keeps the
 * result as the next chain. Begin comes first, then Update as often as needed, then Finish, after
 * which a new Begin is required. The AESEncryptCBC functions run this sequence over one whole
 * buffer.
 */
#include "pdf/security/crypto/Aes.h"

#include <algorithm>
#include <cstring>

#include "pdf/security/crypto/SecureZero.h"

namespace pympdf {
namespace {

constexpr uint8_t kSBox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// Powers of x in GF(2^8), in the high byte of a word; index 0 is unused.
constexpr uint32_t kRoundConstants[11] = {
    0x00000000, 0x01000000, 0x02000000, 0x04000000, 0x08000000, 0x10000000,
    0x20000000, 0x40000000, 0x80000000, 0x1b000000, 0x36000000,
};

uint32_t SubWord(uint32_t word) {
  return uint32_t(kSBox[word >> 24]) << 24 | uint32_t(kSBox[(word >> 16) & 0xff]) << 16 |
         uint32_t(kSBox[(word >> 8) & 0xff]) << 8 | kSBox[word & 0xff];
}

// Multiplies by x in GF(2^8). A bit shifted out at the top is folded back in by XORing 0x1b, so
// 0x40 gives 0x80 and 0x80 gives 0x1b.
uint8_t XTime(uint8_t value) { return uint8_t((value << 1) ^ ((value & 0x80) ? 0x1b : 0x00)); }

// The state is stored column by column, as the input bytes arrive:
// state[4 * column + row].
void AddRoundKey(AESContext& context, uint32_t round) {
  for (int column = 0; column < 4; ++column) {
    const uint32_t word = context.schedule[4 * round + column];
    for (int row = 0; row < 4; ++row) {
      // Row 0 takes the top byte of the word, matching the big-endian packing in AESExpandKey.
      context.state[4 * column + row] ^= uint8_t(word >> (24 - 8 * row));
    }
  }
}

void ShiftRows(AESContext& context) {
  // Row r rotates left by r columns. The copy is needed because bytes are overwritten before they
  // are read: state[1] is replaced first, yet state[13] must receive its old value.
  const std::array<uint8_t, kAESBlockSize> before = context.state;
  for (int row = 1; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      context.state[4 * column + row] = before[4 * ((column + row) % 4) + row];
    }
  }
}

void EncryptBlock(AESContext& context) {
  AddRoundKey(context, 0);
  for (uint32_t round = 1; round < context.nr; ++round) {
    AESSubBytes(context);
    ShiftRows(context);
    AESMixColumns(context);
    AddRoundKey(context, round);
  }
  // The last round leaves out the column mixing, as AES defines it, so it stands outside the loop.
  AESSubBytes(context);
  ShiftRows(context);
  AddRoundKey(context, context.nr);
}

bool IsAESKeyLength(std::size_t keyLength) { return keyLength == 16 || keyLength == 32; }

}  // namespace

AESContext::~AESContext() {
  SecureZero(std::span(schedule));
  SecureZero(std::span(state));
  SecureZero(std::span(chain));
}

bool AESExpandKey(AESContext& context, const uint8_t* key, std::size_t keyLength,
                  const uint8_t* iv) {
  // Cleared before the checks, so a refused key leaves the context unusable instead of still keyed
  // for the previous message.
  context.ready = false;
  if (key == nullptr || iv == nullptr || !IsAESKeyLength(keyLength)) return false;
  context.blockSize = kAESBlockSize;
  context.keyLength = uint32_t(keyLength);
  context.nk = context.keyLength / 4;
  // A 16-byte key gives nk 4, 10 rounds and 44 schedule words; a 32-byte key gives nk 8, 14 rounds
  // and 60 words.
  context.nr = context.nk + 6;
  std::memcpy(context.chain.data(), iv, kAESBlockSize);

  const uint32_t nk = context.nk;
  for (uint32_t i = 0; i < nk; ++i) {
    context.schedule[i] = uint32_t(key[4 * i]) << 24 | uint32_t(key[4 * i + 1]) << 16 |
                          uint32_t(key[4 * i + 2]) << 8 | key[4 * i + 3];
  }
  const uint32_t words = 4 * (context.nr + 1);
  for (uint32_t i = nk; i < words; ++i) {
    uint32_t temp = context.schedule[i - 1];
    if (i % nk == 0) {
      // The word is rotated left by one byte before substitution. Since i starts at nk, the
      // constant index runs from 1 to 10 for 16-byte keys and from 1 to 7 for 32-byte keys.
      temp = SubWord((temp << 8) | (temp >> 24)) ^ kRoundConstants[i / nk];
    } else if (nk > 6 && i % nk == 4) {
      // Reached only with 32-byte keys, which need an extra substitution halfway through each
      // group of eight words.
      temp = SubWord(temp);
    }
    context.schedule[i] = context.schedule[i - nk] ^ temp;
  }
  context.ready = true;
  return true;
}

void AESSubBytes(AESContext& context) {
  for (uint8_t& byte : context.state) byte = kSBox[byte];
}

void AESMixColumns(AESContext& context) {
  for (int column = 0; column < 4; ++column) {
    uint8_t* a = &context.state[4 * column];
    const uint8_t all = a[0] ^ a[1] ^ a[2] ^ a[3];
    // Saved because a[0] is overwritten before the last line of the column needs its old value.
    const uint8_t first = a[0];
    // 2a ^ 3b ^ c ^ d == a ^ all ^ 2(a ^ b), and so on round the column.
    a[0] ^= all ^ XTime(a[0] ^ a[1]);
    a[1] ^= all ^ XTime(a[1] ^ a[2]);
    a[2] ^= all ^ XTime(a[2] ^ a[3]);
    a[3] ^= all ^ XTime(a[3] ^ first);
  }
}

bool AESEncryptCBC(std::span<const uint8_t> key, std::span<const uint8_t> input,
                   std::span<const uint8_t, kAESBlockSize> iv, std::span<uint8_t> output,
                   std::size_t& written) {
  // Padding always adds between 1 and 16 bytes: 20 bytes of input become 32, and 32 become 48. The
  // output must be a multiple of 16 and strictly larger than that, so 20 bytes of input need room
  // for 48.
  const std::size_t whole = input.size() - input.size() % kAESBlockSize;
  const std::size_t cipherLength = whole + kAESBlockSize;
  // Checked up front so that a refused call leaves the output untouched; the
  // size rule is the one the callers size their buffers by.
  if (!IsAESKeyLength(key.size()) || output.size() % kAESBlockSize != 0 ||
      output.size() < input.size() || cipherLength >= output.size()) {
    return false;
  }
  AESCBCEncryptor encryptor;
  std::size_t blocks = 0;
  if (!encryptor.Begin(key, iv) || !encryptor.Update(input, output, blocks) ||
      !encryptor.Finish(output.subspan(blocks).first<kAESBlockSize>())) {
    return false;
  }
  // Set only on success; a failed call leaves the caller's value as it was.
  written = cipherLength;
  return true;
}

// Wipes the plaintext of an unfinished block; the context wipes its own key material.
AESCBCEncryptor::~AESCBCEncryptor() { SecureZero(std::span(waiting_)); }

bool AESCBCEncryptor::Begin(std::span<const uint8_t> key,
                            std::span<const uint8_t, kAESBlockSize> iv) {
  // Drops any partial block left from a message that was never finished.
  waitingCount_ = 0;
  return AESExpandKey(context_, key.data(), key.size(), iv.data());
}

void AESCBCEncryptor::EncryptInto(uint8_t* output) {
  // For the first block the chain is the initialisation vector, afterwards the previous ciphertext
  // block.
  for (std::size_t k = 0; k < kAESBlockSize; ++k) context_.state[k] ^= context_.chain[k];
  EncryptBlock(context_);
  std::memcpy(output, context_.state.data(), kAESBlockSize);
  context_.chain = context_.state;
}

bool AESCBCEncryptor::Update(std::span<const uint8_t> input, std::span<uint8_t> output,
                             std::size_t& written) {
  written = 0;
  // Up to 15 waiting bytes can complete an additional block, so the output may be longer than this
  // input: 15 waiting and 17 new bytes release 32.
  if (!context_.ready || output.size() < input.size() + kAESBlockSize) return false;
  std::size_t next = 0;
  while (next < input.size()) {
    // Tops up the waiting block first. With 10 bytes waiting and 30 arriving, the passes take 6,
    // 16 and 8; two blocks are written and 8 bytes wait.
    const std::size_t take = std::min(kAESBlockSize - waitingCount_, input.size() - next);
    std::memcpy(waiting_.data() + waitingCount_, input.data() + next, take);
    waitingCount_ += take;
    next += take;
    // The input has run out, and the partial block stays for the next Update or Finish. Full
    // blocks are encrypted at once, so fewer than 16 bytes wait between calls.
    if (waitingCount_ < kAESBlockSize) break;
    context_.state = waiting_;
    EncryptInto(output.data() + written);
    written += kAESBlockSize;
    waitingCount_ = 0;
  }
  return true;
}

bool AESCBCEncryptor::Finish(std::span<uint8_t, kAESBlockSize> output) {
  if (!context_.ready) return false;
  // The padding byte is also the padding length: 16 for the extra block.
  std::memset(context_.state.data(), int(kAESBlockSize - waitingCount_), kAESBlockSize);
  // The waiting bytes overwrite the front of the padding: with 5 waiting, 11 bytes of value 11
  // remain behind them.
  std::memcpy(context_.state.data(), waiting_.data(), waitingCount_);
  EncryptInto(output.data());
  context_.ready = false;
  waitingCount_ = 0;
  return true;
}

bool AESEncryptCBC(const uint8_t* key, std::size_t keyLength, const uint8_t* input,
                   std::size_t inputLength, const uint8_t* iv, uint8_t* output,
                   std::size_t* outputSize) {
  // A null input is refused even when its length is zero.
  if (key == nullptr || input == nullptr || iv == nullptr || output == nullptr ||
      outputSize == nullptr) {
    return false;
  }
  // *outputSize carries the buffer's capacity in and the ciphertext length out. The span takes the
  // capacity before the call can change it.
  return AESEncryptCBC(std::span(key, keyLength), std::span(input, inputLength),
                       std::span<const uint8_t, kAESBlockSize>(iv, kAESBlockSize),
                       std::span(output, *outputSize), *outputSize);
}

}  // namespace pympdf
