// Records of the host's 3D escape that cannot become an annotation answer
// without adding anything, and values with no PDF spelling or beyond 32
// bits do not reach the file: what readers find on the page afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "pympdf/EscapeCodes.h"
#include "pympdf/PortDriver.h"
#include "pympdf/WPDF3DRecord.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "threed/WPDF3DAnnot.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kInch;
using testing::kLetter;
using testing::Quote;
using testing::RunCommand;

// A host stream that claims a size, holds the bytes it can give, may fail
// its reads, and notes the largest read it was asked for.
class HostStream final : public IPDFDataStream {
 public:
  HostStream(uint64_t claimed, uint64_t held, bool failing = false)
      : claimed_(claimed), held_(held), failing_(failing) {}
  uint64_t GetSize() const override { return claimed_; }
  uint64_t GetPosition() const override { return position_; }
  bool Seek(uint64_t position) override {
    position_ = position;
    return true;
  }
  bool Read(void* data, size_t count, size_t& bytesRead) override {
    largestRead = std::max<size_t>(largestRead, count);
    bytesRead = 0;
    if (failing_) return false;
    if (position_ < held_)
      bytesRead = static_cast<size_t>(std::min<uint64_t>(count, held_ - position_));
    std::memset(data, 'x', bytesRead);
    position_ += bytesRead;
    return true;
  }
  std::unique_ptr<IPDFDataStream> Copy() const override {
    return std::make_unique<HostStream>(claimed_, held_, failing_);
  }
  // Of this stream or the copies it made.
  mutable size_t largestRead = 0;

 private:
  uint64_t claimed_, held_;
  bool failing_;
  uint64_t position_ = 0;
};

std::vector<WPDF3DCameraEntry> Entries(size_t count) {
  std::vector<WPDF3DCameraEntry> entries(count);
  for (WPDF3DCameraEntry& e : entries) {
    e.name = u"V";
    e.axis[2] = 1;
    e.distance = 10;
    e.fieldOfView = 0.5;
    e.renderFlags = 1;
  }
  return entries;
}

TEST(ThreeDRecordFaults, WithoutACurrentPageNothingIsMade) {
  testing::TestContext document;
  HostStream data(4, 4);
  const tagRECT rect{0, kInch, kInch, 0};
  WPDF3DRecord record{u"U3D", &data, &rect};
  EXPECT_EQ(Add3DAnnotation(document, record), PortResult::k3DFailed);
  EXPECT_EQ(document.lastObjectNumber, 0u);
}

// One page, many records drawn on it: each bad one answers and adds
// nothing; the one good record's views skip the entries with values that
// are not finite numbers, and its rectangle is in whole points.
TEST(ThreeDRecordFaults, BadRecordsAnswerAndAddNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto entries = Entries(7);
  entries[1].fieldOfView = nan;
  entries[2].position[1] = inf;
  entries[3].axis[0] = -inf;
  entries[4].distance = nan;
  entries[6].background[1] = nan;  // entries 0 and 5 are sound; 0 is never a view
  const tagRECT good{0, kInch, kInch, 0};
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

  struct Case {
    const char* name;
    const char16_t* type;
    HostStream* data;
    tagRECT rect;
    int32_t answer;
  };
  HostStream sound(40, 40), empty(0, 0), failing(40, 40, true), shortRead(100000, 70000),
      huge(uint64_t{1} << 32, 0), large(300000, 300000);
  const Case cases[] = {
      {"no data", u"U3D", nullptr, good, PortResult::kMissingArgument},
      {"another type", u"OBJ", &sound, good, PortResult::k3DFailed},
      {"no type", nullptr, &sound, good, PortResult::k3DFailed},
      {"a longer type", u"U3DX", &sound, good, PortResult::k3DFailed},
      {"failing reads", u"U3D", &failing, good, PortResult::k3DFailed},
      {"fewer bytes than claimed", u"PRC", &shortRead, good, PortResult::k3DFailed},
      {"4 GiB", u"U3D", &huge, good, PortResult::k3DFailed},
      // The last: extreme corners, whose differences need more than 32 bits.
      {"large data, wide rectangle", u"u3d", &large, {kMin, kMax, kMax, kMin}, PortResult::kDone},
  };
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(6);
  fixture.AddDocument({kLetter});
  fixture.calls.drawPage = [&](void* port, int32_t) {
    const PortDriver driver(port);
    EXPECT_EQ(driver.Escape(PortEscapeCode::k3DObject, nullptr), PortResult::kMissingArgument);
    for (const Case& c : cases) {
      WPDF3DRecord record{c.type,
                          c.data,
                          &c.rect,
                          nullptr,
                          entries.data(),
                          entries.data() + entries.size(),
                          entries.data() + entries.size()};
      EXPECT_EQ(driver.Add3DObject(record), c.answer) << c.name;
    }
  };
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_LE(large.largestRead, 64u * 1024) << "the data is copied in blocks";

  const auto script = fixture.dir / "annots.py";
  testing::WriteFileBytes(script, R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
for annot in pdf.pages[0].obj.Annots:
    stream = annot['/3DD']
    print([int(v) for v in annot.Rect], len(stream.read_bytes()), len(stream.VA))
)");
  const std::string read =
      RunCommand("/usr/bin/python3 " + Quote(script) + " " + Quote(fixture.output())).output;
  // (2^31 - 1 - (-2^31 + box)) / 254000 * 72 points, from a box at the
  // page's centre: 1217563.97... and -1217563.97..., each truncated.
  const int64_t half = std::llabs(static_cast<int64_t>(-kLetter.cx / 2));
  const auto points = [](int64_t units) {
    return static_cast<int64_t>(static_cast<double>(units) / 254000.0 * 72.0);
  };
  const int64_t left = points(int64_t{kMin} + half), right = points(int64_t{kMax} + half);
  const int64_t halfHeight = kLetter.cy / 2;
  const int64_t bottom = points(int64_t{kMin} + halfHeight),
                top = points(int64_t{kMax} + halfHeight);
  const std::string expected = "[" + std::to_string(left) + ", " + std::to_string(bottom) + ", " +
                               std::to_string(right) + ", " + std::to_string(top) + "] 300000 1\n";
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace pympdf
