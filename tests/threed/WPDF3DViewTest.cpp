// The camera matrices, and the 3D views and their parts byte for byte as
// the file holds them: views from the host's cameras, render modes of the
// host's flags, cross sections and nodes.

#include "threed/WPDF3DView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/syntax/PrintfFormat.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"
#include "threed/CameraMatrix.h"

namespace pympdf {
namespace {

using testing::TestContext;
using testing::WriteObject;

// Checks the matrix functions by their numbers and the views by the text they write. Values turns
// the twelve camera numbers into text with five decimals, so small rounding differences vanish
// from the comparison. The view tests set the document's last object number to 1, give the view
// that number, fill it from a host camera, a PRC view or by hand, and then compare what
// WriteObject returns. The parts take their numbers in the order they are made, so moving a
// creation step changes the expected text.
std::string Values(const std::array<double, 12>& values) {
  std::string text;
  for (double v : values) text += FormatText("%.5f ", v);
  return text;
}

// The third row is the viewing direction, (0, 0, -1) from +z, and the first is up cross direction,
// (-1, 0, 0). With the eye on the target there is no direction, and with up along the view that
// product is zero; both answer the whole identity, so even the eye at (1, 2, 3) is dropped.
TEST(CameraMatrix, LookAtTheOriginAndDegenerateCameras) {
  struct Case {
    const char* name;
    double eye[3], target[3], up[3];
    const char* expected;
  };
  const char* identity =
      "1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 "
      "0.00000 ";
  const Case cases[] = {
      {"from +z",
       {0, 0, 10},
       {0, 0, 0},
       {0, 1, 0},
       "-1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 0.00000 -1.00000 0.00000 "
       "0.00000 10.00000 "},
      {"eye on the target", {1, 2, 3}, {1, 2, 3}, {0, 1, 0}, identity},
      {"up along the view", {0, 0, 10}, {0, 0, 0}, {0, 0, 1}, identity},
  };
  for (const Case& c : cases) {
    const std::string text = Values(CameraToWorldValues(LookAtMatrix(c.eye, c.target, c.up)));
    // Rounding may leave a negative zero; the reader takes it as zero.
    std::string folded = text;
    // Each pass takes away one minus sign, so the loop ends. Numbers such as -1.00000 do not
    // contain the pattern and keep their sign.
    for (size_t at; (at = folded.find("-0.00000")) != std::string::npos;)
      folded.replace(at, 8, "0.00000");
    EXPECT_EQ(folded, c.expected) << c.name;
  }
}

// The left half holds the matrix and the right half starts as the identity; inversion works in
// place and leaves the inverse on the right. The first column is 0, 2, 0, 1, so without a row swap
// the first step would divide by zero.
TEST(CameraMatrix, InversionPivotsOnTheLargestAndNeverOnNaN) {
  // A row swap is needed: the first column's largest entry is in row 1.
  Augmented4x8 a{};
  const double m[4][4] = {{0, 1, 0, 0}, {2, 0, 0, 0}, {0, 0, 4, 0}, {1, 2, 3, 1}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) a[i][j] = m[i][j];
    a[i][4 + i] = 1;
  }
  ASSERT_TRUE(Invert4x4(a));
  Matrix4x4 original{}, inverse{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // The original is taken from m again because the left half of a has been overwritten by the
      // inversion.
      original[i * 4 + j] = m[i][j];
      inverse[i * 4 + j] = a[i][4 + j];
    }
  const Matrix4x4 product = Multiply4x4(original, inverse);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(product[k], kIdentity4x4[k], 1e-12) << k;

  // Comparisons with NaN are false, so a search for the largest entry finds no usable pivot in
  // this column, and the call must report failure rather than spread NaN through the result.
  Augmented4x8 bad{};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 4; ++i) bad[i][0] = nan;
  EXPECT_FALSE(Invert4x4(bad));
}

