// The RC4 security handler and what every handler shares: the password
// values and file key against qpdf as reference, object keys, copies for
// streams, and refusals.

#include "pdf/security/WPDFEncryptor.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "crypto/HexBytes.h"
#include "pdf/security/crypto/Md5.h"
#include "pdf/security/crypto/Rc4.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using cryptotest::FromHex;
using cryptotest::ToHex;
using testing::Quote;
using testing::RunCommand;
using testing::ScratchDir;

const std::array<uint8_t, 16> kFileID = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                                         0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};

std::unique_ptr<WPDFEncryptor> Keyed(int mode, std::u16string_view user, std::u16string_view owner,
                                     int32_t p, std::span<const uint8_t, 16> id = kFileID) {
  auto handler = WPDFEncryptor::Create(mode);
  handler->SetUserPassword(user);
  handler->SetOwnerPassword(owner);
  handler->SetPermissions(p);
  handler->SetFileID(id);
  EXPECT_TRUE(handler->ComputeKeys());
  return handler;
}

std::string Match(const std::string& text, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

// qpdf encrypts a file of its own; its identifier, P, /O, /U and file key
// are what our handler must reproduce from the same passwords.
TEST(WPDFEncryptor, PasswordValuesAndFileKeyMatchQpdf) {
  struct Case {
    const char* aes;
    const char* restrictions;
    int mode;
  };
  const Case cases[] = {{"n", "", 0},
                        {"n", "--print=low --modify=none --extract=n", 1},
                        {"y", "", 2},
                        {"y", "--print=none --modify=form", 2}};
  ScratchDir dir;
  ASSERT_EQ(RunCommand("qpdf --empty " + Quote(dir / "plain.pdf")).exitCode, 0);
  for (const Case& c : cases) {
    const auto out = dir / "ref.pdf";
    const auto made =
        RunCommand(std::string("qpdf --static-id --allow-weak-crypto --encrypt user owner 128 ") +
                   "--use-aes=" + c.aes + " " + c.restrictions + " -- " + Quote(dir / "plain.pdf") +
                   " " + Quote(out));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string trailer =
        RunCommand("qpdf --password=owner --show-object=trailer " + Quote(out)).output;
    const std::string encrypt =
        RunCommand("qpdf --password=owner --show-object=" + Match(trailer, "/Encrypt (\\d+) 0 R") +
                   " " + Quote(out))
            .output;
    const std::string key =
        RunCommand("qpdf --password=owner --show-encryption-key --show-encryption " + Quote(out))
            .output;
    const auto id = FromHex(Match(trailer, "/ID \\[ <([0-9a-f]{32})>"));
    ASSERT_EQ(id.size(), 16u) << trailer;
    const int32_t p = std::stoi(Match(encrypt, "/P (-?\\d+)"));

    const auto handler =
        Keyed(c.mode, u"user", u"owner", p, std::span<const uint8_t, 16>(id.data(), 16));
    EXPECT_EQ(ToHex(handler->GetO()), Match(encrypt, "/O <([0-9a-f]{64})>")) << c.restrictions;
    EXPECT_EQ(ToHex(handler->GetU()).substr(0, 32), Match(encrypt, "/U <([0-9a-f]{32})"))
        << c.restrictions;
    EXPECT_EQ(ToHex(handler->FileKey()), Match(key, "Encryption key = ([0-9a-f]{32})"))
        << c.restrictions;
  }
}

TEST(WPDFEncryptor, CreateKnowsFourModes) {
  for (int mode : {0, 1, 2, 3}) EXPECT_EQ(WPDFEncryptor::Create(mode)->Mode(), uint32_t(mode));
  EXPECT_FALSE(WPDFEncryptor::Create(1)->UsesAes());
  EXPECT_TRUE(WPDFEncryptor::Create(2)->UsesAes());
  for (int mode : {-1, 4, 7}) EXPECT_THROW(WPDFEncryptor::Create(mode), std::invalid_argument);
}

// The object key is MD5 of the file key, three bytes of object number and
// two of generation; RC4 then keeps the length and runs the keystream on.
TEST(WPDFEncryptor, Rc4ObjectKeyAndContinuedKeystream) {
  const auto handler = Keyed(0, u"user", u"owner", -4);
  std::vector<uint8_t> input(handler->FileKey().begin(), handler->FileKey().end());
  for (uint8_t b : {0x34, 0x12, 0x00, 0x07, 0x00})
    input.push_back(b);  // object 0x1234, generation 7
  const MD5Digest objectKey = ComputeMD5(input);
  const std::string text = "Hello, secret world";
  std::vector<uint8_t> expected(text.size() * 2);
  const std::string twice = text + text;
  Rc4().Encrypt(reinterpret_cast<const uint8_t*>(twice.data()), twice.size(), objectKey.data(),
                objectKey.size(), expected.data());

  handler->SetObjectKey(0x1234, 7);
  std::vector<uint8_t> first, second;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  ASSERT_TRUE(handler->Encrypt(bytes, first));
  ASSERT_TRUE(handler->Encrypt(bytes, second));
  first.insert(first.end(), second.begin(), second.end());
  EXPECT_EQ(first, expected);

  // Modes 0 and 1 are one method.
  const auto mode1 = Keyed(1, u"user", u"owner", -4);
  EXPECT_EQ(ToHex(mode1->GetO()), ToHex(handler->GetO()));
  EXPECT_EQ(ToHex(mode1->GetU()), ToHex(handler->GetU()));
}

// Only 32 bytes of password enter the values; the rest is cut, and a
// password of 32 bytes or more gets no padding.
TEST(WPDFEncryptor, PasswordsBeyondThirtyTwoCharactersAreCut) {
  const std::u16string thirtyTwo = u"abcdefghijklmnopqrstuvwxyz012345";
  const std::u16string forty = thirtyTwo + u"6789ABCD";
  for (int mode : {0, 2}) {
    const auto cut = Keyed(mode, thirtyTwo, thirtyTwo, -4);
    const auto longer = Keyed(mode, forty, forty, -4);
    EXPECT_EQ(ToHex(cut->GetO()), ToHex(longer->GetO())) << mode;
    EXPECT_EQ(ToHex(cut->FileKey()), ToHex(longer->FileKey())) << mode;
    EXPECT_NE(ToHex(Keyed(mode, thirtyTwo.substr(0, 31), thirtyTwo, -4)->FileKey()),
              ToHex(cut->FileKey()))
        << mode;
  }
}

// A stream's copy carries the file key and nothing else of the handler.
TEST(WPDFEncryptor, CloneHoldsOnlyTheFileKey) {
  for (int mode : {0, 2}) {
    const auto handler = Keyed(mode, u"user", u"owner", -44);
    const auto copy = handler->Clone();
    EXPECT_EQ(copy->Mode(), handler->Mode());
    EXPECT_EQ(ToHex(copy->FileKey()), ToHex(handler->FileKey()));
    EXPECT_TRUE(copy->GetO().empty());
    EXPECT_TRUE(copy->GetU().empty());
    EXPECT_EQ(copy->Permissions(), 0);
    // Not keyed for any object yet.
    std::vector<uint8_t> out;
    const uint8_t byte = 'x';
    EXPECT_FALSE(copy->Encrypt(std::span(&byte, 1), out));
    copy->SetObjectKey(5, 0);
    handler->SetObjectKey(5, 0);
    EXPECT_EQ(ToHex(copy->GetCipherKey()), ToHex(handler->GetCipherKey())) << mode;
  }
}

TEST(WPDFEncryptor, NothingIsEncryptedWithoutKeys) {
  for (int mode : {0, 1, 2, 3}) {
    auto handler = WPDFEncryptor::Create(mode);
    EXPECT_THROW(handler->Clone(), std::invalid_argument) << mode;
    handler->SetObjectKey(1, 0);
    std::vector<uint8_t> out{1, 2};
    const uint8_t byte = 'x';
    EXPECT_FALSE(handler->Encrypt(std::span(&byte, 1), out)) << mode;
    EXPECT_TRUE(out.empty()) << mode;
  }
  // Without a file identifier there are no RC4 or AES-128 keys.
  auto handler = WPDFEncryptor::Create(0);
  handler->SetUserPassword(u"user");
  EXPECT_FALSE(handler->ComputeKeys());
  EXPECT_TRUE(handler->FileKey().empty());
}

TEST(WPDFEncryptor, Rc4EntriesRefuseBadArguments) {
  auto handler = WPDFEncryptor::Create(0);
  std::array<uint8_t, 4> buffer{};
  EXPECT_THROW(handler->RC4Process(buffer, buffer), std::invalid_argument);  // no key yet
  EXPECT_THROW(handler->RC4SetKey({}), std::invalid_argument);
  const std::array<uint8_t, 5> key{1, 2, 3, 4, 5};
  std::array<uint8_t, 3> shorter{};
  EXPECT_THROW(handler->RC4Encrypt(buffer, key, shorter), std::invalid_argument);
  EXPECT_THROW(WPDFEncryptor::ComputeMD5(nullptr, 0, buffer.data()), std::invalid_argument);
}

}  // namespace
}  // namespace pympdf
