// The /Encrypt dictionary's text in every mode, its values as exempt hex
// strings, and refusal without a file or a handler.

#include "pdf/security/WPDFEncryptionDictionary.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "pdf/file/WPDFFile.h"
#include "pdf/security/WPDFEncryptor.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

// A handler with computed keys is attached to a test context, and the dictionary it produces is
// matched against one pattern per mode. The match covers the whole object, so the order of
// entries, their line ends and any extra entry count too. The password values are checked only for
// their length, at two hex digits a byte. The second test attaches no handler and expects a
// refusal.
std::string Hex(std::size_t bytes) { return "<[0-9a-f]{" + std::to_string(2 * bytes) + "}>\r\n"; }

TEST(WPDFEncryptionDictionary, TextOfEveryMode) {
  const std::string rc4 = "/Length 128\r\n/V 2\r\n/Filter /Standard\r\n/O " + Hex(32) + "/U " +
                          Hex(32) + "/P -300\r\n/R 3\r\n";
  const std::string tail = "/StrF/StdCF/StmF/StdCF\r\n";
  // Indexed by mode, with modes 0 and 1 sharing the RC4 text. The outer /Length counts bits and
  // the one inside /StdCF bytes: 128 and 16, or 256 and 32.
  const std::string expected[] = {
      rc4, rc4,
      "/Length 128\r\n/CF<</StdCF<</Length 16/AuthEvent/DocOpen/CFM/AESV2>>>>\r\n/V 4\r\n"
      "/Filter /Standard\r\n/O " +
          Hex(32) + "/U " + Hex(32) + "/P -300\r\n/R 4\r\n" + tail,
      "/Length 256\r\n/CF<</StdCF<</Length 32/AuthEvent/DocOpen/CFM/AESV3>>>>\r\n/V 5\r\n"
      "/Filter /Standard\r\n/O " +
          Hex(48) + "/U " + Hex(48) + "/P -300\r\n/OE " + Hex(32) + "/UE " + Hex(32) + "/Perms " +
          Hex(16) + "/R 6\r\n" + tail};
  for (int mode : {0, 1, 2, 3}) {
    testing::TestContext document;
    // Under AES, an encrypted 32-byte value would grow to 16 + 32 + 16 = 64 bytes, or 128 digits,
    // and miss its pattern.
    document.encrypting = true;  // the values must still be written in the clear
    document.securityHandler = WPDFEncryptor::Create(mode);
    document.securityHandler->SetUserPassword(u"user");
    document.securityHandler->SetOwnerPassword(u"owner");
    document.securityHandler->SetPermissions(-300);
    document.securityHandler->SetFileID(std::array<uint8_t, 16>{});
    ASSERT_TRUE(document.securityHandler->ComputeKeys());
    WPDFEncryptionDictionary dictionary(&document, 9, 0);
    EXPECT_EQ(dictionary.linearizationPart, 3u);
    const auto written = testing::WriteObject(dictionary);
    ASSERT_TRUE(written.ok) << mode;
    EXPECT_TRUE(std::regex_match(
        written.bytes, std::regex("9 0 obj\r\n<<\r\n" + expected[mode] + ">>\r\nendobj\r\n")))
        << mode << "\n"
        << written.bytes;
  }
}

TEST(WPDFEncryptionDictionary, RefusesWithoutFileOrHandler) {
  testing::TestContext document;
  WPDFEncryptionDictionary dictionary(&document, 4, 0);
  EXPECT_FALSE(dictionary.WriteBody(nullptr));
  // This time there is a file but still no handler; the refusal must come before the first byte is
  // written.
  const auto written = testing::WriteToFile([&](WPDFFile* f) { return dictionary.WriteBody(f); });
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.bytes, "");
}

}  // namespace
}  // namespace pympdf