// The view objects of one host camera, from the view's own number on.
std::string HostView(const WPDF3DCameraEntry& entry, const char16_t* name = u"V") {
  // The last number is set before the view is filled, so that its first part, the projection,
  // becomes object 2 as the tests expect.
  TestContext document;
  document.lastObjectNumber = 1;
  WPDF3DView view(&document, 1, 0, name);
  view.SetFromHostCamera(entry);
  return WriteObject(view).bytes;
}

// The angle and the blue background value are left as the entry has them by default; the expected
// text shows both as zero. With no rotation, moving back along the third axis changes z alone.
WPDF3DCameraEntry Camera(double fieldOfView, uint8_t flags = 0x01) {
  WPDF3DCameraEntry entry;
  entry.position[0] = 1;
  entry.position[1] = 2;
  entry.position[2] = 3;
  entry.axis[2] = 1;
  entry.distance = 10;
  entry.fieldOfView = fieldOfView;
  entry.extent = 10;
  entry.renderFlags = flags;
  entry.background[0] = 1;
  entry.background[1] = 0.5;
  return entry;
}

// A positive field of view is in radians and gives perspective: 0.5 is written as 28.6 degrees. A
// negative one gives an orthographic view with a tenth of its magnitude as scale, -20 becoming 2,
// and moves the camera back by 10 * 1.1 = 11: z goes from 3 to 14 and the distance from 10 to 21.
// Zero is orthographic too, but stays in place, and its negated scale prints as -0.000000.
TEST(WPDF3DView, HostCamerasPerspectiveAndOrthographic) {
  struct Case {
    const char* name;
    double fieldOfView;
    const char* camera;  // /C2W and /CO
    const char* projection;
  };
  const Case cases[] = {
      {"perspective", 0.5,
       "[1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 0.00000 -1.00000 1.00000 "
       "2.00000 3.00000 ]/CO 10.00000",
       "/Subtype/P/PS/H/FOV 28.6 "},
      {"45 degrees", 0.7853981633974483, "]/CO 10.00000", "/Subtype/P/PS/H/FOV 45.0 "},
      {"orthographic moves back by the extent", -20,
       "[1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 0.00000 -1.00000 1.00000 "
       "2.00000 14.00000 ]/CO 21.00000",
       "/Subtype/O/OB/H/OS 2.000000"},
      {"orthographic scale 0.1", -1, "]/CO 21.00000", "/Subtype/O/OB/H/OS 0.100000"},
      {"zero keeps the distance", 0, "3.00000 ]/CO 10.00000", "/Subtype/O/OB/H/OS -0.000000"},
  };
  for (const Case& c : cases) {
    const std::string bytes = HostView(Camera(c.fieldOfView));
    EXPECT_NE(bytes.find(c.camera), std::string::npos) << c.name << "\n" << bytes;
    // The match runs from the object's header to its end, so an extra key in the projection would
    // fail the test.
    EXPECT_NE(bytes.find("2 0 obj\r\n<<\r\n" + std::string(c.projection) + ">>\r\nendobj\r\n"),
              std::string::npos)
        << c.name << "\n"
        << bytes;
  }
}

// Objects follow the view in the order 2, 4, 5, 6, 3: the cross section array has number 3 but is
// written last, even when empty. The parentheses in the name must be escaped.
TEST(WPDF3DView, WholeViewWithItsPartsInNumberOrder) {
  const std::string bytes = HostView(Camera(0.5, 0x0F), u"Top (old)");
  const std::string expected =
      "1 0 obj\r\n<<\r\n/Type /3DView\r\n/XN (Top \\(old\\)) /MS/M/C2W [1.00000 0.00000 0.00000 "
      "0.00000 1.00000 0.00000 0.00000 0.00000 -1.00000 1.00000 2.00000 3.00000 ]/CO 10.00000"
      " /P 2 0 R /LS 4 0 R /RM 5 0 R /BG 6 0 R /SA 3 0 R/NR true>>\r\nendobj\r\n"
      "2 0 obj\r\n<<\r\n/Subtype/P/PS/H/FOV 28.6 >>\r\nendobj\r\n"
      "4 0 obj\r\n<<\r\n/Type/3DLightingScheme/Subtype /CAD>>\r\nendobj\r\n"
      "5 0 obj\r\n<<\r\n/Type/3DRenderMode/Subtype /SolidOutline>>\r\nendobj\r\n"
      "6 0 obj\r\n<<\r\n/Type/3DBG/Subtype/SC/CS/DeviceRGB/C[1.00000 0.50000 0.00000]>>\r\n"
      "endobj\r\n"
      "3 0 obj\r\n[]endobj\r\n";
  EXPECT_EQ(bytes, expected);
}

