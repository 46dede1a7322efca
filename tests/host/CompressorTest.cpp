/*
 * Drives the compressor through its begin, feed and end calls and checks that what reaches the
 * output callback is one complete zlib stream holding the input. Sizes on both sides of the
 * whole-input limit run the gathered and the streamed path, each fed in pieces and in one write.
 * Refused levels, a feed before the begin call and a failing callback cover the error returns. The
 * last test sends the same sizes through stream objects of a written PDF and has them decoded from
 * that file. The generator, the feeder and the size table are shared, so both round trips meet the
 * same boundaries.
 */
#include "host/compression/Compressor.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/WPDFDocument.h"
#include "pdf/object/WPDFStream.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using PymCpr::Compressor;
constexpr size_t kLimit = Compressor::kWholeLimit;

// Content-stream-like text with random numbers: compressible, yet with new
// strings all the way through, so a wrong byte anywhere shows.
std::string ContentLikeBytes(size_t size, unsigned seed) {
  // The standard fixes this generator's sequence for a given seed, so a failing run repeats with
  // the same bytes.
  std::mt19937 random(seed);
  std::string data;
  // The loop overshoots by less than one line, at most 18 characters, which the 64 spare bytes
  // hold without another allocation.
  data.reserve(size + 64);
  while (data.size() < size)
    data += std::to_string(random() % 600) + "." + std::to_string(random() % 10000) + " " +
            std::to_string(random() % 800) + ".5 l\r\n";
  // The cut may fall inside a number or a line end; the exact size matters here, not whole lines.
  data.resize(size);
  return data;
}

// Failures come back as marker text instead of an error, so a comparison with the expected input
// fails by itself.
std::string Inflate(const std::string& compressed) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return "<inflateInit failed>";
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  char block[65536];
  int status;
  do {
    z.next_out = reinterpret_cast<Bytef*>(block);
    z.avail_out = sizeof block;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(block, sizeof block - z.avail_out);
  } while (status == Z_OK);
  // A cut stream leaves the loop with a status other than Z_STREAM_END, and bytes after the
  // stream's end leave avail_in above 0; both count as failure.
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole ? out : "<not one whole zlib stream>";
}

enum class Feed { Pieces, OneWrite };

// Pieces of changing size, so the switch to streaming falls inside a write.
template <typename Write>
bool FeedInto(const std::string& data, Feed feed, Write write) {
  // Empty input still makes one write of zero bytes here, while the loop below makes no write for
  // it.
  if (feed == Feed::OneWrite) return write(data.data(), data.size());
  bool ok = true;
  size_t at = 0;
  // Pieces run 1, 32, 993, 30784, 37011 and so on. The + 1 keeps a piece from being 0, which would
  // stop the loop from advancing.
  for (size_t piece = 1; at < data.size(); piece = piece * 31 % 65521 + 1) {
    const size_t n = std::min(piece, data.size() - at);
    // The &= does not short-circuit: later pieces are still written after a failure, and the
    // result stays false.
    ok &= write(data.data() + at, n);
    at += n;
  }
  return ok;
}

// The largest size must stay last, because the tests generate their source text from the last
// entry and take the others as prefixes of it.
const size_t kSizes[] = {0, 1, kLimit - 1, kLimit, kLimit + 1, 5 * kLimit + 12345};

