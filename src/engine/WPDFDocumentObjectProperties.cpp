// The host's object properties turned into what the file keeps of them:
// a named destination at every anchor and bookmark, and an outline item
// for it when the export keeps bookmarks. Links to other places are not
// written yet.

#include <cmath>
#include <string>

#include "engine/WPDFDocument.h"
#include "host/port/ZuvMath.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

bool IsEmpty(const char16_t* text) { return text == nullptr || *text == 0; }

// Points from the content box's left and bottom, truncated towards zero.
int32_t TruncatedPoints(int32_t value, int32_t origin) {
  return static_cast<int32_t>(std::trunc(ZuvMath::ToPoints(static_cast<double>(value) - origin)));
}

}  // namespace

bool WPDFDocument::HandleObjectProperties(const OBJECT_PROP* properties) {
  if (cancelled) return false;
  if (properties == nullptr) return true;
  const IPDFSettings& settings = Settings();
  // PDF/X and PDF/A files carry no navigation of the host's.
  if (IsPDFXOrPDFA(PDFVersionOf(settings))) return true;
  const tagRECT* rect = properties->rect;
  if (rect == nullptr || currentPage == nullptr) return true;

  // Named after the page and the anchor, 4 points left of and above the
  // object's top left corner.
  const tagRECT box = currentPage->ContentBox();
  const int32_t x = TruncatedPoints(rect->left, box.left) - 4;
  const int32_t y = TruncatedPoints(rect->top, box.bottom) + 4;
  const auto placeName = [&](const char16_t* name) -> WPDFDest* {
    const std::u16string full =
        ZuvPlatform::Widen(FormatText("_PAGE%i#", currentPage->PageNumber())) + name;
    return FindOrCreateNamedDest(full, x, y);
  };
  const auto addItem = [&](const char16_t* title, int32_t level) {
    WPDFDest* destination = placeName(title);
    if (destination == nullptr) return false;
    if (!outlineRoot) outlineRoot = WPDFOutline::MakeRoot(this);
    return outlineRoot->AddItem(title, level, destination);
  };

  const HostBookmark* bookmark = properties->bookmark;
  const HostHyperlink* link = properties->hyperlink;
  const bool anchored = link != nullptr && !IsEmpty(link->anchor);
  if (settings.GetOutlines()) {
    if (bookmark != nullptr && !IsEmpty(bookmark->name) &&
        !addItem(bookmark->name, static_cast<int32_t>(bookmark->level)))
      return false;
    if (anchored && !addItem(link->anchor, 1)) return false;
  }
  if (settings.GetKeepHyperlinks() && anchored && placeName(link->anchor) == nullptr) return false;
  return true;
}

}  // namespace pympdf
