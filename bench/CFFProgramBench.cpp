// Generating a CID-keyed CFF program from glyph outlines: IPAex Gothic
// whole (12,239 glyphs) and a subset of 2,000 of its glyphs, each built as
// often as asked into memory. Prints the time of a build and the time per
// glyph: reading the outline from the face, encoding its charstring,
// storing it in the charstring file and laying the program out.
// Usage: pympdf_cff_bench [ROUNDS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fonts/FontEngineInstance.h"
#include "fonts/WPDFCFFBuildList.h"
#include "host/fonts/GlyphOutline.h"
#include "pympdf/HostFonts.h"
#include "pympdf/IPDFEngine.h"

namespace {

using namespace pympdf;

// The face's outlines on one instance, as the font's own source reads them.
class FaceGlyphs : public CFFGlyphSource {
 public:
  explicit FaceGlyphs(int32_t face) : face_(face) {}
  bool Open() override {
    instance_ = std::make_unique<FontEngineInstance>(face_, 64);
    return instance_->get() != nullptr;
  }
  void Close() override { instance_.reset(); }
  bool Outline(uint32_t glyph, PymCrv::PolycurveT& outline) override {
    if (!WugGetGlyphOutlineData(instance_->get(), CGlbChar::Glyph(static_cast<uint16_t>(glyph)),
                                data_))
      return false;
    outline = std::move(data_.outline);
    return true;
  }
  int32_t Width(uint32_t) override { return data_.AdvanceWidth(); }

 private:
  int32_t face_;
  std::unique_ptr<FontEngineInstance> instance_;
  WugGlyphOutline data_;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  auto engine = IPDFEngine::GetInstance();
  engine->Initialize();
  const int32_t face = PymFindFace(u"IPAexGothic");
  if (face < 0) {
    std::fprintf(stderr, "IPAex Gothic is not installed\n");
    return 1;
  }
  CFFProgramFacts whole;
  whole.name = whole.baseName = "IPAexGothic";
  whole.fontBBox = {0, -200, 1000, 800};
  for (uint32_t g = 1; g < 12239; ++g) whole.glyphs.push_back(g);
  CFFProgramFacts subset = whole;
  subset.name = "ABCDEF+IPAexGothic";
  subset.glyphs.clear();
  for (uint32_t g = 1; subset.glyphs.size() < 2000; g += 6) subset.glyphs.push_back(g);

  for (const auto& [label, facts] : {std::pair{"whole", &whole}, std::pair{"subset", &subset}}) {
    double best = 1e9;
    size_t bytes = 0;
    for (int r = 0; r < rounds; ++r) {
      FaceGlyphs glyphs(face);
      CFFBufferOutput out;
      const auto start = std::chrono::steady_clock::now();
      if (!BuildCFFProgram(*facts, glyphs, out)) {
        std::fprintf(stderr, "%s: the program could not be built\n", label);
        return 1;
      }
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      bytes = out.Bytes().size();
    }
    std::printf("%s: %zu glyphs, %zu bytes, best %.1f ms, %.4f ms a glyph\n", label,
                facts->glyphs.size(), bytes, best * 1e3, best * 1e3 / facts->glyphs.size());
  }
  return 0;
}
