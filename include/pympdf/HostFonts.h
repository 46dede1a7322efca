#pragma once
// What a host program asks of the font services to set its own text
// before it hands the text to the port: the face of a family and the pen
// positions of a line of text in it. They answer only while the services
// run, which they do during an export.

#include <cstdint>
#include <string_view>
#include <vector>

#include "pympdf/Export.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

// The face id of an installed family ("@" in front: its vertical twin);
// -1 when there is none.
PYMPDF_API int32_t PymFindFace(std::u16string_view family);

// The pen position of every UTF-16 unit of text set from origin at size
// (host units) in the face and style: along +x by the glyphs' advance
// widths, or by one em a character for a vertical twin. Both units of a
// surrogate pair share the pair's position. False, with no positions,
// when the face cannot be opened.
PYMPDF_API bool PymPlaceText(int32_t face, uint32_t style, int32_t size, std::u16string_view text,
                             tagPOINT origin, std::vector<tagPOINT>& positions);

}  // namespace pympdf
