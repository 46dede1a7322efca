#pragma once
// A placed EPS graphic carried as the PostScript program it is: a form
// XObject marked /Subtype2 /PS, for output devices that execute PostScript.
// The program is wrapped in the usual inclusion prolog and epilog, moved so
// that its bounding box's lower left corner lies at the form's origin, and
// copied in small blocks through the stream's filters, so that it is never
// held whole. The form has no resources and no matrix; its box is the
// placement rectangle the creator sets before the form is written.

#include <cstdint>
#include <string_view>

#include "host/files/Stream.h"
#include "pdf/object/WPDFStream.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFPSStream : public WPDFStream {
 public:
  // Bytes of the program searched for the bounding box at its start and,
  // for "(atend)", at its end.
  static constexpr size_t kCommentWindow = 8191;

  WPDFPSStream(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation);

  // Slot 1.
  bool WriteBody(WPDFFile* file) override;
  // Slot 6: the stream's whole content from the host's temporary file of
  // that number (the plain program, or the PostScript section of a DOS EPS
  // file). The title is the EPS file's path, for the document comment.
  // False when the file cannot be read or its bounding box is broken; the
  // caller keeps the temporary file.
  virtual bool BuildFromEPS(uint32_t temporaryFile, std::u16string_view title);

  // The %%BoundingBox of EPS data, in PostScript points: left and bottom
  // truncated, right and top rounded up, each pair in order. Data without
  // one in its first bytes gives an empty box and true. False, box
  // unchanged, for data that cannot be read, a comment without four
  // numbers, or an "(atend)" whose trailer holds none. The data is rewound
  // to its start afterwards.
  static bool ReadBoundingBox(ZuvUtils::Stream& data, tagRECT& box);

  // Host units; the form's /BBox.
  tagRECT placement{};
};

}  // namespace pympdf
