// The page loop of the document writer: the pages of the export range, each
// with its destination, bookmark, thumbnail and content, then the
// document-level objects in their fixed order.

#include <cmath>

#include "engine/WPDFDocument.h"
#include "engine/WPDFEngine.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/port/ZuvMath.h"
#include "host/text/PageNumbers.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/object/LinearizationScope.h"
#include "pympdf/IPDFSettings.h"
#include "settings/ExportRange.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

std::u16string PageDestName(int32_t pageNumber) {
  return ZuvPlatform::Widen(FormatText("_PAGE%i", pageNumber));
}

// The page's own destination name that a name begins with ("_PAGE7" of
// "_PAGE7#Intro"), spelled as the page loop spells it; empty when the name
// begins with none.
std::u16string_view PageDestPrefix(std::u16string_view name) {
  constexpr std::u16string_view kPrefix = u"_PAGE";
  if (!name.starts_with(kPrefix)) return {};
  size_t end = kPrefix.size();
  while (end < name.size() && name[end] >= u'0' && name[end] <= u'9') ++end;
  const size_t digits = end - kPrefix.size();
  // No leading zero, and no number beyond the page numbers.
  if (digits == 0 || name[kPrefix.size()] == u'0' || digits > 10) return {};
  int64_t number = 0;
  for (size_t i = kPrefix.size(); i < end; ++i) number = number * 10 + (name[i] - u'0');
  if (number > INT32_MAX) return {};
  return name.substr(0, end);
}

}  // namespace

template <typename PageFn>
void WPDFDocument::ForEachPageOfRange(PageFn&& fn) {
  const IPDFSettings& settings = Settings();
  // A copy: a host callback inside the loop may add a document to the
  // engine's list, which must not move the list under the loop.
  const std::vector<std::shared_ptr<IPDFAppDocument>> documents = engine->AppDocuments();
  if (documents.empty()) return;
  const std::shared_ptr<IPDFAppDocument>& first = documents.front();
  // Page numbers count in 64 bits: a host's page count or selection may lie
  // at the end of the int range, where one more would overflow.
  switch (ExportRangeOf(settings)) {
    case ExportRange::kFirstDocument:
      for (int64_t p = first->GetFirstPage(); p <= first->GetPageCount(); ++p)
        if (!fn(p, false, first, p)) return;
      break;
    case ExportRange::kAllDocuments: {
      int64_t running = 1;
      for (const auto& document : documents)
        for (int64_t p = document->GetFirstPage(); p <= document->GetPageCount(); ++p)
          if (!fn(running++, false, document, p)) return;
      break;
    }
    case ExportRange::kCurrentPage:
      fn(1, false, first, first->GetCurrentPage());
      break;
    case ExportRange::kPageList: {
      // The list comes back ascending and within the document's pages.
      std::vector<int32_t> listed;
      if (!cancelled) ParsePageList(listed, *first);
      for (const int32_t p : listed)
        if (!fn(p, false, first, p)) return;
      break;
    }
    case ExportRange::kSelectedPages: {
      const std::vector<int> selection = first->GetSelectedPages();
      for (size_t i = 0; i < selection.size(); ++i)
        if (!fn(static_cast<int64_t>(i) + 1, true, first, int64_t{selection[i]} + 1)) return;
      break;
    }
    default:
      break;
  }
}

bool WPDFDocument::SelectsAnyPage() {
  bool any = false;
  ForEachPageOfRange([&](int64_t, bool, const std::shared_ptr<IPDFAppDocument>&, int64_t) {
    any = true;
    return false;
  });
  return any;
}

bool WPDFDocument::IsDescribed(IPDFAppDocument& appDocument, int64_t appPage, bool selected) const {
  const bool useDocumentPageSize = !selected || Settings().GetPageBoundingBox();
  return appPage >= 1 && appPage <= appDocument.GetPageCount() &&
         (!useDocumentPageSize ||
          static_cast<uint64_t>(appPage) <= appDocument.GetPageSizes().size());
}

