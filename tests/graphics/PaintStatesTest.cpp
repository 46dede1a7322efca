// What a shape selects before its path: the dash of its outline, its
// overprint state, the halftone of a spot colour's own screen and that
// screen's spot function, and the graphics-state dictionaries carrying them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFSpotFnResource.h"
#include "graphics/WPDFSpotFunction.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/SpotColorNames.h"
#include "support/ContentStreamText.h"
#include "support/SettingsTestSupport.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;
using testing::WriteObject;

// Host units in an inch. A point is 254000 / 72, which integer division cuts to 3527; the loss
// vanishes in the two decimals the dash tests compare.
constexpr int32_t kInch = 254000;

// A context with one open content stream. Tests draw through Stroke or Fill and then read the
// operators back with Text.
struct Page {
  Page() { content = testing::OpenContentStream(document, document.textLayout); }
  std::string Text() { return testing::ContentStreamText(*content); }
  int32_t Stroke(const RUV_OUTLINE& pen) { return content->DrawShape(Square(nullptr, &pen)); }
  int32_t Fill(const RUV_FILL& fill) { return content->DrawShape(Square(&fill, nullptr)); }
  // The record keeps pointers to the caller's fill and outline, so both have to outlive the
  // DrawShape call. A null pointer leaves that part of the square unpainted.
  static WPDFShapeRecord Square(const RUV_FILL* fill, const RUV_OUTLINE* outline) {
    WPDFShapeRecord record;
    record.kind = WPDFShapeRecord::kRectangle;
    record.fill = fill;
    record.outline = outline;
    record.rect = {0.0, 0.0, double{kInch}, double{kInch}};
    return record;
  }

  // Declared ahead of content so that it is built first and destroyed last, since the stream is
  // opened on it.
  testing::TestContext document;
  std::unique_ptr<WPDFMarkingContext> content;
};

// Returns the first line that ends in the operator, operands included and CR LF left off, or an
// empty string if there is none. The space before the operator keeps "d" from matching the tail of
// a longer one. The operator goes into the pattern unescaped.
std::string Line(const std::string& text, const std::string& op) {
  std::smatch match;
  const std::regex line("(^|\\n)([^\\r\\n]* " + op + ")\\r\\n");
  return std::regex_search(text, match, line) ? match[2].str() : "";
}

CLR_COLORSPEC SpotBlue() {
  return CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Screen Blue"),
                                 CLR_COLORSPEC::MakeCMYK(100, 60, 0, 0), 100);
}

TEST(PaintStates, DashArraysByUnitAndElement) {
  struct Case {
    const char* name;
    int32_t width;
    bool dashed;
    int32_t unit;
    std::vector<int32_t> elements;
    const char* dash;
  };
  // With unit 0 an element counts pen widths: 3 and 1 at a width of 2 points give 6.00 and 2.00.
  // At 500 it counts steps of 0.216 points, so 10 gives 2.16. At 1000 the unit is a length itself:
  // 254 * 1000 = 254000 is an inch, 72.00 points.
  const Case cases[] = {
      {"solid, no width", 0, false, 0, {}, "[] 0 d"},
      {"unit 0 is the pen width", kInch * 2 / 72, true, 0, {3, 1}, "[6.00 2.00] 0 d"},
      {"small unit fields are 0.216 pt", kInch / 72, true, 500, {10, 5}, "[2.16 1.08] 0 d"},
      {"larger ones are host units", kInch / 72, true, 1000, {254}, "[72.00] 0 d"},
      {"an empty element is a dot", kInch / 72, true, 1000, {0, 254}, "[0.01 72.00] 0 d"},
  };
  for (const Case& c : cases) {
    // A fresh page for each case, because Line returns the first match and would otherwise find
    // the dash of an earlier pen.
    Page page;
    RUV_OUTLINE pen;
    pen.width = c.width;
    if (c.dashed) pen.flags |= RUV_OUTLINE::kDashed;
    pen.dashUnit = c.unit;
    pen.dashCount = static_cast<uint16_t>(c.elements.size());
    for (size_t i = 0; i < c.elements.size(); ++i) pen.dashes[i] = c.elements[i];
    ASSERT_EQ(page.Stroke(pen), WPDFMarkingContext::kDone) << c.name;
    const std::string text = page.Text();
    // A solid pen is expected to write its empty array too, not to leave the operator out.
    EXPECT_EQ(Line(text, "d"), c.dash) << c.name;
    if (c.width == 0) {
      // In PDF a width of 0 is the thinnest line the device can draw, so the outline does not
      // disappear.
      EXPECT_EQ(Line(text, "w"), "0.0000 w") << c.name;
    }
  }
}

