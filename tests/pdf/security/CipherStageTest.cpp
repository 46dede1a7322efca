// The encryption stage gives, chunk by chunk, exactly the bytes of the
// handler's whole-buffer encryption in every mode, whatever the sizes of
// the writes and the data, around the chunk size and the AES block size;
// and it writes nothing it cannot encrypt.

#include "pdf/security/CipherStage.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "KeyedHandler.h"
#include "host/system/RandomBytes.h"
#include "pdf/filters/EncoderStage.h"
#include "pdf/security/WPDFEncryptor.h"

namespace pympdf {
namespace {

using securitytest::KeyedHandler;

constexpr std::size_t kChunk = CipherStage::kChunkSize;

struct CollectingStage : EncoderStage {
  std::vector<uint8_t> bytes;
  bool finished = false;
  bool Write(std::span<const uint8_t> data) override {
    bytes.insert(bytes.end(), data.begin(), data.end());
    return true;
  }
  bool Finish() override {
    finished = true;
    return true;
  }
};

// Every draw gives the same bytes, so the stage and the whole-buffer call
// start from the same initialisation vector.
class FixedRandomBytes {
 public:
  FixedRandomBytes() {
    ZuvUtils::RandomBytes::SetSourceForTesting([](std::span<uint8_t> out) {
      for (std::size_t k = 0; k < out.size(); ++k) out[k] = uint8_t(0xA5 ^ k);
      return true;
    });
  }
  ~FixedRandomBytes() { ZuvUtils::RandomBytes::SetSourceForTesting(nullptr); }
};

std::vector<uint8_t> RandomData(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::vector<uint8_t> data(size);
  for (uint8_t& byte : data) byte = static_cast<uint8_t>(random());
  return data;
}

// The data through a stage in writes of the given sizes, repeated.
std::vector<uint8_t> ThroughStage(WPDFEncryptor& handler, const std::vector<uint8_t>& data,
                                  const std::vector<std::size_t>& pieces) {
  handler.SetObjectKey(7, 0);
  CollectingStage out;
  CipherStage stage(handler, out);
  bool ok = true;
  for (std::size_t at = 0, k = 0; at < data.size(); ++k) {
    const std::size_t n = std::min(pieces[k % pieces.size()], data.size() - at);
    ok &= stage.Write(std::span<const uint8_t>(data).subspan(at, n));
    at += n;
  }
  EXPECT_TRUE(ok && stage.Finish());
  EXPECT_TRUE(out.finished);
  return out.bytes;
}

TEST(CipherStage, ChunksGiveTheWholeBufferBytesInEveryMode) {
  const FixedRandomBytes fixed;
  const std::size_t sizes[] = {
      0,          1,           15,          16,          17,         31,
      32,         33,          kChunk - 17, kChunk - 16, kChunk - 1, kChunk,
      kChunk + 1, kChunk + 15, kChunk + 16, kChunk + 17, 2 * kChunk, 3 * kChunk + 5};
  // One write; writes of changing odd sizes; writes just short of a chunk.
  const std::vector<std::vector<std::size_t>> patterns = {
      {3 * kChunk + 5}, {1, 7, 16, 100, 4093, 15, 33}, {kChunk - 1}};
  for (const int mode : {0, 2, 3}) {
    const auto handler = KeyedHandler(mode);
    for (const std::size_t size : sizes) {
      const std::vector<uint8_t> data = RandomData(size);
      handler->SetObjectKey(7, 0);
      std::vector<uint8_t> whole;
      ASSERT_TRUE(handler->Encrypt(data, whole)) << mode << " " << size;
      EXPECT_EQ(whole.size(), mode == 0 ? size : size - size % 16 + 32);
      for (const auto& pieces : patterns)
        EXPECT_TRUE(ThroughStage(*handler, data, pieces) == whole)
            << "mode " << mode << ", " << size << " bytes in pieces of " << pieces.front();
    }
  }
}

// No key, or no initialisation vector: nothing at all reaches the output.
TEST(CipherStage, WritesNothingItCannotEncrypt) {
  const uint8_t data[5] = {'p', 'l', 'a', 'i', 'n'};
  for (const int mode : {0, 2, 3}) {
    const auto unkeyed = WPDFEncryptor::Create(mode);
    CollectingStage out;
    CipherStage stage(*unkeyed, out);
    EXPECT_FALSE(stage.Write(data)) << mode;
    EXPECT_FALSE(stage.Finish()) << mode;
    EXPECT_TRUE(out.bytes.empty()) << mode;
  }
  for (const int mode : {2, 3}) {
    const auto handler = KeyedHandler(mode);
    handler->SetObjectKey(7, 0);
    ZuvUtils::RandomBytes::SetSourceForTesting([](std::span<uint8_t>) { return false; });
    CollectingStage out;
    CipherStage stage(*handler, out);
    EXPECT_FALSE(stage.Write(data)) << mode;
    EXPECT_FALSE(stage.Finish()) << mode;
    ZuvUtils::RandomBytes::SetSourceForTesting(nullptr);
    EXPECT_TRUE(out.bytes.empty()) << mode;
  }
}

TEST(CipherStage, FinishedStageRefusesData) {
  const auto handler = KeyedHandler(2);
  handler->SetObjectKey(7, 0);
  CollectingStage out;
  CipherStage stage(*handler, out);
  const uint8_t data[3] = {1, 2, 3};
  ASSERT_TRUE(stage.Write(data));
  ASSERT_TRUE(stage.Finish());
  EXPECT_EQ(out.bytes.size(), 32u);
  EXPECT_FALSE(stage.Write(data));
  EXPECT_TRUE(stage.Finish());  // a second finish adds nothing
  EXPECT_EQ(out.bytes.size(), 32u);
}

}  // namespace
}  // namespace pympdf
