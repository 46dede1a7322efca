/*
 * Checks AES-CBC encryption and key expansion against published vectors, against the rules for
 * arguments and sizes, and against the openssl command. Encrypt wraps the span form of
 * AESEncryptCBC and returns just the bytes reported as written, so the vector test and the openssl
 * comparison both work on ciphertext plus its padding block. The size test and most refusal checks
 * call the pointer form directly, where one size variable carries the capacity in and the written
 * count out. The tests share only constant tables, so their order does not matter.
 */
#include "pdf/security/crypto/Aes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HexBytes.h"

namespace pympdf {
namespace {

using cryptotest::FromHex;
using cryptotest::ToHex;

// Encrypts with the output sized the way the security handler sizes it; an
// empty input is a valid span here, where the pointer form would see no
// buffer.
std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                             const std::vector<uint8_t>& input) {
  // Rounds the input down to whole blocks and adds two more, which is one block beyond the padded
  // ciphertext. For 20 bytes that is 16 + 32 = 48, of which 32 are written; for an empty input it
  // is 32, of which 16 are written.
  std::vector<uint8_t> output(input.size() - input.size() % 16 + 32);
  std::size_t written = 0;
  // ASSERT_TRUE cannot be used here because it returns without a value and this function returns a
  // vector. The fixed-extent span takes 16 bytes from iv.data() without looking at the vector's
  // size, so iv must hold at least 16 bytes.
  EXPECT_TRUE(
      AESEncryptCBC(key, input, std::span<const uint8_t, 16>(iv.data(), 16), output, written));
  output.resize(written);
  return output;
}

// The text fields other than name are hex. The length of key picks the variant: 32 digits give a
// 16-byte key and 64 digits a 32-byte one.
struct CipherCase {
  const char* name;
  const char* key;
  const char* iv;
  const char* plain;
  const char* cipher;  // without the trailing padding block
};

const char* const kZeroIv = "00000000000000000000000000000000";
const char* const kSpIv = "000102030405060708090a0b0c0d0e0f";
// Four blocks (128 hex digits, 64 bytes), so the CBC chaining from one ciphertext block into the
// next is tested as well as the use of the IV.
const char* const kSpPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

// FIPS 197 examples (one block; with a zero IV CBC reduces to the bare
// cipher) and the SP 800-38A CBC examples.
const CipherCase kVectors[] = {
    {"FIPS 197 B", "2b7e151628aed2a6abf7158809cf4f3c", kZeroIv, "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"FIPS 197 C.1", "000102030405060708090a0b0c0d0e0f", kZeroIv,
     "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS 197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", kZeroIv,
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"SP 800-38A F.2.1", "2b7e151628aed2a6abf7158809cf4f3c", kSpIv, kSpPlain,
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"SP 800-38A F.2.5", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", kSpIv,
     kSpPlain,
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

TEST(AesTest, MatchesStandardVectors) {
  for (const CipherCase& test : kVectors) {
    SCOPED_TRACE(test.name);
    const std::vector<uint8_t> plain = FromHex(test.plain);
    const std::vector<uint8_t> output = Encrypt(FromHex(test.key), FromHex(test.iv), plain);
    // Whole blocks in, so one padding block follows the standard's ciphertext.
    ASSERT_EQ(output.size(), plain.size() + 16);
    // Drops the trailing padding block, which the standards' examples do not have. The size
    // assertion above must come first, because first() requires that many bytes to be present.
    EXPECT_EQ(ToHex(std::span(output).first(plain.size())), test.cipher);
  }
}

TEST(AesTest, KeyScheduleEndsWithStandardWords) {
  // Last words of the FIPS 197 appendix A expansions; the 32-byte key
  // exercises the extra SubWord in the middle of each eight-word step.
  const std::vector<uint8_t> iv(16, 0);
  // One context serves both keys, so the second expansion has to replace everything the first one
  // left, including the round count.
  AESContext context;
  const std::vector<uint8_t> key128 = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  ASSERT_TRUE(AESExpandKey(context, key128.data(), key128.size(), iv.data()));
  EXPECT_TRUE(context.ready);
  EXPECT_EQ(context.nr, 10u);
  // Ten rounds need 4 * (10 + 1) = 44 schedule words, so index 43 is the last. Words are derived
  // from earlier ones, so a mistake early in the expansion carries through to this one.
  EXPECT_EQ(context.schedule[43], 0xb6630ca6u);

  const std::vector<uint8_t> key256 =
      FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  ASSERT_TRUE(AESExpandKey(context, key256.data(), key256.size(), iv.data()));
  EXPECT_EQ(context.nr, 14u);
  // Fourteen rounds need 4 * (14 + 1) = 60 words, so index 59 is the last.
  EXPECT_EQ(context.schedule[59], 0x706c631eu);
}

TEST(AesTest, ExpandKeyRefusesOtherLengthsAndMissingPointers) {
  const std::vector<uint8_t> key(32, 7), iv(16, 0);
  AESContext context;
  // 24 bytes would be a valid AES-192 key, but only 16 and 32 are supported here. 33 is one more
  // than the buffer holds, so the length must be refused before the key is read.
  for (std::size_t length : {0u, 8u, 15u, 17u, 24u, 33u}) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(AESExpandKey(context, key.data(), length, iv.data()));
    // The context is reused across the loop, so this also shows that no earlier refused length has
    // marked it ready.
    EXPECT_FALSE(context.ready);
  }
  EXPECT_FALSE(AESExpandKey(context, nullptr, 16, iv.data()));
  EXPECT_FALSE(AESExpandKey(context, key.data(), 16, nullptr));
}

// One call of the pointer form: outputSize is the capacity passed in and written the size expected
// back. For refused rows written is not compared, since the size variable then keeps its old
// value.
struct SizeCase {
  std::size_t inputLength;
  std::size_t outputSize;
  bool accepted;
  std::size_t written;
};

// The output must be strictly larger than the padded ciphertext.
const SizeCase kSizeRules[] = {
    {16, 48, true, 32}, {16, 32, false, 0}, {0, 32, true, 16},  {0, 16, false, 0},
    {20, 48, true, 32}, {20, 32, false, 0}, {15, 32, true, 16}, {32, 64, true, 48},
    {16, 40, false, 0}, {40, 32, false, 0}, {0, 0, false, 0},
};

// Runs the pointer form over kSizeRules. For example, 16 bytes pad to 32, which a capacity of 48
// accepts while 32 and 40 are both refused.
TEST(AesTest, OutputSizeRule) {
  const std::vector<uint8_t> key(16, 1), iv(16, 2), input(64, 3);
  for (const SizeCase& test : kSizeRules) {
    SCOPED_TRACE(::testing::Message() << test.inputLength << " into " << test.outputSize);
    // The real buffer is 64 bytes whatever capacity is claimed, so a write beyond the claim but
    // within those 64 bytes shows up as a changed 0xee.
    std::vector<uint8_t> output(64, 0xee);
    std::size_t size = test.outputSize;
    EXPECT_EQ(AESEncryptCBC(key.data(), key.size(), input.data(), test.inputLength, iv.data(),
                            output.data(), &size),
              test.accepted);
    if (test.accepted) {
      EXPECT_EQ(size, test.written);
      // The largest written value in the table is 48, so this index stays inside the 64-byte
      // buffer.
      EXPECT_EQ(output[test.written], 0xee) << "wrote past the ciphertext";
    } else {
      // A refusal leaves the size as the caller set it rather than setting it to zero.
      EXPECT_EQ(size, test.outputSize);
      EXPECT_EQ(output, std::vector<uint8_t>(64, 0xee)) << "a refused call wrote";
    }
  }
}

TEST(AesTest, RefusesBadKeysAndMissingPointers) {
  const std::vector<uint8_t> key(32, 1), iv(16, 2), input(16, 3);
  std::vector<uint8_t> output(48);
  // 16 bytes into 48 is an accepted size, so each refusal below comes from the one argument that
  // was changed. The same variable is passed to all but the last of these calls, and its final
  // check shows that none of them altered it.
  std::size_t size = output.size();
  EXPECT_FALSE(AESEncryptCBC(key.data(), 24, input.data(), 16, iv.data(), output.data(), &size));
  EXPECT_FALSE(AESEncryptCBC(key.data(), 0, input.data(), 16, iv.data(), output.data(), &size));
  EXPECT_FALSE(AESEncryptCBC(nullptr, 16, input.data(), 16, iv.data(), output.data(), &size));
  // A null input is refused even with length 0, unlike the empty span that Encrypt passes.
  EXPECT_FALSE(AESEncryptCBC(key.data(), 16, nullptr, 0, iv.data(), output.data(), &size));
  EXPECT_FALSE(AESEncryptCBC(key.data(), 16, input.data(), 16, nullptr, output.data(), &size));
  EXPECT_FALSE(AESEncryptCBC(key.data(), 16, input.data(), 16, iv.data(), nullptr, &size));
  EXPECT_FALSE(AESEncryptCBC(key.data(), 16, input.data(), 16, iv.data(), output.data(), nullptr));
  EXPECT_EQ(size, output.size());

  std::size_t written = 0;
  // The span form keeps the same key length rule: 24 bytes are refused, while the full 32 succeed
  // with the same input and output.
  EXPECT_FALSE(AESEncryptCBC(std::span(key).first(24), input,
                             std::span<const uint8_t, 16>(iv.data(), 16), output, written));
  EXPECT_TRUE(AESEncryptCBC(std::span(key).first(32), input,
                            std::span<const uint8_t, 16>(iv.data(), 16), output, written));
  EXPECT_EQ(written, 32u);
}

// OpenSSL's "enc" pads with PKCS#7 as well, so its output must equal ours
// byte for byte, padding block included.
std::vector<uint8_t> OpenSslEncrypt(const char* cipher, const std::vector<uint8_t>& key,
                                    const std::vector<uint8_t>& iv,
                                    const std::vector<uint8_t>& input) {
  // Bytes travel as three-digit octal escapes, so 11 becomes \013. A raw zero byte would end the
  // command string early, and the fixed width keeps a following digit from being read as part of
  // the escape.
  std::string octal;
  for (uint8_t byte : input) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\%03o", byte);
    octal += escape;
  }
  // Error output is discarded, so a failing openssl shows only as missing or short output, which
  // the caller catches by checking the size.
  const std::string command = "printf '" + octal + "' | openssl enc -" + cipher + " -K " +
                              ToHex(key) + " -iv " + ToHex(iv) + " 2>/dev/null";
  std::vector<uint8_t> output;
  FILE* pipe = popen(command.c_str(), "r");
  // An empty result cannot be mistaken for success, since padding makes every real ciphertext at
  // least 16 bytes long.
  if (pipe == nullptr) return output;
  uint8_t buffer[256];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    // Appends by count because ciphertext may contain zero bytes and so cannot be handled as a C
    // string.
    output.insert(output.end(), buffer, buffer + got);
  }
  pclose(pipe);
  return output;
}

