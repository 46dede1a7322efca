#pragma once
// The source characters of the host's glyph clusters, for text whose glyphs
// arrive as glyph ids and whose characters are to be kept (for text search
// and extraction of the exported file).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/fonts/CGlbChar.h"
#include "pympdf/GlyphCluster.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

// Reads the first cluster of clusters, which starts at the first of the count
// glyphs still to do, at positions[0]: its source characters go to chars (as
// character codes) and one point a character to points (the glyph's
// position, the same for every character of a cluster). A cluster of the
// whole text (kind 2) takes all count glyphs. The result is the number of
// glyphs the cluster took (at most count); 0, with chars and points empty,
// without a cluster or positions, for a count below 1, or for a cluster of
// no glyphs. The flag, size and angle are the host's and change nothing.
int32_t WugGetGlbCharsFromGlyphClusters(std::span<const std::shared_ptr<IZuvGlyphCluster>> clusters,
                                        std::span<const tagPOINT> positions, int32_t count,
                                        std::vector<CGlbChar>& chars, std::vector<tagPOINT>& points,
                                        bool flag, int32_t size, int32_t angle);

}  // namespace pympdf
