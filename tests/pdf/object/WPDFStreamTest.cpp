#include "pdf/object/WPDFStream.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "host/files/TempDirectory.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/filters/EncoderStage.h"
#include "pdf/filters/LZWEncoder.h"
#include "support/TempDataFolder.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::DecodedStreamData;
using testing::QpdfCheckClean;
using testing::ScratchDir;
using testing::TestPdfDocument;
using testing::WriteObject;
using Compression = WPDFStream::Compression;
using AsciiStage = WPDFStream::AsciiStage;

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string data(size, '\0');
  for (char& c : data) c = static_cast<char>(random() & 0xFF);
  return data;
}

// Runs of text with slowly changing numbers: long matches, yet enough new
// strings to fill the LZW table several times over 100 KB.
std::string RepetitiveBytes(size_t size) {
  std::string data;
  for (int i = 0; data.size() < size; ++i)
    data += "0 0 m " + std::to_string(i % 97) + " " + std::to_string(i % 89) + " l S\r\n";
  data.resize(size);
  return data;
}

// The end of an encoder chain that only counts what reaches it.
struct CountingStage : EncoderStage {
  size_t bytes = 0;
  bool Write(std::span<const uint8_t> data) override {
    bytes += data.size();
    return true;
  }
  bool Finish() override { return true; }
};

std::unique_ptr<WPDFStream> MakeStream(WPDFFileContext* document, Compression compression,
                                       AsciiStage stage) {
  auto stream =
      std::make_unique<WPDFStream>(document, document->NextObjectNumber(), 0, "WPDFStream");
  stream->SetCompression(compression);
  stream->SetAsciiStage(stage);
  EXPECT_TRUE(stream->PrepareData());
  return stream;
}

// Feeds the data in pieces of changing size, so that carries between
// writes are exercised.
bool WriteInPieces(WPDFStream& stream, const std::string& data) {
  bool ok = true;
  size_t at = 0;
  for (size_t piece = 1; at < data.size(); piece = piece * 7 % 4093 + 1) {
    const size_t n = std::min(piece, data.size() - at);
    ok &= stream.Write(data.data() + at, static_cast<uint32_t>(n));
    at += n;
  }
  return ok;
}

TEST(WPDFStream, UnfilteredStreamIsCopiedAsWritten) {
  testing::TestContext document;
  auto stream = MakeStream(&document, Compression::None, AsciiStage::None);
  EXPECT_TRUE(stream->Write("hello"));
  EXPECT_TRUE(stream->Printf(" %i %.4f", 7, -0.0));
  const auto written = WriteObject(*stream);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(
      written.bytes,
      "1 0 obj\r\n<<\r\n/Length 15\r\n>>\r\nstream\r\nhello 7 -0.0000\r\nendstream\r\nendobj\r\n");
  EXPECT_TRUE(stream->IsWritten());
  // The data is closed to writes once the object is begun.
  EXPECT_FALSE(stream->Write("x"));
}

