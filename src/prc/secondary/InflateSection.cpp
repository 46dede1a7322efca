/*
 * Inflates a zlib stream through a fixed 64 KiB chunk into a growing vector, checking the size
 * before each append. The zlib state lives in a guard object that releases it on return and on a
 * throw alike. The budget is charged only after the stream has ended, so a section that fails
 * spends nothing.
 */
#include "prc/secondary/InflateSection.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "prc/Errors.h"

namespace prc::secondary {
namespace {

class Inflater {
 public:
  Inflater() {
    if (inflateInit(&z_) != Z_OK) throw zlib_error();
  }
  ~Inflater() { inflateEnd(&z_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream* operator->() { return &z_; }
  z_stream* get() { return &z_; }

 private:
  z_stream z_{};
};

constexpr size_t kChunk = 64 * 1024;

}  // namespace

std::shared_ptr<const std::vector<uint8_t>> InflateSectionShared(
    std::span<const uint8_t> compressed, InflateBudget& budget) {
  Inflater z;
  auto output = std::make_shared<std::vector<uint8_t>>();
  const uint64_t limit = std::min(budget.Left(), InflateBudget::kSection);
  const uint8_t* next = compressed.data();
  size_t inputLeft = compressed.size();
  std::vector<uint8_t> chunk(kChunk);
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    // zlib counts input in a uInt, so a longer span is handed over in several steps, each once the
    // last is used up.
    if (z->avail_in == 0) {
      const size_t step = std::min<size_t>(inputLeft, std::numeric_limits<uInt>::max());
      z->next_in = const_cast<Bytef*>(next);
      z->avail_in = static_cast<uInt>(step);
      next += step;
      inputLeft -= step;
    }
    z->next_out = chunk.data();
    z->avail_out = static_cast<uInt>(chunk.size());
    status = inflate(z.get(), Z_NO_FLUSH);
    const size_t produced = chunk.size() - z->avail_out;
    // No progress with all the input given: the stream was cut short.
    if (status == Z_BUF_ERROR && produced == 0 && inputLeft == 0) throw zlib_error();
    // Z_BUF_ERROR is not fatal in zlib: the next turn brings an empty chunk and any input still
    // left.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) throw zlib_error();
    // The output never passes the limit, so the subtraction cannot wrap. With 10 bytes left, a
    // chunk of 11 throws before it is appended.
    if (produced > limit - output->size()) throw zlib_error();
    output->insert(output->end(), chunk.begin(),
                   chunk.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  budget.Spend(output->size());
  return output;
}

}  // namespace prc::secondary
