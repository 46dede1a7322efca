/*
 * Moves a group's content to its box with a leading matrix, then writes the form entries that
 * describe that place. The translation and the /BBox both come from Box() through ToPoints;
 * changing one alone would clip the content in the wrong place.
 */
#include "graphics/WPDFGroup.h"

#include "graphics/color/ExportColorContext.h"
#include "host/port/ZuvMath.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

namespace {

using ZuvMath::ToPoints;

}  // namespace

bool WPDFGroup::PrepareData() {
  if (!WPDFForm::PrepareData()) return false;
  const tagRECT& box = Box();
  // With the box's corner at 72 and 144 points, content drawn at 0, 0 lands on 72, 144.
  return ConcatMatrix(MATRIX{{1, 0, ToPoints(box.left), 0, 1, ToPoints(box.bottom)}});
}

bool WPDFGroup::WriteKindEntries(WPDFFile* file) {
  const tagRECT& box = Box();
  const double bbox[4] = {ToPoints(box.left), ToPoints(box.bottom), ToPoints(box.right),
                          ToPoints(box.top)};
  const std::string_view space = BlendingColorSpace(*Document());
  WPDFDictionaryWriter dictionary(file);
  dictionary.Integer("/FormType", 1)
      .Dictionary(
          "/Group",
          [space](WPDFFile* f) {
            WPDFDictionaryWriter group(f);
            group.Open().Entry("/Type", "/Group").Entry("/S", "/Transparency").Entry("/CS", space);
            return group.Close();
          })
      .Rectangle("/BBox", bbox)
      .Matrix("/Matrix", MATRIX{});
  return dictionary.Result();
}

}  // namespace pympdf
