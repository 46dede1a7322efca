// Linearized exports through the public API, judged by the readers that
// check the layout: qpdf recomputes the parts and the hint tables from the
// references in the file and warns on every difference, pdfinfo reports
// the file as optimized, and every page renders as the same export does
// without linearization.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pympdf/FormControl.h"
#include "pympdf/HostComment.h"
#include "pympdf/HostLayer.h"
#include "pympdf/ObjectProperties.h"
#include "pympdf/PortDriver.h"
#include "pympdf/SpotColorNames.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostFountain.h"
#include "support/HostRasters.h"
#include "support/HostTextDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"
#include "support/TwoByTwoMesh.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::Filled;
using testing::In;
using testing::Square;

// One kind of content of the matrix documents: what it draws, and on which
// pages of the four-page document. Kinds that pages share are what the
// layout must get right: objects a single page uses belong to it, those of
// the first page come with it, those several later pages use are shared.
struct Content {
  const char* name;
  std::set<int32_t> pages;
  std::function<void(const PortDriver&, int32_t page)> draw;
};

void Words(const PortDriver& port, const char16_t* family, double y) {
  EXPECT_EQ(testing::DrawHostText(port, {family, u"Linear words", -3.0, y}, 24 * 3528),
            PortResult::kDone);
}

void FilledSquare(const PortDriver& port, const CLR_COLORSPEC& color, double left, double top) {
  const RUV_FILL fill = RUV_FILL::Uniform(color);
  EXPECT_EQ(port.DrawPolycurve(Filled(fill), Square(left, top, left + 1, top - 1)),
            PortResult::kDone);
}

// A square of the page with the edges in inches, bounded by itself.
void DrawSquare(const PortDriver& port, DISPATTRIB attributes, double left, double top,
                double right, double bottom) {
  const tagRECT bounds{In(left), In(top), In(right), In(bottom)};
  EXPECT_EQ(port.DrawPolycurve(attributes, Square(left, top, right, bottom), &bounds),
            PortResult::kDone);
}

// A linear fountain between two colours, kept for the whole run since the
// rows draw it on several pages.
testing::HostFountain& Ramp(const CLR_COLORSPEC& from, const CLR_COLORSPEC& to) {
  static std::vector<std::unique_ptr<testing::HostFountain>> kept;
  kept.push_back(std::make_unique<testing::HostFountain>(
      RUV_FOUNTAINFILL::kLinear, std::vector<RUV_FOUNTAINCOLOR>{{from, 0, 50}, {to, 100, 50}}));
  return *kept.back();
}

// The tile of the pattern row: a red half-inch square in a one-inch cell.
int32_t DrawTile(void* port, void*) {
  return PortDriver(port).DrawPolycurve(Filled(testing::kRed), Square(0, 0.5, 0.5, 0)) ==
                 PortResult::kDone
             ? 1
             : 0;
}

// The host answers each thumbnail request with a bitmap: red above blue.
void SendThumbnail(void* port, int32_t, int32_t width, int32_t height) {
  const std::vector<uint8_t> bytes =
      testing::MakeBitmap(width, height, false, [height](int32_t, int32_t y) {
        return y < height / 2 ? testing::Rgb{255, 0, 0} : testing::Rgb{0, 0, 255};
      });
  EXPECT_EQ(PortDriver(port).AddThumbnail({bytes.data(), bytes.size()}), PortResult::kDone);
}

constexpr int32_t kSymbolId = 41;
const tagRECT kSymbolBox{In(1.0), In(-2.0), In(2.0), In(-3.0)};

