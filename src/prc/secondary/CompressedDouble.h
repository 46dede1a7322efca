#pragma once
// Reads the compressed double of PRC sections: a code from the table of
// frequent values and exponents, then a sign and, for an exponent, the
// mantissa as a nibble and six bytes, each byte literal or copied from a
// higher one. A code that matches no row, or a copy from beyond the top
// byte, is malformed data and throws prc::file_error, as does a read past
// the bits of the section.

#include "prc/secondary/BitReader.h"

namespace prc::secondary {

double ReadDouble(BitReader& reader);

}  // namespace prc::secondary