TEST(WPDFStream, FilterEntryNamesDecodersInReadingOrder) {
  struct Case {
    Compression compression;
    AsciiStage stage;
    bool dct;
    bool jpx;
    const char* entry;
  };
  const Case cases[] = {
      {Compression::Flate, AsciiStage::ASCII85, false, false,
       "/Filter [/ASCII85Decode /FlateDecode ]\r\n"},
      {Compression::LZW, AsciiStage::ASCIIHex, false, false,
       "/Filter [/ASCIIHexDecode /LZWDecode ]\r\n"},
      {Compression::Flate, AsciiStage::None, true, false, "/Filter [/FlateDecode /DCTDecode]\r\n"},
      {Compression::None, AsciiStage::None, false, true, "/Filter [/JPXDecode]\r\n"},
      {Compression::None, AsciiStage::None, false, false, ""},
  };
  for (const Case& c : cases) {
    testing::TestContext document;
    WPDFStream stream(&document, 4, 0, "WPDFStream");
    stream.SetCompression(c.compression);
    stream.SetAsciiStage(c.stage);
    stream.SetDctFilter(c.dct);
    stream.SetJpxFilter(c.jpx);
    ASSERT_TRUE(stream.PrepareData());
    const auto written = testing::WriteToFile([&](WPDFFile* f) { return stream.WriteBody(f); });
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(written.bytes, c.entry);
  }
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(WPDFStream, AsciiStagesGoldenBytes) {
  testing::TestContext document;
  {
    // 41 bytes: a full line of 80 digits, 2 more, and the end marker.
    auto hex = MakeStream(&document, Compression::None, AsciiStage::ASCIIHex);
    ASSERT_TRUE(hex->Write(std::string(40, '\xAB') + "\x0F"));
    ASSERT_TRUE(hex->FinishData());
    EXPECT_EQ(hex->GetLength(), 87u);
    EXPECT_EQ(testing::StreamData(WriteObject(*hex).bytes), Repeat("ab", 40) + "\r\n0f>\r\n");
  }
  {
    // A zero group is "z"; a single byte left over gives two characters.
    auto a85 = MakeStream(&document, Compression::None, AsciiStage::ASCII85);
    ASSERT_TRUE(a85->Write(std::string("\0\0\0\0Man", 7)));
    ASSERT_TRUE(a85->Write(" A"));
    EXPECT_EQ(testing::StreamData(WriteObject(*a85).bytes), "z9jqo^5l~>\r\n");
  }
  {
    // 15 groups fill a line of exactly 75 characters; a "z" makes the
    // next line 76.
    auto a85 = MakeStream(&document, Compression::None, AsciiStage::ASCII85);
    ASSERT_TRUE(a85->Write(std::string(60, 'x')));
    ASSERT_TRUE(a85->Write(std::string(4, '\0') + std::string(60, 'x')));
    ASSERT_TRUE(a85->FinishData());
    EXPECT_EQ(a85->GetLength(), 75u + 2 + 76 + 2 + 4);
    EXPECT_EQ(testing::StreamData(WriteObject(*a85).bytes),
              Repeat("G^+IX", 15) + "\r\nz" + Repeat("G^+IX", 15) + "\r\n~>\r\n");
  }
}

TEST(WPDFStream, LzwGoldenBytesForOneByte) {
  testing::TestContext document;
  auto lzw = MakeStream(&document, Compression::LZW, AsciiStage::None);
  ASSERT_TRUE(lzw->Write("A"));
  // 256, 65 and 257 in 9 bits each, padded to whole bytes.
  EXPECT_EQ(testing::StreamData(WriteObject(*lzw).bytes), std::string("\x80\x10\x60\x20", 4));

  // A stream with the flag whose data never came writes no LZW data at all.
  auto empty = MakeStream(&document, Compression::LZW, AsciiStage::None);
  EXPECT_EQ(testing::StreamData(WriteObject(*empty).bytes), "");
}

TEST(LZWEncoder, CodeWidthGrowsAndTableClears) {
  CountingStage emitted;
  LZWEncoder encoder(emitted);
  const std::string data = RandomBytes(20000, 7);
  bool sawTen = false, sawTwelve = false, cleared = false;
  uint16_t before = 258;
  for (char c : data) {
    const auto byte = static_cast<uint8_t>(c);
    ASSERT_TRUE(encoder.Write(std::span<const uint8_t>(&byte, 1)));
    if (encoder.NextCode() == 512) sawTen = encoder.CodeWidth() == 10;
    if (encoder.NextCode() == 4093) sawTwelve = encoder.CodeWidth() == 12;
    if (encoder.NextCode() < before) cleared = encoder.CodeWidth() == 9 && before == 4094;
    before = encoder.NextCode();
  }
  EXPECT_TRUE(sawTen);
  EXPECT_TRUE(sawTwelve);
  EXPECT_TRUE(cleared);
  EXPECT_TRUE(encoder.Finish());
  EXPECT_GT(emitted.bytes, 0u);
}

struct Combination {
  Compression compression;
  AsciiStage stage;
};
constexpr Combination kCombinations[] = {
    {Compression::None, AsciiStage::None},     {Compression::None, AsciiStage::ASCII85},
    {Compression::None, AsciiStage::ASCIIHex}, {Compression::LZW, AsciiStage::None},
    {Compression::LZW, AsciiStage::ASCII85},   {Compression::LZW, AsciiStage::ASCIIHex},
    {Compression::Flate, AsciiStage::None},    {Compression::Flate, AsciiStage::ASCII85},
    {Compression::Flate, AsciiStage::ASCIIHex}};

// Every combination, in the clear and in each encryption mode, whose
// stages drop the ASCII stage: the encrypted data reaches the file in
// chunks, the larger streams in more than one.
TEST(WPDFStream, EveryFilterCombinationRoundTripsThroughQpdf) {
  const std::vector<std::string> inputs = {RandomBytes(100 * 1024, 1), RepetitiveBytes(100 * 1024)};
  // The repetitive data really does make the LZW table fill and clear.
  int clears = 0;
  CountingStage discard;
  LZWEncoder probe(discard);
  uint16_t last = 258;
  for (char c : inputs[1]) {
    const auto byte = static_cast<uint8_t>(c);
    probe.Write(std::span<const uint8_t>(&byte, 1));
    clears += probe.NextCode() < last;
    last = probe.NextCode();
  }
  EXPECT_GE(clears, 2);

  for (const std::optional<int> mode : {std::optional<int>(), std::optional<int>(0),
                                        std::optional<int>(2), std::optional<int>(3)}) {
    ScratchDir dir;
    TestPdfDocument pdf;
    if (mode) pdf.Encrypt(*mode, u"", u"owner");
    const std::string label = mode ? "mode " + std::to_string(*mode) : "not encrypted";
    std::vector<std::unique_ptr<WPDFStream>> streams;
    std::vector<const std::string*> expected;
    for (const std::string& input : inputs) {
      for (const Combination& c : kCombinations) {
        streams.push_back(MakeStream(&pdf.document, c.compression, c.stage));
        ASSERT_TRUE(WriteInPieces(*streams.back(), input));
        expected.push_back(&input);
      }
    }
    std::vector<WPDFObject*> objects;
    for (auto& s : streams) objects.push_back(s.get());
    ASSERT_TRUE(pdf.Write(dir / "filters.pdf", objects)) << label;
    EXPECT_TRUE(QpdfCheckClean(dir / "filters.pdf")) << label;
    for (size_t i = 0; i < streams.size(); ++i) {
      const std::string decoded =
          DecodedStreamData(dir / "filters.pdf", streams[i]->ObjectNumber());
      EXPECT_TRUE(decoded == *expected[i])
          << label << ", stream " << i << ": " << decoded.size() << " bytes";
    }
  }
}

// Streams whose LZW data ends right at a change of code width: the end
// code must be written in the width the reader expects then.
TEST(WPDFStream, LzwEndingAtEveryWidthChangeRoundTrips) {
  ScratchDir dir;
  TestPdfDocument pdf;
  const std::string data = RandomBytes(12000, 3);
  std::vector<size_t> lengths;
  CountingStage discard;
  LZWEncoder probe(discard);
  for (size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<uint8_t>(data[i]);
    probe.Write(std::span<const uint8_t>(&byte, 1));
    const uint16_t next = probe.NextCode();
    for (uint16_t edge : {511, 1023, 2047, 4093})
      if (next + 2 >= edge && next <= edge + 1 && (lengths.empty() || lengths.back() != i + 1))
        lengths.push_back(i + 1);
  }
  ASSERT_GE(lengths.size(), 12u);
  std::vector<std::unique_ptr<WPDFStream>> streams;
  std::vector<WPDFObject*> objects;
  for (size_t length : lengths) {
    streams.push_back(MakeStream(&pdf.document, Compression::LZW, AsciiStage::None));
    ASSERT_TRUE(streams.back()->Write(data.data(), static_cast<uint32_t>(length)));
    objects.push_back(streams.back().get());
  }
  ASSERT_TRUE(pdf.Write(dir / "lzw.pdf", objects));
  EXPECT_TRUE(QpdfCheckClean(dir / "lzw.pdf"));
  for (size_t i = 0; i < streams.size(); ++i)
    EXPECT_TRUE(DecodedStreamData(dir / "lzw.pdf", streams[i]->ObjectNumber()) ==
                data.substr(0, lengths[i]))
        << "length " << lengths[i];
}

size_t OpenDescriptors() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

// Two thousand parked streams. With unnamed files each stays open (it only
// gives back its buffer) and none is on disk by a name, except those that
// the named fallback takes when descriptors run short; with named files
// each is a closed file in the private directory. Either way every stream
// comes back whole and nothing stays once the objects are written.
TEST(WPDFStream, TwoThousandParkedStreams) {
  constexpr size_t kStreams = 2000;
  for (const auto files : {testing::TempFiles::Unnamed, testing::TempFiles::Named}) {
    const bool named = files == testing::TempFiles::Named;
    ScratchDir dir;
    testing::TempDataFolder temporary(files);
    auto pdf = std::make_unique<TestPdfDocument>();
    const size_t descriptorsBefore = OpenDescriptors();
    std::vector<std::unique_ptr<WPDFStream>> streams;
    for (size_t i = 0; i < kStreams; ++i) {
      streams.push_back(MakeStream(&pdf->document, i % 2 ? Compression::Flate : Compression::LZW,
                                   i % 3 ? AsciiStage::ASCII85 : AsciiStage::None));
      ASSERT_TRUE(streams.back()->Printf("stream %i of the run\r\n", i));
      // Half are finished before parking; the others finish when written.
      if (i % 2) {
        ASSERT_TRUE(streams.back()->FinishData());
      }
      ASSERT_TRUE(streams.back()->Park());
    }
    if (named) {
      EXPECT_LE(OpenDescriptors(), descriptorsBefore + 2);
      EXPECT_EQ(temporary.FileCount(), kStreams);
    } else {
      EXPECT_EQ(OpenDescriptors() - descriptorsBefore + temporary.FileCount(), kStreams);
    }
    // A parked stream still takes data; it unparks for it.
    ASSERT_TRUE(streams[0]->Printf("more\r\n"));
    ASSERT_TRUE(streams[0]->Park());

    std::vector<WPDFObject*> objects;
    for (auto& stream : streams) objects.push_back(stream.get());
    ASSERT_TRUE(pdf->Write(dir / "many.pdf", objects));
    EXPECT_EQ(temporary.FileCount(), 0u) << "every data file went with its object";
    const uint32_t first = streams.front()->ObjectNumber(), last = streams.back()->ObjectNumber();
    streams.clear();
    pdf.reset();  // the run is over: the files it kept for reuse go too
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
    EXPECT_TRUE(QpdfCheckClean(dir / "many.pdf"));
    EXPECT_EQ(DecodedStreamData(dir / "many.pdf", first), "stream 0 of the run\r\nmore\r\n");
    EXPECT_EQ(DecodedStreamData(dir / "many.pdf", last), "stream 1999 of the run\r\n");
  }
}

// The data file of a written stream serves the run's next stream, without
// a new file; the next stream's data is its own, whatever the earlier,
// longer one left in the file.
TEST(WPDFStream, ReusedDataFileHoldsOnlyItsNewData) {
  testing::TempDataFolder temporary;
  if (!testing::HasUnnamedFiles(temporary.path()))
    GTEST_SKIP() << "the file system here has no unnamed files (O_TMPFILE)";
  TestPdfDocument pdf;
  auto first = MakeStream(&pdf.document, Compression::None, AsciiStage::None);
  ASSERT_TRUE(first->Write(std::string(100000, 'x')));
  ASSERT_TRUE(WriteObject(*first).ok);
  const size_t descriptors = OpenDescriptors();
  for (const AsciiStage stage : {AsciiStage::None, AsciiStage::ASCIIHex}) {
    auto next = MakeStream(&pdf.document, Compression::None, stage);
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a new file for the next stream";
    ASSERT_TRUE(next->Write("short"));
    const auto written = WriteObject(*next);
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(testing::StreamData(written.bytes),
              stage == AsciiStage::None ? "short" : "73686f7274>\r\n");
  }
}

// Parked unnamed files hold their descriptors: near the soft limit it is
// raised towards the hard one, and once that is reached further streams go
// to named files, with descriptors to spare. Each case runs in a child
// process whose limits it sets; the child answers with the checks it failed.
TEST(WPDFStream, ParkedStreamsNearTheDescriptorLimit) {
  constexpr size_t kStreams = 600;
  struct Case {
    const char* name;
    rlim_t soft, hard;
    bool raised, named;
  };
  const Case cases[] = {{"hard limit above", 256, 4096, true, false},
                        {"hard limit reached", 256, 256, false, true}};
  for (const Case& c : cases) {
    ScratchDir dir;
    testing::TempDataFolder temporary;
    if (!testing::HasUnnamedFiles(temporary.path()))
      GTEST_SKIP() << "the file system here has no unnamed files (O_TMPFILE)";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit limit{c.soft, c.hard};
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(64);
      TestPdfDocument pdf;
      std::vector<std::unique_ptr<WPDFStream>> streams;
      std::vector<WPDFObject*> objects;
      for (size_t i = 0; i < kStreams; ++i) {
        streams.push_back(MakeStream(&pdf.document, Compression::Flate, AsciiStage::None));
        objects.push_back(streams.back().get());
        if (!streams.back()->Printf("stream %i\r\n", i) || !streams.back()->Park()) ::_exit(65);
      }
      int failed = 0;
      ::getrlimit(RLIMIT_NOFILE, &limit);
      if ((limit.rlim_cur > c.soft) != c.raised) failed |= 1;
      if ((temporary.FileCount() > 0) != c.named) failed |= 2;
      if (OpenDescriptors() + 32 > limit.rlim_cur) failed |= 4;  // some left for the host
      if (!pdf.Write(dir / "many.pdf", objects) || !QpdfCheckClean(dir / "many.pdf")) failed |= 8;
      if (DecodedStreamData(dir / "many.pdf", objects.back()->ObjectNumber()) != "stream 599\r\n")
        failed |= 16;
      ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << ": failed checks (bits)";
  }
}

TEST(WPDFStream, LostDataFailsTheOutputFile) {
  testing::TempDataFolder temporary(testing::TempFiles::Named);
  testing::TestContext document;
  {
    // The parked data vanished from disk: the object cannot be completed
    // and the output file must not pass for sound.
    auto stream = MakeStream(&document, Compression::Flate, AsciiStage::None);
    ASSERT_TRUE(stream->Write("data"));
    ASSERT_TRUE(stream->FinishData());
    const auto directory = ZuvUtils::TempDirectory::Acquire();
    ASSERT_TRUE(stream->Park());
    for (const auto& entry :
         std::filesystem::directory_iterator(ZuvPlatform::ToUtf8(directory->Path())))
      std::filesystem::remove(entry.path());
    EXPECT_FALSE(stream->Write("x"));
    bool latched = false;
    const auto written = testing::WriteToFile([&](WPDFFile* f) {
      const bool ok = stream->WriteIndirectObject(f);
      latched = f->HasFailed();
      return ok;
    });
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(latched);
  }
  {
    // A stream whose data was never prepared has nothing to copy.
    WPDFStream stream(&document, 9, 0, "WPDFStream");
    bool latched = false;
    testing::WriteToFile([&](WPDFFile* f) {
      stream.WriteIndirectObject(f);
      latched = f->HasFailed();
      return true;
    });
    EXPECT_TRUE(latched);
  }
}

// Writes wait in a block before they go through the encoders: whatever
// comes between them (encoded data written directly, parking, a write
// larger than the block) must not change their order.
TEST(WPDFStream, WritesKeepTheirOrderAroundEncodedDataAndParking) {
  const std::string big = RepetitiveBytes(40000);
  for (const AsciiStage stage : {AsciiStage::None, AsciiStage::ASCIIHex}) {
    ScratchDir dir;
    TestPdfDocument pdf;
    auto stream = MakeStream(&pdf.document, Compression::None, stage);
    ASSERT_TRUE(stream->Write("ab"));
    ASSERT_TRUE(stream->WriteEncoded("cd", 2));
    ASSERT_TRUE(stream->Write("ef"));
    ASSERT_TRUE(stream->Park());
    ASSERT_TRUE(stream->Printf("%s", "gh"));
    ASSERT_TRUE(stream->Write(big));
    ASSERT_TRUE(stream->Write("ij"));
    WPDFObject* objects[] = {stream.get()};
    ASSERT_TRUE(pdf.Write(dir / "order.pdf", objects));
    EXPECT_TRUE(DecodedStreamData(dir / "order.pdf", stream->ObjectNumber()) ==
                "abcdefgh" + big + "ij");
  }
}

TEST(WPDFStream, FinishedStreamRefusesData) {
  testing::TestContext document;
  auto stream = MakeStream(&document, Compression::None, AsciiStage::ASCIIHex);
  ASSERT_TRUE(stream->Write("ab"));
  ASSERT_TRUE(stream->FinishData());
  EXPECT_TRUE(stream->FinishData());  // a second finish is harmless
  EXPECT_FALSE(stream->Write("c"));
  EXPECT_FALSE(stream->WriteEncoded("c", 1));
  EXPECT_FALSE(stream->SetCompression(Compression::Flate));
  EXPECT_EQ(testing::StreamData(WriteObject(*stream).bytes), "6162>\r\n");
}

TEST(WPDFStream, EncryptingStreamDropsAsciiStagesAndNeedsAHandler) {
  testing::TestContext document;
  document.encrypting = true;
  auto stream = MakeStream(&document, Compression::Flate, AsciiStage::ASCII85);
  EXPECT_EQ(stream->GetAsciiStage(), AsciiStage::None);
  ASSERT_TRUE(stream->Write("secret"));
  const auto body = testing::WriteToFile([&](WPDFFile* f) { return stream->WriteBody(f); });
  EXPECT_EQ(body.bytes, "/Filter [/FlateDecode ]\r\n");
  // Never in the clear: without a security handler writing the data throws.
  EXPECT_THROW(testing::WriteToFile([&](WPDFFile* f) { return stream->EndObject(f); }),
               std::invalid_argument);
}

TEST(WPDFStream, RecordsWhereItsDataStarts) {
  testing::TestContext document;
  auto stream = MakeStream(&document, Compression::None, AsciiStage::None);
  stream->SetRecordDataStart(true);
  ASSERT_TRUE(stream->Write("payload"));
  const auto written = WriteObject(*stream);
  EXPECT_EQ(written.bytes.substr(stream->DataStart(), 7), "payload");
}

}  // namespace
}  // namespace pympdf
