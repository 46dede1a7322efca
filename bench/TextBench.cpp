// A page of 2,000 CJK glyphs set by the host in IPAex Gothic, 40 a line,
// exported through the engine's public API with the fonts referenced, as
// often as asked. Prints the time of an export, the time per glyph, and
// how many font files the process opened, which must not grow with the
// glyphs.
// Usage: pympdf_text_bench OUTPUT.pdf [ROUNDS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/fonts/PymFntEngine.h"
#include "pympdf/HostFonts.h"
#include "pympdf/IPDFEngine.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"

namespace {

using namespace pympdf;

constexpr int kGlyphs = 2000;
constexpr int kPerLine = 40;
constexpr int32_t kInch = 254000;
// Multiplying before dividing keeps the precision: 2540000 / 72 gives 35277, while kInch / 72
// alone would already have lost its fraction.
constexpr int32_t kSize = 10 * kInch / 72;  // 10 pt
constexpr int32_t kPageWidth = 85 * kInch / 10, kPageHeight = 11 * kInch;
// Common characters, cycled through.
constexpr std::u16string_view kCharacters =
    u"日本語の文章を縦書きと横書きで組む一二三四五六七八九十百千万年月火水木金土曜"
    u"東西南北春夏秋冬朝昼夜明暗上下左右前後内外大小高低長短新古早遅多少強弱"
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ";

// Sets the text as 50 lines of 40 characters, placing and drawing one line at a time. The fill,
// the matrix and the attributes are handed on by address, so they are kept outside the loop and
// outlive each DrawText call.
int32_t DrawPage(void*, IPDFHostDocument*, void* portHandle, int32_t, int32_t, int32_t, int32_t) {
  const PortDriver port(portHandle);
  const RUV_FILL black = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 0));
  DISPATTRIB attributes;
  attributes.fill = &black;
  const MATRIX upright{};
  CurrentObjectRecord object;
  object.attributes = &attributes;
  object.matrix = &upright;
  TextStyleRecord style;
  style.face = PymFindFace(u"IPAexGothic");
  style.size = kSize;
  std::u16string line;
  std::vector<tagPOINT> positions;
  for (int i = 0; i < kGlyphs; i += kPerLine) {
    line.clear();
    // The index runs on across lines and wraps at the end of the list. Each character here is a
    // single UTF-16 unit, so a line has exactly kPerLine units.
    for (int k = i; k < i + kPerLine; ++k) line += kCharacters[k % kCharacters.size()];
    // The origin is the centre of the page, so the text starts half an inch in from the left and
    // top edges. Lines are 1.2 times the size apart: the second is 42332 units below the first,
    // and the last, at y = -804287, is still on the page.
    const tagPOINT origin{-kPageWidth / 2 + kInch / 2,
                          kPageHeight / 2 - kInch / 2 - (i / kPerLine) * kSize * 6 / 5};
    if (!PymPlaceText(style.face, style.style, kSize, line, origin, positions)) return 100;
    TextRunRecord run;
    for (const char16_t c : line) run.characters.emplace_back(c);
    // Taken after PymPlaceText has filled the vector, because filling it may move its storage.
    run.positions = positions.data();
    port.DrawText(object, style, run);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.pdf [ROUNDS]\n", argv[0]);
    return 2;
  }
  // At least one round runs, even for 0 or text that is not a number; without one, best would keep
  // its starting value.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  auto engine = IPDFEngine::GetInstance();
  engine->Initialize();
  engine->SetDrawPageCallback(&DrawPage);
  engine->SetHostCallbacks(new WPDFHostCallbacks{});
  auto document = engine->CreateAppDocument();
  document->SetPageCount(1);
  document->SetFirstPage(1);
  document->SetCurrentPage(1);
  document->SetPageSizes({tagSIZE{kPageWidth, kPageHeight}});
  document->SetPageNames({u"Text"});
  // The document and the settings are made once, outside the timed part, and serve all the rounds.
  auto settings = engine->GetSettings();
  const std::string output = argv[1];
  settings->SetOutputFile(std::u16string(output.begin(), output.end()).c_str());
  settings->SetEmbedFonts(false);
  settings->SetThumbnails(false);
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    // The counter runs on through the process, so a round's own count is the difference from this
    // value.
    const uint64_t opened = host::FontFileOpenCountForTesting();
    const auto start = std::chrono::steady_clock::now();
    if (!engine->Export(nullptr)) {
      std::fprintf(stderr, "export failed\n");
      return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The shortest round is kept, as the one least disturbed by other work on the machine.
    best = std::min(best, seconds);
    // A round of 0.01 s over 2000 glyphs prints as 5.00 us a glyph.
    std::printf("round %d: %.3f s, %.2f us a glyph, %llu font files opened\n", r + 1, seconds,
                seconds / kGlyphs * 1e6,
                static_cast<unsigned long long>(host::FontFileOpenCountForTesting() - opened));
  }
  std::printf("best: %.3f s, %.2f us a glyph\n", best, best / kGlyphs * 1e6);
  return 0;
}
