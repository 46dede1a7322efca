/*
 * Writes /BBox from the width and height of the box alone, leaving its position out.
 */
#include "graphics/WPDFSymbol.h"

#include "host/port/ZuvMath.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

bool WPDFSymbol::WriteKindEntries(WPDFFile* file) {
  const tagRECT& box = Box();
  // Converted to double before subtracting, so a very wide box cannot overflow an integer.
  const double bbox[4] = {0, 0, ZuvMath::ToPoints(static_cast<double>(box.right) - box.left),
                          ZuvMath::ToPoints(static_cast<double>(box.top) - box.bottom)};
  return WPDFDictionaryWriter(file).Rectangle("/BBox", bbox).Result();
}

}  // namespace pympdf