bool WPDFDocument::ParsePageList(std::vector<int32_t>& pages, IPDFAppDocument& appDocument) {
  return ZuvUtils::GetPageNumbersFromString(pages, Settings().GetPageList(),
                                            appDocument.GetPageCount(), appDocument.GetFirstPage());
}

void WPDFDocument::CountPages() {
  progressStep = 0;
  progressTotal = 1;
  const auto count = engine->GetCountPageWorkCallback();
  if (count == nullptr) return;
  int64_t total = 0;
  ForEachPageOfRange([&](int64_t, bool selected, const std::shared_ptr<IPDFAppDocument>& document,
                         int64_t appPage) {
    // A page the document does not describe fails the run: counting stops
    // there, as the run will.
    if (!IsDescribed(*document, appPage, selected)) return false;
    // The selected pages are counted by their zero-based index, as stored.
    const int64_t index = selected ? appPage - 1 : appPage;
    total += count(engine->CallbackContext(), document->GetHost(), static_cast<int32_t>(index),
                   selected ? 1 : 0);
    return true;
  });
  progressTotal = total > 0 ? static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)) : 1;
}

bool WPDFDocument::WritePages(WPDFFile* file) {
  if (cancelled || !WPDFFile::IsSound(file)) return false;
  CountPages();
  IPDFAppDocument* colorSource = nullptr;
  linearizationPart = 5;
  ForEachPageOfRange([&](int64_t pageNumber, bool selected,
                         const std::shared_ptr<IPDFAppDocument>& document, int64_t appPage) {
    if (document.get() != colorSource) {
      colorSource = document.get();
      if (document->GetHost() != nullptr) colorContext = document->GetColorContext();
    }
    if (pageNumber > INT32_MAX || !IsDescribed(*document, appPage, selected)) {
      file->LatchError();
      return false;
    }
    // A failed page has latched the output file, which fails the run; no
    // later page could be written, so the loop ends with it.
    ExportPage(file, static_cast<int32_t>(pageNumber), selected, document,
               static_cast<int32_t>(appPage));
    linearizationPart = 7;
    return !cancelled && WPDFFile::IsSound(file);
  });
  linearizationPart = 0;
  PlaceForwardDestinations();
  if (IsLinearizing()) return true;
  return WriteDocumentObjects(file);
}

void WPDFDocument::PlaceForwardDestinations() {
  if (!destsNameTree) return;
  std::vector<std::u16string> unplaced;
  for (const auto& [name, object] : destsNameTree->GetEntries()) {
    auto* destination = static_cast<WPDFDest*>(object.get());
    if (destination == nullptr || destination->IsPlaced()) continue;
    // A link to an anchor that never came goes to the top of its page.
    const std::u16string_view pageName = PageDestPrefix(name);
    const auto* page =
        pageName.empty() ? nullptr : static_cast<WPDFDest*>(destsNameTree->Find(pageName));
    if (page != nullptr && page->IsPlaced()) {
      destination->page = page->page;
      destination->x = page->x;
      destination->y = page->y;
    } else {
      unplaced.push_back(name);
    }
  }
  // Links to a page that was not exported, or to no page, lead nowhere.
  for (const std::u16string& name : unplaced) destsNameTree->Remove(name);
}

bool WPDFDocument::WriteDocumentObjects(WPDFFile* file) {
  bool ok = pageTree->WriteIndirectObject(file);
  if (!cancelled && WPDFFile::IsSound(file)) {
    if (destsRoot && destsNameTree) {
      ok &= destsRoot->WriteIndirectObject(file);
      ok &= destsNameTree->WriteIndirectObject(file);
    }
  } else {
    ok = false;
  }
  ok &= WriteEmbeddedFiles(file);
  ok &= !cancelled && WPDFFile::IsSound(file) && catalog->WriteIndirectObject(file);
  if (acroForm) ok &= acroForm->WriteIndirectObject(file);
  if (outlineRoot) ok &= outlineRoot->WriteIndirectObject(file);
  if (HasXMPMetadata(PDFVersionOf(Settings())) && xmpStream)
    ok &= xmpStream->WriteIndirectObject(file);
  if (outputIntent) ok &= outputIntent->WriteIndirectObject(file);
  if (encrypting && encryptDict) ok &= encryptDict->WriteIndirectObject(file);
  if (infoDict) ok &= infoDict->WriteIndirectObject(file);
  if (WPDFFile::IsSound(file)) ok &= documentResources->WriteObjects(file);
  if (WPDFFile::IsSound(file)) ok &= optionalContent.WriteGroups(file);
  return ok;
}

