/*
 * Makes the small form XObjects that serve as appearances for form widgets. MakeAppearance creates
 * one, prepares it, writes its content and then moves it into the caller's slot, where a font can
 * still be added to its resources. The box is fixed at construction and written as /BBox later.
 */
#include "interactive/WPDFAppearance.h"

#include <cstdlib>
#include <utility>

#include "pdf/document/WPDFResources.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

namespace {

// Uses PDF's upward y axis, so top holds the height and bottom is 0. A size of -200 by 50 gives
// left 0, bottom 0, right 200, top 50.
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
  // A PDF rectangle lists the lower left corner, then the upper right.
  const double bbox[4] = {static_cast<double>(box.left), static_cast<double>(box.bottom),
                          static_cast<double>(box.right), static_cast<double>(box.top)};
  return WPDFDictionaryWriter(file).Rectangle("/BBox", bbox).Result();
}

bool MakeAppearance(WPDFContentContext* document, int32_t width, int32_t height,
                    std::string_view content, std::u16string_view font,
                    std::unique_ptr<WPDFAppearance>& slot) {
  auto stream =
      std::make_unique<WPDFAppearance>(document, document->NextObjectNumber(), width, height);
  if (!stream->PrepareData()) return false;
  bool ok = stream->Write(content);
  // The local pointer is empty after this move, so later steps go through the slot's object. An
  // appearance already in the slot is destroyed here.
  WPDFAppearance& kept = *(slot = std::move(stream));
  if (!font.empty())
    ok &= kept.FormResources().AddFontByName(font, WPDFResources::FaceLookup::kNone) != nullptr;
  return ok;
}

}  // namespace pympdf
