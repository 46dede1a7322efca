// The AES-256 handler (revision 6): the sizes and structure of its values,
// checked with OpenSSL, whole passwords up to 127 prepared bytes, the
// password preparation, and failure without random bytes. That readers
// recover the file key from U, UE, O and OE is judged by the export tests.

#include "pdf/security/WPDFEncryptorAESV3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crypto/HexBytes.h"
#include "host/system/RandomBytes.h"
#include "host/text/ZuvUtf.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using cryptotest::ToHex;
using testing::Quote;
using testing::RunCommand;
using testing::ScratchDir;

// Repeatable "random" bytes, so that two handlers differ only by their
// passwords.
class FixedRandom {
 public:
  FixedRandom() {
    ZuvUtils::RandomBytes::SetSourceForTesting([n = uint8_t{0}](std::span<uint8_t> out) mutable {
      for (uint8_t& b : out) b = n++;
      return true;
    });
  }
  ~FixedRandom() { ZuvUtils::RandomBytes::SetSourceForTesting(nullptr); }
};

std::unique_ptr<WPDFEncryptor> Keyed(std::u16string_view user, std::u16string_view owner,
                                     int32_t p = -3904) {
  auto handler = WPDFEncryptor::Create(3);
  handler->SetUserPassword(user);
  handler->SetOwnerPassword(owner);
  handler->SetPermissions(p);
  EXPECT_TRUE(handler->ComputeKeys());
  return handler;
}

// OpenSSL over raw bytes: "enc" with the options given, or "dgst".
std::string OpenSsl(const std::string& args, std::string_view input) {
  ScratchDir dir;
  testing::WriteFileBytes(dir / "in", std::string(input));
  const bool digest = args.rfind("dgst", 0) == 0;
  const auto r = RunCommand("openssl " + args + " -out " + Quote(dir / "out") +
                            (digest ? " " : " -in ") + Quote(dir / "in"));
  return r.exitCode == 0 ? testing::ReadFileBytes(dir / "out") : "<openssl: " + r.output + ">";
}

std::string Bytes(std::span<const uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(WPDFEncryptorAESV3, ValuesHaveTheirStructure) {
  if (RunCommand("command -v openssl").exitCode != 0) GTEST_SKIP() << "openssl not available";
  const auto handler = Keyed(u"user", u"owner", -300);
  ASSERT_EQ(handler->GetU().size(), 48u);
  ASSERT_EQ(handler->GetO().size(), 48u);
  ASSERT_EQ(handler->GetUE().size(), 32u);
  ASSERT_EQ(handler->GetOE().size(), 32u);
  ASSERT_EQ(handler->GetPerms().size(), 16u);
  ASSERT_EQ(handler->FileKey().size(), 32u);
  EXPECT_EQ(handler->GetKeyLength(), 32u);
  const std::string fileKey = ToHex(handler->FileKey());

  // The salts follow the hashes; user and owner values have their own.
  const std::string u = Bytes(handler->GetU());
  const std::string o = Bytes(handler->GetO());
  EXPECT_NE(u.substr(32, 16), o.substr(32, 16));
  EXPECT_NE(u.substr(32, 8), u.substr(40, 8));

  // Perms: P low byte first, four 0xFF, "T" (metadata encrypted), "adb".
  const std::string perms =
      OpenSsl("enc -d -aes-256-ecb -nopad -K " + fileKey, Bytes(handler->GetPerms()));
  ASSERT_EQ(perms.size(), 16u);
  EXPECT_EQ(perms.substr(0, 12), std::string("\xd4\xfe\xff\xff\xff\xff\xff\xff"
                                             "Tadb",
                                             12));
}

// Readers hash up to 127 bytes of the password as typed, so the handler
// keeps the whole password, not the 32 characters of the RC4 format.
TEST(WPDFEncryptorAESV3, WholePasswordUpTo127PreparedBytes) {
  const std::u16string forty = u"abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  const std::u16string limit(127, u'p');
  std::string uForty, uCut, uLimit, uLonger;
  {
    FixedRandom r;
    uForty = ToHex(Keyed(forty, forty)->GetU());
  }
  {
    FixedRandom r;
    uCut = ToHex(Keyed(forty.substr(0, 32), forty)->GetU());
  }
  {
    FixedRandom r;
    uLimit = ToHex(Keyed(limit, forty)->GetU());
  }
  {
    FixedRandom r;
    uLonger = ToHex(Keyed(limit + u"qqq", forty)->GetU());
  }
  EXPECT_NE(uForty, uCut);
  EXPECT_EQ(uLimit, uLonger);
}

TEST(WPDFEncryptorAESV3, CopyIsReadyWithTheFileKeyAlone) {
  const auto handler = Keyed(u"user", u"owner");
  const auto copy = handler->Clone();
  EXPECT_EQ(ToHex(copy->GetCipherKey()), ToHex(handler->FileKey()));
  EXPECT_TRUE(copy->GetU().empty());
  EXPECT_TRUE(copy->GetUE().empty());
  std::vector<uint8_t> out;
  ASSERT_TRUE(copy->Encrypt({}, out));  // no object key needed
  EXPECT_EQ(out.size(), 32u);
}

TEST(WPDFEncryptorAESV3, NoRandomBytesNoKeys) {
  auto handler = WPDFEncryptor::Create(3);
  handler->SetUserPassword(u"user");
  handler->SetOwnerPassword(u"user");
  ZuvUtils::RandomBytes::SetSourceForTesting([](std::span<uint8_t>) { return false; });
  EXPECT_FALSE(handler->ComputeKeys());
  ZuvUtils::RandomBytes::SetSourceForTesting(nullptr);
  EXPECT_TRUE(handler->FileKey().empty());
  EXPECT_THROW(handler->Clone(), std::invalid_argument);
  std::vector<uint8_t> out;
  EXPECT_FALSE(handler->Encrypt({}, out));
}

// SASLprep (RFC 4013, with its examples) for a query: mapped characters,
// normalisation, unassigned characters kept, prohibited characters and the
// bidirectional rule refused.
TEST(WPDFEncryptorAESV3, PasswordPreparation) {
  struct Case {
    std::u16string password;
    bool ok;
    std::string prepared;
  };
  const Case cases[] = {
      {u"user", true, "user"},
      {u"I\u00ADX", true, "IX"},  // soft hyphen maps to nothing
      {u"\u00AA", true, "a"},  // NFKC
      {u"\u2168", true, "IX"},  // NFKC
      {u"a\u00A0b", true, "a b"},  // non-ASCII space maps to space
      {u"caf\u00E9", true, "caf\xC3\xA9"},
      {u"\U0001F600x", true, "\xF0\x9F\x98\x80x"},  // unassigned in Unicode 3.2: kept
      {u"\u0007", false, ""},  // prohibited control character
      {u"a\uE000", false, ""},  // private use is prohibited
      {u"\u0627\u0031", false, ""},  // RandALCat must start and end the text
      {u"\u0627\U0001F600", false, ""},  // also with an unassigned character
      {u"", true, ""},
  };
  for (const Case& c : cases) {
    std::string prepared = "stale";
    EXPECT_EQ(ZuvUtf::ICUPreprocessPassword(c.password, prepared), c.ok) << c.prepared;
    EXPECT_EQ(prepared, c.prepared);
  }
  // A password the preparation refuses makes no keys.
  auto handler = WPDFEncryptor::Create(3);
  handler->SetUserPassword(u"\u0007");
  handler->SetOwnerPassword(u"owner");
  EXPECT_FALSE(handler->ComputeKeys());
  EXPECT_TRUE(handler->FileKey().empty());
}

}  // namespace
}  // namespace pympdf
