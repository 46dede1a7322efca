/*
 * Writes the dictionary entries shared by annotations, and the markup texts for the subclasses
 * that ask for them. BeginObject opens the dictionary and EndObject closes it, so the methods here
 * add entries in between and must do neither. Empty members and zero flags are left out.
 */
#include "interactive/WPDFAnnot.h"

#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

using ZuvUtf::ToHostCodePage;

WPDFAnnot::WPDFAnnot(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                     const tagRECT& rect, std::string_view classLabel, const WPDFObject* inReplyTo)
    : WPDFObject(document, objectNumber, generation, classLabel),
      rect_(rect),
      inReplyTo_(inReplyTo) {}

bool WPDFAnnot::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/Annot").Entry("/Rect", [&](WPDFFile* f) {
    // Kept as left, top, right, bottom; PDF wants the lower left corner first.
    return f->Printf("[%i %i %i %i]", rect_.left, rect_.bottom, rect_.right, rect_.top);
  });
  if (flags != 0) dictionary.Integer("/F", flags);
  // The state names in /AP below pass through the same conversion, so both still match when a
  // character outside the code page turns into "?".
  if (!appearanceState.empty()) dictionary.Entry("/AS", ToHostCodePage(appearanceState));
  const std::pair<std::string_view, const std::u16string*> appearances[] = {
      {"/N", &normalAppearance}, {"/R", &rolloverAppearance}, {"/D", &downAppearance}};
  // Tested as a whole first, so that an annotation without appearances gets no empty /AP.
  if (!normalAppearance.empty() || !rolloverAppearance.empty() || !downAppearance.empty()) {
    dictionary.InlineDictionary("/AP", [&](WPDFDictionaryWriter& ap) {
      // The space after each value keeps it apart from the next key on the same line.
      for (const auto& [key, text] : appearances)
        if (!text->empty()) ap.Entry(key, ToHostCodePage(*text) + " ");
    });
  }
  return dictionary.Result();
}

bool WPDFAnnot::WriteMarkupEntries(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // One string object carries the texts in turn, so each has to be written before the next is set.
  WPDFString text(Document(), ObjectNumber(), Generation());
  bool ok = true;
  if (!author.empty()) {
    // The next entry follows on the same line.
    text.SetUnicode(author);
    ok &= WPDFDictionaryWriter(file, WPDFDictionaryWriter::Layout::kInline)
              .Entry("/Author", [&](WPDFFile* f) { return text.Write(f) & f->Write(" "); })
              .Result();
  }
  WPDFDictionaryWriter dictionary(file);
  if (!contents.empty()) {
    text.SetUnicode(contents);
    dictionary.String("/Contents", text);
  }
  if (!title.empty()) {
    text.SetUnicode(title);
    dictionary.String("/T", text);
  }
  if (inReplyTo_ != nullptr) {
    dictionary.Entry("/IRT",
                     [&](WPDFFile* f) { return inReplyTo_->WriteReference(f) & f->Write(" "); });
  }
  // The single & asks for the second result even when the author entry failed, and either failure
  // makes the answer false.
  return ok & dictionary.Result();
}

}  // namespace pympdf
