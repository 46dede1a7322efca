#pragma once
// The compression that SHA-256 and SHA-512 (and with it SHA-384) share:
// message schedule, rounds and the feed-forward into the chaining words.
// They differ in word width, number of rounds, round constants and rotation
// amounts, which the caller gives.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pdf/security/crypto/SecureZero.h"

namespace pympdf {

// Rotations of the two round sums and rotations and shift of the two
// schedule functions.
struct Sha2Shifts {
  int sum0[3];
  int sum1[3];
  int schedule0[3];  // two rotations, then a shift
  int schedule1[3];
};

template <typename Word, std::size_t Rounds>
void Sha2Compress(std::array<Word, 8>& state, std::span<const uint8_t, 16 * sizeof(Word)> block,
                  const Word (&constants)[Rounds], const Sha2Shifts& shifts) {
  const auto mix = [](Word x, const int(&amount)[3], bool shiftLast) {
    return std::rotr(x, amount[0]) ^ std::rotr(x, amount[1]) ^
           (shiftLast ? x >> amount[2] : std::rotr(x, amount[2]));
  };
  Word w[Rounds];
  for (std::size_t t = 0; t < 16; ++t) {
    Word word = 0;
    for (std::size_t k = 0; k < sizeof(Word); ++k)
      word = Word(word << 8 | block[sizeof(Word) * t + k]);
    w[t] = word;
  }
  for (std::size_t t = 16; t < Rounds; ++t)
    w[t] = w[t - 16] + mix(w[t - 15], shifts.schedule0, true) + w[t - 7] +
           mix(w[t - 2], shifts.schedule1, true);
  std::array<Word, 8> v = state;  // a b c d e f g h
  for (std::size_t t = 0; t < Rounds; ++t) {
    const Word choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
    const Word t1 = v[7] + mix(v[4], shifts.sum1, false) + choose + constants[t] + w[t];
    const Word majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
    const Word t2 = mix(v[0], shifts.sum0, false) + majority;
    std::copy_backward(v.begin(), v.end() - 1, v.end());
    v[4] += t1;
    v[0] = t1 + t2;
  }
  for (std::size_t k = 0; k < 8; ++k) state[k] += v[k];
  SecureZero(w, sizeof w);
  SecureZero(std::span(v));
}

}  // namespace pympdf
