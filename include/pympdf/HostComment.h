#pragma once
// The comments a host sends while it draws a page: a note (a text
// annotation, shown as an icon that opens a pop-up) and freehand ink.
// Each becomes an annotation of the page being drawn. A comment may answer
// another one of the same export by naming that one's own key; an answer
// to a key the export has not seen is kept as a plain comment.
//
// Texts are NUL-terminated UTF-16; null reads as empty. The port copies
// everything it keeps, so the record may go once the call returns.
//
// Ink points are in host units, relative to the page's lower-left corner
// (y grows upwards), unlike the drawing entries, whose coordinates are
// relative to the drawing's own origin. A node byte of exactly
// kInkStrokeStart begins a new stroke: that is this record's own
// convention, not one of the node types of pympdf/Polycurve.h, and every
// other byte continues the stroke.

#include <cstdint>

#include "pympdf/HostTypes.h"

namespace pympdf {

inline constexpr uint8_t kInkStrokeStart = 4;

// The fields the two records share, in the order the host lays them out.
struct HostCommentTexts {
  const char16_t* author = nullptr;  // also the pop-up's title
  const char16_t* contents = nullptr;
  uint8_t hostPrivate[24] = {};  // the host's, not read
  // Left, top, right, bottom, in points of the page (y up), used as given.
  tagRECT rect;
  const char16_t* ownKey = nullptr;
  const char16_t* replyToKey = nullptr;  // empty or null: answers nothing
};

struct HostNoteRecord {
  HostCommentTexts comment;
};

struct HostInkRecord {
  uint32_t pointCount = 0;
  const tagPOINT* points = nullptr;  // pointCount of them
  const uint8_t* nodes = nullptr;  // one per point; see kInkStrokeStart
  HostCommentTexts comment;
};

}  // namespace pympdf