// A state writes just the entries its flags ask for, so each body is compared whole.
TEST(PaintStates, StateBodies) {
  struct Case {
    const char* name;
    // In the order the cases fill them: the flags, then the values for /op, /OP and /OPM, and last
    // the rendering intent. Fields left out are zero or false unless the type gives them another
    // default.
    ExtGStateValues values;
    double opacity;
    int32_t blendMode;
    const char* body;
  };
  const uint32_t halftone = ExtGStateFlags::kHalftone, transparency = ExtGStateFlags::kTransparency;
  const Case cases[] = {
      {"halftone without one", {halftone}, 1, 0, "/HT /Default\r\n"},
      {"transparency without a mask, half opaque, code 8",
       {transparency},
       0.5,
       8,
       "/SMask /None\r\n/AIS false\r\n/ca 0.500\r\n/CA 0.500\r\n/BM /Color\r\n"},
      {"code 3 has no blend of its own",
       {transparency},
       1,
       3,
       "/SMask /None\r\n/AIS false\r\n/ca 1.000\r\n/CA 1.000\r\n/BM /Normal\r\n"},
      {"overprint on one line",
       {ExtGStateFlags::kOverprint, true, false, 1},
       1,
       0,
       "/op true/OP false/OPM 1 \r\n"},
      {"intent 1",
       {ExtGStateFlags::kRenderingIntent, false, false, 0, 1},
       1,
       0,
       "/RI /RelativeColorimetric\r\n"},
      {"intent 0", {ExtGStateFlags::kRenderingIntent}, 1, 0, "/RI /Perceptual\r\n"},
  };
  for (const Case& c : cases) {
    // A new document each time keeps the object number at 1, as the expected header needs.
    testing::TestContext document;
    WPDFExtGStateResource resource(&document, c.values, nullptr);
    // The object has to be created before State() is used to set the opacity and the blend mode.
    ASSERT_TRUE(resource.CreateObject());
    // Set for the cases without transparency as well, where 1 and 0 must leave no trace in the
    // body.
    resource.State()->fillOpacity = resource.State()->strokeOpacity = c.opacity;
    resource.State()->blendMode = c.blendMode;
    EXPECT_EQ(WriteObject(*resource.State()).bytes,
              std::string("1 0 obj\r\n<<\r\n/Type /ExtGState\r\n") + c.body + ">>\r\nendobj\r\n")
        << c.name;
  }
}

// The collection hands back an existing state when flags, values and screen agree. With the
// transparency flag it makes a new one each time, even for equal values.
TEST(PaintStates, EqualStatesShareButTransparencyNever) {
  testing::TestContext document;
  WPDFResources collection(&document, nullptr);
  const ExtGStateValues overprint{ExtGStateFlags::kOverprint, true, false, 1};
  WPDFExtGStateResource* first = collection.AddExtGState(overprint, nullptr);
  EXPECT_EQ(collection.AddExtGState(overprint, nullptr), first);
  EXPECT_NE(collection.AddExtGState({ExtGStateFlags::kOverprint, false, false, 1}, nullptr), first);
  ExtGStateValues withTransparency = overprint;
  withTransparency.flags |= ExtGStateFlags::kTransparency;
  // Opacity and blend mode are not among the values passed here; StateBodies sets them on the
  // finished state. Equal values therefore do not mean that two transparent states are alike.
  WPDFExtGStateResource* a = collection.AddExtGState(withTransparency, nullptr);
  EXPECT_NE(collection.AddExtGState(withTransparency, nullptr), a);
  // Screens agree by their values; an angle that is not a number agrees with none.
  const ExtGStateValues ht{ExtGStateFlags::kHalftone};
  // Each call builds a new halftone and gives up its ownership, so a shared state cannot come from
  // comparing pointers.
  auto screen = [&](double angle) {
    return std::make_unique<WPDFHalftone>(&document, 0, 60, angle, nullptr);
  };
  WPDFExtGStateResource* at45 = collection.AddExtGState(ht, screen(45));
  EXPECT_EQ(collection.AddExtGState(ht, screen(45)), at45);
  EXPECT_NE(collection.AddExtGState(ht, screen(30)), at45);
  // NaN is unequal even to itself, so two screens built the same way still differ.
  WPDFExtGStateResource* nan = collection.AddExtGState(ht, screen(std::nan("")));
  EXPECT_NE(collection.AddExtGState(ht, screen(std::nan(""))), nan);
}

