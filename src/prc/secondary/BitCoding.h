#pragma once
// The variable-length codings of PRC sections, read from a bit reader:
// unsigned and signed integers in 8-bit groups, strings, unique ids and
// skipped user data; and the unsigned coding written, for names the reader
// makes itself. Every count that comes from the data is checked against the
// bits left before anything is allocated or skipped, so hostile lengths end
// in prc::file_error at once.

#include <array>
#include <cstdint>
#include <string>

#include "prc/secondary/BitReader.h"
#include "prc/secondary/BitWriter.h"

namespace prc::secondary {

using UniqueId = std::array<uint32_t, 4>;

// A bit; 0 is the value 0. Otherwise 8-bit groups, the lowest first, each
// followed by a bit that says whether another group follows. Groups past the
// fourth wrap round to the low byte again, so the value stays 32 bits.
uint32_t ReadUnsignedInteger(BitReader& reader);
// As the unsigned coding, sign-extended from the top bit of the last group
// read (the shift wraps like the groups do).
int32_t ReadInteger(BitReader& reader);
// A bit; 0 is an absent string, read as empty. Otherwise an unsigned length
// and that many bytes, any value allowed.
std::string ReadString(BitReader& reader);
// An unsigned count of bits, all dropped.
void SkipUserData(BitReader& reader);
// The next unsigned value, leaving the position where it was.
uint32_t PeekUnsignedInteger(BitReader& reader);
UniqueId ReadUniqueId(BitReader& reader);

void WriteUnsignedInteger(BitWriter& writer, uint32_t value);

}  // namespace prc::secondary
