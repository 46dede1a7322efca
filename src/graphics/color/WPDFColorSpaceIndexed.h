#pragma once
// An Indexed colour space: a base space and a lookup table of at most 256
// colours, each the component bytes of one index in the base's order.
//   [/Indexed
//   /DeviceRGB
//   2
//   <FF0000 00FF00 0000FF >
//   ]
// The base is an object of the file (an ICC-based or DeviceN space, not
// owned) or, without one, a device family's name. Without encryption the
// table is written as uppercase hexadecimal pairs, a blank after each
// colour and a line break after every 64th; an encrypting document gets
// the whole table encrypted with the space's own key, in lowercase
// hexadecimal without separators (a table that cannot be encrypted fails
// the write and latches the file's error, never written in the clear). A table with no colour is no colour
// space: writing it fails and latches the file's error.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/color/WPDFColorSpace.h"
#include "pdf/security/WPDFCipherHooks.h"

namespace pympdf {

class WPDFColorSpaceIndexed : public WPDFColorSpace {
 public:
  static constexpr size_t kMaxEntries = 256;

  // Encrypts its table when the document encrypts the objects made now.
  WPDFColorSpaceIndexed(WPDFFileContext* document, uint32_t objectNumber);
  ~WPDFColorSpaceIndexed() override;

  bool WriteBody(WPDFFile* file) override;
  int32_t GetComponentCount() const override { return 1; }
  int32_t GetColorKind() const override { return 0; }

  // Appends one component byte to the colour of an index; the table grows
  // to hold the index (the colours between stay empty). An index past the
  // table's limit is ignored.
  void AddLookupByte(uint32_t index, uint8_t byte);
  size_t EntryCount() const { return entries_.size(); }
  const std::string& Entry(size_t index) const { return entries_[index]; }

  // Written as the base when there is no base object, e.g. "/DeviceRGB ".
  std::string baseText;
  const WPDFColorSpace* baseObject = nullptr;

 private:
  bool WriteTable(WPDFFile* file);
  bool WriteEncryptedTable(WPDFFile* file);

  std::vector<std::string> entries_;  // the raw component bytes of each colour
  bool encrypt_;
};

}  // namespace pympdf
