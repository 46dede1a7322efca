#pragma once
// A CFF font program read back by fontTools (cffLib), the way a reader
// other than ours takes it apart.

#include <string>

#include "support/TestFiles.h"

namespace pympdf::testing {

// Decompiles the program and prints one summary, line by line:
//   name <Name INDEX entry>
//   ros <registry> <ordering> <supplement>
//   cidcount <CIDCount of the Top DICT>
//   weight <Weight> / fullname <FullName> / fontname <FDArray[0] FontName>
//   bbox <FontBBox>
//   glyph <glyph name> <width> <xmin> <ymin> <xmax> <ymax>   (bounds "-" when empty)
// The exit code is not 0 when fontTools cannot read the program.
CommandResult DescribeCFFProgram(const std::string& program);

}  // namespace pympdf::testing