// Up to the limit the input is compressed whole, beyond it streamed; both
// give one zlib stream that inflates to the input.
TEST(Compressor, BothPathsInflateToTheInputAroundTheBufferLimit) {
  const std::string source = ContentLikeBytes(kSizes[std::size(kSizes) - 1], 7);
  for (const size_t size : kSizes) {
    for (const Feed feed : {Feed::Pieces, Feed::OneWrite}) {
      SCOPED_TRACE("size " + std::to_string(size) +
                   (feed == Feed::Pieces ? " in pieces" : " at once"));
      const std::string input = source.substr(0, size);
      std::string compressed;
      Compressor compressor([&](std::span<const uint8_t> out) {
        compressed.append(reinterpret_cast<const char*>(out.data()), out.size());
        return true;
      });
      ASSERT_TRUE(compressor.BeginCompress(9));
      ASSERT_TRUE(FeedInto(input, feed, [&](const char* p, size_t n) {
        return compressor.Compress(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(p), n));
      }));
      // Exactly kLimit bytes are still held whole; kLimit + 1 is the first size that streams. The
      // state is read before EndCompress.
      EXPECT_EQ(compressor.IsStreaming(), size > kLimit);
      ASSERT_TRUE(compressor.EndCompress());
      // Level 9 really compresses: zlib's header says so, and the text shrinks.
      ASSERT_GE(compressed.size(), 2u);
      EXPECT_EQ(static_cast<uint8_t>(compressed[0]), 0x78);
      // The top two bits of the second header byte hold the level class: level 9 writes 0xDA, and
      // 0xDA >> 6 is 3, where level 6 would write 0x9C and give 2.
      EXPECT_EQ(static_cast<uint8_t>(compressed[1]) >> 6, 3) << "maximum-compression level bits";
      // For tiny inputs the header and checksum outweigh the saving, so the ratio is checked on
      // larger ones.
      if (size > 1000) {
        EXPECT_LT(compressed.size(), size / 2);
      }
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing both complete strings.
      EXPECT_TRUE(Inflate(compressed) == input) << "output does not inflate to the input";
    }
  }
}

TEST(Compressor, RefusesBadLevelsAndStopsWhenTheOutputFails) {
  Compressor unused([](std::span<const uint8_t>) { return true; });
  EXPECT_FALSE(unused.BeginCompress(10));
  EXPECT_FALSE(unused.BeginCompress(-1));
  EXPECT_FALSE(unused.Compress(std::span<const uint8_t>()));  // not begun

  const std::string input = ContentLikeBytes(kLimit + 70000, 3);
  const auto bytes = [&](size_t from, size_t n) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()) + from, n);
  };
  {
    Compressor whole([](std::span<const uint8_t>) { return false; });
    ASSERT_TRUE(whole.BeginCompress(9));
    EXPECT_TRUE(whole.Compress(bytes(0, 1000)));  // only gathered so far
    EXPECT_FALSE(whole.EndCompress());
  }
  {
    // One write beyond the limit already produces output, so the callback's refusal comes back
    // from Compress, not just from EndCompress.
    Compressor streamed([](std::span<const uint8_t>) { return false; });
    ASSERT_TRUE(streamed.BeginCompress(9));
    EXPECT_FALSE(streamed.Compress(bytes(0, input.size())));
  }
}

// The same sizes through Flate streams of a real file, read back by qpdf.
TEST(Compressor, FlateStreamsAroundTheBufferLimitRoundTripThroughQpdf) {
  testing::ScratchDir dir;
  testing::TestPdfDocument pdf;
  const std::string source = ContentLikeBytes(kSizes[std::size(kSizes) - 1], 11);
  std::vector<std::unique_ptr<WPDFStream>> streams;
  // Borrowed pointers into streams; the owning vector has to live until the file is written and
  // the object numbers are read back.
  std::vector<WPDFObject*> objects;
  for (const size_t size : kSizes) {
    auto stream = std::make_unique<WPDFStream>(&pdf.document, pdf.document.NextObjectNumber(), 0,
                                               "WPDFStream");
    stream->SetCompression(WPDFStream::Compression::Flate);
    // kLimit differs in parity from its two neighbours, so the sizes around the limit run both
    // with and without the ASCII85 stage.
    stream->SetAsciiStage(size % 2 ? WPDFStream::AsciiStage::ASCII85
                                   : WPDFStream::AsciiStage::None);
    ASSERT_TRUE(stream->PrepareData());
    ASSERT_TRUE(FeedInto(source.substr(0, size), Feed::Pieces, [&](const char* p, size_t n) {
      return stream->Write(p, static_cast<uint32_t>(n));
    }));
    objects.push_back(stream.get());
    streams.push_back(std::move(stream));
  }
  ASSERT_TRUE(pdf.Write(dir / "flate.pdf", objects));
  EXPECT_TRUE(testing::QpdfCheckClean(dir / "flate.pdf"));
  for (size_t i = 0; i < streams.size(); ++i)
    EXPECT_TRUE(testing::DecodedStreamData(dir / "flate.pdf", streams[i]->ObjectNumber()) ==
                source.substr(0, kSizes[i]))
        << "size " << kSizes[i];
}

}  // namespace
}  // namespace pympdf