// A new kind of content is one more row. Every row draws in its own part
// of the page, so that none hides another; the drawing answers are
// checked, so a row that the port refuses shows.
const std::vector<Content>& Contents() {
  static const std::vector<Content> contents = {
      {"colour squares (default colour spaces) on every page",
       {1, 2, 3, 4},
       [](const PortDriver& port, int32_t) {
         FilledSquare(port, CLR_COLORSPEC::MakeRGB(200, 30, 30), -3.5, 4.5);
         FilledSquare(port, CLR_COLORSPEC::MakeCMYK(0, 60, 100, 0), -2.0, 4.5);
       }},
      {"a font on pages 2 and 3",
       {2, 3},
       [](const PortDriver& port, int32_t) { Words(port, u"DejaVu Sans", 2.5); }},
      // A resource the first page and a later one share.
      {"a font on pages 1 and 4",
       {1, 4},
       [](const PortDriver& port, int32_t) { Words(port, u"DejaVu Serif", 1.5); }},
      // Black overprints (see DrawContents): its state differs from the
      // other shapes'.
      {"overprinting black on pages 2 and 4",
       {2, 4},
       [](const PortDriver& port, int32_t) {
         FilledSquare(port, CLR_COLORSPEC::MakeCMYK(0, 0, 0, 100), -3.5, 0.5);
       }},
      {"a spot colour on page 3",
       {3},
       [](const PortDriver& port, int32_t) {
         FilledSquare(port,
                      CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Linear Green"),
                                              CLR_COLORSPEC::MakeCMYK(80, 0, 90, 0), 100),
                      -2.0, 0.5);
       }},
      {"a symbol defined on page 2 and placed on pages 2 to 4",
       {2, 3, 4},
       [](const PortDriver& port, int32_t page) {
         if (page == 2) {
           ASSERT_EQ(port.BeginSymbol(kSymbolId, kSymbolBox), PortResult::kDone);
           FilledSquare(port, CLR_COLORSPEC::MakeRGB(20, 20, 220), 1.0, -2.0);
           Words(port, u"DejaVu Sans Mono", -2.5);
           ASSERT_EQ(port.EndSymbol(), PortResult::kDone);
         }
         EXPECT_EQ(port.PlaceSymbol(kSymbolId), PortResult::kDone);
         EXPECT_EQ(port.EndPlacement(), PortResult::kDone);
       }},
      {"a layer on pages 1 and 3",
       {1, 3},
       [](const PortDriver& port, int32_t) {
         static const std::u16string name = u"Linear layer";
         HostLayer layer;
         layer.name = name.data();
         layer.nameLength = static_cast<int32_t>(name.size());
         EXPECT_EQ(port.BeginLayer(layer), PortResult::kDone);
         FilledSquare(port, CLR_COLORSPEC::MakeRGB(240, 200, 0), -0.5, 4.5);
         EXPECT_EQ(port.EndLayer(), PortResult::kDone);
       }},
      {"a note with an answer and ink on page 3",
       {3},
       [](const PortDriver& port, int32_t) {
         HostNoteRecord note;
         note.comment = {u"Ann", u"Linear note", {}, {100, 700, 120, 680}, u"n1", u""};
         EXPECT_EQ(port.AddNote(note), PortResult::kDone);
         HostNoteRecord answer;
         answer.comment = {u"Bo", u"Answer", {}, {130, 700, 150, 680}, u"n2", u"n1"};
         EXPECT_EQ(port.AddNote(answer), PortResult::kDone);
         const tagPOINT points[] = {{254000, 254000}, {508000, 508000}, {762000, 254000}};
         const uint8_t nodes[] = {kInkStrokeStart, 1, 1};
         HostInkRecord ink;
         ink.pointCount = 3;
         ink.points = points;
         ink.nodes = nodes;
         ink.comment = {u"Ann", u"", {}, {72, 216, 216, 72}, u"i1", u""};
         EXPECT_EQ(port.AddInk(ink), PortResult::kDone);
       }},
      {"form fields on pages 2 and 4",
       {2, 4},
       [](const PortDriver& port, int32_t page) {
         const auto field = [&](int32_t code, const char16_t* name, const char16_t* value,
                                double x) {
           FormAttributeBuffer attributes;
           attributes.Add(u"TYPE", u"x").Add(u"NAME", name);
           if (value != nullptr) attributes.Add(u"VALUE", value);
           attributes.Add(u"CHECKED", u"<checked>");
           const tagRECT rect{In(x), In(-4.0), In(x + 0.25), In(-4.25)};
           EXPECT_EQ(port.FormField(&attributes, nullptr, &rect, code), PortResult::kDone);
         };
         if (page == 4) field(FormControlCode::kCheckBox, u"agree", nullptr, -3.0);
         field(FormControlCode::kRadioButton, u"size", page == 2 ? u"S" : u"L", -2.0);
       }},
      {"links to page 3 and an anchor from page 1, a web link on page 4",
       {1, 4},
       [](const PortDriver& port, int32_t page) {
         const tagRECT rect{In(2.0), In(4.5), In(3.0), In(3.5)};
         const HostHyperlink toPage{u"_PAGE3", {}, nullptr};
         const HostHyperlink toAnchor{u"_PAGE1#Linear", {}, nullptr};
         const HostHyperlink anchor{nullptr, {}, u"Linear"};
         const HostHyperlink web{u"https://www.pdfa.org/", {}, nullptr};
         const HostBookmark bookmark{u"Linear anchor"};
         if (page == 1) {
           EXPECT_EQ(port.ObjectProperties({&rect, &toPage, nullptr}), PortResult::kDone);
           EXPECT_EQ(port.ObjectProperties({&rect, &anchor, &bookmark}), PortResult::kDone);
         } else {
           EXPECT_EQ(port.ObjectProperties({&rect, &web, nullptr}), PortResult::kDone);
           EXPECT_EQ(port.ObjectProperties({&rect, &toAnchor, nullptr}), PortResult::kDone);
         }
       }},
      {"a screened spot colour on pages 2 and 4",
       {2, 4},
       [](const PortDriver& port, int32_t) {
         RUV_FILL fill =
             RUV_FILL::Uniform(CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Linear Orange"),
                                                       CLR_COLORSPEC::MakeCMYK(0, 50, 100, 0), 80));
         fill.screen = {1, 0, 45000000, 60, 0};
         EXPECT_EQ(port.DrawPolycurve(Filled(fill), Square(2.0, 1.0, 3.0, 0.0)), PortResult::kDone);
       }},
      {"a group on page 2",
       {2},
       [](const PortDriver& port, int32_t) {
         EXPECT_EQ(port.BeginGroup(), PortResult::kDone);
         FilledSquare(port, CLR_COLORSPEC::MakeRGB(0, 150, 150), 2.0, 2.5);
         EXPECT_EQ(port.EndGroup(), PortResult::kDone);
       }},
      // Each drawing is an image of its page's own, with its mask beside
      // it: the image's reference to the mask must follow the renumbering.
      {"an image with a soft mask on pages 1 and 4",
       {1, 4},
       [](const PortDriver& port, int32_t) {
         static UDIIMG image = [] {
           UDIIMG made;
           made.raster = testing::MakeRaster(RasterType::kRGB, testing::kAsymmetricWidth,
                                             testing::kAsymmetricHeight, &testing::AsymmetricPixel);
           made.alpha = testing::MakeAlpha(
               8, testing::kAsymmetricWidth, testing::kAsymmetricHeight,
               [](int32_t x, int32_t) { return static_cast<uint8_t>(x < 32 ? 255 : 96); });
           return made;
         }();
         const tagRECT placement{In(-3.5), In(-0.5), In(-2.0), In(-1.5)};
         EXPECT_EQ(port.DrawImage(nullptr, image, 5, &placement), PortResult::kDone);
       }},
      {"a fountain shading on pages 2 and 3, a mesh on page 3",
       {2, 3},
       [](const PortDriver& port, int32_t page) {
         static const testing::HostFountain& fountain =
             Ramp(CLR_COLORSPEC::MakeRGB(255, 0, 0), CLR_COLORSPEC::MakeRGB(0, 0, 255));
         DrawSquare(port, Filled(fountain.fill), 0.0, 3.2, 1.0, 2.2);
         if (page != 3) return;
         const testing::TwoByTwoMesh grid;
         PymCrv::PolycurveT outline;
         outline.Rectangle({In(-1), In(1), In(1), In(-1)});
         EXPECT_EQ(port.DrawMesh(grid.mesh, outline), PortResult::kDone);
       }},
      {"a lens with a fountain mask and a host group under a lens on pages 2 and 4",
       {2, 4},
       [](const PortDriver& port, int32_t) {
         static const testing::HostFountain& ramp =
             Ramp(CLR_COLORSPEC::MakeRGB(0, 0, 0), CLR_COLORSPEC::MakeRGB(255, 255, 255));
         static const RUV_FILL black = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 0));
         const RUV_LENS lens = testing::TransparencyLens(&ramp.fill, 0);
         DISPATTRIB masked = Filled(testing::kRed);
         masked.lens = &lens;
         DrawSquare(port, masked, 2.0, -0.25, 3.0, -1.25);
         const tagRECT rect{In(0.0), In(-3.5), In(1.0), In(-4.5)};
         OBJECT_PROP properties;
         properties.rect = &rect;
         EXPECT_EQ(port.BeginGroup(&properties), PortResult::kDone);
         EXPECT_EQ(port.TransparencyGroup({testing::TransparencyLens(&black, 50)}),
                   PortResult::kDone);
         DrawSquare(port, Filled(testing::kRed), 0.0, -3.5, 1.0, -4.5);
         EXPECT_EQ(port.EndGroup(), PortResult::kDone);
       }},
      {"a tiling pattern on pages 2 and 3",
       {2, 3},
       [](const PortDriver& port, int32_t) {
         static const auto fill = [] {
           struct Fill {
             RUV_TILE tile;
             RUV_PATTERNFILL pattern;
             RUV_FILL fill;
           };
           auto made = std::make_unique<Fill>();
           made->tile.width = made->tile.height = testing::kInch;
           made->tile.cell = {0, testing::kInch, testing::kInch, 0};
           made->tile.callback = &DrawTile;
           made->pattern.tile = &made->tile;
           made->fill.type = RUV_FILL::kVectorPattern;
           made->fill.pattern = &made->pattern;
           return made;
         }();
         DrawSquare(port, Filled(fill->fill), 3.1, 3.0, 4.1, 2.0);
       }},
      {"a text field, a combo box and a push button on pages 1 and 3",
       {1, 3},
       [](const PortDriver& port, int32_t page) {
         const auto field = [&](int32_t code, const char16_t* name, double x) {
           FormAttributeBuffer attributes, options;
           attributes.Add(u"TYPE", u"x").Add(u"NAME", name).Add(u"VALUE", u"Page");
           options.Add(u"VALUE", u"a").Add(u"LABEL", u"Apple");
           options.Add(u"VALUE", u"b").Add(u"LABEL", u"Banana").Add(u"SELECTED", u"<");
           const tagRECT rect{In(x), In(-4.6), In(x + 1.25), In(-4.9)};
           EXPECT_EQ(port.FormField(&attributes, &options, &rect, code), PortResult::kDone);
         };
         const std::u16string suffix = page == 1 ? u"1" : u"3";
         field(FormControlCode::kTextField, (u"text" + suffix).c_str(), -3.5);
         field(FormControlCode::kComboBox, (u"combo" + suffix).c_str(), -2.0);
         field(FormControlCode::kPushButton, (u"push" + suffix).c_str(), -0.5);
       }},
  };
  return contents;
}