bool WPDFDocument::ExportPage(WPDFFile* file, int32_t pageNumber, bool selected,
                              std::shared_ptr<IPDFAppDocument> appDocument, int32_t appPage) {
  if (cancelled || !WPDFFile::IsSound(file)) return false;
  const IPDFSettings& settings = Settings();
  const bool useDocumentPageSize = !selected || settings.GetPageBoundingBox();
  // A page the application document does not describe cannot be exported;
  // the run fails rather than write a page of no size.
  if (appDocument == nullptr || !IsDescribed(*appDocument, appPage, selected)) {
    file->LatchError();
    return false;
  }

  WPDFPage* page = pageTree->AddPage(
      static_cast<uint32_t>(pageNumber),
      std::make_unique<WPDFPage>(this, NextObjectNumber(), static_cast<uint32_t>(pageNumber),
                                 appDocument, appPage, useDocumentPageSize));
  page->privateDataPath = settings.GetPrivateDataPath();
  page->creatorVersion = static_cast<uint32_t>(settings.GetCreatorVersion());
  currentPage = page;

  WPDFDest* destination = nullptr;
  if (settings.GetOutlines() || settings.GetKeepHyperlinks()) {
    const double heightPoints = ZuvMath::ToPoints(page->Height());
    destination = FindOrCreateNamedDest(PageDestName(pageNumber), -4,
                                        static_cast<int32_t>(std::ceil(heightPoints)) + 4);
    if (destination == nullptr) return false;
  }

  if (destination != nullptr && settings.GetOutlines()) {
    if (cancelled) return false;
    if (!outlineRoot) outlineRoot = WPDFOutline::MakeRoot(this);
    const auto& names = appDocument->GetPageNames();
    const std::u16string title = static_cast<size_t>(appPage) <= names.size()
                                     ? names[static_cast<size_t>(appPage - 1)]
                                     : u"";
    if (!outlineRoot->AddItem(title, 0, destination)) return false;
  }

  const auto drawThumbnail = engine->GetDrawThumbnailCallback();
  if (settings.GetThumbnails() && drawThumbnail != nullptr) {
    const int32_t w = page->Width(), h = page->Height();
    const int32_t m = std::max(w, h);
    // Readers fetch a thumbnail apart from its page: in a linearized file
    // what the host makes for it belongs to the rest of the file.
    const LinearizationScope scope(*this, LinearizationScope::kRestOfFile);
    // A page without size has no thumbnail to ask for.
    if (m > 0)
      drawThumbnail(engine->CallbackContext(), appDocument->GetHost(), port, appPage, 4,
                    static_cast<int32_t>(int64_t{w} * 88 / m),
                    static_cast<int32_t>(int64_t{h} * 88 / m));
  }

  bool ok = page->BeginContent();
  // A content context makes every page's content as a content-stream writer.
  auto* content = static_cast<WPDFMarkingContext*>(page->ContentStream());
  currentContext = content;
  if (content != nullptr) {
    textLayout.BeginPage(content);
    content->textLayout = &textLayout;
    content->BeginPageContent();
  }
  const auto drawPage = engine->GetDrawPageCallback();
  if (settings.GetPageContentMode() != 1 && drawPage != nullptr) {
    const int32_t bleed = settings.GetIncludeBleed() ? settings.GetBleed() : 0;
    drawPage(engine->CallbackContext(), appDocument->GetHost(), port, appPage, selected ? 1 : 0,
             settings.GetObjectsOnPageOnly() ? 1 : 0, bleed);
  }
  CloseOpenEscapes();
  if (content != nullptr) content->EndPageContent();
  currentContext = nullptr;
  if (!IsLinearizing()) ok &= page->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
