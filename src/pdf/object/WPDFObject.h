#pragma once
// Root of every indirect object the export writes. An object is written as
// begin (records its offset and cross-reference line the first time, then
// the header), body, end; a composite object then writes what it owns the
// same way, except in a linearized export, where the linearized writer
// writes every object later in its own order. An object holds the context
// of the file it belongs to, never null, for its whole life.

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/object/WPDFFileContext.h"

namespace pympdf {

class WPDFFile;
class WPDFLinearization;

class WPDFObject {
 public:
  WPDFObject(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
             std::string_view classLabel);
  // Slot 0.
  virtual ~WPDFObject();
  WPDFObject(const WPDFObject&) = delete;
  WPDFObject& operator=(const WPDFObject&) = delete;

  // Slots 1 to 4.
  virtual bool WriteBody(WPDFFile* file);
  virtual bool BeginObject(WPDFFile* file);
  virtual bool EndObject(WPDFFile* file);
  virtual bool RecordOffset(WPDFFile* file);

  // The begin and end of dictionary-shaped objects, for subclasses to use in
  // their begin and end slots.
  bool BeginDictionaryObject(WPDFFile* file);
  bool EndDictionaryObject(WPDFFile* file);

  // Begin, body and end, every step run and the results combined.
  bool WriteIndirectObject(WPDFFile* file);
  // "%i %i R" for this object, for the many writers that refer to it.
  bool WriteReference(WPDFFile* file) const;

  uint32_t ObjectNumber() const { return objectNumber_; }
  uint32_t Generation() const { return generation_; }
  const std::u16string& ClassLabel() const { return classLabel_; }
  WPDFFileContext* Document() const { return document_; }
  int32_t FileOffset() const { return fileOffset_; }
  bool IsWritten() const { return written_ != 0; }

  uint32_t linearizationPart = 0;
  uint32_t writtenLength = 0;

 protected:
  // The linearized layout renumbers every object before anything is written.
  friend class WPDFLinearization;
  void SetObjectNumber(uint32_t number) { objectNumber_ = number; }
  void MarkWritten() { written_ = 1; }

 private:
  uint32_t generation_;
  uint32_t objectNumber_;
  std::u16string classLabel_;
  WPDFFileContext* document_;
  int32_t fileOffset_ = -1;
  uint8_t written_ = 0;
  bool filed_ = false;  // in the document's list of all objects
};

}  // namespace pympdf
