// The view extraction on a well-formed container around any sections, so
// that mutations reach the entity readers instead of failing at inflation.
// The input is the model file, the globals and the tree, uncompressed, each
// but the last after a 32-bit little-endian length; the first byte picks the
// authoring version. Two file structures of ids {0, 0, 0, 0} and
// {1, 1, 1, 1} carry the same globals and tree, so references may cross
// between them. Whatever the sections hold, the extraction returns.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "prc/io/span_stream.h"
#include "prc/pdf/ExtractViews.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void Patch32(Bytes& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

Bytes Compressed(std::span<const uint8_t> bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 1) != Z_OK)
    std::abort();
  out.resize(size);
  return out;
}

void PutHeader(Bytes& out, uint32_t authoring, uint32_t idWord) {
  out.insert(out.end(), {'P', 'R', 'C'});
  Put32(out, 8137);
  Put32(out, authoring);
  for (int i = 0; i < 4; ++i) Put32(out, idWord);
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // application id
}

// The next length-prefixed part of the input; the rest when it is the last.
std::span<const uint8_t> Take(std::span<const uint8_t>& input, bool last) {
  if (last) return std::exchange(input, {});
  uint32_t length = 0;
  for (size_t i = 0; i < 4 && i < input.size(); ++i) length |= uint32_t{input[i]} << (8 * i);
  input = input.subspan(std::min<size_t>(4, input.size()));
  const size_t taken = std::min<size_t>(length, input.size());
  const auto part = input.first(taken);
  input = input.subspan(taken);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t authoring = (data[0] & 1) ? 7094 : 8137;
  std::span<const uint8_t> input(data + 1, size - 1);
  const Bytes model = Compressed(Take(input, false));
  const Bytes globals = Compressed(Take(input, false));
  const Bytes tree = Compressed(Take(input, true));

  Bytes out;
  PutHeader(out, authoring, 9);
  Put32(out, 2);
  std::array<size_t, 2> offsetsAt{};
  for (uint32_t s = 0; s < 2; ++s) {
    for (int i = 0; i < 4; ++i) Put32(out, s);
    Put32(out, 0);  // reserved
    Put32(out, 3);
    offsetsAt[s] = out.size();
    for (int i = 0; i < 3; ++i) Put32(out, 0);
  }
  const size_t modelAt = out.size();
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);  // no uncompressed files
  for (uint32_t s = 0; s < 2; ++s) {
    Patch32(out, offsetsAt[s], static_cast<uint32_t>(out.size()));
    PutHeader(out, authoring, s);
    Put32(out, 0);
    Patch32(out, offsetsAt[s] + 4, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), globals.begin(), globals.end());
    Patch32(out, offsetsAt[s] + 8, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), tree.begin(), tree.end());
  }
  Patch32(out, modelAt, static_cast<uint32_t>(out.size()));
  out.insert(out.end(), model.begin(), model.end());
  Patch32(out, modelAt + 4, static_cast<uint32_t>(out.size()));

  prc::io::span_stream in(out);
  const auto views = prc::PDF::ExtractViews(in);
  if (views.size() > prc::PDF::kMaxViews) std::abort();
  return 0;
}
