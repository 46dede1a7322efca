// The limit of the writer on the benchmark scene: the very content-stream
// bytes the engine writes, made in one straight loop by the engine's own
// number conversion, ASCII85 encoder and compressor and written to one
// file, with none of the export's objects, streams, device port or
// temporary files. What an export takes beyond this is its machinery.
//
// The output is the data of every page's content stream, one after the
// other, exactly as it stands between "stream" and "endstream" in the
// engine's file (compare.sh checks that). The seconds spent in the
// compressor alone go to standard output.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "BenchScene.h"
#include "host/compression/Compressor.h"
#include "host/files/FileStream.h"
#include "host/text/ZuvString.h"
#include "pdf/filters/ASCII85Encoder.h"
#include "pdf/filters/EncoderStage.h"
#include "pdf/syntax/PrintfFormat.h"

namespace {

using namespace pympdf;

class Content {
 public:
  std::string text;

  void Number(double value, int precision) {
    char digits[32];
    const size_t length = FormatFixed(value, precision, digits);
    text.append(digits, length);
    text += ' ';
  }
  void Points(bench::Point p) {
    Number(bench::ToPoints(p.x), 4);
    Number(bench::ToPoints(p.y), 4);
  }
  void Color(bench::Rgb c, const char* op) {
    Number(c.r / 255.0, 4);
    Number(c.g / 255.0, 4);
    Number(c.b / 255.0, 4);
    text += op;
  }
  void Shape(const bench::Shape& shape) {
    // Every shape selects its overprint state, the document's second
    // graphics state after the pages' rendering intent.
    text += "/GS12 gs\r\n0 J\r\n0 j\r\n";
    Number(bench::ToPoints(shape.strokeWidth), 4);
    text += "w\r\n10.000000000000000 M\r\n[] 0 d\r\n";
    Color(shape.stroke, "RG\r\n");
    Color(shape.fill, "rg\r\n");
    const auto& p = shape.points;
    Points(p[0]);
    text += "m\r\n";
    for (size_t i = 1; i + 2 < p.size(); i += 3) {
      Points(p[i]);
      Points(p[i + 1]);
      Points(p[i + 2]);
      text += "c\r\n";
    }
    text += "b\r\n";
  }
  void Page(const bench::Page& page) {
    text += "1.00000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\n/GS11 gs\r\n";
    bench::DrawInOrder(
        page, [&](const bench::Shape& shape) { Shape(shape); },
        [&](const bench::Group& group) {
          text += "q\r\n";
          Points(group.clipLow);
          Points({group.clipHigh.x - group.clipLow.x, group.clipHigh.y - group.clipLow.y});
          text += "re W\r\nn\r\n";
        },
        [&] { text += "Q\r\n"; });
  }
};

// The end of the ASCII85 stage: the output file.
class StreamStage : public EncoderStage {
 public:
  explicit StreamStage(ZuvUtils::Stream& stream) : stream_(stream) {}
  bool Write(std::span<const uint8_t> data) override {
    ok_ &= stream_.Write(data.data(), data.size());
    return true;
  }
  bool Finish() override { return true; }
  bool ok() const { return ok_; }

 private:
  ZuvUtils::Stream& stream_;
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  bench::Arguments arguments;
  if (!bench::ParseArguments(argc, argv, true, arguments)) return 2;
  const std::unique_ptr<ZuvUtils::Stream> out =
      ZuvUtils::FileStream::Create(ZuvPlatform::FromUtf8(arguments.output));
  if (!out) return 1;
  bool ok = true;
  StreamStage file(*out);
  std::chrono::steady_clock::duration compressing{};
  Content content;
  for (int index = 0; index < arguments.pages; ++index) {
    content.text.clear();
    content.Page(bench::MakePage(index, arguments.shapes));
    const auto bytes = std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(content.text.data()), content.text.size());
    ASCII85Encoder ascii85(file);
    if (arguments.compress) {
      std::string compressed;
      const auto start = std::chrono::steady_clock::now();
      PymCpr::Compressor compressor([&](std::span<const uint8_t> data) {
        compressed.append(reinterpret_cast<const char*>(data.data()), data.size());
        return true;
      });
      ok &= compressor.BeginCompress(9) && compressor.Compress(bytes) && compressor.EndCompress();
      compressing += std::chrono::steady_clock::now() - start;
      ok &= ascii85.Write(std::span<const uint8_t>(
          reinterpret_cast<const uint8_t*>(compressed.data()), compressed.size()));
    } else {
      ok &= ascii85.Write(bytes);
    }
    ok &= ascii85.Finish();
  }
  ok &= file.ok() && out->Release();
  std::printf("%.6f\n", std::chrono::duration<double>(compressing).count());
  return ok ? 0 : 1;
}
