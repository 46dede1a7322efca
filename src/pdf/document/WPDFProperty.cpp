/*
 * Writes a layer's optional-content group as a plain dictionary object. BeginObject and EndObject
 * open and close the dictionary, so WriteBody adds only the entries between them. Whether the
 * usage entry is among them is decided by PrintsWhileHidden at that moment.
 */
#include "pdf/document/WPDFProperty.h"

#include <string_view>
#include <utility>

#include "host/config/AppPrefManager.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// The group prints and exports on, whatever its view state.
constexpr std::string_view kPrintUsage = "<</Export<</ExportState/ON>>/Print<</PrintState/ON>>>>";

}  // namespace

// The preference is held by reference, so it must outlive the group.
WPDFProperty::WPDFProperty(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                           WPDFLayerDescription layer, const CAppPrefObject& printWhenVisible)
    : WPDFObject(document, objectNumber, generation, "WPDFProperty"),
      layer_(std::move(layer)),
      printWhenVisible_(printWhenVisible) {}

bool WPDFProperty::BeginObject(WPDFFile* file) { return BeginDictionaryObject(file); }

bool WPDFProperty::EndObject(WPDFFile* file) { return EndDictionaryObject(file); }

// With the default flags, visible and printable, this is false; hiding the layer turns it true
// unless the preference is on or the version is PDF/X-4.
bool WPDFProperty::PrintsWhileHidden() const {
  return layer_.printable && !layer_.visible && !printWhenVisible_.GetValue() &&
         PDFVersionOf(Document()->Settings()) != PDFVersion::kPDFX4;
}

bool WPDFProperty::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  using Gap = WPDFDictionaryWriter::Gap;
  WPDFString name(Document(), ObjectNumber(), Generation());
  name.SetUnicode(layer_.name);
  // The entries share one line, the object's dictionary already open.
  WPDFDictionaryWriter entries(file, WPDFDictionaryWriter::Layout::kInline);
  entries.Entry("/Type", "/OCG", Gap::kNone)
      .Entry(
          "/Name", [&](WPDFFile* f) { return name.Write(f); }, Gap::kNone);
  if (PrintsWhileHidden()) entries.Entry("/Usage", kPrintUsage, Gap::kNone);
  return entries.Result() & file->Write("\r\n");
}

}  // namespace pympdf
