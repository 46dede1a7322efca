// The PRC byte source and bit codings on any bytes: the first byte says how
// many of the next bytes are a script of reads, the rest is the section the
// script reads from, over and over until the bits run out. Only
// prc::file_error may end a reading; every value read obeys its coding's
// bounds, and an unsigned value written again reads back the same. The
// whole input also drives the byte source, whose block reads beyond the end
// may only throw prc::invalid_file_error.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "prc/Errors.h"
#include "prc/io/span_stream.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/BitReader.h"
#include "prc/secondary/BitWriter.h"
#include "prc/secondary/CompressedDouble.h"

namespace {

using namespace prc::secondary;

void Check(bool condition) {
  if (!condition) std::abort();
}

void RunOne(uint8_t op, BitReader& reader) {
  const uint64_t before = reader.BitsLeft();
  switch (op % 13) {
    case 0:
      reader.ReadBit();
      break;
    case 1:
      reader.ReadCharacter();
      break;
    case 2:
      reader.ReadBits((op >> 4) % 33);
      break;
    case 3: {
      const uint32_t value = ReadUnsignedInteger(reader);
      BitWriter writer;
      WriteUnsignedInteger(writer, value);
      BitReader again(std::make_shared<const BitReader::Bytes>(writer.Bytes()));
      Check(ReadUnsignedInteger(again) == value);
      break;
    }
    case 4:
      ReadInteger(reader);
      break;
    case 5:
      Check(ReadString(reader).size() * 8 <= before);
      break;
    case 6:
      SkipUserData(reader);
      break;
    case 7: {
      const uint32_t peeked = PeekUnsignedInteger(reader);
      Check(reader.BitsLeft() == before);
      Check(ReadUnsignedInteger(reader) == peeked);
      break;
    }
    case 8:
      ReadUniqueId(reader);
      break;
    case 9:
      ReadDouble(reader);
      // A code, a sign, a flag, a nibble and six literal bytes at most.
      Check(before - reader.BitsLeft() <= 22 + 2 + 4 + 6 * 9);
      break;
    case 10:
      reader.PushReadPosition();
      break;
    case 11:
      reader.PopReadPosition();
      break;
    case 12:
      reader.Skip(op >> 4);
      break;
  }
  Check(reader.BitsLeft() <= before || op % 13 == 11);
}

void ReadBits(std::span<const uint8_t> script, std::span<const uint8_t> section) {
  BitReader reader(std::make_shared<const BitReader::Bytes>(section.begin(), section.end()));
  if (script.empty()) return;
  try {
    for (size_t step = 0; step < 8192; ++step) RunOne(script[step % script.size()], reader);
  } catch (const prc::file_error&) {
  }
}

void ReadBytes(std::span<const uint8_t> data) {
  prc::io::span_stream in(data);
  for (int step = 0; step < 64 && in.HasMore(); ++step) {
    const uint32_t word = in.ReadUInt32();
    const uint8_t choice = in.ReadByte();
    const uint64_t position = in.Tell();
    const uint64_t remaining = position < data.size() ? data.size() - position : 0;
    switch (choice % 3) {
      case 0:
        try {
          Check(in.ReadBytes(word).size() == word && word <= remaining);
        } catch (const prc::invalid_file_error&) {
          Check(in.Tell() == position && word > remaining);
        }
        break;
      case 1:
        in.Seek(word % (data.size() + 8));
        break;
      default:
        in.ReadByte();
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> input(data, size);
  const size_t scriptLength = std::min<size_t>(input[0] % 32, size - 1);
  ReadBits(input.subspan(1, scriptLength), input.subspan(1 + scriptLength));
  ReadBytes(input);
  return 0;
}
