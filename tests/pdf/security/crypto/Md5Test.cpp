/*
 * Checks both forms of ComputeMD5, the one returning a digest and the one filling a caller's
 * buffer, against the RFC's messages, and checks that null pointers throw.
 */
#include "pdf/security/crypto/Md5.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "HexBytes.h"

namespace pympdf {
namespace {

using cryptotest::AsBytes;
using cryptotest::ToHex;

struct DigestCase {
  std::string message;
  const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const DigestCase kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Test, MatchesRfc1321Suite) {
  for (const DigestCase& test : kRfc1321Suite) {
    SCOPED_TRACE(test.message);
    EXPECT_EQ(ToHex(ComputeMD5(AsBytes(test.message))), test.digest);

    uint8_t digest[16] = {};
    // data() of an empty std::string is still non-null, so the first case reaches the hash here
    // instead of the null check.
    ComputeMD5(AsBytes(test.message).data(), uint32_t(test.message.size()), digest);
    EXPECT_EQ(ToHex(digest), test.digest);
  }
}

TEST(Md5Test, MissingBufferThrowsEvenForEmptyInput) {
  const uint8_t data[1] = {};
  uint8_t digest[16] = {};
  // The length does not excuse a null pointer: this throws, while the call below with a real
  // pointer and the same length 0 gives the empty message's digest.
  EXPECT_THROW(ComputeMD5(nullptr, 0, digest), std::invalid_argument);
  EXPECT_THROW(ComputeMD5(data, 1, nullptr), std::invalid_argument);
  // A present pointer with length 0 is the empty message.
  ComputeMD5(data, 0, digest);
  EXPECT_EQ(ToHex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace pympdf
