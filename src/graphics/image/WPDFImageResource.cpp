#include "graphics/image/WPDFImageResource.h"

#include "graphics/image/WPDFImage.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

WPDFImageResource::WPDFImageResource(WPDFFileContext* document, std::unique_ptr<WPDFImage> image)
    : WPDFResource(document), image_(std::move(image)) {}

WPDFImageResource::~WPDFImageResource() = default;

bool WPDFImageResource::WriteEntry(WPDFFile* file) {
  if (!image_ || !WPDFFile::IsSound(file)) return false;
  return WriteName(file) & file->Write(" ") & image_->WriteReference(file) & file->Write(" ");
}

bool WPDFImageResource::WriteObject(WPDFFile* file) {
  if (!image_ || !WPDFFile::IsSound(file)) return false;
  if (Document()->IsLinearizing()) return true;
  return image_->WriteIndirectObject(file);
}

bool WPDFImageResource::IsSameKind(const WPDFResource&) const { return false; }

void WPDFImageResource::AssignName() {
  if (image_ && Name().empty())
    SetName(ZuvPlatform::Widen(FormatText("/Im%i", image_->ObjectNumber())));
}

}  // namespace pympdf
