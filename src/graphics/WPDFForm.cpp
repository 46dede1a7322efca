/*
 * Writes a content stream as a form XObject that carries its own resource collection. PrepareData
 * readies the stream, WriteBody puts the collection's dictionary inside the form's, and EndObject
 * lets the collection's objects follow once the form is closed.
 */
#include "graphics/WPDFForm.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

// The base only keeps the collection's address; the collection is built
// before anything can use it.
WPDFForm::WPDFForm(WPDFContentContext* document, uint32_t objectNumber, const tagRECT& box,
                   std::string_view classLabel, WPDFResources* parentResources)
    : WPDFMarkingContext(document, objectNumber, 0, &formResources_, box, classLabel),
      formResources_(document, parentResources) {}

WPDFForm::~WPDFForm() = default;

bool WPDFForm::PrepareData() {
  // The procedure set is added only once the stream's data is ready.
  if (!WPDFMarkingContext::PrepareData()) return false;
  formResources_.AddProcSet(u"/PDF");
  return true;
}

bool WPDFForm::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WPDFStream::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/XObject")
      .Entry("/Subtype", "/Form")
      .Dictionary("/Resources", [this](WPDFFile* f) { return formResources_.WriteDictionary(f); });
  ok &= dictionary.Result();
  // The kind's entries are attempted even after an earlier failure, which still shows in the
  // result.
  return ok & WriteKindEntries(file);
}

bool WPDFForm::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WPDFMarkingContext::EndObject(file);
  // The file is checked again because ending the stream may itself have failed.
  if (!Document()->IsLinearizing() && WPDFFile::IsSound(file))
    ok &= formResources_.WriteObjects(file);
  return ok;
}

}  // namespace pympdf
