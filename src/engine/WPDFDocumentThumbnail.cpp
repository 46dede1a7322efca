// The page thumbnail the host sends through the port while the page loop
// asks for it.

#include <memory>
#include <span>

#include "engine/WPDFDocument.h"
#include "graphics/image/WPDFThumbnail.h"
#include "pdf/document/WPDFPage.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

int32_t WPDFDocument::AddThumbnail(const HostThumbnail* thumbnail) {
  if (thumbnail == nullptr) return PortResult::kMissingArgument;
  if (cancelled || currentPage == nullptr) return PortResult::kFailed;
  auto image = std::make_unique<WPDFThumbnail>(this, NextObjectNumber());
  // Thumbnails are compressed as text is, never as images are.
  const auto encoding = Settings().GetCompressText() ? WPDFBaseImage::Encoding::kFlate
                                                     : WPDFBaseImage::Encoding::kRaw;
  if (!image->SetEncoding(encoding) || !image->PrepareData()) return PortResult::kFailed;
  if (thumbnail->bitmap == nullptr ||
      !image->SetFromDIB(std::span<const uint8_t>(thumbnail->bitmap, thumbnail->size)))
    return PortResult::kFailed;
  currentPage->thumbnail = std::move(image);
  return PortResult::kDone;
}

}  // namespace pympdf
