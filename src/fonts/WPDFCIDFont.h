#pragma once
// The descendant of a composite font: a CID font dictionary whose CIDs are
// the glyph ids of the face. It owns its CIDSystemInfo dictionary and its
// font descriptor, which Prepare makes (numbers in that order), and refers
// to the composite font's /W widths. Unless the export linearizes, the
// widths, the system info and the descriptor follow the dictionary at
// once. No /DW is written: glyphs missing from /W take 1000.
//
// The kinds differ in the program they carry: a CIDFontType0 a CFF
// program, a CIDFontType2 the face's TrueType program.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFCIDFontDescriptor;
class WPDFCIDSystemInfo;
class WPDFType0Font;

class WPDFCIDFont : public WPDFObject {
 public:
  ~WPDFCIDFont() override;

  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override;
  // The system info, then the descriptor with its metrics read and its CID
  // set's data opened; false when the face's metrics cannot be read.
  virtual bool Prepare();

  const std::u16string& Subtype() const { return subtype_; }
  WPDFType0Font* ParentFont() const { return parent_; }
  WPDFCIDFontDescriptor* Descriptor() const { return descriptor_.get(); }
  WPDFCIDSystemInfo* SystemInfo() const { return systemInfo_.get(); }

 protected:
  // What tells the kinds apart: their names, and the descriptor's class
  // label and the key under which it refers to the program.
  struct Kind {
    std::string_view classLabel;
    std::u16string_view subtype;
    std::string_view descriptorClassLabel;
    std::string_view fontFileKey;
  };
  WPDFCIDFont(WPDFFileContext* document, uint32_t objectNumber, const Kind& kind,
              WPDFType0Font* parent);

 private:
  std::u16string subtype_;
  std::string_view descriptorClassLabel_;
  std::string_view fontFileKey_;
  WPDFType0Font* parent_;
  std::unique_ptr<WPDFCIDFontDescriptor> descriptor_;
  std::unique_ptr<WPDFCIDSystemInfo> systemInfo_;
};

}  // namespace pympdf
