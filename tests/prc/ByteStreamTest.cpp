/*
 * Runs the same checks over two byte sources, one on a span in memory and one on the host's
 * stream, through the common stream interface. Single bytes and 32-bit words are read leniently,
 * with zeros standing in for bytes past the end, while ReadBytes throws when it cannot deliver the
 * full count. Each parameterized test builds its own source, so no read position carries over
 * between tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "prc/Errors.h"
#include "prc/io/span_stream.h"
#include "prc/io/talvo_stream.h"
#include "pympdf/IPDFDataStream.h"

namespace prc::io {
namespace {

// The host's stream over bytes in memory; reads at failAt and beyond fail.
class MemoryHostStream final : public pympdf::IPDFDataStream {
 public:
  // The default failAt lies far beyond the seven test bytes, so reads succeed unless a test asks
  // for failure.
  explicit MemoryHostStream(std::vector<uint8_t> bytes, uint64_t failAt = UINT64_MAX)
      : bytes_(std::move(bytes)), failAt_(failAt) {}
  uint64_t GetSize() const override { return bytes_.size(); }
  uint64_t GetPosition() const override { return position_; }
  bool Seek(uint64_t position) override {
    position_ = position;
    return true;
  }
  // Reaching the end is no failure: a read there returns true with a count of 0. The position
  // where the read starts decides whether it fails.
  bool Read(void* data, size_t count, size_t& bytesRead) override {
    bytesRead = 0;
    if (position_ >= failAt_) return false;
    if (position_ < bytes_.size())
      bytesRead = std::min<size_t>(count, bytes_.size() - static_cast<size_t>(position_));
    std::memcpy(data, bytes_.data() + position_, bytesRead);
    position_ += bytesRead;
    return true;
  }
  // The copy starts at position 0, not at the current position.
  std::unique_ptr<pympdf::IPDFDataStream> Copy() const override {
    return std::make_unique<MemoryHostStream>(bytes_, failAt_);
  }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t failAt_;
  uint64_t position_ = 0;
};

const std::vector<uint8_t> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};

// The same checks run over both sources.
struct Source {
  // Members are destroyed in reverse order, so the stream goes before the host it was built on.
  // The span source has no host and leaves this null.
  std::unique_ptr<MemoryHostStream> host;
  std::unique_ptr<stream> bytes;
};

Source SpanSource() { return {nullptr, std::make_unique<span_stream>(kBytes)}; }

Source TalvoSource() {
  auto host = std::make_unique<MemoryHostStream>(kBytes);
  host->Seek(5);  // the source starts at the beginning whatever the host did
  auto bytes = std::make_unique<talvo_stream>(*host);
  // Moving the pointer does not move the host object, so the stream's reference to it stays valid.
  return {std::move(host), std::move(bytes)};
}

// The parameter is a factory function, hence the double call GetParam()() in the tests.
class ByteSourceTest : public ::testing::TestWithParam<Source (*)()> {};

TEST_P(ByteSourceTest, ReadsLittleEndianWordsAndZerosPastTheEnd) {
  Source source = GetParam()();
  stream& in = *source.bytes;
  EXPECT_EQ(in.Tell(), 0u);
  EXPECT_EQ(in.ReadUInt32(), 0x04030201u);
  // Bytes 05 06 07 fill the low end and the missing top byte reads as 00.
  EXPECT_EQ(in.ReadUInt32(), 0x00070605u);  // three bytes before the end
  EXPECT_FALSE(in.HasMore());
  EXPECT_EQ(in.ReadByte(), 0);
  in.Seek(6);
  EXPECT_TRUE(in.HasMore());
  EXPECT_EQ(in.ReadByte(), 0x07);
  in.Seek(100);
  EXPECT_FALSE(in.HasMore());
  EXPECT_EQ(in.ReadUInt32(), 0u);
}

TEST_P(ByteSourceTest, ReadBytesBeyondWhatRemainsThrows) {
  Source source = GetParam()();
  stream& in = *source.bytes;
  in.Seek(2);
  EXPECT_EQ(in.ReadBytes(5), (std::vector<uint8_t>{0x03, 0x04, 0x05, 0x06, 0x07}));
  // At the end, asking for zero bytes still succeeds.
  EXPECT_EQ(in.ReadBytes(0), std::vector<uint8_t>{});
  for (uint64_t position : {uint64_t{0}, uint64_t{6}, uint64_t{7}, uint64_t{100}}) {
    in.Seek(position);
    for (uint64_t count : {uint64_t{8}, uint64_t{0xFFFFFFFF}, UINT64_MAX}) {
      if (position + count <= kBytes.size()) continue;
      try {
        in.ReadBytes(count);
        ADD_FAILURE() << count << " bytes at " << position;
      } catch (const invalid_file_error& error) {
        EXPECT_STREQ(error.what(), "invalid_file_error");
      }
      // A refused read must not move the position.
      EXPECT_EQ(in.Tell(), position);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, ByteSourceTest, ::testing::Values(&SpanSource, &TalvoSource));

TEST(TalvoStream, FailedHostReadsGiveZero) {
  MemoryHostStream host(kBytes, 2);
  talvo_stream in(host);
  // Bytes 0 and 1 arrive as 01 and 02; those from position 2 on fail and count as zero.
  EXPECT_EQ(in.ReadUInt32(), 0x00000201u);
}

}  // namespace
}  // namespace prc::io
