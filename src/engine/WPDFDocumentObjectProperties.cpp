// The host's object properties turned into what the file keeps of them: a
// named destination at every anchor and bookmark, an outline item for it
// when the export keeps bookmarks, and a link annotation on the page for
// every hyperlink target when it keeps hyperlinks.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/WPDFDocument.h"
#include "host/port/ZuvMath.h"
#include "host/text/ZuvString.h"
#include "interactive/WPDFLinkAnnot.h"
#include "interactive/WPDFURIAction.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

using ZuvMath::TruncatedPoints;

namespace {

bool IsEmpty(const char16_t* text) { return text == nullptr || *text == 0; }

}  // namespace

bool WPDFDocument::HandleObjectProperties(const OBJECT_PROP* properties) {
  if (cancelled) return false;
  if (properties == nullptr) return true;
  const IPDFSettings& settings = Settings();
  // PDF/X and PDF/A files carry no navigation of the host's.
  if (IsPDFXOrPDFA(PDFVersionOf(settings))) return true;
  // Whatever the properties make has its place on the page being drawn.
  WPDFPage* page = currentPage;
  if (page == nullptr || page->ContentStream() == nullptr) return false;
  const tagRECT* rect = properties->rect;
  if (rect == nullptr) return true;

  const tagRECT box = page->ContentBox();
  const auto px = [&](int32_t v) { return TruncatedPoints(v, box.left); };
  const auto py = [&](int32_t v) { return TruncatedPoints(v, box.bottom); };
  // Named after the page and the anchor, 4 points left of and above the
  // object's top left corner.
  const int32_t x = px(rect->left) - 4;
  const int32_t y = py(rect->top) + 4;
  const auto placeName = [&](const char16_t* name) -> WPDFDest* {
    const std::u16string full =
        ZuvPlatform::Widen(FormatText("_PAGE%i#", page->PageNumber())) + name;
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
  if (!settings.GetKeepHyperlinks()) return true;
  if (link != nullptr && !IsEmpty(link->target)) {
    const tagRECT linkRect{px(rect->left), py(rect->top), px(rect->right), py(rect->bottom)};
    const std::u16string_view target = link->target;
    // Only this exact spelling names a place in the document; anything
    // else is the host's address of something outside it.
    if (target.starts_with(u"_PAGE")) {
      // Made ahead of its place when the page or anchor is still to come.
      WPDFDest* destination = FindOrCreateNamedDest(target, -1, -1);
      if (destination == nullptr) return false;
      page->AddAnnot(std::make_unique<WPDFLinkAnnot>(this, NextObjectNumber(), page->Generation(),
                                                     linkRect, destination->name, nullptr));
    } else {
      AddURILink(*page, linkRect, target);
    }
  }
  return !anchored || placeName(link->anchor) != nullptr;
}

}  // namespace pympdf
