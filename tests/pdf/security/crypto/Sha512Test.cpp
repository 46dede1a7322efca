/*
 * Checks ComputeSHA384 and ComputeSHA512 on the same messages, then checks that both refuse an
 * empty one and leave the output alone. Both report success through their return value and write
 * into a caller's buffer of fixed size, so the tests assert the result before they compare a
 * digest.
 */
#include "pdf/security/crypto/Sha512.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "HexBytes.h"

namespace pympdf {
namespace {

using cryptotest::AsBytes;
using cryptotest::ToHex;

// A message with both digests in hex, 96 digits for SHA-384 and 128 for SHA-512. The shorter is
// not a prefix of the longer, because the two start from different initial values, so each needs
// its own expected text.
struct DigestCase {
  std::string message;
  const char* sha384;
  const char* sha512;
};

// FIPS 180-4 examples, then lengths around the padding boundary of the
// 128-byte block (111 bytes is the longest message that pads within its
// block, 128 the first to need a second full block) and a long message.
const DigestCase kDigests[] = {
    {"abc",
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c82"
     "5a7",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3fee"
     "bbd454d4423643ce80e2a9ac94fa54ca49f"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnop"
     "qrsmnopqrstnopqrstu",
     "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746"
     "039",
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b54"
     "33ac7d329eeb6dd26545e96e55b874be909"},
    {std::string(111, 'a'),
     "3c37955051cb5c3026f94d551d5b5e2ac38d572ae4e07172085fed81f8466b8f90dc23a8ffcdea0b8d8e58e8fdacc"
     "80a",
     "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760b4beff48404df811b95382827446"
     "1673c68d04e297b0eb7b2b4d60fc6b566a2"},
    {std::string(112, 'a'),
     "187d4e07cb306103c69967bf544d0dfbe9042577599c73c330abc0cb64c61236d5ed565ee19119d8c31779a38f791"
     "fcd",
     "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33e568b88fd2d970929"
     "b719ecbb152f58f130a407c8830604b70ca"},
    {std::string(127, 'a'),
     "9bd06b1763c2cf7aef40e795dc65bc96d59c41b537f3ad72ebdefd485476b5717c1aeb37c327fe9c1831b12b9efd0"
     "8ae",
     "828613968b501dc00a97e08c73b118aa8876c26b8aac93df128502ab360f91bab50a51e088769a5c1eff4782ace14"
     "7dce3642554199876374291f5d921629502"},
    {std::string(128, 'a'),
     "edb12730a366098b3b2beac75a3bef1b0969b15c48e2163c23d96994f8d1bef760c7e27f3c464d3829f56c0d53808"
     "b0b",
     "b73d1929aa615934e61a871596b3f3b33359f42b8175602e89f7e06e5f658a243667807ed300314b95cacdd579f3e"
     "33abdfbe351909519a846d465c59582f321"},
    {std::string(129, 'a'),
     "39b6f5a7b0e781dbc419f72e49b30eaac10f2c98c4403bc610da31067fd1b48f324138c8615d2b496d08d73d5e865"
     "326",
     "4f681e0bd53cda4b5a2041cc8a06f2eabde44fb16c951fbd5b87702f07aeab611565b19c47fde30587177ebb852e3"
     "971bbd8d3fd30da18d71037dfbd98420429"},
    {std::string(1000000, 'a'),
     "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87f3d8"
     "985",
     "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c"
     "31beb009c5c2c49aa2e4eadb217ad8cc09b"},
};

TEST(Sha512Test, MatchesKnownDigests) {
  // Padding needs one marker byte and a 16-byte length: 111 + 1 + 16 fills exactly 128 bytes,
  // while 112 spills into another block. The lengths 127, 128 and 129 do the same around the end
  // of the data block itself.
  for (const DigestCase& test : kDigests) {
    // Traces the length rather than the text, since the last message has a million characters.
    SCOPED_TRACE(test.message.size());
    std::array<uint8_t, kSHA384DigestSize> digest384{};
    // A refusal would leave the zero-filled array in place, so stopping here avoids a misleading
    // digest mismatch.
    ASSERT_TRUE(ComputeSHA384(AsBytes(test.message), digest384));
    EXPECT_EQ(ToHex(digest384), test.sha384);
    std::array<uint8_t, kSHA512DigestSize> digest512{};
    ASSERT_TRUE(ComputeSHA512(AsBytes(test.message), digest512));
    EXPECT_EQ(ToHex(digest512), test.sha512);
  }
}

// The standard does define a digest for the empty message, but these functions return false for
// it, unlike ComputeMD5, which hashes it.
TEST(Sha512Test, RefusesAnEmptyMessageWithoutWriting) {
  std::array<uint8_t, kSHA512DigestSize> digest;
  // A non-zero fill makes a stray write visible, even one that only clears the buffer.
  digest.fill(0xee);
  const auto untouched = digest;
  EXPECT_FALSE(ComputeSHA512(std::span<const uint8_t>(), digest));
  // SHA-384 gets the first 48 bytes of the same array, so the single comparison below covers both
  // refused calls.
  EXPECT_FALSE(
      ComputeSHA384(std::span<const uint8_t>(), std::span(digest).first<kSHA384DigestSize>()));
  EXPECT_EQ(digest, untouched);
}

}  // namespace
}  // namespace pympdf
