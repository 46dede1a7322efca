/*
 * Writes the linearization dictionary in two steps that share the stored placeholder positions.
 * SetPages must come first, because WriteBody prints /O and /N outright. WriteBody leaves blanks
 * for /L, /H, /E and /T, and Patch later seeks back to fill them. Patch therefore needs a finished
 * WriteBody on the same file: positions still at zero would send its values over the start of the
 * file.
 */
#include "pdf/linearization/WPDFLinearized.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

namespace {

constexpr std::string_view kPlaceholder = "          ";

// Seeks to where a placeholder begins and writes the value over it.
template <typename... Args>
bool PatchAt(WPDFFile* file, uint32_t position, std::string_view format, const Args&... args) {
  return file->Seek(position, 0) && file->Printf(format, args...);
}

}  // namespace

WPDFLinearized::WPDFLinearized(WPDFFileContext* document, uint32_t objectNumber)
    : WPDFObject(document, objectNumber, 0, "WPDFLinearized") {
  // Replaces the part the base constructor took from the document, so the dictionary keeps its
  // place whatever part is current.
  linearizationPart = 1;
}

void WPDFLinearized::SetPages(uint32_t firstPageObject, uint32_t pageCount) {
  firstPageObject_ = firstPageObject;
  pageCount_ = pageCount;
}

bool WPDFLinearized::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const auto placeholder = [](uint32_t& at) {
    return [&at](WPDFFile* f) { return f->GetPosition(at) & f->Write(kPlaceholder); };
  };
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open()
      .Integer("/Linearized", 1)
      .Entry("/L", placeholder(lengthAt_))
      .Entry("/H",
             [this](WPDFFile* f) {
               bool ok = f->Write("[ ") & f->GetPosition(hintAt_);
               return ok & f->Write(kPlaceholder) & f->Write(" ") & f->Write(kPlaceholder) &
                      f->Write("]");
             })
      .Integer("/O", firstPageObject_)
      .Entry("/E", placeholder(endAt_))
      .Integer("/N", pageCount_)
      .Entry("/T", placeholder(xrefAt_));
  return dictionary.Close();
}

bool WPDFLinearized::Patch(WPDFFile* file, const Values& values) const {
  if (!WPDFFile::IsSound(file)) return false;
  // A shorter number leaves trailing blanks, which PDF reads as white space, so no later offset
  // moves: 48213 fills five of the ten characters.
  bool ok = PatchAt(file, lengthAt_, "%i", values.fileLength);
  // Both numbers go out in one print over the 21 characters between the brackets: "812 1450"
  // leaves 13 blanks before the closing one.
  ok &= PatchAt(file, hintAt_, "%i %i", values.hintOffset, values.hintLength);
  ok &= PatchAt(file, endAt_, "%i", values.firstPageEnd);
  ok &= PatchAt(file, xrefAt_, "%i", values.mainXrefFirstEntry);
  return ok;
}

}  // namespace pympdf
