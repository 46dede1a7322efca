#pragma once
// A 3D object drawn through the port as a host draws it, for the 3D
// annotation tests: one letter page, the data in a host stream, a 4 by 3
// inch rectangle 1 inch from the lower left corner, a red poster image and
// the host's camera entries.

#include <cstdint>
#include <string>
#include <vector>

#include "pympdf/WPDF3DRecord.h"
#include "support/ExportFixture.h"

namespace pympdf::testing {

// Adds the page to the fixture; drawing it notes the answers of the
// capability query for type and of the 3D escape. The cameras must outlive
// the export.
void Draw3D(ExportFixture& fixture, const std::string& data, const char16_t* type,
            std::vector<int32_t>& answers, const std::vector<WPDF3DCameraEntry>& cameras);

}  // namespace pympdf::testing