// The host draws the rows on their pages; black overprints and the file
// is PDF 1.5, which has layers.
void DrawContents(ExportFixture& fixture) {
  fixture.settings().SetAlwaysOverprintBlack(true);
  fixture.settings().SetPDFVersion(2);
  fixture.calls.drawThumbnail = &SendThumbnail;
  fixture.calls.drawPage = [](void* handle, int32_t page) {
    const PortDriver port(handle);
    for (const Content& content : Contents())
      if (content.pages.contains(page)) content.draw(port, page);
  };
}

// One export setting of the matrix, applied to both exports of a case.
struct Variant {
  const char* name;
  std::function<void(IPDFSettings&)> apply;
  bool attachment = false;  // a file travels in the PDF
  size_t pages = 4;  // of the host document
  int expectedPages = 4;
};

const Variant kVariants[] = {
    {"no bookmarks", [](IPDFSettings& s) { s.SetOutlines(false); }},
    {"bookmarks and an attachment",
     [](IPDFSettings& s) {
       s.SetOutlines(true);
       s.SetStartDisplayType(0);
     },
     true},
    {"bookmarks shown at opening",
     [](IPDFSettings& s) {
       s.SetOutlines(true);
       s.SetStartDisplayType(2);
     }},
    {"thumbnails off", [](IPDFSettings& s) { s.SetThumbnails(false); }},
    // The marks are drawn on every page, outside the host's drawing. The
    // file information caption shows the time of export, which two
    // exports need not share.
    {"printer's marks",
     [](IPDFSettings& s) {
       s.SetIncludeBleed(true);
       s.SetBleed(254000);
       s.SetCropMarks(true);
       s.SetRegistrationMarks(true);
       s.SetDensitometerScales(true);
     }},
    {"page list 2,4",
     [](IPDFSettings& s) {
       s.SetExportRange(3);
       s.SetPageList(u"2,4");
       s.SetOutlines(true);
     },
     false, 4, 2},
    {"one page", [](IPDFSettings& s) { s.SetOutlines(true); }, false, 1, 1},
    // Its fonts carry CID sets, which their descriptors write behind
    // themselves.
    {"PDF/X-4", [](IPDFSettings& s) { s.SetPDFVersion(11); }},
    {"RC4",
     [](IPDFSettings& s) {
       s.SetEncryptionType(1);
       s.SetPermissionsPassword(u"owner");
       s.SetOutlines(true);
     }},
    {"AES-128",
     [](IPDFSettings& s) {
       s.SetEncryptionType(2);
       s.SetPermissionsPassword(u"owner");
       s.SetOutlines(true);
       s.SetStartDisplayType(2);
     }},
    {"AES-256",
     [](IPDFSettings& s) {
       s.SetEncryptionType(3);
       s.SetPermissionsPassword(u"owner");
       s.SetOutlines(true);
     }},
};

