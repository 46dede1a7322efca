#pragma once
// The host's private data of a page, kept in the page's /PieceInfo under
// /Illustrator so that the host can reopen its own document from the PDF:
// an Illustrator dictionary naming a private dictionary, which names the
// file's metadata (its bytes up to the thumbnail or the prolog), its
// thumbnail (from the thumbnail marker up to the prolog), and the whole
// file, compressed. The holder itself is no object of the file: the page
// writes the /PieceInfo entry inline, and each member is an object of its
// own, which a linearized export files like any other.
//
// The file comes from the host and is read once, when the chain is made,
// through a read-only mapping; every marker search stays inside it. A file
// that cannot be mapped or is empty makes no chain. A file without the
// prolog marker is not in the host's layout: only the whole file is kept,
// as the one block, with no metadata and no thumbnail.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "pdf/object/WPDFStream.h"
#include "pdf/object/WPDFWriteRedirectObject.h"

namespace pympdf {

class WPDFFile;
class WPDFFileContext;

class WPDFAIPieceInfoDict {
 public:
  static constexpr std::string_view kPrologMarker = "%%BeginProlog";
  static constexpr std::string_view kThumbnailMarker = "%AI7_Thumbnail";
  // Data is written in pieces of this size.
  static constexpr size_t kPiece = 512;

  // Where the markers split the data: metadata [0, metadataEnd), the
  // thumbnail [metadataEnd, prolog). No prolog: neither part exists.
  struct Layout {
    bool hasProlog = false;
    bool hasThumbnail = false;
    size_t metadataEnd = 0;
    size_t prolog = 0;
  };
  static Layout FindLayout(std::span<const uint8_t> data);

  // The chain for the file at path, numbered from the document's next
  // number on, with the page's generation; null when the file cannot be
  // mapped or is empty.
  static std::unique_ptr<WPDFAIPieceInfoDict> Make(WPDFFileContext* document,
                                                   std::u16string_view path,
                                                   uint32_t creatorVersion, uint32_t generation);

  // The value of the page's /PieceInfo: "<<", then /Illustrator and its
  // reference.
  bool WritePieceInfo(WPDFFile* file) const;
  // Every object of the chain, in the order Illustrator dictionary,
  // private dictionary, metadata, thumbnail, whole file.
  bool WriteObjects(WPDFFile* file);

  const WPDFObject& Illustrator() const { return *illustrator_; }
  const WPDFObject& PrivateDictionary() const { return *private_; }
  const WPDFStream& PrivateStream() const { return *data_; }
  const WPDFStream* Metadata() const { return metadata_.get(); }
  const WPDFStream* Thumbnail() const { return thumbnail_.get(); }

 private:
  WPDFAIPieceInfoDict() = default;
  bool WritePrivateDictionary(WPDFFile* file) const;

  uint32_t creatorVersion_ = 0;
  std::unique_ptr<WPDFWriteRedirectObject> illustrator_;
  std::unique_ptr<WPDFWriteRedirectObject> private_;
  std::unique_ptr<WPDFStream> data_;
  std::unique_ptr<WPDFStream> metadata_;
  std::unique_ptr<WPDFStream> thumbnail_;
};

}  // namespace pympdf