// The eye is at (0, 0, 10) and the target is left at its default, the origin, which gives the
// distance of 10 and the same matrix as the "from +z" case above.
prc::PDF::Camera LookingDown(bool orthographic, double fovX, double fovY) {
  prc::PDF::Camera camera;
  camera.orthographic = orthographic;
  camera.position[2] = 10;
  camera.up[1] = 1;
  camera.fieldOfViewX = fovX;
  camera.fieldOfViewY = fovY;
  return camera;
}

// A camera in the PRC view wins over the entry's, while the entry still supplies render mode and
// background. Without an entry the mode is /Solid and no background is written. The orthographic
// fields 2 and 3 give a scale of 0.2, a tenth of the smaller.
TEST(WPDF3DView, PRCViewsTheirCameraProjectionAndHostEntry) {
  struct Case {
    const char* name;
    std::optional<prc::PDF::Camera> camera;
    bool withEntry;
    std::vector<const char*> parts;
    bool background;
  };
  const char* lookingDown =
      "/C2W [-1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 0.00000 -1.00000 0.00000 "
      "0.00000 10.00000 ]/CO 10.00000";
  const Case cases[] = {
      {"perspective, no entry",
       LookingDown(false, 0.7853981633974483, 0),
       false,
       {lookingDown, "/Subtype/P/PS/H/FOV 45.0 ", "/Subtype /Solid>>"},
       false},
      {"orthographic of fields of view 2 and 3",
       LookingDown(true, 2, 3),
       false,
       {"/Subtype/O/OB/H/OS 0.200000"},
       false},
      {"entry gives render mode and background",
       LookingDown(false, 0.5, 0),
       true,
       {lookingDown, "/Subtype /SolidOutline>>", "/C[1.00000 0.50000 0.00000]"},
       true},
      {"no camera: the entry's, as for a host view",
       std::nullopt,
       true,
       {"/C2W [1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 0.00000 -1.00000 1.00000 "
        "2.00000 3.00000 ]/CO 10.00000",
        "/Subtype/P/PS/H/FOV 28.6 "},
       true},
  };
  for (const Case& c : cases) {
    TestContext document;
    document.lastObjectNumber = 1;
    WPDF3DView view(&document, 1, 0, u"V");
    prc::PDF::View source;
    // With no camera in the case the pointer stays null, which is what sends the view to the
    // entry's camera.
    if (c.camera) source.camera = std::make_shared<prc::PDF::Camera>(*c.camera);
    const WPDF3DCameraEntry entry = Camera(0.5, 0x0F);
    view.SetFromPRCView(source, c.withEntry ? &entry : nullptr);
    const std::string bytes = WriteObject(view).bytes;
    for (const char* part : c.parts)
      EXPECT_NE(bytes.find(part), std::string::npos) << c.name << ": " << part << "\n" << bytes;
    EXPECT_EQ(bytes.find("/BG ") != std::string::npos, c.background) << c.name << "\n" << bytes;
  }
}

