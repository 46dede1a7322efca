#include "interactive/WPDFAppearance.h"

#include <cstdlib>

#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

namespace {

tagRECT BoxOf(int32_t width, int32_t height) {
  tagRECT box{};
  box.left = 0;
  box.top = std::abs(height);
  box.right = std::abs(width);
  box.bottom = 0;
  return box;
}

}  // namespace

// Fonts and the other shared resources come from the document's collection.
WPDFAppearance::WPDFAppearance(WPDFContentContext* document, uint32_t objectNumber, int32_t width,
                               int32_t height)
    : WPDFForm(document, objectNumber, BoxOf(width, height), "WPDFAppearance",
               document->DocumentResources()) {}

bool WPDFAppearance::WriteKindEntries(WPDFFile* file) {
  const tagRECT& box = Box();
  const double bbox[4] = {static_cast<double>(box.left), static_cast<double>(box.bottom),
                          static_cast<double>(box.right), static_cast<double>(box.top)};
  return WPDFDictionaryWriter(file).Rectangle("/BBox", bbox).Result();
}

}  // namespace pympdf
