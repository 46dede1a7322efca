#pragma once
// The 64-byte block buffering and the closing length padding that MD5 and
// SHA-256 share; they differ only in the compression and in the byte order
// of the encoded length.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace pympdf {

using HashBlock = std::array<uint8_t, 64>;

// Appends data to a message of which bytesBefore bytes have been fed, calling
// compress() each time the block fills.
template <typename Compress>
void FeedHashBlocks(HashBlock& block, uint64_t bytesBefore, std::span<const uint8_t> data,
                    Compress&& compress) {
  std::size_t used = std::size_t(bytesBefore % block.size());
  while (!data.empty()) {
    const std::size_t take = std::min(data.size(), block.size() - used);
    std::memcpy(block.data() + used, data.data(), take);
    data = data.subspan(take);
    used += take;
    if (used == block.size()) {
      compress();
      used = 0;
    }
  }
}

// Closes a message of totalBytes bytes: 0x80, zeros up to 56 bytes modulo
// 64, then the 8-byte encoded bit length.
template <typename Compress>
void PadHashBlocks(HashBlock& block, uint64_t totalBytes, std::span<const uint8_t, 8> bitLength,
                   Compress&& compress) {
  static constexpr uint8_t kPadding[64] = {0x80};
  const std::size_t used = std::size_t(totalBytes % block.size());
  const std::size_t padding = used < 56 ? 56 - used : 120 - used;
  FeedHashBlocks(block, totalBytes, std::span(kPadding, padding), compress);
  FeedHashBlocks(block, totalBytes + padding, bitLength, compress);
}

}  // namespace pympdf
