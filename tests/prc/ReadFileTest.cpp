/*
 * Checks that a container's headers are parsed, that its globals, tree and model sections are
 * inflated, and that damaged input ends in the right error within a time limit. TwoStructures()
 * gives a good container, and Assemble() turns it into bytes along with the positions of its
 * header fields. Tests either change the container before assembling it or overwrite fields in the
 * finished bytes. Read() returns the parsed file, while Outcome() reduces a run to the name of the
 * error.
 */
#include "prc/primary/ReadFile.h"

#include <gtest/gtest.h>

#include <time.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "prc/Errors.h"
#include "prc/io/span_stream.h"
#include "support/prc/PrcContainer.h"

namespace prc::primary {
namespace {

using pympdf::testing::PrcBytes;
using pympdf::testing::PrcContainer;
using pympdf::testing::PrcLayout;
using pympdf::testing::PrcStructure;
using pympdf::testing::PutUInt32;
using pympdf::testing::ZlibCompress;

PrcBytes Text(const std::string& text) { return PrcBytes(text.begin(), text.end()); }
PrcBytes Packed(const std::string& text) { return ZlibCompress(Text(text)); }

// The processor time of this thread, which other work on the machine does
// not stretch the way it stretches the wall clock.
double ThreadSeconds() {
  // Seconds and nanoseconds are joined into one number: 2 s and 500000000 ns give 2.5. Only the
  // difference between two calls on the same thread means anything.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The stream ends with this call, so the File that is returned has to hold its data without it.
std::shared_ptr<File> Read(const PrcBytes& bytes) {
  io::span_stream in(bytes);
  return ReadFile(in);
}

// The name of what reading throws; "" when it succeeds.
std::string Outcome(const PrcBytes& bytes) {
  try {
    Read(bytes);
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

// The second structure has a section after its tree and an uncompressed file, and the container
// has uncompressed files of its own, one of them empty. The reader has to step over these to find
// what comes next.
PrcContainer TwoStructures() {
  PrcContainer container;
  container.structures = {
      {{1, 0, 0, 1}, {Packed("globals one"), Packed("tree one")}, {}},
      {{2, 0, 0, 2}, {Packed("globals two"), Packed("tree two"), Packed("unread")}, {"abc"}},
  };
  container.model = Packed("model");
  container.uncompressedFiles = {"first", ""};
  return container;
}

TEST(ReadFile, ReadsHeadersAndInflatesGlobalsTreeAndModel) {
  const PrcLayout layout = TwoStructures().Assemble();
  const auto file = Read(layout.bytes);
  EXPECT_EQ(file->header.authoringVersion, 8137u);
  EXPECT_EQ(file->header.fileId, (Id{1, 2, 3, 4}));
  ASSERT_EQ(file->structures.size(), 2u);
  EXPECT_EQ(file->structures[1]->header.fileId, (Id{2, 0, 0, 2}));
  EXPECT_EQ(*file->structures[0]->globals, Text("globals one"));
  EXPECT_EQ(*file->structures[0]->tree, Text("tree one"));
  EXPECT_EQ(*file->structures[1]->globals, Text("globals two"));
  EXPECT_EQ(*file->structures[1]->tree, Text("tree two"));
  EXPECT_EQ(*file->model, Text("model"));
  // The offsets of a structure start with that of its header, so there is one more of them than
  // there are compressed sections.
  EXPECT_EQ(file->structureInfos[1]->sectionOffsets, layout.sectionOffsets[1]);
}

TEST(ReadFile, SectionsRunToTheNextOffsetOfTheFile) {
  File file;
  for (std::vector<uint32_t> offsets :
       {std::vector<uint32_t>{100, 200, 300}, {400, 500, 600, 700}}) {
    file.structureInfos.push_back(std::make_shared<FileStructureInfo>());
    file.structureInfos.back()->sectionOffsets = offsets;
  }
  file.modelStart = 800;
  file.modelEnd = 900;
  // A size is the distance to the next offset anywhere in the file, not just in the same
  // structure: 300 runs to 400, where the second structure begins, and 700 runs to the model's
  // start at 800.
  AssignSectionSizes(file, 900);
  EXPECT_EQ(file.structureInfos[0]->sectionSizes, (std::vector<uint32_t>{100, 100, 100}));
  EXPECT_EQ(file.structureInfos[1]->sectionSizes, (std::vector<uint32_t>{100, 100, 100, 100}));
}

TEST(ReadFile, ASectionLargerThanOneBufferInflatesWhole) {
  std::string text;
  // The remainders scatter the digits so that the text does not shrink to almost nothing: i = 13
  // gives 102947 % 100003 = 2944. Some 51,000 passes are needed, which keeps the product near 404
  // million, well within an int.
  for (int i = 0; text.size() < 300000; ++i) text += std::to_string(i * 7919 % 100003) + ",";
  PrcContainer container = TwoStructures();
  container.structures[0].sections[0] = Packed(text);
  EXPECT_EQ(*Read(container.Assemble().bytes)->structures[0]->globals, Text(text));
}

// A structure of two sections is refused while the header is read, before
// any structure is: the broken globals of the first one are never reached.
TEST(ReadFile, TwoSectionsAreRefusedBeforeAnyStructureIsRead) {
  PrcContainer container = TwoStructures();
  // This run shows that the broken globals are reached when the section counts are good. The
  // second run keeps them, so its different error proves that the count is checked first.
  container.structures[0].sections[0] = Text("not zlib");
  EXPECT_EQ(Outcome(container.Assemble().bytes), "zlib_error");
  // The header counts as a section too, so one compressed section makes two.
  container.structures[1].sections = {Packed("globals only")};
  EXPECT_EQ(Outcome(container.Assemble().bytes), "invalid_file_error");
}

TEST(ReadFile, HostileContainersThrowTheirErrorQuickly) {
  const PrcLayout good = TwoStructures().Assemble();
  const size_t firstFileSizeAt = good.uncompressedCountAt + 4;
  const size_t structureHeaderAt = good.sectionOffsets[0][0];

  // Each section inflates to 16 MiB, less than the 33 MiB of the single oversized section below.
  // The 100 of them together would come to 1600 MiB, so the total has to be bounded as well.
  PrcContainer bomb;
  const PrcBytes zeros(16 << 20, 0);
  const PrcBytes packedZeros = ZlibCompress(zeros);
  for (uint32_t i = 0; i < 50; ++i)
    bomb.structures.push_back({{i, 0, 0, 0}, {packedZeros, packedZeros}, {}});
  bomb.model = Packed("model");
  const PrcLayout bombLayout = bomb.Assemble();

  struct Case {
    const char* name;
    // A function, so that the bytes are built when the case runs and outside the measured time.
    std::function<PrcBytes()> bytes;
    const char* error;
  };
  // Takes the bytes by value, so the good layout stays as it was for the next case. Four bytes are
  // overwritten in place and nothing after them moves.
  auto changed = [](PrcBytes bytes, size_t at, uint32_t value) {
    PutUInt32(bytes, at, value);
    return bytes;
  };
  const Case cases[] = {
      {"U3D data", [] { return Text("U3D\0\0\0\0\0\0\0\0\0"); }, "invalid_file_error"},
      {"empty data", [] { return PrcBytes(); }, "invalid_file_error"},
      {"structure header signature",
       [&] {
         PrcBytes bytes = good.bytes;
         bytes[structureHeaderAt] = 'X';
         return bytes;
       },
       "invalid_file_error"},
      {"N = 0", [&] { return changed(good.bytes, good.structureCountAt, 0); },
       "invalid_file_error"},
      {"N = 0xFFFFFFFF", [&] { return changed(good.bytes, good.structureCountAt, 0xFFFFFFFF); },
       "invalid_file_error"},
      {"n = 0xFFFFFFFF", [&] { return changed(good.bytes, good.sectionCountAt[0], 0xFFFFFFFF); },
       "invalid_file_error"},
      {"U = 0xFFFFFFFF", [&] { return changed(good.bytes, good.uncompressedCountAt, 0xFFFFFFFF); },
       "invalid_file_error"},
      {"s = 0xFFFFFFFF", [&] { return changed(good.bytes, firstFileSizeAt, 0xFFFFFFFF); },
       "invalid_file_error"},
      {"decreasing offsets",
       [&] {
         // Skips the four bytes of the count to reach the first offset, the header's. The second
         // and third offsets are then exchanged, so the tree would start before the globals.
         const size_t at = good.sectionCountAt[0] + 4;
         return changed(changed(good.bytes, at + 4, good.sectionOffsets[0][2]), at + 8,
                        good.sectionOffsets[0][1]);
       },
       "invalid_file_error"},
      {"offset past the data",
       [&] {
         // The second structure has four offsets, its header and three sections, so the last one
         // lies 12 bytes after the first. It is set to one past the size of the data.
         return changed(good.bytes, good.sectionCountAt[1] + 4 + 12,
                        static_cast<uint32_t>(good.bytes.size() + 1));
       },
       "invalid_file_error"},
      {"model end before start",
       [&] {
         // The model is the last thing in the file, so its start is the total size less its packed
         // size. The field holding its end follows the one holding its start.
         const auto start = static_cast<uint32_t>(good.bytes.size() - Packed("model").size());
         return changed(good.bytes, good.modelStartAt + 4, start - 1);
       },
       "invalid_file_error"},
      {"model end past the data",
       [&] {
         return changed(good.bytes, good.modelStartAt + 4,
                        static_cast<uint32_t>(good.bytes.size() + 1));
       },
       "invalid_file_error"},
      {"truncated zlib",
       [&] {
         PrcContainer container = TwoStructures();
         // A zlib stream ends with a checksum of four bytes, so cutting five also removes part of
         // the deflate data. The cut comes before assembly, so the offsets still match and the
         // error comes from zlib.
         container.structures[1].sections[1].resize(container.structures[1].sections[1].size() - 5);
         return container.Assemble().bytes;
       },
       "zlib_error"},
      {"corrupt zlib",
       [&] {
         PrcContainer container = TwoStructures();
         // The change reaches the zlib header too. Its low four bits name the method, and 8 for
         // deflate becomes 8 ^ 0xA = 2.
         for (uint8_t& byte : container.structures[1].sections[0]) byte ^= 0x5A;
         return container.Assemble().bytes;
       },
       "zlib_error"},
      {"empty model",
       [&] {
         // Setting the end equal to the start is accepted as a range. The failure comes later,
         // because zero bytes are not a zlib stream.
         return changed(good.bytes, good.modelStartAt + 4,
                        static_cast<uint32_t>(good.bytes.size() - Packed("model").size()));
       },
       "zlib_error"},
      {"a deflate bomb in 100 sections", [&] { return bombLayout.bytes; }, "zlib_error"},
      {"one section past its own limit",
       [&] {
         PrcContainer container = TwoStructures();
         container.structures[0].sections[1] = ZlibCompress(PrcBytes(33 << 20, 0));
         return container.Assemble().bytes;
       },
       "zlib_error"},
      {"a deflate bomb shared by 50 structures",
       [&] {
         PrcBytes bytes = bombLayout.bytes;
         // The globals and tree offsets of each structure are pointed at the same packed section,
         // so a small file would ask for it 100 times. Index 0 is left alone to keep the headers
         // readable. The expected error is that of a bad container, not of inflating.
         for (size_t s = 0; s < 50; ++s)
           for (size_t i = 1; i < 3; ++i)
             PutUInt32(bytes, bombLayout.sectionCountAt[s] + 4 + 4 * i,
                       bombLayout.sectionOffsets[0][1]);
         return bytes;
       },
       "invalid_file_error"},
  };
  for (const Case& c : cases) {
    const PrcBytes bytes = c.bytes();
    // The clock starts after the bytes are built, so compressing the large inputs does not count
    // against the limit of one second.
    const double start = ThreadSeconds();
    EXPECT_EQ(Outcome(bytes), c.error) << c.name;
    EXPECT_LT(ThreadSeconds() - start, 1.0) << c.name;
  }
}

}  // namespace
}  // namespace prc::primary
