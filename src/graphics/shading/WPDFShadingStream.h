#pragma once
// A mesh shading: a stream whose data are its patches or triangles, with
// the shading's entries in its dictionary and its colour function after
// it in the file unless linearizing. The data are Flate-compressed, and
// ASCII85-encoded for portable output. It writes the fixed meshes of
// conical and square fountains and the patches of a host gradient mesh.

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/shading/WPDFShadingBase.h"
#include "pdf/object/WPDFStream.h"
#include "pympdf/HostMesh.h"

namespace pympdf {

// What a host mesh's patches take, read up to its end flag or its last
// patch: how many patches, points and corner colours.
struct MeshExtent {
  size_t patches = 0;
  size_t points = 0;
  size_t colors = 0;
};

// A host mesh's colours as the shading writes them: converted process
// colours, one a corner, or in DeviceN the tint of every plate, corner by
// corner (corner i's plate j at i × plates + j).
struct MeshColorTable {
  std::vector<CLR_COLORSPEC> colors;
  std::vector<double> tints;
  size_t plates = 0;
};

class WPDFShadingStream : public WPDFStream {
 public:
  WPDFShadingStream(WPDFFileContext* document, uint32_t objectNumber);

  // False until the data are finished.
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // A conical fountain's four patches round the centre: the function's
  // parameter runs from 0 on the positive x axis to 1 on the negative,
  // alike above and below.
  bool WriteConicalPatches();
  // A square fountain's four triangles round the centre: the parameter 1
  // at the centre, 0 at the corners.
  bool WriteSquareTriangles();

  static MeshExtent MeasureMesh(const WCoonsMesh& mesh);
  // The patches of a host mesh, coordinates scaled to the box of all its
  // points.
  // False, with nothing written, when the mesh has fewer points or
  // colours than its patches take, a box without width or height, or a
  // table that does not cover every corner.
  bool WriteCoonsMesh(const WCoonsMesh& mesh, const MeshColorTable& table);

  WPDFShadingBase shading;
};

}  // namespace pympdf
