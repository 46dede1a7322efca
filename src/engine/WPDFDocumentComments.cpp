// The host's comments on the page being drawn: notes and ink, each an
// annotation of the current page. A comment answering another one names
// it by that one's own key, which the run maps to the object number the
// answered comment got.

#include <memory>

#include "engine/WPDFDocument.h"
#include "interactive/WPDFInkAnnot.h"
#include "interactive/WPDFTextAnnot.h"
#include "pdf/document/WPDFPage.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// Longer texts are cut here: the host's texts end in a NUL, and one that
// is missing must not send the copy through the rest of memory.
constexpr size_t kMaxCommentText = 1 << 20;
// More points than a hand could draw; a count past it is a broken record.
constexpr uint32_t kMaxInkPoints = 1 << 24;

std::u16string CopyHostText(const char16_t* text) {
  if (text == nullptr) return {};
  size_t length = 0;
  while (length < kMaxCommentText && text[length] != u'\0') ++length;
  return std::u16string(text, length);
}

}  // namespace

template <typename Annot>
Annot* WPDFDocument::AddComment(const HostCommentTexts& texts, std::string_view classLabel) {
  if (currentPage == nullptr) return nullptr;
  const std::u16string ownKey = CopyHostText(texts.ownKey);
  const std::u16string replyKey = CopyHostText(texts.replyToKey);
  const WPDFObject* inReplyTo = nullptr;
  if (!replyKey.empty() && replyKey != ownKey) {
    const auto answered = commentsByKey.find(replyKey);
    if (answered != commentsByKey.end()) inReplyTo = answered->second;
  }
  auto annot = std::make_unique<Annot>(this, NextObjectNumber(), currentPage->Generation(),
                                       texts.rect, classLabel, inReplyTo);
  annot->author = CopyHostText(texts.author);
  annot->contents = CopyHostText(texts.contents);
  annot->title = annot->author;
  if (IsPDFA(PDFVersionOf(Settings()))) annot->flags = WPDFAnnot::kPrint;
  // The first comment of a key is the one answers refer to.
  if (!ownKey.empty()) commentsByKey.try_emplace(ownKey, annot.get());
  Annot* made = annot.get();
  currentPage->AddAnnot(std::move(annot));
  return made;
}

bool WPDFDocument::AddTextAnnotation(const HostNoteRecord& record) {
  return AddComment<WPDFTextAnnot>(record.comment, "WPDFTextAnnot") != nullptr;
}

bool WPDFDocument::AddInkAnnotation(const HostInkRecord& record) {
  const uint32_t count = record.pointCount;
  if (count > kMaxInkPoints) return false;
  if (count > 0 && (record.points == nullptr || record.nodes == nullptr)) return false;
  WPDFInkAnnot* ink = AddComment<WPDFInkAnnot>(record.comment, "WPDFInkAnnot");
  if (ink == nullptr) return false;
  if (count > 0) ink->SetStrokes({record.points, count}, {record.nodes, count});
  return true;
}

}  // namespace pympdf