std::filesystem::path ExportVariant(ExportFixture& fixture, const Variant& variant,
                                    bool linearize) {
  fixture.AddDocument(std::vector<tagSIZE>(variant.pages, testing::kLetter));
  DrawContents(fixture);
  // Every page carries the host's private data, split at both markers.
  std::string privateData(3000, 'p');
  privateData.replace(1000, 14, "%AI7_Thumbnail");
  privateData.replace(2000, 13, "%%BeginProlog");
  testing::WriteFileBytes(fixture.dir / "page.ai", privateData);
  fixture.settings().SetPrivateDataPath(testing::WidePath(fixture.dir / "page.ai").c_str());
  if (variant.attachment) {
    testing::WriteFileBytes(fixture.dir / "notes.txt", "Read the first page first.\n");
    fixture.settings().SetEmbedFiles(true);
    fixture.settings().SetEmbedFileList({fixture.dir.Wide("notes.txt")});
  }
  variant.apply(fixture.settings());
  fixture.settings().SetLinearize(linearize);
  EXPECT_TRUE(fixture.Export()) << variant.name;
  return fixture.output();
}

// qpdf's recount: no error, no warning, and the page and shared-object
// counts its report of the hint tables shows.
void ExpectCleanLayout(const std::filesystem::path& pdf, const Variant& variant) {
  const auto check = testing::RunCommand("qpdf --check-linearization " + testing::Quote(pdf));
  EXPECT_EQ(check.exitCode, 0) << variant.name << "\n" << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << variant.name << "\n"
                                                             << check.output;
  EXPECT_NE(check.output.find("no linearization errors"), std::string::npos) << variant.name << "\n"
                                                                             << check.output;
  const auto shown = testing::RunCommand("qpdf --show-linearization " + testing::Quote(pdf));
  std::smatch pages;
  EXPECT_TRUE(std::regex_search(shown.output, pages, std::regex("npages: ([0-9]+)")))
      << shown.output;
  if (!pages.empty()) {
    EXPECT_EQ(std::stoi(pages[1]), variant.expectedPages) << variant.name;
  }
  // Later pages share objects (the font of pages 2 and 3, the symbol) only
  // when there are two of them at least.
  std::smatch first, total;
  ASSERT_TRUE(std::regex_search(shown.output, first, std::regex("nshared_first_page: ([0-9]+)")));
  ASSERT_TRUE(std::regex_search(shown.output, total, std::regex("nshared_total: ([0-9]+)")));
  EXPECT_EQ(std::stoi(total[1]) > std::stoi(first[1]), variant.expectedPages >= 3)
      << variant.name << "\n"
      << shown.output;
}

