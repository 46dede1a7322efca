// 3D annotations whose views come from the host's PRC data, judged by real
// readers: the stream carries the data unchanged, each PRC view becomes a
// 3D view with its camera, nodes and cross sections; and hostile PRC data
// of every kind ends quickly, in little memory, with the host's cameras.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "pympdf/EscapeCodes.h"
#include "pympdf/WPDF3DRecord.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"
#include "support/ThreeDDrawing.h"
#include "support/prc/PrcFileWriter.h"

namespace pympdf {
namespace {

using namespace testing;

std::string AsText(const PrcBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A host entry looking down -Z from the origin, perspective, 20 away.
WPDF3DCameraEntry HostEntry(const char16_t* name) {
  WPDF3DCameraEntry entry;
  entry.name = name;
  entry.axis[2] = 1;
  entry.distance = 20;
  entry.fieldOfView = 0.6;
  entry.renderFlags = 0x01;
  return entry;
}

// Entry 0 is never a view; "Top" matches the file's second view.
std::vector<WPDF3DCameraEntry> HostCameras() {
  std::vector<WPDF3DCameraEntry> entries = {HostEntry(u"Host"), HostEntry(u"Top")};
  // Flags and background differ from entry 0's, so the expected /SolidOutline shows that the entry
  // was matched by name.
  entries[1].renderFlags = 0x0F;
  entries[1].background[1] = 1;
  return entries;
}

// What pikepdf reads of the views, node names checked against ids
// computed here from the fixture's entities.
constexpr const char* kViewsScript = R"(
import sys, pikepdf
def hexid(words, code, uid):
    bits = []
    for value in list(words) + [code, uid]:
        while value:
            bits.append(1)
            bits += [(value >> i) & 1 for i in range(7, -1, -1)]
            value >>= 8
        bits.append(0)
    bits += [0] * (-len(bits) % 8)
    return bytes(int(''.join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8)).hex()
f = [1, 2, 3, 4]
names = {'Front.' + hexid(f, 501, 7) + hexid(f, 310, 1): 'Front',
         'Top.' + hexid(f, 501, 8) + hexid(f, 310, 1): 'Top',
         'Part1.' + hexid(f, 310, 2): 'Part1'}
pdf = pikepdf.open(sys.argv[1])
stream = pdf.pages[0].obj.Annots[0]['/3DD']
print('subtype', str(stream.Subtype), 'views', len(stream.VA))
for view in stream.VA:
    print('view', bytes(view.XN).decode(), 'C2W', ' '.join('%g' % float(v) for v in view.C2W),
          'CO %g' % float(view.CO), 'P', str(view.P.Subtype), 'BG', '/BG' in view,
          'RM', str(view.RM.Subtype))
    for node in view.get('/NA', []):
        name = bytes(node.N).decode()
        print('  node', names.get(name, 'unknown ' + name), 'visible', bool(node.V),
              'M', ' '.join('%g' % float(v) for v in node.M))
    for section in view.SA:
        print('  section C', ' '.join('%g' % float(v) for v in section.C),
              'O', ' '.join(str(v) for v in section.O))
)";

// The result is what the script prints, a line for each view, node and section, so a script that
// fails shows as a mismatch with the expected text.
std::string ReadViews(const ScratchDir& dir, const std::filesystem::path& pdf) {
  const auto script = dir / "views.py";
  WriteFileBytes(script, kViewsScript);
  return RunCommand("/usr/bin/python3 " + Quote(script) + " " + Quote(pdf)).output;
}

// Exports the fixture once plain and once encrypted and expects the same views both times. The
// carried stream is also compared byte for byte with the written data.
TEST(PRCViews, ViewsFromTheFileAsReadersTakeThem) {
  const PrcBytes data = WritePrcFile(PrcViewsFixture());
  // The last three C2W numbers are the camera's position and the three before them its viewing
  // direction: Front at (0, 0, 10) facing the origin gives 0 0 -1 and 0 0 10, with CO the distance
  // 10. The first three are up cross direction, (0, 1, 0) x (0, 0, -1) = (-1, 0, 0). Each view
  // hides the other's node, and Part1's matrix ends in the origin 1 2 3 of the linked item's
  // coordinate system.
  const std::string expected =
      "subtype /PRC views 2\n"
      "view Front C2W -1 0 0 0 1 0 0 0 -1 0 0 10 CO 10 P /P BG False RM /Solid\n"
      "  node Top visible False M 1 0 0 0 1 0 0 0 1 0 0 0\n"
      "  node Part1 visible True M 1 0 0 0 1 0 0 0 1 1 2 3\n"
      "  section C 1 2 3 O -0.00000 -90.00000 None\n"
      "view Top C2W -1 0 0 0 0 -1 0 -1 0 0 10 0 CO 10 P /P BG True RM /SolidOutline\n"
      "  node Front visible False M 1 0 0 0 1 0 0 0 1 0 0 0\n";
  const auto cameras = HostCameras();
  for (const bool encrypted : {false, true}) {
    SCOPED_TRACE(encrypted ? "AES-256" : "plain");
    ExportFixture fixture;
    fixture.settings().SetPDFVersion(encrypted ? 8 : 6);
    if (encrypted) {
      fixture.settings().SetEncryptionType(3);
      fixture.settings().SetOpenPassword(u"user");
    }
    std::vector<int32_t> answers;
    Draw3D(fixture, AsText(data), u"PRC", answers, cameras);
    ASSERT_TRUE(fixture.Export());
    EXPECT_EQ(answers, (std::vector<int32_t>{1, PortResult::kDone}));
    // The readers below are given no password, so an encrypted export is first copied in decrypted
    // form.
    const std::filesystem::path pdf = encrypted ? fixture.dir / "plain.pdf" : fixture.output();
    if (encrypted) {
      ASSERT_TRUE(DecryptedCopy(fixture.output(), "user", pdf));
    }
    EXPECT_TRUE(QpdfCheckClean(pdf));

    // mutool counts pages and annotations from 1, so this is the annotation the script takes as
    // Annots[0] of pages[0].
    const std::string shown =
        RunCommand("mutool show " + Quote(pdf) + " pages/1/Annots/1/3DD").output;
    EXPECT_NE(shown.find("/Subtype /PRC"), std::string::npos) << shown;
    EXPECT_TRUE(std::regex_search(shown, std::regex(R"(/VA \[ ?\d+ 0 R \d+ 0 R ?\])"))) << shown;
    const auto original = fixture.dir / "model.prc";
    const auto carried = fixture.dir / "carried.prc";
    WriteFileBytes(original, AsText(data));
    ASSERT_EQ(RunCommand("mutool show -b -o " + Quote(carried) + " " + Quote(pdf) +
                         " pages/1/Annots/1/3DD")
                  .exitCode,
              0);
    EXPECT_EQ(RunCommand("cmp " + Quote(original) + " " + Quote(carried)).exitCode, 0);

    EXPECT_EQ(ReadViews(fixture.dir, pdf), expected);
  }
}

// Removing Front's scene takes away its camera and its clipping plane, so no section is expected,
// while its name and linked items stay and still place Part1. The camera then comes from the host
// entry of the same name, if there is one. Top goes on hiding Front's node even when Front itself
// is left out.
TEST(PRCViews, AViewWithoutACameraTakesItsHostEntrysOrIsLeftOut) {
  struct Case {
    const char* name;
    bool topWithoutCamera;
    std::vector<const char16_t*> hostNames;  // after entry 0
    std::string expected;
  };
  // Top keeps the file's camera but takes its render mode from the host entry, here an unchanged
  // HostEntry, hence /Solid and not /SolidOutline.
  const std::string top =
      "view Top C2W -1 0 0 0 0 -1 0 -1 0 0 10 0 CO 10 P /P BG True RM /Solid\n"
      "  node Front visible False M 1 0 0 0 1 0 0 0 1 0 0 0\n";
  const Case cases[] = {
      {"the entry of its name gives the camera",
       false,
       {u"Top", u"Front"},
       "subtype /PRC views 2\n"
       "view Front C2W 1 0 0 0 1 0 0 0 -1 0 0 0 CO 20 P /P BG True RM /Solid\n"
       "  node Top visible False M 1 0 0 0 1 0 0 0 1 0 0 0\n"
       "  node Part1 visible True M 1 0 0 0 1 0 0 0 1 1 2 3\n" +
           top},
      {"without an entry it is left out", false, {u"Top"}, "subtype /PRC views 1\n" + top},
      {"when every view is left out the host's cameras serve",
       true,
       {u"Side"},
       "subtype /PRC views 1\n"
       "view Side C2W 1 0 0 0 1 0 0 0 -1 0 0 0 CO 20 P /P BG True RM /Solid\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrcFileFields f = PrcViewsFixture();
    f.structures[0].products[0].views[0].scene.reset();
    if (c.topWithoutCamera) f.structures[0].products[0].views[1].scene.reset();
    std::vector<WPDF3DCameraEntry> cameras = {HostEntry(u"Host")};
    for (const char16_t* name : c.hostNames) cameras.push_back(HostEntry(name));
    ExportFixture fixture;
    fixture.settings().SetPDFVersion(6);
    std::vector<int32_t> answers;
    Draw3D(fixture, AsText(WritePrcFile(f)), u"PRC", answers, cameras);
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(QpdfCheckClean(fixture.output()));
    EXPECT_EQ(ReadViews(fixture.dir, fixture.output()), c.expected);
  }
}

// zlib data of size zero bytes, made a block at a time.
PrcBytes CompressedZeros(size_t size) {
  z_stream z{};
  deflateInit(&z, 9);
  // One block of zeros serves as input again and again, so 1 GiB takes 1024 rounds and little
  // memory besides the compressed result.
  std::vector<uint8_t> zeros(1 << 20), out(1 << 16);
  PrcBytes result;
  for (size_t left = size; left > 0 || z.avail_in > 0;) {
    if (z.avail_in == 0) {
      const size_t block = std::min(left, zeros.size());
      z.next_in = zeros.data();
      z.avail_in = static_cast<uInt>(block);
      left -= block;
    }
    // Chosen after left has been reduced, so the last block already goes in with Z_FINISH and the
    // stream is closed in that same round.
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means deflate may hold more, so it is called again until it leaves
    // room.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      result.insert(result.end(), out.data(), z.next_out);
    } while (z.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&z);
  return result;
}

// A tree whose part holds what body writes as its representation items;
// nothing after them, since the reading never gets there.
PrcBytes TreeOfPart(const std::function<void(PrcWriter&)>& body) {
  // The body begins at the part's list of items and must write the count of that list itself.
  PrcWriter w;
  WriteContentBase(w.UnsignedInteger(304), "tree").UnsignedInteger(1);
  WriteSameGraphics(WriteContentBase(w.UnsignedInteger(311), "part", 900));
  for (int i = 0; i < 6; ++i) w.Double(i);
  body(w);
  return w.Bytes();
}

// An empty representation item of the given type, without a name.
void WriteBareItem(PrcWriter& w, uint32_t type, uint32_t uniqueId) {
  w.UnsignedInteger(type).UnsignedInteger(0).Bit(true);  // no attributes, current name
  w.UnsignedInteger(0).UnsignedInteger(0).UnsignedInteger(uniqueId);
  // Writing stops short of what the type adds of its own: the caller goes on with a child count
  // for type 239 or user data for type 238.
  WriteSameGraphics(w).UnsignedInteger(0).UnsignedInteger(0);
}

struct Hostile {
  const char* name;
  // A function, not bytes, so that each file is built only when its turn comes and the large ones
  // are not held in memory together.
  std::function<PrcBytes()> make;
};

std::vector<Hostile> HostileFiles() {
  return {
      {"truncated tree",
       [] {
         PrcFileFields f = PrcViewsFixture();
         // The section is halved before it is compressed, so it still inflates without error and
         // the data runs out only while the entities are read.
         PrcBytes tree = PrcTreeSection(f.structures[0]);
         tree.resize(tree.size() / 2);
         f.structures[0].tree = tree;
         return WritePrcFile(f);
       }},
      {"inflation bomb",
       [] {
         // Assembled by hand because WritePrcFile compresses raw sections itself and would need
         // the whole 1 GiB tree in memory. The globals and the model stay those of the fixture.
         const PrcFileFields f = PrcViewsFixture();
         PrcContainer container;
         container.structures.push_back(
             {f.structures[0].id,
              {ZlibCompress(PrcGlobalsSection(f.structures[0])), CompressedZeros(size_t{1} << 30)},
              {}});
         container.model = ZlibCompress(PrcModelSection(f));
         return container.Assemble().bytes;
       }},
      {"flood of entities",
       [] {
         PrcFileFields f = PrcViewsFixture();
         f.structures[0].tree = TreeOfPart([](PrcWriter& w) {
           // The part holds a single item of type 239, with id 1, and that item holds the 1200000
           // others, whose ids therefore start at 2.
           w.UnsignedInteger(1);
           WriteBareItem(w, 239, 1);
           const uint32_t items = 1200000;
           w.UnsignedInteger(items);
           for (uint32_t i = 0; i < items; ++i) {
             WriteBareItem(w, 238, i + 2);
             w.UnsignedInteger(0);  // user data
           }
         });
         return WritePrcFile(f);
       }},
      {"occurrence naming itself as its son again and again",
       [] {
         PrcFileFields f = PrcViewsFixture();
         PrcProductFields& assembly = f.structures[0].products[0];
         // Son index 0 is the assembly itself. A search that followed every entry would make
         // 200000 x 200000 visits by the second level alone, so it can end in time only by not
         // repeating an occurrence.
         assembly.sons.assign(200000, 0);
         // A target that is no occurrence sends the search through the sons.
         assembly.linkedItems[0].target = PrcReferenceFields{240, std::nullopt, 40};
         return WritePrcFile(f);
       }},
      {"deep nesting",
       [] {
         PrcFileFields f = PrcViewsFixture();
         f.structures[0].tree = TreeOfPart([](PrcWriter& w) {
           // Each item announces one child and the next item is that child, so the depth grows to
           // 100000 and no level is ever closed.
           w.UnsignedInteger(1);
           for (uint32_t depth = 0; depth < 100000; ++depth) {
             WriteBareItem(w, 239, depth + 1);
             w.UnsignedInteger(1);
           }
         });
         return WritePrcFile(f);
       }},
      {"count of 2^32 - 1 in a section",
       [] {
         PrcFileFields f = PrcViewsFixture();
         PrcWriter tree;
         // The count stands where TreeOfPart writes 1, and nothing follows it, so memory reserved
         // from the count alone would be far out of proportion to the section.
         WriteContentBase(tree.UnsignedInteger(304), "tree").UnsignedInteger(0xFFFFFFFF);
         f.structures[0].tree = tree.Bytes();
         return WritePrcFile(f);
       }},
      {"count of 2^32 - 1 in the container",
       [] {
         PrcContainer container;
         PrcLayout layout = container.Assemble();
         // The count is overwritten after assembly, at the offset the layout reports, because the
         // container itself writes the number of structures it holds.
         PutUInt32(layout.bytes, layout.structureCountAt, 0xFFFFFFFF);
         return layout.bytes;
       }},
      {"camera not a number",
       [] {
         PrcFileFields f = PrcViewsFixture();
         // Only Front's camera is spoilt, yet the test expects Top from the host's camera too: one
         // bad camera gives up all the views of the file.
         f.structures[0].products[0].views[0].scene->camera->positionNotANumber = true;
         return WritePrcFile(f);
       }},
      {"orthographic camera of no field of view",
       [] {
         PrcFileFields f = PrcViewsFixture();
         PrcCameraFields& camera = *f.structures[0].products[0].views[1].scene->camera;
         camera.orthographic = true;
         camera.lens[0] = 1;
         camera.lens[1] = -1;
         return WritePrcFile(f);
       }},
  };
}

// Run by the test below in a process of its own, so that its time and
// memory are measured alone: exports the PRC data of one file.
TEST(PRCViews, DISABLED_ExportOneFile) {
  // The paths come through the environment, since the parent test starts this one by its filter;
  // without them the test fails at once.
  const char* input = std::getenv("PYMPDF_PRC_INPUT");
  const char* output = std::getenv("PYMPDF_PRC_OUTPUT");
  ASSERT_TRUE(input && output);
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(6);
  std::vector<int32_t> answers;
  const auto cameras = HostCameras();
  Draw3D(fixture, ReadFileBytes(input), u"PRC", answers, cameras);
  ASSERT_TRUE(fixture.Export());
  ASSERT_EQ(answers, (std::vector<int32_t>{1, PortResult::kDone}));
  std::filesystem::copy_file(fixture.output(), output);
}

// GNU time's report of a command: wall seconds and peak resident kilobytes.
struct Measured {
  // Negative until found in the report, so a report that lacks a figure fails the lower bound
  // instead of passing under the limit.
  double seconds = -1;
  long kilobytes = -1;
};

// The hours are optional: 1:02.50 gives 62.5 seconds and 1:00:05 gives 3605.
Measured Measure(const std::string& report) {
  Measured m;
  std::smatch found;
  if (std::regex_search(report, found,
                        std::regex(R"(Maximum resident set size \(kbytes\): (\d+))")))
    m.kilobytes = std::stol(found[1]);
  // h:mm:ss or m:ss.ss
  if (std::regex_search(report, found,
                        std::regex(R"(Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+))")))
    m.seconds = (found[1].matched ? std::stod(found[1]) * 3600 : 0) + std::stod(found[2]) * 60 +
                std::stod(found[3]);
  return m;
}

// Each file is exported by a child process running this same binary, so that one file's peak
// memory cannot count towards the next, and a crash ends the child and not this test.
TEST(PRCViews, HostileDataEndsQuicklyWithTheHostCameras) {
  ScratchDir dir;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // One view, from host entry 1 and not from the file: position 0 0 0 and distance 20 are
  // HostEntry's, where the file's Top would show 0 10 0 and 10.
  const std::string expected =
      "subtype /PRC views 1\n"
      "view Top C2W 1 0 0 0 1 0 0 0 -1 0 0 0 CO 20 P /P BG True RM /SolidOutline\n";
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' shadow memory and quarantine come on top, and their
  // checks slow every access.
  const double kSeconds = 20;
  const long kKilobytes = 2048 * 1024;
#else
  const double kSeconds = 5;
  // 512 MiB, half of what the inflation bomb unpacks to, so holding its whole tree in memory would
  // break the limit.
  const long kKilobytes = 512 * 1024;
#endif
  int n = 0;
  for (const Hostile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.name);
    const auto input = dir / ("hostile" + std::to_string(n) + ".prc");
    const auto pdf = dir / ("hostile" + std::to_string(n++) + ".pdf");
    WriteFileBytes(input, AsText(hostile.make()));
    // GNU time reports on standard error and passes on the child's exit code, so the output must
    // carry that stream for Measure to find its figures.
    const CommandResult run = RunCommand(
        "PYMPDF_PRC_INPUT=" + Quote(input) + " PYMPDF_PRC_OUTPUT=" + Quote(pdf) +
        " /usr/bin/time -v " + Quote(self) +
        " --gtest_also_run_disabled_tests --gtest_filter=PRCViews.DISABLED_ExportOneFile");
    // A failed child ends the whole test here, since there may be no PDF to look at; the limits
    // below are only noted and the loop goes on.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Measured used = Measure(run.output);
    EXPECT_GE(used.seconds, 0) << run.output;
    EXPECT_LT(used.seconds, kSeconds);
    EXPECT_GT(used.kilobytes, 0) << run.output;
    EXPECT_LT(used.kilobytes, kKilobytes);
    EXPECT_TRUE(QpdfCheckClean(pdf));
    EXPECT_EQ(ReadViews(dir, pdf), expected);
  }
}

}  // namespace
}  // namespace pympdf
