/*
 * Writes a CFF program to a scratch file and has a Python script parse it with fontTools and print
 * a summary.
 */
#include "support/CFFProgramCheck.h"

#include "support/TestFonts.h"

namespace pympdf::testing {

// Just the first font of the set is read, and it has to be CID-keyed: without a ROS entry the
// script ends in an exception, and so with a nonzero exit code. Whole-number widths are printed
// without a decimal point.
CommandResult DescribeCFFProgram(const std::string& program) {
  ScratchDir dir;
  const std::filesystem::path file = dir / "program.cff";
  WriteFileBytes(file, program);
  return RunFontTools(R"(import io, sys
from fontTools.cffLib import CFFFontSet
from fontTools.pens.boundsPen import BoundsPen
cff = CFFFontSet()
cff.decompile(io.BytesIO(open(sys.argv[1], 'rb').read()), None)
name = cff.fontNames[0]
top = cff[name]
print('name', name)
print('ros', *top.ROS)
print('cidcount', top.CIDCount)
print('weight', top.Weight)
print('fullname', top.FullName)
print('fontname', top.FDArray[0].FontName)
print('bbox', *top.FontBBox)
strings = top.CharStrings
for glyph in top.charset:
    cs = strings[glyph]
    # The opening move that carries the width draws nothing.
    pen = BoundsPen(None, ignoreSinglePoints=True)
    cs.draw(pen)
    bounds = ' '.join(str(round(v)) for v in pen.bounds) if pen.bounds else '-'
    width = int(cs.width) if cs.width == int(cs.width) else cs.width
    print('glyph', glyph, width, bounds)
)",
                      {file});
}

}  // namespace pympdf::testing
