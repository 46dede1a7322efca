#include "graphics/WPDFPatternResource.h"

#include "graphics/WPDFPattern.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

WPDFPatternResource::WPDFPatternResource(WPDFFileContext* document,
                                         std::unique_ptr<WPDFPattern> pattern)
    : WPDFResource(document), pattern_(std::move(pattern)) {}

WPDFPatternResource::~WPDFPatternResource() = default;

bool WPDFPatternResource::WriteEntry(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  if (!pattern_) return true;
  return WriteName(file) & file->Write(" ") & pattern_->WriteReference(file) & file->Write(" ");
}

bool WPDFPatternResource::WriteObject(WPDFFile* file) {
  if (!pattern_ || !WPDFFile::IsSound(file)) return false;
  if (Document()->IsLinearizing()) return true;
  return pattern_->WriteIndirectObject(file);
}

void WPDFPatternResource::AssignName() {
  if (pattern_ && Name().empty())
    SetName(ZuvPlatform::Widen(FormatText("/P%i", pattern_->ObjectNumber())));
}

}  // namespace pympdf
