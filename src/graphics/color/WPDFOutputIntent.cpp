/*
 * Builds the output intent's dictionary from fixed texts and the version in the document's
 * settings, which decides the subtype and whether an /OutputCondition appears. The body holds just
 * a reference to the profile; the profile itself goes out after the dictionary is closed, because
 * an indirect object cannot sit inside another.
 */
#include "graphics/color/WPDFOutputIntent.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

bool WPDFOutputIntent::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const PDFVersion version = PDFVersionOf(Document()->Settings());
  // The texts are strings of this object, encrypted with its key.
  auto text = [this](std::u16string_view value) {
    WPDFString string(Document(), ObjectNumber(), Generation());
    string.SetUnicode(value);
    return string;
  };
  WPDFString condition = text(u"ANSI CGATS.6");
  WPDFString identifier = text(u"Custom");
  WPDFString info = text(u"Custom OutputIntent");
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/OutputIntent")
      .Entry("/S", IsPDFA(version) ? "/GTS_PDFA1" : "/GTS_PDFX");
  if (version == PDFVersion::kPDFX4) dictionary.String("/OutputCondition", condition);
  dictionary.String("/OutputConditionIdentifier", identifier).String("/Info", info);
  if (profile) dictionary.Reference("/DestOutputProfile", *profile);
  return dictionary.Result();
}

bool WPDFOutputIntent::EndObject(WPDFFile* file) {
  bool ok = EndDictionaryObject(file);
  // The profile is attempted even when ending the dictionary failed, and either failure makes the
  // answer false.
  if (!Document()->IsLinearizing() && profile) ok &= profile->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
