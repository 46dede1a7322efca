#pragma once
// The block buffering and the closing length padding that MD5 and the SHA-2
// hashes share; they differ only in the block size, the compression and the
// width and byte order of the encoded length.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace pympdf {

// The block of MD5 and SHA-256; SHA-384 and SHA-512 use 128 bytes.
using HashBlock = std::array<uint8_t, 64>;

// Appends data to a message of which bytesBefore bytes have been fed, calling
// compress() each time the block fills.
template <std::size_t N, typename Compress>
void FeedHashBlocks(std::array<uint8_t, N>& block, uint64_t bytesBefore,
                    std::span<const uint8_t> data, Compress&& compress) {
  std::size_t used = std::size_t(bytesBefore % N);
  while (!data.empty()) {
    const std::size_t take = std::min(data.size(), N - used);
    std::memcpy(block.data() + used, data.data(), take);
    data = data.subspan(take);
    used += take;
    if (used == N) {
      compress();
      used = 0;
    }
  }
}

// Closes a message of totalBytes bytes: 0x80, zeros up to the room the
// encoded length leaves in the last block, then the encoded bit length.
template <std::size_t N, typename Compress>
void PadHashBlocks(std::array<uint8_t, N>& block, uint64_t totalBytes,
                   std::span<const uint8_t> bitLength, Compress&& compress) {
  static constexpr std::array<uint8_t, N> kPadding = {0x80};
  const std::size_t room = N - bitLength.size();
  const std::size_t used = std::size_t(totalBytes % N);
  const std::size_t padding = used < room ? room - used : N + room - used;
  FeedHashBlocks(block, totalBytes, std::span(kPadding).first(padding), compress);
  FeedHashBlocks(block, totalBytes + padding, bitLength, compress);
}

}  // namespace pympdf
