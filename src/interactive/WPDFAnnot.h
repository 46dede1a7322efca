#pragma once
// Base of every annotation the export writes (links now; notes, ink,
// widgets and 3D build on it): the rectangle, the appearance state with the
// three appearance entries, and the markup texts of notes and ink. It
// writes the entries every annotation dictionary starts with; subclasses
// add their own after them. The page an annotation is made on holds it and
// writes it after its content.

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/object/WPDFObject.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFAnnot : public WPDFObject {
 public:
  // rect: left, top, right, bottom, in points of the page's user space.
  // inReplyTo: the annotation this one answers, which outlives it; null
  // for none. It is referred to by the number it has when written, which a
  // linearized file gives anew.
  WPDFAnnot(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
            const tagRECT& rect, std::string_view classLabel,
            const WPDFObject* inReplyTo = nullptr);

  // Slots 1 to 3: the common entries inside the dictionary the begin opens.
  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }

  // /Author, /Contents, /T and /IRT, for the subclasses that carry markup,
  // right after their /Subtype. Nothing at all is not a failure.
  bool WriteMarkupEntries(WPDFFile* file);

  const tagRECT& Rect() const { return rect_; }
  const WPDFObject* InReplyTo() const { return inReplyTo_; }

  // The annotation flags (/F); 0 is left out. kPrint makes a reader print
  // the annotation, which PDF/A requires of every one.
  static constexpr uint32_t kPrint = 4;
  uint32_t flags = 0;
  // Markup texts; empty ones are left out.
  std::u16string author;
  std::u16string contents;
  std::u16string title;
  // An already formatted name such as "/On" for /AS, and already formatted
  // values (a reference, or a sub-dictionary of states) for /AP's /N, /R
  // and /D. Empty ones are left out.
  std::u16string appearanceState;
  std::u16string normalAppearance;
  std::u16string rolloverAppearance;
  std::u16string downAppearance;

 private:
  tagRECT rect_;
  const WPDFObject* inReplyTo_;
};

}  // namespace pympdf
