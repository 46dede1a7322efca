/*
 * Produces the data of mesh shadings as packed binary records, and writes the stream object that
 * holds them. The constructor sets the filters, one of the Write methods for conical, square or
 * host meshes supplies the records, and WriteBody refuses until the stream is finished. The fixed
 * meshes carry a function parameter at each corner, while a host mesh carries colour components.
 * The record layouts are tied to the bit widths and /Decode ranges that WPDFShadingBase writes, so
 * the two must change together.
 */
#include "graphics/shading/WPDFShadingStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "host/port/ZuvMatrix.h"
#include "pdf/file/WPDFFile.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

// One conical patch: its twelve points, one byte each coordinate, and the
// parameter at its four corners.
struct ConicalPatch {
  // Twelve boundary points in order round the patch, with 128 as the centre. The last three repeat
  // the centre, which shrinks the fourth side to a point and leaves a quarter sector.
  uint8_t points[12][2];
  // These belong to points 0, 3, 6 and 9. In the first patch the parameter is 0 along the positive
  // x axis and 0x8000, about a half, along the y axis.
  uint16_t corners[4];
};

// clang-format off
constexpr ConicalPatch kConicalPatches[4] = {
    {{{128, 128}, {170, 128}, {213, 128}, {255, 128}, {255, 198}, {198, 255},
      {128, 255}, {128, 213}, {128, 170}, {128, 128}, {128, 128}, {128, 128}},
     {0x0000, 0x0000, 0x8000, 0x8000}},
    {{{128, 128}, {128, 170}, {128, 213}, {128, 255}, {57, 255}, {0, 198},
      {0, 128}, {43, 128}, {85, 128}, {128, 128}, {128, 128}, {128, 128}},
     {0x8000, 0x8000, 0xFFFF, 0xFFFF}},
    {{{128, 128}, {128, 85}, {128, 43}, {128, 0}, {57, 0}, {0, 57},
      {0, 128}, {43, 128}, {85, 128}, {128, 128}, {128, 128}, {128, 128}},
     {0x8000, 0x8000, 0xFFFF, 0xFFFF}},
    {{{128, 128}, {170, 128}, {213, 128}, {255, 128}, {255, 57}, {198, 0},
      {128, 0}, {128, 43}, {128, 85}, {128, 128}, {128, 128}, {128, 128}},
     {0x0000, 0x0000, 0x8000, 0x8000}},
};
// clang-format on

// Flag, x, y and the 16-bit parameter of each vertex.
constexpr std::array<std::array<uint8_t, 5>, 6> kSquareVertices = {{
    {0, 128, 128, 255, 255},
    {0, 255, 255, 0, 0},
    {0, 0, 255, 0, 0},
    {2, 0, 0, 0, 0},
    {2, 255, 0, 0, 0},
    {2, 255, 255, 0, 0},
}};

// Most significant byte first, the order PDF reads multi-byte values in.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A coordinate's place in its range, 0 to 0xFFFFFFFF; extent is not 0.
uint32_t Scaled(double value, double low, double extent) {
  // Values outside the range are pulled to its ends, so the share stays within 0 to 1 and the cast
  // below cannot overflow. With low 0 and extent 100, 25 gives 0.25 and so 1073741823.
  const double share = std::min(extent, std::max(0.0, value - low)) / extent;
  return static_cast<uint32_t>(share * 4294967295.0);
}

// Percentages are stretched to a byte and rounded down: 50 gives 127, and 100 or more gives 255.
uint8_t PercentByte(uint8_t value, uint16_t type) {
  return type == CLR_COLORSPEC::kCMYK255
             ? value
             : static_cast<uint8_t>(std::min(value, uint8_t{100}) * 255 / 100);
}

}  // namespace

WPDFShadingStream::WPDFShadingStream(WPDFFileContext* document, uint32_t objectNumber)
    : WPDFStream(document, objectNumber, 0, "WPDFShadingStream") {
  SetCompression(Compression::Flate);
  if (document->Settings().GetPortability() == 0) SetAsciiStage(AsciiStage::ASCII85);
}

bool WPDFShadingStream::WriteBody(WPDFFile* file) {
  if (!IsFinished()) return false;
  bool ok = shading.WriteEntries(file);
  return ok & WPDFStream::WriteBody(file);
}

bool WPDFShadingStream::EndObject(WPDFFile* file) {
  // The function is an indirect object of its own, so it can start only after this one has ended.
  const bool ended = WPDFStream::EndObject(file);
  if (WPDFFile::IsSound(file)) shading.WriteOwnedObjects(file);
  return ended;
}

