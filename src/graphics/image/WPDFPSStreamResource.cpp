#include "graphics/image/WPDFPSStreamResource.h"

#include "graphics/image/WPDFPSStream.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

WPDFPSStreamResource::WPDFPSStreamResource(WPDFFileContext* document,
                                           std::unique_ptr<WPDFPSStream> stream)
    : WPDFResource(document), stream_(std::move(stream)) {}

WPDFPSStreamResource::~WPDFPSStreamResource() = default;

bool WPDFPSStreamResource::WriteEntry(WPDFFile* file) {
  if (stream_ == nullptr || !WPDFFile::IsSound(file)) return false;
  return WriteName(file) & file->Write(" ") & stream_->WriteReference(file) & file->Write(" ");
}

bool WPDFPSStreamResource::WriteObject(WPDFFile* file) {
  if (Document()->IsLinearizing()) return true;
  if (stream_ == nullptr || !WPDFFile::IsSound(file)) return false;
  return stream_->WriteIndirectObject(file);
}

void WPDFPSStreamResource::AssignName() {
  if (stream_ != nullptr && Name().empty())
    SetName(ZuvPlatform::Widen(FormatText("/PS%i", stream_->ObjectNumber())));
}

WPDFPSStreamResource* WPDFResources::AddPostScript(std::unique_ptr<WPDFPSStream> stream) {
  if (stream == nullptr || !stream->FinishData() || !stream->Park()) return nullptr;
  return static_cast<WPDFPSStreamResource*>(AddResource(
      Category::PostScriptForms, std::make_unique<WPDFPSStreamResource>(document_, std::move(stream))));
}

}  // namespace pympdf
