#include "pdf/security/crypto/Sha256.h"

#include <gtest/gtest.h>

#include <array>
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

// FIPS 180-4 examples, then lengths around the padding boundary (55 bytes is
// the longest message that pads within its block, 64 the first to need a
// second full block) and a long message crossing many blocks.
const DigestCase kDigests[] = {
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256Test, MatchesKnownDigests) {
  for (const DigestCase& test : kDigests) {
    SCOPED_TRACE(test.message.size());
    std::array<uint8_t, 32> digest{};
    ASSERT_TRUE(ComputeSHA256(AsBytes(test.message), digest));
    EXPECT_EQ(ToHex(digest), test.digest);

    std::array<uint8_t, 32> viaPointer{};
    ASSERT_TRUE(ComputeSHA256(AsBytes(test.message).data(), uint32_t(test.message.size()),
                              viaPointer.data()));
    EXPECT_EQ(viaPointer, digest);
  }
}

TEST(Sha256Test, RefusesBadArgumentsWithoutWriting) {
  const uint8_t data[4] = {1, 2, 3, 4};
  std::array<uint8_t, 32> digest;
  digest.fill(0xee);
  const std::array<uint8_t, 32> untouched = digest;

  EXPECT_FALSE(ComputeSHA256(data, 0, digest.data()));
  EXPECT_FALSE(ComputeSHA256(std::span<const uint8_t>(), digest));
  EXPECT_FALSE(ComputeSHA256(nullptr, 4, digest.data()));
  EXPECT_FALSE(ComputeSHA256(data, 4, nullptr));
  // Lengths beyond a signed 32-bit value are refused before the buffer is
  // read: the sanitizers would catch a read past these four bytes.
  EXPECT_FALSE(ComputeSHA256(data, 0x80000000u, digest.data()));
  EXPECT_FALSE(ComputeSHA256(data, 0xffffffffu, digest.data()));
  EXPECT_EQ(digest, untouched);
}

}  // namespace
}  // namespace pympdf
