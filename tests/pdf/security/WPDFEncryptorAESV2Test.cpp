// The AES-128 handler: object keys with "sAlT", a fresh initialisation
// vector per call, and the padded length, empty data included; OpenSSL
// decrypts what it writes.

#include "pdf/security/WPDFEncryptorAESV2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyedHandler.h"
#include "crypto/HexBytes.h"
#include "host/system/RandomBytes.h"
#include "pdf/security/crypto/Md5.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using cryptotest::ToHex;
using securitytest::KeyedHandler;
using testing::Quote;
using testing::RunCommand;
using testing::ScratchDir;

// The tests take a keyed mode 2 handler, select an object and compare what Encrypt gives with an
// independent computation. Decrypt reverses one result: the first 16 bytes become the vector
// argument, the rest goes through a scratch file, and OpenSSL strips the padding itself. It needs
// at least those 16 bytes. If the command fails, its message is returned in place of the plain
// text, so the comparison fails and shows the cause.
std::string Decrypt(const std::string& cipher, std::span<const uint8_t> key,
                    std::span<const uint8_t> encrypted) {
  ScratchDir dir;
  testing::WriteFileBytes(dir / "in", std::string(encrypted.begin() + 16, encrypted.end()));
  const auto r = RunCommand("openssl enc -d -" + cipher + " -K " + ToHex(key) + " -iv " +
                            ToHex(encrypted.first(16)) + " -in " + Quote(dir / "in") + " -out " +
                            Quote(dir / "out"));
  return r.exitCode == 0 ? testing::ReadFileBytes(dir / "out") : "<openssl: " + r.output + ">";
}

TEST(WPDFEncryptorAESV2, ObjectKeyIsSaltedMd5) {
  const auto handler = KeyedHandler(2);
  std::vector<uint8_t> input(handler->FileKey().begin(), handler->FileKey().end());
  // Object 12 is three bytes, low byte first: 12, 0, 0. Generation 0 adds two more zeros before
  // the salt.
  for (uint8_t b : {12, 0, 0, 0, 0, 0x73, 0x41, 0x6c, 0x54})  // "sAlT"
    input.push_back(b);
  handler->SetObjectKey(12, 0);
  EXPECT_EQ(ToHex(handler->GetCipherKey()), ToHex(ComputeMD5(input)));
  // The key is the whole MD5 digest of 16 bytes.
  EXPECT_EQ(handler->GetKeyLength(), 16u);
}

// Output: 16 bytes of IV, then L - L % 16 + 16 bytes of ciphertext, and
// OpenSSL gets the plain text back, for an empty input too.
TEST(WPDFEncryptorAESV2, PaddedLengthsDecryptWithOpenSsl) {
  if (RunCommand("command -v openssl").exitCode != 0) GTEST_SKIP() << "openssl not available";
  const auto handler = KeyedHandler(2);
  handler->SetObjectKey(9, 0);
  const std::string key = ToHex(handler->GetCipherKey());
  struct Case {
    std::size_t plain, written;
  };
  // The sizes lie around block borders. For 15 bytes, 15 - 15 + 16 = 16, plus the vector 32; for
  // 16 bytes, 16 - 0 + 16 = 32, plus the vector 48.
  for (const Case c : {Case{0, 32}, Case{1, 32}, Case{15, 32}, Case{16, 48}, Case{32, 64},
                       Case{33, 64}, Case{95, 112}, Case{96, 128}, Case{100, 128}}) {
    std::string plain(c.plain, '\0');
    // The letters repeat every 26 bytes, not every 16, so neighbouring blocks differ and a swapped
    // or repeated block would show.
    for (std::size_t k = 0; k < plain.size(); ++k) plain[k] = char('a' + k % 26);
    std::vector<uint8_t> out;
    // A failure must end the test here, because Decrypt takes the first 16 bytes of the output
    // without checking its size.
    ASSERT_TRUE(handler->Encrypt(
        std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), out));
    EXPECT_EQ(out.size(), c.written) << c.plain;
    EXPECT_EQ(Decrypt("aes-128-cbc", handler->GetCipherKey(), out), plain) << c.plain;
  }
}

TEST(WPDFEncryptorAESV2, EveryCallDrawsAFreshVector) {
  const auto handler = KeyedHandler(2);
  handler->SetObjectKey(3, 0);
  const uint8_t data[5] = {'s', 'a', 'm', 'e', '!'};
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(handler->Encrypt(data, a));
  ASSERT_TRUE(handler->Encrypt(data, b));
  // The vector leads each output, so comparing the first 16 bytes compares the two draws.
  EXPECT_NE(ToHex(std::span(a).first(16)), ToHex(std::span(b).first(16)));

  // Without random bytes nothing is encrypted.
  ZuvUtils::RandomBytes::SetSourceForTesting([](std::span<uint8_t>) { return false; });
  // The vector a still holds the 32 bytes of the first call, so finding it empty afterwards shows
  // that a failed call clears old output.
  EXPECT_FALSE(handler->Encrypt(data, a));
  EXPECT_TRUE(a.empty());
  // The source is set through a static call and outlives this test; left in place, it would make
  // later encryptions in the same process fail.
  ZuvUtils::RandomBytes::SetSourceForTesting(nullptr);
}

}  // namespace
}  // namespace pympdf