TEST(AesTest, PaddingMatchesOpenSsl) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "openssl command not available";
  }
  const std::vector<uint8_t> iv = FromHex("f0e1d2c3b4a5968778695a4b3c2d1e0f");
  const struct {
    const char* cipher;
    std::vector<uint8_t> key;
  } kCiphers[] = {
      {"aes-128-cbc", FromHex("2b7e151628aed2a6abf7158809cf4f3c")},
      {"aes-256-cbc", FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4")},
  };
  for (const auto& cipher : kCiphers) {
    // 0 to 48 covers every remainder modulo 16 three times, including the whole-block lengths
    // where a full extra padding block is added.
    for (std::size_t length = 0; length <= 48; ++length) {
      SCOPED_TRACE(::testing::Message() << cipher.cipher << ", " << length << " bytes");
      std::vector<uint8_t> input(length);
      for (std::size_t k = 0; k < length; ++k) input[k] = uint8_t(37 * k + 11);
      const std::vector<uint8_t> expected = OpenSslEncrypt(cipher.cipher, cipher.key, iv, input);
      // Padding always adds 1 to 16 bytes: 20 becomes 32, and 32 becomes 48. Asserting this first
      // stops the test when openssl gave nothing useful, before the contents are compared.
      ASSERT_EQ(expected.size(), length - length % 16 + 16);
      EXPECT_EQ(ToHex(Encrypt(cipher.key, iv, input)), ToHex(expected));
    }
  }
}

}  // namespace
}  // namespace pympdf
