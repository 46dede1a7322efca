// The demo host program: exports a sample document of a few pages through
// the engine, drawing every page through the device port.
//
//   pympdf_demo <output.pdf> [saved style]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SamplePages.h"
#include "pympdf/IPDFEngine.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"

namespace {

using namespace pympdf;

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

class SampleDocument : public IPDFHostDocument {
 public:
  bool GetProperty(const HostGuid&, std::any&) override { return false; }
  ColorSystem::ColorContext& GetColorContext() override { return colors_; }

 private:
  ColorSystem::ColorContext colors_;
};

int32_t DrawPage(void*, IPDFHostDocument*, void* port, int32_t page, int32_t, int32_t, int32_t) {
  demo::DrawSamplePage(port, page);
  return 0;
}

// The page panel's thumbnail: a miniature of the card every page shares,
// as a 24-bit device-independent bitmap, its bottom row first.
int32_t DrawThumbnail(void*, IPDFHostDocument*, void* port, int32_t page, int32_t, int32_t width,
                      int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> bitmap(40 + stride * static_cast<size_t>(height), 0);
  const auto put = [&bitmap](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bitmap[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put(0, 40, 4);
  put(4, static_cast<uint32_t>(width), 4);
  put(8, static_cast<uint32_t>(height), 4);
  put(12, 1, 2);
  put(14, 24, 2);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // White page, pale card, a dark header band, the page's number of dots.
      const bool card = x > width / 40 && x < width - width / 40 - 1 && y > height / 20 &&
                        y < height - height / 20 - 1;
      const bool band = card && y > height * 8 / 10;
      const bool dot =
          y > height / 2 - 2 && y < height / 2 + 2 && x >= 6 && x < 6 + 6 * page && (x - 6) % 6 < 4;
      const uint8_t v = band || dot ? 70 : card ? 240 : 255;
      uint8_t* pixel = bitmap.data() + 40 + stride * static_cast<size_t>(y) + 3 * x;
      pixel[0] = pixel[1] = pixel[2] = v;
    }
  }
  const HostThumbnail thumbnail{bitmap.data(), bitmap.size()};
  PortDriver(port).AddThumbnail(thumbnail);
  return 0;
}

// The page yields once per object it draws.
int32_t CountWork(void*, IPDFHostDocument*, int32_t page, int32_t) {
  return demo::DrawSamplePage(nullptr, page);
}

class ConsoleProgress : public IPDFProgress {
 public:
  void SetProgress(int32_t percent, int32_t) override {
    if (percent / 25 != last_ / 25) std::printf("  %3d%%\n", percent);
    last_ = percent;
  }
  bool IsCancelled() override { return false; }

 private:
  int32_t last_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <output.pdf> [saved style]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = std::filesystem::absolute(argv[1]);

  auto engine = IPDFEngine::GetInstance();
  if (!engine->Initialize()) {
    std::fprintf(stderr, "pympdf_demo: the host services did not start\n");
    return 1;
  }
  auto settings = engine->GetSettings();
  settings->SetPDFVersion(2);  // PDF 1.5, where the sample's layers become optional content
  // Vertical text needs the face's own outlines, not a generated program.
  settings->SetConvertTrueType(false);
  // Only the glyphs the sample shows: the Japanese face is 6 MB whole.
  settings->SetSubsetFonts(true);
  settings->SetThumbnails(true);
  // Placed EPS from its screen image: viewers meet no PostScript they
  // cannot run. The saved style EPSPassThrough passes it through.
  settings->SetOutputEPSAs(1);
  if (argc == 3 && !settings->LoadStyle(Utf16(argv[2]).c_str())) {
    std::fprintf(stderr, "pympdf_demo: no saved style named \"%s\"\n", argv[2]);
    return 2;
  }
  settings->SetOutputFile(Utf16(output.string()).c_str());

  // An attachment: a short note on the sample, written for the export and
  // carried inside the PDF (viewers list it under attachments).
  const std::filesystem::path attachment =
      std::filesystem::temp_directory_path() / "pympdf-sample-readme.txt";
  {
    std::ofstream text(attachment, std::ios::binary);
    text << "PymPDF sample drawing\n"
         << demo::kPageCount
         << " pages, one for each thing the engine writes, named in the page list;\n"
            "the last is a contents page of links to the others.\n";
  }
  settings->SetEmbedFiles(true);
  settings->SetEmbedFileList({Utf16(attachment.string())});

  SampleDocument host;
  engine->SetCallbackContext(&host);
  engine->SetDrawPageCallback(&DrawPage);
  engine->SetCountPageWorkCallback(&CountWork);
  engine->SetDrawThumbnailCallback(&DrawThumbnail);
  engine->SetHostCallbacks(new WPDFHostCallbacks{});
  engine->SetTitle(u"PymPDF sample drawing");
  engine->SetCreator(u"pympdf_demo");

  auto document = engine->CreateAppDocument();
  const int32_t width = static_cast<int32_t>(demo::kPageWidth * 254000);
  const int32_t height = static_cast<int32_t>(demo::kPageHeight * 254000);
  document->SetHost(&host);
  document->SetPageCount(demo::kPageCount);
  document->SetFirstPage(1);
  document->SetCurrentPage(1);
  document->SetPageSizes(std::vector<tagSIZE>(demo::kPageCount, tagSIZE{width, height}));
  document->SetPageNames({u"Shapes and pens", u"Fill rules", u"Clipping", u"Transforms and colour",
                          u"Symbols and form controls", u"Colour management", u"Spot inks", u"Text",
                          u"Print shop", u"3D model",
                          u"Fountains and meshes", u"Form fields", u"Images",
                          u"Transparency and patterns", u"EPS and OPI",
                          u"Image placement", u"Contents"});

  std::printf("Exporting %d pages%s\n", demo::kPageCount,
              argc == 3 ? (std::string(" with the style ") + argv[2]).c_str() : "");
  ConsoleProgress progress;
  const bool exported = engine->Export(&progress);
  std::filesystem::remove(attachment);
  if (!exported || !std::filesystem::exists(output)) {
    std::fprintf(stderr, "pympdf_demo: the export failed\n");
    return 1;
  }
  std::printf("Wrote %s\n", output.string().c_str());
  return 0;
}
