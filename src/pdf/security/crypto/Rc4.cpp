/*
 * Encrypts bytes with RC4. SetKey shuffles the 256-byte permutation by the key, and Process draws
 * one keystream byte per data byte while it goes on shuffling. Both work on state_, so a key must
 * be set before Process, and consecutive calls continue one keystream.
 */
#include "pdf/security/crypto/Rc4.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "pdf/security/crypto/SecureZero.h"

namespace pympdf {

Rc4::~Rc4() { SecureZero(std::span(state_)); }

void Rc4::SetKey(std::span<const uint8_t> key) {
  if (key.empty()) throw std::invalid_argument("RC4SetKey: empty key");
  for (std::size_t k = 0; k < 256; ++k) state_[k] = uint8_t(k);
  uint8_t j = 0;
  for (std::size_t k = 0; k < 256; ++k) {
    // A short key repeats: with 5 bytes, k = 7 uses key[2].
    j = uint8_t(j + state_[k] + key[k % key.size()]);
    std::swap(state_[k], state_[j]);
  }
  state_[256] = 0;
  state_[257] = 0;
  keyed_ = true;
}

void Rc4::SetKey(const uint8_t* key, std::size_t keyLength) {
  if (key == nullptr) throw std::invalid_argument("RC4SetKey: missing key");
  SetKey(std::span(key, keyLength));
}

void Rc4::Process(std::span<const uint8_t> input, std::span<uint8_t> output) {
  if (!keyed_) throw std::invalid_argument("RC4Process: no key set");
  if (input.size() != output.size()) {
    throw std::invalid_argument("RC4Process: input and output sizes differ");
  }
  if (input.empty()) return;
  // From here the XOR works in place on output; memmove also allows buffers that overlap in part.
  if (output.data() != input.data()) std::memmove(output.data(), input.data(), input.size());
  uint8_t i = state_[256];
  uint8_t j = state_[257];
  for (uint8_t& byte : output) {
    // Eight-bit arithmetic wraps 255 to 0, so i and j stay within the permutation and never reach
    // the two index bytes after it.
    i = uint8_t(i + 1);
    j = uint8_t(j + state_[i]);
    std::swap(state_[i], state_[j]);
    byte ^= state_[uint8_t(state_[i] + state_[j])];
  }
  state_[256] = i;
  state_[257] = j;
}

bool Rc4::Process(uint8_t* output, const uint8_t* input, std::size_t length) {
  if (output == nullptr || input == nullptr) {
    throw std::invalid_argument("RC4Process: missing input or output");
  }
  Process(std::span(input, length), std::span(output, length));
  return true;
}

bool Rc4::Encrypt(const uint8_t* input, std::size_t length, const uint8_t* key,
                  std::size_t keyLength, uint8_t* output) {
  if (input == nullptr || key == nullptr || output == nullptr) {
    throw std::invalid_argument("RC4Encrypt: missing input, key or output");
  }
  // Each call restarts the keystream.
  SetKey(key, keyLength);
  return Process(output, input, length);
}

}  // namespace pympdf
