/*
 * Checks the RC4 keystream against published values and checks how an Rc4 object carries its state
 * between calls. SetKey starts a keystream, and each Process call XORs the next part of it into
 * the data, so splitting a message must not change the result. Encrypt takes the key and data in
 * one call and needs no SetKey before it. Misuse, such as a null buffer or processing before a key
 * is set, is expected to throw.
 */
#include "pdf/security/crypto/Rc4.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "HexBytes.h"

namespace pympdf {
namespace {

using cryptotest::AsBytes;
using cryptotest::FromHex;
using cryptotest::ToHex;

// One key with eight 16-byte samples of its keystream, each found at its byte offset from the
// start.
struct KeystreamCase {
  const char* key;
  struct {
    std::size_t offset;
    const char* bytes;
  } blocks[8];
};

// RFC 6229, section 2: keystream at offsets around the 256-byte marks and at
// the far end, for 40-, 128- and 256-bit keys.
const KeystreamCase kRfc6229[] = {
    {"0102030405",
     {{0, "b2396305f03dc027ccc3524a0a1118a8"},
      {16, "6982944f18fc82d589c403a47a0d0919"},
      {240, "28cb1132c96ce286421dcaadb8b69eae"},
      {256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
      {1008, "45129048e6a0ed0b56b490338f078da5"},
      {1024, "30abbcc7c20b01609f23ee2d5f6bb7df"},
      {4080, "068326a2118416d21f9d04b2cd1ca050"},
      {4096, "ff25b58995996707e51fbdf08b34d875"}}},
    {"0102030405060708090a0b0c0d0e0f10",
     {{0, "9ac7cc9a609d1ef7b2932899cde41b97"},
      {16, "5248c4959014126a6e8a84f11d1a9e1c"},
      {240, "065902e4b620f6cc36c8589f66432f2b"},
      {256, "d39d566bc6bce3010768151549f3873f"},
      {1008, "e7a72574f8782ae26aabcf9ebcd66065"},
      {1024, "bdf0324e6083dcc6d3cedd3ca8c53c16"},
      {4080, "ff38265c1642c1abe8d3c2fe5e572bf8"},
      {4096, "a36a4c301ae8ac13610ccbc12256cacc"}}},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20",
     {{0, "eaa6bd25880bf93d3f5d1e4ca2611d91"},
      {16, "cfa45c9f7e714b54bdfa80027cb14380"},
      {240, "114ae344ded71b35f2e60febad727fd8"},
      {256, "02e1e7056b0f623900496422943e97b6"},
      {1008, "c799b596738f6b018c76c74b1759bd90"},
      {1024, "7fec5bfd9f9b89ce6548309092d7e958"},
      {4080, "a13a7c79c7e119b5ab0296ab28c300b9"},
      {4096, "f3e4c0a2e02d1d01f7f0a74618af2b48"}}},
};

TEST(Rc4Test, KeystreamMatchesRfc6229) {
  for (const KeystreamCase& test : kRfc6229) {
    SCOPED_TRACE(test.key);
    const std::vector<uint8_t> key = FromHex(test.key);
    // XOR with zeros leaves the keystream itself as output. The last sample starts at 4096 and is
    // 16 bytes long, hence 4112.
    const std::vector<uint8_t> zeros(4112);
    std::vector<uint8_t> keystream(zeros.size());
    Rc4 rc4;
    EXPECT_TRUE(rc4.Encrypt(zeros.data(), zeros.size(), key.data(), key.size(), keystream.data()));
    for (const auto& block : test.blocks) {
      EXPECT_EQ(ToHex(std::span(keystream).subspan(block.offset, 16)), block.bytes)
          << "offset " << block.offset;
    }
  }
}

TEST(Rc4Test, SplitCallsContinueTheKeystream) {
  const std::vector<uint8_t> key = FromHex("0102030405060708090a0b0c0d0e0f10");
  std::vector<uint8_t> input(700);
  for (std::size_t k = 0; k < input.size(); ++k) input[k] = uint8_t(k * 13 + 5);

  Rc4 whole;
  whole.SetKey(key);
  std::vector<uint8_t> once(input.size());
  // The span form takes the input first, while the pointer form used below takes the output first.
  whole.Process(input, once);

  // Uneven pieces, including an empty one and one that runs i past 255; the
  // last piece is encrypted in place.
  Rc4 pieces;
  pieces.SetKey(key.data(), key.size());
  std::vector<uint8_t> split(input.size());
  std::size_t done = 0;
  // The first three pieces total 255 bytes, so the piece of 3 crosses the 256-byte mark where the
  // index wraps to 0. All five total 558, leaving 142 bytes for the in-place call.
  for (std::size_t piece : {1u, 0u, 254u, 3u, 300u}) {
    EXPECT_TRUE(pieces.Process(split.data() + done, input.data() + done, piece));
    done += piece;
  }
  // Puts the remaining plaintext into the output buffer, so the next call can use the same span as
  // input and output.
  std::copy(input.begin() + done, input.end(), split.begin() + done);
  pieces.Process(std::span(split).subspan(done), std::span(split).subspan(done));
  EXPECT_EQ(split, once);
  // Equal output does not show what a further call would start from, so the internal states are
  // compared too.
  EXPECT_TRUE(std::equal(whole.State().begin(), whole.State().end(), pieces.State().begin()));

  // A new key schedule starts the keystream over.
  pieces.SetKey(key);
  std::vector<uint8_t> again(input.size());
  pieces.Process(input, again);
  EXPECT_EQ(again, once);
}

TEST(Rc4Test, WellKnownTexts) {
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } kCases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
  };
  for (const auto& test : kCases) {
    Rc4 rc4;
    // AsBytes leaves out the terminating zero, so "Key" is a three-byte key. An extra zero byte
    // would change the whole schedule.
    rc4.SetKey(AsBytes(test.key));
    const std::span<const uint8_t> plain = AsBytes(test.plain);
    std::vector<uint8_t> cipher(plain.size());
    rc4.Process(plain, cipher);
    EXPECT_EQ(ToHex(cipher), test.cipher) << test.key;
  }
}

TEST(Rc4Test, RefusesMissingBuffersAndUnsetKey) {
  const uint8_t data[4] = {1, 2, 3, 4};
  uint8_t out[4] = {};
  Rc4 rc4;
  EXPECT_FALSE(rc4.IsKeyed());
  EXPECT_THROW(rc4.Process(out, data, 4), std::invalid_argument);
  EXPECT_THROW(rc4.SetKey(nullptr, 5), std::invalid_argument);
  // An empty key has no schedule (it would divide by its length).
  EXPECT_THROW(rc4.SetKey(data, 0), std::invalid_argument);
  // A refused SetKey must not leave the object marked as keyed.
  EXPECT_FALSE(rc4.IsKeyed());

  // With a key set, the throws below come from the arguments and not from the missing key tested
  // above.
  rc4.SetKey(data, 4);
  EXPECT_TRUE(rc4.IsKeyed());
  EXPECT_THROW(rc4.Process(nullptr, data, 4), std::invalid_argument);
  EXPECT_THROW(rc4.Process(out, nullptr, 4), std::invalid_argument);
  // The output may not be shorter than the input: 4 bytes do not fit into 3.
  EXPECT_THROW(rc4.Process(std::span(data), std::span(out).first(3)), std::invalid_argument);
  EXPECT_THROW(rc4.Encrypt(nullptr, 4, data, 4, out), std::invalid_argument);
  EXPECT_THROW(rc4.Encrypt(data, 4, nullptr, 4, out), std::invalid_argument);
  EXPECT_THROW(rc4.Encrypt(data, 4, data, 4, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace pympdf
