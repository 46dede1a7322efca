#include "graphics/shading/WPDFShadingResource.h"

#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

WPDFShadingResource* WPDFShadingResource::Add(WPDFResources& collection,
                                              std::unique_ptr<WPDFObject> shading) {
  if (!shading) return nullptr;
  WPDFFileContext* document = shading->Document();
  return static_cast<WPDFShadingResource*>(
      collection.AddResource(WPDFResources::Category::Shadings,
                             std::make_unique<WPDFShadingResource>(document, std::move(shading))));
}

bool WPDFShadingResource::WriteEntry(WPDFFile* file) {
  if (!shading_ || !WPDFFile::IsSound(file)) return false;
  return WriteName(file) & file->Write(" ") & shading_->WriteReference(file) & file->Write(" ");
}

bool WPDFShadingResource::WriteObject(WPDFFile* file) {
  if (!shading_ || !WPDFFile::IsSound(file)) return false;
  // The linearized writer writes it in its own order.
  if (Document()->IsLinearizing()) return true;
  return shading_->WriteIndirectObject(file);
}

void WPDFShadingResource::AssignName() {
  if (shading_ && Name().empty())
    SetName(ZuvPlatform::Widen(FormatText("/Sh%i", shading_->ObjectNumber())));
}

}  // namespace pympdf