TEST(WPDF3DView, PRCCamerasWithValuesThatHaveNoSpelling) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    prc::PDF::Camera camera;
    bool writable;
  };
  prc::PDF::Camera onTarget = LookingDown(false, 0.5, 0);
  onTarget.position[2] = 0;
  prc::PDF::Camera far = LookingDown(false, 0.5, 0);
  far.position[0] = 1e308;
  far.lookAt[0] = -1e308;
  const Case cases[] = {
      {"looking down", LookingDown(false, 0.5, 0), true},
      {"eye on the target: the identity", onTarget, true},
      {"orthographic of no field of view", LookingDown(true, 1, -1), false},
      {"field of view not a number", LookingDown(false, nan, 0), false},
      {"field of view beyond degrees", LookingDown(false, 1e307, 0), false},
      {"distance beyond doubles", far, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValuesOfPRCCamera(c.camera).IsWritable(), c.writable) << c.name;
}

// Bit 0x01 decides first: 0xFE lacks it and is a wireframe whatever else is set. With it, 0x80 and
// 0x40 together give the illustration, even beside 0x04 as in 0xC5. In 0x45 the 0x80 is missing,
// so 0x04 gives the outline. The flags are cast to int because a uint8_t would print as a
// character.
TEST(WPDF3DView, RenderModeOfTheHostFlags) {
  const std::pair<uint8_t, const char*> cases[] = {
      {0x0F, "/SolidOutline"}, {0xC1, "/Illustration"}, {0xC5, "/Illustration"},
      {0x45, "/SolidOutline"}, {0x01, "/Solid"},        {0xFE, "/Wireframe"},
  };
  for (const auto& [flags, mode] : cases) EXPECT_EQ(RenderModeOfFlags(flags), mode) << int(flags);
}

// The cross section is added first, so its array is object 2 and the section 3, leaving 4 and 5
// for the nodes. Its angles are written in degrees, -90 and 45.
TEST(WPDF3DView, CrossSectionsAndNodes) {
  TestContext document;
  document.lastObjectNumber = 1;
  WPDF3DView view(&document, 1, 0, u"V");
  constexpr double kPi = 3.14159265358979323846;
  view.AddCrossSection(1, 2, 3, -kPi / 2, kPi / 4);
  for (const char* name : {"a\\b", "\0hidden"}) {
    auto node = std::make_unique<WPDF3DNode>(&document, document.NextObjectNumber(), 0);
    // The length is given because the second name starts with a zero byte and would otherwise be
    // an empty string. That node, also invisible, is expected to write its type and nothing more.
    node->name = std::string(name, name[0] == 0 ? 7 : 3);
    node->visible = name[0] != 0;
    node->matrix = CameraToWorldValues(kIdentity4x4);
    view.nodes.push_back(std::move(node));
  }
  const std::string bytes = WriteObject(view).bytes;
  for (const char* part :
       {"/NA [4 0 R 5 0 R ] /SA 2 0 R/NR true", "2 0 obj\r\n[3 0 R ]endobj\r\n",
        "3 0 obj\r\n<<\r\n/Type /3DCrossSection\r\n /C [1.00000 2.00000 3.00000 ] "
        "/O [-90.00000 45.00000 null] /PO 0.50000 /IV true>>\r\nendobj\r\n",
        "4 0 obj\r\n<<\r\n/Type /3DNode\r\n/N (a\\\\b) /M [1.00000 0.00000 0.00000 0.00000 "
        "1.00000 0.00000 0.00000 0.00000 1.00000 0.00000 0.00000 0.00000 ] /O 1.00000 /V "
        "true>>\r\nendobj\r\n",
        "5 0 obj\r\n<<\r\n/Type /3DNode\r\n>>\r\nendobj\r\n"})
    EXPECT_NE(bytes.find(part), std::string::npos) << part << "\n" << bytes;
  // Neither SetFrom method ran, so the view has no projection to refer to. The space in the
  // pattern keeps the section's /PO from matching.
  EXPECT_EQ(bytes.find("/P "), std::string::npos) << "no projection was made";
}

}  // namespace
}  // namespace pympdf