TEST(LinearizedExport, MatrixPassesTheLinearizationCheckAndRendersAsUnlinearized) {
  for (const Variant& variant : kVariants) {
    ExportFixture plain, linear;
    const auto reference = ExportVariant(plain, variant, false);
    const auto pdf = ExportVariant(linear, variant, true);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << variant.name;
    ExpectCleanLayout(pdf, variant);
    EXPECT_TRUE(testing::QpdfCheckClean(pdf)) << variant.name;
    // Poppler reads the hint tables too, and says when it cannot.
    const std::string info = linear.PdfInfo();
    EXPECT_NE(testing::Squeezed(info).find("Optimized: yes"), std::string::npos)
        << variant.name << "\n"
        << info;
    EXPECT_EQ(info.find("Warning"), std::string::npos) << variant.name << "\n" << info;
    EXPECT_EQ(info.find("Error"), std::string::npos) << variant.name << "\n" << info;
    for (int page = 1; page <= variant.expectedPages; ++page) {
      const auto expected = testing::RenderedPage::Poppler(reference, 36, plain.dir.path(), page);
      const auto got = testing::RenderedPage::Poppler(pdf, 36, linear.dir.path(), page);
      ASSERT_GT(got.Width(), 0) << variant.name << " page " << page;
      ASSERT_EQ(got.Width(), expected.Width()) << variant.name;
      ASSERT_EQ(got.Height(), expected.Height()) << variant.name;
      int differing = 0;
      for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
          differing += got.At(x, y) == expected.At(x, y) ? 0 : 1;
      EXPECT_EQ(differing, 0) << variant.name << " page " << page;
    }
  }
}

