#pragma once
// The primary hint stream of a linearized file: the page offset hint
// table, the shared object hint table and, when the file has bookmarks, the
// outline hint table, as the PDF standard's linearization annex lays them
// out. Readers use them to fetch a page with the objects it needs before
// the rest of the file has arrived. The values are known only when every
// object is written, so the stream is written with its data reserved as
// zero bytes, once its size is known from the shape of the tables (how
// many pages, objects and references); the tables are then written over
// the reserved bytes. Every field is a whole number of bytes, big-endian.
//
// The stream is made before encryption is switched on, so it is written
// plain; in an encrypted file the tables are encrypted with the stream's
// own key when they are written, and the reserve leaves room for what AES
// adds.

#include <cstdint>
#include <optional>
#include <vector>

#include "pdf/object/WPDFStream.h"

namespace pympdf {

class WPDFHintStream : public WPDFStream {
 public:
  WPDFHintStream(WPDFFileContext* document, uint32_t objectNumber);

  // One page, in the order of the page tree. Offsets and lengths are
  // bytes of the file; identifiers index the shared object table.
  struct Page {
    uint32_t objectCount = 0;
    uint32_t length = 0;
    uint32_t contentLength = 0;
    // The shared objects the page uses; the first page lists none, since
    // everything it uses comes with it.
    std::vector<uint32_t> shared;
  };
  struct Outline {
    uint32_t firstObject = 0;  // the outline root
    uint32_t offset = 0;
    uint32_t count = 0;
    uint32_t length = 0;
  };
  struct Tables {
    uint32_t firstPageOffset = 0;  // the first page's page object
    std::vector<Page> pages;
    // The objects of the first page, then the shared objects of the later
    // pages, each its own entry of the shared table.
    uint32_t firstPageObjects = 0;
    uint32_t firstSharedObject = 0;  // 0 when no later page shares
    uint32_t firstSharedOffset = 0;
    std::vector<uint32_t> objectLengths;
    std::optional<Outline> outline;
  };

  // Fixes the layout from the tables' shape: every count must be final;
  // offsets and lengths may still be zero. Called before the stream is
  // written.
  void SetShape(const Tables& shape);
  uint32_t DataSize() const { return dataSize_; }
  uint32_t SharedTableOffset() const { return sharedOffset_; }

  // The dictionary entries; the data are the reserved zeros.
  bool WriteBody(WPDFFile* file) override;
  // Opens the data and fills them with the reserve.
  bool ReserveData();

  // The tables with their values, as they go into the data: offsets after
  // the hint stream are given without the stream's own length, as the
  // annex asks.
  std::vector<uint8_t> Encode(const Tables& tables) const;
  // Writes the tables over the reserve, encrypted when the file is; the
  // file position is left after them.
  bool WriteHintTables(WPDFFile* file, const Tables& tables);

 private:
  // Field widths in bytes, from the largest value each must hold.
  struct Widths {
    uint8_t objectCount = 2;
    uint8_t sharedCount = 2;
    uint8_t identifier = 2;
  };
  Widths widths_;
  uint32_t sharedOffset_ = 0;
  uint32_t outlineOffset_ = 0;
  uint32_t dataSize_ = 0;
  bool hasOutline_ = false;
};

}  // namespace pympdf