// A screen of kind 1 at 60 lines and 45 degrees: a numbered halftone that
// refers to the simple dot, selected once for two outlines in a row.
TEST(PaintStates, SpotScreenSelectedOnceWithItsHalftone) {
  Page page;
  RUV_OUTLINE pen;
  pen.width = kInch / 72;
  pen.color = SpotBlue();
  // The angle is in millionths of a degree: 45000000 is written as 45.0. The 60 becomes the
  // frequency.
  pen.screen = {1, 0, 45000000, 60, 0};
  ASSERT_EQ(page.Stroke(pen), WPDFMarkingContext::kDone);
  ASSERT_EQ(page.Stroke(pen), WPDFMarkingContext::kDone);
  const std::string text = page.Text();
  WPDFResources& collection = *page.content->Resources();
  // The overprint state, then the halftone state, both shared.
  ASSERT_EQ(collection.Resources(Category::ExtGStates).size(), 2u);
  // Resources stand in the order they were added, so index 1 is the halftone state; the size check
  // above guards the access.
  auto* state = static_cast<WPDFExtGStateResource*>(collection.Resources(Category::ExtGStates)[1]);
  // Names are UTF-16 and the stream is bytes. Copying unit by unit is enough for the ASCII used
  // here.
  const std::string name(state->Name().begin(), state->Name().end());
  size_t selections = 0;
  // Counts the selections over the whole stream. A second one would mean that the second outline
  // did not notice the state already in force.
  for (size_t at = text.find(name + " gs"); at != std::string::npos;
       at = text.find(name + " gs", at + 1))
    ++selections;
  EXPECT_EQ(selections, 1u) << text;

  ASSERT_NE(state->Halftone(), nullptr);
  // A number other than 0 makes the halftone an object of its own, which /HT can refer to.
  EXPECT_NE(state->Halftone()->ObjectNumber(), 0u);
  ASSERT_EQ(collection.Resources(Category::SpotFunctions).size(), 1u);
  auto* spot = static_cast<WPDFSpotFnResource*>(collection.Resources(Category::SpotFunctions)[0]);
  const uint32_t spotNumber = spot->Function()->ObjectNumber();
  // This resource's name is the reference itself, such as "5 0 R", and not a name with a slash.
  EXPECT_EQ(std::string(spot->Name().begin(), spot->Name().end()),
            std::to_string(spotNumber) + " 0 R");
  const std::string halftoneNumber = std::to_string(state->Halftone()->ObjectNumber());
  EXPECT_NE(WriteObject(*state->State()).bytes.find("/HT " + halftoneNumber + " 0 R\r\n"),
            std::string::npos);
  EXPECT_EQ(WriteObject(*state->Halftone()).bytes,
            halftoneNumber +
                " 0 obj\r\n<<\r\n/Type /Halftone\r\n/HalftoneType 1\r\n/Frequency 60\r\n"
                "/Angle 45.0\r\n/SpotFunction " +
                std::to_string(spotNumber) + " 0 R\r\n>>\r\nendobj\r\n");
  // A predefined spot function is written as an object holding just its name.
  EXPECT_EQ(WriteObject(*spot->Function()).bytes,
            std::to_string(spotNumber) + " 0 obj\r\n/SimpleDot\r\nendobj\r\n");
}

