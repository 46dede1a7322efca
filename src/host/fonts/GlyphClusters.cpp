/*
 * Handles one cluster per call; the result tells the caller how many glyphs to step over.
 */
#include "host/fonts/GlyphClusters.h"

#include <algorithm>

namespace pympdf {

int32_t WugGetGlbCharsFromGlyphClusters(std::span<const std::shared_ptr<IZuvGlyphCluster>> clusters,
                                        std::span<const tagPOINT> positions, int32_t count,
                                        std::vector<CGlbChar>& chars, std::vector<tagPOINT>& points,
                                        bool, int32_t, int32_t) {
  chars.clear();
  points.clear();
  if (clusters.empty() || clusters.front() == nullptr || positions.empty() || count < 1) return 0;
  const IZuvGlyphCluster& cluster = *clusters.front();
  // Capped at the glyphs left: a cluster of 3 with count 2 takes 2, yet its whole source text is
  // kept.
  const int32_t taken = cluster.GetKind() == IZuvGlyphCluster::kWholeText
                            ? count
                            : std::min(cluster.GetGlyphCount(), count);
  if (taken < 1) return 0;
  for (char16_t unit : cluster.GetSourceText()) {
    // A surrogate pair becomes two entries at the same point.
    chars.emplace_back(static_cast<uint16_t>(unit));
    points.push_back(positions.front());
  }
  return taken;
}

}  // namespace pympdf
