/*
 * Writes the descendant font dictionary of a Type 0 font and the objects it refers to. Prepare
 * makes the system info and the descriptor and must run before WriteBody, which leaves out the
 * reference to whatever does not exist. The widths belong to the parent font and are only referred
 * to and written from here.
 */
#include "fonts/WPDFCIDFont.h"

#include "fonts/WPDFCIDFontDescriptor.h"
#include "fonts/WPDFCIDSystemInfo.h"
#include "fonts/WPDFType0Font.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PdfEscapes.h"

namespace pympdf {

WPDFCIDFont::WPDFCIDFont(WPDFFileContext* document, uint32_t objectNumber, const Kind& kind,
                         WPDFType0Font* parent)
    : WPDFObject(document, objectNumber, 0, kind.classLabel),
      subtype_(kind.subtype),
      descriptorClassLabel_(kind.descriptorClassLabel),
      fontFileKey_(kind.fontFileKey),
      parent_(parent) {}

WPDFCIDFont::~WPDFCIDFont() = default;

bool WPDFCIDFont::Prepare() {
  // Numbers are drawn in the order of these calls, the system info before the descriptor.
  systemInfo_ = std::make_unique<WPDFCIDSystemInfo>(Document(), Document()->NextObjectNumber());
  descriptor_ = std::make_unique<WPDFCIDFontDescriptor>(
      parent_, Document(), Document()->NextObjectNumber(), descriptorClassLabel_, fontFileKey_);
  return descriptor_->LoadMetrics();
}

bool WPDFCIDFont::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/Font")
      .Entry("/Subtype", ZuvPlatform::ToUtf8(subtype_))
      .Entry("/BaseFont", PdfName(parent_->TaggedName()));
  if (systemInfo_) dictionary.Reference("/CIDSystemInfo", *systemInfo_);
  if (descriptor_) dictionary.Reference("/FontDescriptor", *descriptor_);
  if (parent_->widths) dictionary.Reference("/W", *parent_->widths);
  return dictionary.Result();
}

bool WPDFCIDFont::EndObject(WPDFFile* file) {
  bool ok = EndDictionaryObject(file);
  // While linearizing, only this object is ended here, and the three it refers to are not written.
  if (Document()->IsLinearizing()) return ok;
  // These follow the end of this object because indirect objects cannot nest. A failure does not
  // stop the remaining ones.
  if (parent_->widths) ok &= parent_->widths->WriteIndirectObject(file);
  if (systemInfo_) ok &= systemInfo_->WriteIndirectObject(file);
  if (descriptor_) ok &= descriptor_->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
