#pragma once
// The RC4 stream cipher (ARCFOUR) of the PDF standard's RC4 security
// handler. The state runs on from one Process call to the next, so a string
// or stream may be encrypted in pieces under one key schedule.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pympdf {

class Rc4 {
 public:
  // The permutation S followed by the indices i and j.
  static constexpr std::size_t kStateSize = 258;

  Rc4() = default;
  Rc4(const Rc4&) = default;
  Rc4& operator=(const Rc4&) = default;
  ~Rc4();

  // Key schedule; sets i = j = 0. Throws std::invalid_argument for an empty
  // key, which has no schedule.
  void SetKey(std::span<const uint8_t> key);
  // Throws std::invalid_argument for a missing key.
  void SetKey(const uint8_t* key, std::size_t keyLength);

  // output = input XOR keystream; output and input may be the same buffer.
  // Throws std::invalid_argument before a key is set or when the sizes
  // differ.
  void Process(std::span<const uint8_t> input, std::span<uint8_t> output);
  // Throws std::invalid_argument for a missing pointer or no key; true
  // otherwise.
  bool Process(uint8_t* output, const uint8_t* input, std::size_t length);

  // SetKey then Process; throws for a missing input, key or output.
  bool Encrypt(const uint8_t* input, std::size_t length, const uint8_t* key, std::size_t keyLength,
               uint8_t* output);

  bool IsKeyed() const { return keyed_; }
  std::span<const uint8_t, kStateSize> State() const { return state_; }

 private:
  std::array<uint8_t, kStateSize> state_{};
  bool keyed_ = false;
};

}  // namespace pympdf
