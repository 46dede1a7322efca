// Which profile files a host may name are taken, read from their header.

#include "host/color/IccProfileHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/color/ColorProfileReader.h"
#include "support/ProfileFiles.h"

namespace pympdf {
namespace {

using ColorSystem::ColorModel;
using ColorSystem::IccProfileHeader;
using ColorSystem::ProfileRequirements;

// Builds a bare 128-byte header. Both signatures are copied as exactly four bytes without a
// terminator, so shorter names need padding, as in "RGB ".
std::vector<uint8_t> Header(const char* deviceClass, const char* space, uint8_t major,
                            uint32_t declared = 128) {
  std::vector<uint8_t> bytes(128, 0);
  // The size field is big-endian: 129 becomes 0, 0, 0, 129. It may differ from the real length,
  // which is how the size mismatches are made.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(declared >> (24 - 8 * i));
  bytes[8] = major;
  // The minor version sits in the high four bits, so major 2 with 0x10 reads as version 2.1.
  bytes[9] = 0x10;
  std::memcpy(&bytes[12], deviceClass, 4);
  std::memcpy(&bytes[16], space, 4);
  std::memcpy(&bytes[36], "acsp", 4);
  return bytes;
}

TEST(IccProfileHeader, OnlyWholeProfilesOfTheModelAndUseAreTaken) {
  const ProfileRequirements rgb{ColorModel::RGB, false, false};
  // With both flags set, the cases below take a version 2 printer profile and refuse a display one
  // and a version 4 one.
  const ProfileRequirements cmykForPDFX{ColorModel::CMYK, true, true};
  std::vector<uint8_t> unsigned_ = Header("mntr", "RGB ", 2);
  unsigned_[36] = 'x';
  // Still declares 128 bytes while holding 127.
  std::vector<uint8_t> short_ = Header("mntr", "RGB ", 2);
  short_.pop_back();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ProfileRequirements requirements;
    bool taken;
  };
  const Case cases[] = {
      {"display RGB", Header("mntr", "RGB ", 2), rgb, true},
      {"input RGB, version 4", Header("scnr", "RGB ", 4), rgb, true},
      {"colour-space class", Header("spac", "RGB ", 2), rgb, true},
      {"127 bytes", short_, rgb, false},
      {"no signature", unsigned_, rgb, false},
      {"declares less than a header", Header("mntr", "RGB ", 2, 127), rgb, false},
      {"declares more than it holds", Header("mntr", "RGB ", 2, 129), rgb, false},
      {"gray where RGB is asked", Header("mntr", "GRAY", 2), rgb, false},
      {"device link", Header("link", "RGB ", 2), rgb, false},
      {"abstract", Header("abst", "RGB ", 2), rgb, false},
      {"printer CMYK v2 for PDF/X", Header("prtr", "CMYK", 2), cmykForPDFX, true},
      {"display CMYK for PDF/X", Header("mntr", "CMYK", 2), cmykForPDFX, false},
      {"printer CMYK v4 for PDF/X-1a", Header("prtr", "CMYK", 4), cmykForPDFX, false},
  };
  for (const Case& c : cases) {
    const auto header = IccProfileHeader::Read(c.bytes, c.bytes.size());
    // The && keeps Fits from dereferencing an empty result. A refusal may come from either step,
    // and the case does not tell which.
    EXPECT_EQ(header.has_value() && Fits(*header, c.requirements), c.taken) << c.name;
  }
}

TEST(IccProfileHeader, ReadsVersionClassAndSpaceOfARealProfile) {
  testing::ProfileFiles files;
  const ColorSystem::ColorProfile cmyk{u"", nullptr, testing::WidePath(files.cmyk)};
  // Unlike the cases above, this goes through a file on disk, so opening it, reading the header
  // and taking its size are covered together.
  const auto checked = ColorSystem::CheckProfile(cmyk, {ColorModel::CMYK, true, true});
  ASSERT_TRUE(checked.has_value());
  EXPECT_EQ(checked->header.majorVersion, 2);
  EXPECT_EQ(checked->header.deviceClass, ColorSystem::Signature("prtr"));
  EXPECT_EQ(checked->size, std::filesystem::file_size(files.cmyk));
  // A file cut short declares more than it holds.
  const ColorSystem::ColorProfile cut{u"", nullptr, testing::WidePath(files.truncated)};
  EXPECT_FALSE(ColorSystem::CheckProfile(cut, {ColorModel::RGB, false, false}));
}

}  // namespace
}  // namespace pympdf
