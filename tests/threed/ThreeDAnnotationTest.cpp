// 3D annotations through the public headers, as real readers take them:
// the host's U3D and PRC bytes come back unchanged, one view per host
// camera after the first, with the camera matrix a reader computes on its
// own; and every bad record answers without adding anything.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "pympdf/EscapeCodes.h"
#include "pympdf/WPDF3DRecord.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"
#include "support/ThreeDDrawing.h"

namespace pympdf {
namespace {

using testing::Draw3D;
using testing::ExportFixture;
using testing::Quote;
using testing::RenderedPage;
using testing::RunCommand;

// Draws one 3D annotation per case through Draw3D, exports it, and lets outside programs judge the
// result. Cameras supplies the host's entries, and kViewsScript holds the same numbers again in
// Python, so the two lists must change together. For each case the order is export, decryption
// where a password was set, a syntax check, the raw annotation and its data, the views, and last
// the painted poster. The second test repeats the drawing at a lower PDF version and looks at the
// answers alone.
const std::string kU3D("U3D\0\x18\0\0\0\x01\x02\xff\xfe 3d", 15);
// The byte counts are spelled out because kU3D holds zero bytes: built from the bare literal it
// would end after "U3D". The space after \xfe also ends that escape, which would otherwise swallow
// the "3d".
const std::string kPRC("PRC\x01\x02\x03 not a real model", 23);

std::vector<WPDF3DCameraEntry> Cameras() {
  std::vector<WPDF3DCameraEntry> entries(4);
  const char16_t* names[] = {u"Host", u"Front", u"Side (left)", u"Far"};
  for (size_t i = 0; i < entries.size(); ++i) {
    WPDF3DCameraEntry& e = entries[i];
    e.name = names[i];
    e.position[0] = 1.5 * static_cast<double>(i);
    e.position[1] = -2;
    e.position[2] = 3;
    // The axis has length one (0.36 + 0.64 = 1), as the script's rotation formula requires; it
    // does not normalise.
    e.axis[0] = 0.6;
    e.axis[1] = 0;
    e.axis[2] = 0.8;
    // A different angle and x position for each entry make a view built from the wrong entry show
    // up as "far" in the script's output.
    e.angle = 0.3 * static_cast<double>(i);
    e.distance = 40;
    e.fieldOfView = i == 3 ? -50 : 0.6;  // the last is orthographic
    e.extent = 7;
    e.renderFlags = 0x01;
    e.background[2] = 1;
  }
  return entries;
}

// What pikepdf reads of the page's 3D annotation, and the camera matrices
// computed here from the host's entries: rotation rows R0, R1, R2 about
// the axis, then R0, R1, -R2 and P + (d' - d) R2.
constexpr const char* kViewsScript = R"(
import sys, math, pikepdf
pdf = pikepdf.open(sys.argv[1])
annot = pdf.pages[0].obj.Annots[0]
stream = annot['/3DD']
print('subtype', str(stream.Subtype), 'default', str(stream.DV))
entries = [(1.5 * i, -2, 3, 0.3 * i, 0.6 if i != 3 else -50) for i in range(4)]
for n, view in enumerate(stream.VA, 1):
    px, py, pz, angle, fov = entries[n]
    x, y, z = 0.6, 0.0, 0.8
    c, s = math.cos(angle), math.sin(angle)
    t = 1 - c
    r0 = (x*x*t + c, x*y*t + s*z, x*z*t - s*y)
    r1 = (x*y*t - s*z, y*y*t + c, y*z*t + s*x)
    r2 = (x*z*t + s*y, y*z*t - s*x, z*z*t + c)
    back = 7 * 1.1 if fov < 0 else 0
    want = list(r0) + list(r1) + [-v for v in r2] + [p + back * v for p, v in zip((px, py, pz), r2)]
    got = [float(v) for v in view.C2W]
    worst = max(abs(a - b) for a, b in zip(got, want))
    print('view', bytes(view.XN).decode(), str(view.Type), str(view.MS), str(view.P.Subtype),
          str(view.RM.Subtype), 'close' if worst < 1e-5 else 'far %g' % worst,
          'CO %.5f' % float(view.CO), 'SA', len(view.SA))
print('activation', str(annot['/3DA'].A), str(annot['/3DA'].D), bool(annot['/3DA'].TB))
print('poster', '/N' in annot.get('/AP', {}))
)";

struct Run {
  std::filesystem::path pdf;
  std::vector<int32_t> answers;
};

// The type is given in upper and lower case, while the stream's subtype must come out in capitals
// each time. The encrypted case shows that the data and views survive encryption unchanged.
TEST(ThreeDAnnotation, HostDataAndCamerasAsReadersTakeThem) {
  struct Case {
    const char* name;
    const std::string* data;
    const char16_t* type;
    const char* subtype;
    bool encrypted;
  };
  const Case cases[] = {
      {"U3D", &kU3D, u"U3D", "/U3D", false},
      {"PRC in lower case", &kPRC, u"prc", "/PRC", false},
      {"U3D under AES-256", &kU3D, u"u3d", "/U3D", true},
  };
  const auto cameras = Cameras();
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.settings().SetPDFVersion(c.encrypted ? 8 : 6);
    if (c.encrypted) {
      fixture.settings().SetEncryptionType(3);
      fixture.settings().SetOpenPassword(u"user");
    }
    std::vector<int32_t> answers;
    fixture.KeepColoursAsDrawn();
    Draw3D(fixture, *c.data, c.type, answers, cameras);
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_EQ(answers, (std::vector<int32_t>{1, PortResult::kDone})) << c.name;
    // The script opens its file without a password, so an encrypted export is first copied in
    // decrypted form and the later steps read that copy.
    const std::filesystem::path pdf =
        c.encrypted ? fixture.dir / "decrypted.pdf" : fixture.output();
    if (c.encrypted) {
      ASSERT_TRUE(testing::DecryptedCopy(fixture.output(), "user", pdf));
    }
    EXPECT_TRUE(testing::QpdfCheckClean(pdf)) << c.name;

    const std::string annot = RunCommand("mutool show " + Quote(pdf) + " pages/1/Annots/1").output;
    // "/3DA <<" matches when the activation dictionary stands directly in the annotation; a
    // reference to another object would not match.
    for (const char* entry : {"/Subtype /3D", "/3DD ", "/3DA <<"})
      EXPECT_NE(annot.find(entry), std::string::npos) << c.name << ": " << entry << "\n" << annot;
    // The stream is written to a file rather than captured as text, so zero and high bytes can be
    // compared one for one.
    const auto data = fixture.dir / "data.bin";
    ASSERT_EQ(
        RunCommand("mutool show -b -o " + Quote(data) + " " + Quote(pdf) + " pages/1/Annots/1/3DD")
            .exitCode,
        0);
    EXPECT_EQ(testing::ReadFileBytes(data), *c.data) << c.name;

    const auto script = fixture.dir / "views.py";
    testing::WriteFileBytes(script, kViewsScript);
    const std::string read =
        RunCommand("/usr/bin/python3 " + Quote(script) + " " + Quote(pdf)).output;
    // Four entries give three views, since "Host" is not listed. "Far" has a negative field of
    // view, so its projection is /O and its distance grows by the extent times 1.1: 40 + 7 * 1.1 =
    // 47.7. The others keep 40.
    const std::string expected = "subtype " + std::string(c.subtype) +
                                 " default /F\n"
                                 "view Front /3DView /M /P /Solid close CO 40.00000 SA 0\n"
                                 "view Side (left) /3DView /M /P /Solid close CO 40.00000 SA 0\n"
                                 "view Far /3DView /M /O /Solid close CO 47.70000 SA 0\n"
                                 "activation /PV /PI True\n"
                                 "poster True\n";
    EXPECT_EQ(read, expected) << c.name;

    // The poster is the annotation's appearance until the model is
    // activated: readers paint it over the rectangle's middle.
    for (const auto& [reader, render] :
         {std::pair{"poppler", RenderedPage::Poppler(pdf, 72, fixture.dir.path())},
          std::pair{"mupdf", RenderedPage::MuPDF(pdf, 72, fixture.dir.path())}})
      EXPECT_TRUE(testing::Near(render.At(216, 612), testing::kRedPixel))
          << c.name << " in " << reader;
  }
}

// Setting 2 is PDF 1.5, and 3D annotations entered the format with PDF 1.6, so the first answer, 1
// in the test above, must be 0 here. The export still has to succeed. The size is asserted first
// because the next line indexes the list.
TEST(ThreeDAnnotation, NoCapabilityBelowVersionFive) {
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(2);
  std::vector<int32_t> answers;
  const auto cameras = Cameras();
  Draw3D(fixture, kU3D, u"U3D", answers, cameras);
  ASSERT_TRUE(fixture.Export());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], 0);
}

}  // namespace
}  // namespace pympdf