// Objects are renumbered before anything is written: a reference taken
// while the pages were drawn (an answer to a note) still names its object.
TEST(LinearizedExport, AnswersNameTheirNotesAfterRenumbering) {
  ExportFixture fixture;
  fixture.AddDocument({testing::kLetter, testing::kLetter, testing::kLetter});
  DrawContents(fixture);
  fixture.settings().SetLinearize(true);
  ASSERT_TRUE(fixture.Export());
  const auto objects = testing::QpdfObjects(fixture.output());
  int answers = 0;
  for (const auto& [number, json] : objects) {
    std::smatch reply;
    if (!std::regex_search(json, reply, std::regex("\"/IRT\": \"([0-9]+) 0 R\""))) continue;
    ++answers;
    const auto answered = objects.find(static_cast<uint32_t>(std::stoul(reply[1])));
    ASSERT_NE(answered, objects.end());
    EXPECT_NE(answered->second.find("u:Linear note"), std::string::npos) << answered->second;
  }
  EXPECT_EQ(answers, 1);
}

// A linearized run writes its objects only at the end: one cancelled while
// the pages are drawn, or one with no page to begin the file with, leaves
// no file.
TEST(LinearizedExport, RunThatCannotFinishLeavesNoFile) {
  struct Case {
    const char* name;
    int cancelAt;  // the progress call that cancels; 0 none
    const char16_t* pageList;  // null: every page
  };
  for (const Case c :
       {Case{"cancelled on the first page", 1, nullptr},
        Case{"cancelled on the last page", 4, nullptr}, Case{"no page in the list", 0, u"9"}}) {
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter, testing::kLetter});
    // Each page yields twice, then draws the font shared by both pages.
    fixture.calls.workPerPage = 2;
    fixture.calls.drawPage = [](void* handle, int32_t) {
      const PortDriver port(handle);
      port.Yield();
      port.Yield();
      testing::DrawHostText(port, {u"DejaVu Sans", u"Cancelled", -3.0, 2.0}, 24 * 3528);
    };
    fixture.settings().SetLinearize(true);
    if (c.pageList != nullptr) {
      fixture.settings().SetExportRange(3);
      fixture.settings().SetPageList(c.pageList);
    }
    testing::RecordingProgress progress(c.cancelAt);
    // A cancel answers true, as a finished run does.
    EXPECT_EQ(fixture.Export(&progress), c.cancelAt > 0) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(fixture.dir.path())) << c.name;
  }
}

}  // namespace
}  // namespace pympdf