bool WPDFShadingStream::WriteConicalPatches() {
  bool ok = true;
  for (const ConicalPatch& patch : kConicalPatches) {
    // Flag 0, the points, the corners most significant byte first: 33 bytes.
    std::array<uint8_t, 33> bytes{};
    // Byte 0 stays zero as the flag; 24 bytes of points and 8 of corners fill the rest.
    size_t at = 1;
    for (const auto& point : patch.points) {
      bytes[at++] = point[0];
      bytes[at++] = point[1];
    }
    for (const uint16_t corner : patch.corners) {
      bytes[at++] = static_cast<uint8_t>(corner >> 8);
      bytes[at++] = static_cast<uint8_t>(corner);
    }
    ok &= Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
  return ok;
}

bool WPDFShadingStream::WriteSquareTriangles() {
  bool ok = true;
  // The first three vertices make a triangle. Each later one has flag 2, which reuses the previous
  // triangle's first and last vertices, so the centre stays shared and six vertices make four
  // triangles.
  for (const auto& vertex : kSquareVertices)
    ok &= Write(vertex.data(), static_cast<uint32_t>(vertex.size()));
  return ok;
}

// Counting ends at the first flag that is neither kind, or at once if a continuation comes first,
// as it has no edge to share. A full patch and two continuations take 28 points and 8 colours.
MeshExtent WPDFShadingStream::MeasureMesh(const WCoonsMesh& mesh) {
  MeshExtent extent;
  for (const PatchProperties& patch : mesh.GetFlags()) {
    if (patch.flag == PatchProperties::kFullPatch) {
      extent.points += 12;
      extent.colors += 4;
    } else if (patch.flag == PatchProperties::kContinuation && extent.patches > 0) {
      extent.points += 8;
      extent.colors += 2;
    } else {
      break;
    }
    ++extent.patches;
  }
  return extent;
}

bool WPDFShadingStream::WriteCoonsMesh(const WCoonsMesh& mesh, const MeshColorTable& table) {
  const MeshExtent extent = MeasureMesh(mesh);
  const std::span<const tagPOINT> points = mesh.GetPts();
  const bool deviceN = shading.model == ShadingColorModel::kDeviceN;
  // How many corners the table covers: 16 tints on 4 plates make 4. Without plates it is 0, which
  // also avoids dividing by zero.
  const size_t corners =
      deviceN ? (table.plates > 0 ? table.tints.size() / table.plates : 0) : table.colors.size();
  if (extent.patches == 0 || points.size() < extent.points || corners < extent.colors) return false;
  const tagRECT box = ZuvMath::GetPointsBBox(points);
  const double l = box.left, b = box.bottom;
  const double w = std::fabs(static_cast<double>(box.right) - box.left);
  const double h = std::fabs(static_cast<double>(box.top) - box.bottom);
  // Scaled divides by both sizes.
  if (!(w > 0) || !(h > 0)) return false;

  std::vector<uint8_t> data;
  auto putPoint = [&](const tagPOINT& p) {
    PutU32(data, Scaled(p.x, l, w));
    PutU32(data, Scaled(p.y, b, h));
  };
  auto putColor = [&](size_t corner) {
    if (deviceN) {
      for (size_t j = 0; j < table.plates; ++j) {
        const double tint = std::clamp(table.tints[corner * table.plates + j], 0.0, 1.0);
        data.push_back(static_cast<uint8_t>(tint * 255.0));
      }
      return;
    }
    const CLR_COLORSPEC& c = table.colors[corner];
    switch (shading.model) {
      case ShadingColorModel::kGray:
        data.push_back(c.GetGray());
        break;
      case ShadingColorModel::kRGB:
        data.insert(data.end(), c.components, c.components + 3);
        break;
      case ShadingColorModel::kCMYK:
        for (int i = 0; i < 4; ++i) data.push_back(PercentByte(c.components[i], c.GetType()));
        break;
      default:
        break;
    }
  };

  bool ok = true;
  size_t point = 0, corner = 0;
  bool reverse = true;  // the next continuation runs back along the shared edge
  for (size_t patch = 0; patch < extent.patches; ++patch) {
    data.clear();
    // MeasureMesh let only full patches and continuations through, so the other branch can take a
    // continuation for granted.
    if (mesh.GetFlags()[patch].flag == PatchProperties::kFullPatch) {
      data.push_back(0);
      for (int i = 0; i < 12; ++i) putPoint(points[point++]);
      for (int i = 0; i < 4; ++i) putColor(corner++);
      reverse = true;
    } else {
      // Flag 2 takes four points and two colours from the side of the previous patch opposite its
      // first, so only 8 points and 2 colours follow.
      data.push_back(2);
      // The direction alternates from one continuation to the next, and the colours must turn with
      // the points. After a full patch, points 12 to 19 go out as 19 down to 12 with colours 5, 4;
      // the next continuation sends 20 to 27 with colours 6, 7.
      for (int i = 0; i < 8; ++i) putPoint(points[reverse ? point + 7 - i : point + i]);
      point += 8;
      putColor(reverse ? corner + 1 : corner);
      putColor(reverse ? corner : corner + 1);
      corner += 2;
      reverse = !reverse;
    }
    ok &= Write(data.data(), static_cast<uint32_t>(data.size()));
  }
  return ok;
}

}  // namespace pympdf
