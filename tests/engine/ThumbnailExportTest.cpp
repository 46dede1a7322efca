// Page thumbnails: the bitmap the host draws in answer to the engine's
// request, written as the page's /Thumb and read back with qpdf.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostRasters.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::Rgb;

// Red above, blue below: a thumbnail upside down shows.
Rgb RedOverBlue(int32_t, int32_t y) { return y < 44 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}; }

struct Thumb {
  std::string dictionary;  // as qpdf's JSON shows it
  std::string samples;  // decoded
};

// The /Thumb of the first page, or nothing.
Thumb FirstPageThumb(const std::filesystem::path& pdf) {
  // Finds the page object by its JSON text, follows its /Thumb reference by number, and has qpdf
  // decode the stream it names. The result is empty when no page refers to a thumbnail, which the
  // tests read as "none written".
  const auto objects = testing::QpdfObjects(pdf);
  const std::regex thumb("\"/Thumb\": \"(\\d+) 0 R\"");
  for (const auto& [number, json] : objects) {
    std::smatch found;
    // The closing quote after /Page keeps the page tree's /Pages node from matching.
    if (json.find("\"/Type\": \"/Page\"") == std::string::npos ||
        !std::regex_search(json, found, thumb))
      continue;
    const uint32_t object = static_cast<uint32_t>(std::stoul(found[1]));
    const auto run = testing::RunCommand("qpdf --show-object=" + std::to_string(object) +
                                         " --filtered-stream-data " + testing::Quote(pdf));
    return {objects.at(object), run.output};
  }
  return {};
}

// Exports a letter page whose host answers the thumbnail request with bitmap.
void ExportWithThumbnail(ExportFixture& fixture,
                         const std::function<std::vector<uint8_t>(int32_t, int32_t)>& bitmap,
                         std::vector<int32_t>& answers) {
  // Only sets up the document and the callback. The caller may still change settings and must call
  // Export() itself, and answers is filled during that call.
  fixture.AddDocument({testing::kLetter});
  fixture.settings().SetThumbnails(true);
  // The bitmap maker is copied, but answers is held by reference and must outlive the export.
  fixture.calls.drawThumbnail = [bitmap, &answers](void* port, int32_t, int32_t width,
                                                  int32_t height) {
    // The maker gets the size the engine asks for. The bytes belong to this callback and are gone
    // when it returns, so they are valid only for the AddThumbnail call.
    const std::vector<uint8_t> bytes = bitmap(width, height);
    answers.push_back(PortDriver(port).AddThumbnail({bytes.data(), bytes.size()}));
  };
}

// Each case draws the same picture and varies the output colours, the compression and the row
// order of the host's bitmap. The stored samples must start with the top row whichever order was
// used.
TEST(ThumbnailExport, TheHostsBitmapIsThePagesThumbnail) {
  struct Case {
    const char* what;
    int32_t objectColors;
    bool compressText;
    bool topDown;
    int components;
  };
  const Case cases[] = {
      {"RGB, Flate", 0, true, false, 3},
      {"CMYK output keeps an RGB thumbnail", 1, true, true, 3},
      {"gray output, uncompressed", 2, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExportFixture fixture;
    std::vector<int32_t> answers;
    ExportWithThumbnail(
        fixture,
        [&](int32_t w, int32_t h) { return testing::MakeBitmap(w, h, c.topDown, &RedOverBlue); },
        answers);
    fixture.settings().SetObjectColors(c.objectColors);
    fixture.settings().SetCompressText(c.compressText);
    fixture.settings().SetCompressBitmaps(2);  // never applies to thumbnails
    ASSERT_TRUE(fixture.Export());
    using Request = std::tuple<int32_t, int32_t, int32_t>;
    // One request, for page 1. A letter page of 8.5 by 11 inches at 8 pixels an inch gives 68 by
    // 88, and RedOverBlue changes colour at row 44, half way down.
    EXPECT_EQ(fixture.calls.thumbnails, std::vector<Request>{Request(1, 68, 88)});
    EXPECT_EQ(answers, std::vector<int32_t>{PortResult::kDone});
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    const Thumb thumb = FirstPageThumb(fixture.output());
    ASSERT_NE(thumb.dictionary, "");
    EXPECT_NE(thumb.dictionary.find("\"/Width\": 68"), std::string::npos) << thumb.dictionary;
    EXPECT_NE(thumb.dictionary.find("\"/Height\": 88"), std::string::npos);
    EXPECT_EQ(thumb.dictionary.find("/Type"), std::string::npos) << "a thumbnail is no XObject";
    // The text compression setting decides whether the thumbnail is deflated.
    EXPECT_EQ(thumb.dictionary.find("/FlateDecode") != std::string::npos, c.compressText);
    EXPECT_EQ(thumb.dictionary.find("/DCTDecode"), std::string::npos);
    // The samples are packed at one byte per component: 17952 bytes in RGB, 5984 in gray.
    ASSERT_EQ(thumb.samples.size(), size_t{68} * 88 * c.components);
    // The top row red, the bottom row blue, whichever way the rows came.
    const auto sample = [&](size_t pixel, int k) {
      return static_cast<uint8_t>(thumb.samples[pixel * c.components + k]);
    };
    const size_t last = size_t{68} * 88 - 1;
    if (c.components == 3) {
      EXPECT_EQ(sample(0, 0), 255);
      EXPECT_EQ(sample(0, 2), 0);
      EXPECT_EQ(sample(last, 0), 0);
      EXPECT_EQ(sample(last, 2), 255);
    } else {
      // Gray output has no hue left to check, so the order of the rows is judged by lightness.
      EXPECT_GT(sample(0, 0), sample(last, 0)) << "red is lighter than blue";
    }
  }
}

// A bad bitmap costs the page its thumbnail and nothing more: the host is told of the failure,
// while the export still succeeds and the file stays valid.
TEST(ThumbnailExport, ABitmapThatDoesNotAddUpGivesNoThumbnail) {
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>(int32_t, int32_t)> bitmap;
  };
  const Case cases[] = {
      {"more rows claimed than held",
       [](int32_t w, int32_t h) {
         std::vector<uint8_t> bytes = testing::MakeBitmap(w, h, false, &RedOverBlue);
         // The header still claims every row, but only half of the bytes follow.
         bytes.resize(bytes.size() / 2);
         return bytes;
       }},
      {"a header cut short",
       [](int32_t w, int32_t h) {
         std::vector<uint8_t> bytes = testing::MakeBitmap(w, h, false, &RedOverBlue);
         bytes.resize(30);
         return bytes;
       }},
      {"a side beyond every bound",
       [](int32_t w, int32_t h) {
         std::vector<uint8_t> bytes = testing::MakeBitmap(w, h, false, &RedOverBlue);
         // The buffer keeps its full length; only the size claimed in the header is wrong.
         bytes[6] = 0x7f;  // a width of some two billion
         return bytes;
       }},
      {"nothing", [](int32_t, int32_t) { return std::vector<uint8_t>{}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExportFixture fixture;
    std::vector<int32_t> answers;
    ExportWithThumbnail(fixture, c.bitmap, answers);
    ASSERT_TRUE(fixture.Export());
    EXPECT_EQ(answers, std::vector<int32_t>{PortResult::kFailed});
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    EXPECT_EQ(FirstPageThumb(fixture.output()).dictionary, "");
  }
}

}  // namespace
}  // namespace pympdf