// A screen with no spot function PDF knows: kind 3 with an identifier the
// host has no name for, or a kind past the known ones. The halftone then
// names no spot function at all.
TEST(PaintStates, UnknownScreensNameNoSpotFunction) {
  // The last field is the identifier: 7 for kind 3, and 0 for kind 9.
  for (const CLR_SCREENSPEC screen :
       {CLR_SCREENSPEC{3, 0, 0, 50, 7}, CLR_SCREENSPEC{9, 0, 0, 50, 0}}) {
    Page page;
    RUV_FILL fill = RUV_FILL::Uniform(SpotBlue());
    fill.screen = screen;
    ASSERT_EQ(page.Fill(fill), WPDFMarkingContext::kDone);
    WPDFResources& collection = *page.content->Resources();
    EXPECT_TRUE(collection.Resources(Category::SpotFunctions).empty()) << screen.kind;
    for (WPDFResource* resource : collection.Resources(Category::ExtGStates)) {
      auto* state = static_cast<WPDFExtGStateResource*>(resource);
      // States that carry overprint alone have no halftone and are passed over.
      if (state->Halftone() == nullptr) continue;
      EXPECT_EQ(WriteObject(*state->Halftone()).bytes.find("/SpotFunction"), std::string::npos);
    }
  }
}

// A marker line opens each procedure and an empty line closes it. Other stands first, so a search
// for MyDot has to go past it. The line "stream" ends in a bare LF to show that line ends are
// rewritten.
constexpr const char* kUserProcedures =
    "%@Spot Function /Other\r\n{ dup mul }\r\n\r\n"
    "%@Spot Function /MyDot\r\n"
    "<< /FunctionType 4 /Domain [-1 1 -1 1] /Range [-1 1] /Length 21 >>\r\n"
    "stream\n{ dup mul exch dup mul add 1 exch sub }\r\nendstream\r\n"
    "\r\n"
    "after the empty line\r\n";

TEST(PaintStates, ProceduresOfTheCustomFile) {
  struct Case {
    const char* name;
    std::u16string spotName;
    const char* body;
  };
  // The S/ belongs to the name asked for, not to the marker: S/MyDot finds "/MyDot". Other is
  // defined in the text, yet asking without the prefix gives an empty string, the same result as
  // for an unknown name.
  const Case cases[] = {
      {"the lines up to the empty one, each ended CR LF", u"S/MyDot",
       "<< /FunctionType 4 /Domain [-1 1 -1 1] /Range [-1 1] /Length 21 >>\r\n"
       "stream\r\n{ dup mul exch dup mul add 1 exch sub }\r\nendstream\r\n"},
      {"a name the file does not define", u"S/Nowhere", ""},
      {"a marker name needs its S/", u"Other", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindSpotProcedure(kUserProcedures, c.spotName), c.body) << c.name;
}

// The file in the custom folder, read-only as a shared installation keeps
// it; what it lacks, and any procedure in an encrypted file, is the round dot.
TEST(PaintStates, SpotFunctionObjectsFromTheCustomFile) {
  testing::SettingsHome home;
  const std::filesystem::path folder = home.ConfigHome() / "pympdf" / "custom";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "userproc.pdf";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // permissions change. Binary mode keeps the mixed line ends as they are in the constant.
  std::ofstream(file, std::ios::binary) << kUserProcedures;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  struct Case {
    const char* name;
    std::u16string spotName;
    bool encrypting;
    const char* firstLine;
  };
  // Encryption changes the result for S/MyDot and also puts the round dot in place of S/Euclidean,
  // while S/Dot keeps its own name.
  const Case cases[] = {
      {"a procedure of the read-only file", u"S/MyDot", false, "<< /FunctionType 4"},
      {"an undefined name", u"S/Nowhere", false, "/Round"},
      {"a procedure in an encrypted file", u"S/MyDot", true, "/Round"},
      {"a predefined name in an encrypted file", u"S/Euclidean", true, "/Round"},
      {"the dot", u"S/Dot", true, "/SimpleDot"},
  };
  for (const Case& c : cases) {
    testing::TestContext document;
    document.encrypting = c.encrypting;
    WPDFSpotFunction function(&document, 5, 0, c.spotName);
    // Compares the start of the object alone: "5 0 obj" with its CR LF is 9 characters, followed
    // by as many as firstLine has.
    EXPECT_EQ(WriteObject(function).bytes.substr(0, 9 + std::string(c.firstLine).size()),
              std::string("5 0 obj\r\n") + c.firstLine)
        << c.name;
  }
}

}  // namespace
}  // namespace pympdf
