// Form XObjects as qpdf reads them back: the entries that place a group's
// and a symbol's content, the group's blending space, the order of the
// dictionary's keys, the resources a form writes after itself, and the
// form resources that name them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/WPDFFormResource.h"
#include "graphics/WPDFGroup.h"
#include "graphics/WPDFSymbol.h"
#include "pdf/document/WPDFResources.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

// One inch is 254000 host units and 72 points, so a side of 3 * kInch is expected in the file as
// 216.0000.
constexpr int32_t kInch = 254000;

// qpdf's JSON without its blanks and line breaks.
std::string Compact(std::string json) {
  // Blanks inside string values go as well as those between tokens, so a text searched for in the
  // result must itself be written without blanks.
  std::erase_if(json, [](char c) { return c == ' ' || c == '\n'; });
  return json;
}

// Writes the forms into a small file that qpdf must find clean; answers
// qpdf's JSON of every object, compacted.
std::map<uint32_t, std::string> WrittenForms(testing::TestPdfDocument& pdf,
                                             const testing::ScratchDir& dir,
                                             std::vector<WPDFObject*> forms,
                                             std::string* bytes = nullptr) {
  const auto path = dir.path() / "forms.pdf";
  // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which a
  // function returning a map cannot do. After a failed write the later steps still run and may
  // report failures of their own.
  EXPECT_TRUE(pdf.Write(path, forms));
  EXPECT_TRUE(testing::QpdfCheckClean(path));
  // The raw bytes serve the checks that the parsed objects do not answer, such as the order of a
  // dictionary's keys and how often an object header occurs.
  if (bytes != nullptr) *bytes = testing::ReadFileBytes(path);
  std::map<uint32_t, std::string> objects = testing::QpdfObjects(path);
  // The loop binds by reference, so each text is replaced inside the map that is returned.
  for (auto& [number, json] : objects) json = Compact(json);
  return objects;
}

// Both forms get the same box but place it differently. The group keeps the box's coordinates in
// /BBox, while the symbol moves it to the origin and keeps only its width and height.
TEST(WPDFForm, GroupLiesWhereItsBoxIsAndSymbolAtTheOrigin) {
  testing::TestPdfDocument pdf;
  // Compression is off here because a filter would put /Filter ahead of /Type and break the key
  // order expected of the symbol below.
  pdf.settings().SetCompressText(false);
  pdf.settings().SetPortability(1);
  testing::ScratchDir dir;
  // The order is left, top, right, bottom, with y growing upwards: x runs from 1 to 4 inches and y
  // from 2 to 3. /BBox lists left, bottom, right, top, hence 72, 144, 288, 216.
  const tagRECT box{kInch, 3 * kInch, 4 * kInch, 2 * kInch};
  WPDFGroup group(&pdf.document, pdf.document.NextObjectNumber(), box);
  WPDFSymbol symbol(&pdf.document, pdf.document.NextObjectNumber(), box);
  ASSERT_TRUE(group.PrepareData());
  ASSERT_TRUE(symbol.PrepareData());
  std::string bytes;
  const auto objects = WrittenForms(pdf, dir, {&group, &symbol}, &bytes);

  const std::string& g = objects.at(group.ObjectNumber());
  EXPECT_NE(g.find(R"("/BBox":[72.0000,144.0000,288.0000,216.0000])"), std::string::npos) << g;
  EXPECT_NE(g.find(R"("/Matrix":[1.00000,0.00000,0.00000,1.00000,0.0000,0.0000])"),
            std::string::npos)
      << g;
  EXPECT_NE(g.find(R"("/S":"/Transparency")"), std::string::npos) << g;
  EXPECT_NE(g.find(R"("/ProcSet":["/PDF"])"), std::string::npos) << g;
  // The group's /Matrix is the identity, so the shift to the box's lower left corner has to come
  // from the content itself. Its first operator moves the origin to 72, 144, which is 1 and 2
  // inches.
  EXPECT_EQ(testing::DecodedStreamData(dir.path() / "forms.pdf", group.ObjectNumber()),
            "1.00000 0.00000 0.00000 1.00000 72.0000 144.0000 cm\r\n");

  const std::string& s = objects.at(symbol.ObjectNumber());
  // The box is 3 inches wide and 1 inch high, so the symbol's corner opposite the origin is at
  // 216, 72.
  EXPECT_NE(s.find(R"("/BBox":[0.0000,0.0000,216.0000,72.0000])"), std::string::npos) << s;
  EXPECT_EQ(s.find("/Matrix"), std::string::npos) << s;
  EXPECT_EQ(s.find("/FormType"), std::string::npos) << s;
  // Without filters the dictionary opens with /Type.
  EXPECT_EQ(testing::WrittenDictionaryKeys(bytes, symbol.ObjectNumber()),
            (std::vector<std::string>{"/Type", "/Subtype", "/Resources", "/BBox", "/Length"}));
}

TEST(WPDFForm, FiltersComeFirst) {
  testing::TestPdfDocument pdf;
  // This setting is what separates the symbol from the one in the test before, whose dictionary
  // has no filter and begins with /Type.
  pdf.settings().SetCompressText(true);
  testing::ScratchDir dir;
  WPDFSymbol symbol(&pdf.document, pdf.document.NextObjectNumber(), {0, kInch, kInch, 0});
  ASSERT_TRUE(symbol.PrepareData());
  std::string bytes;
  WrittenForms(pdf, dir, {&symbol}, &bytes);
  const auto keys = testing::WrittenDictionaryKeys(bytes, symbol.ObjectNumber());
  // Calling front() on an empty vector is undefined, so the test has to stop here if no keys were
  // found.
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), "/Filter");
}

TEST(WPDFForm, GroupBlendsInTheSpaceOfTheObjectColours) {
  struct Case {
    int32_t objectColors;
    ColorSystem::ColorModel blending;
    const char* space;
  };
  // Values 0 to 2 fix the space by themselves, and each is paired with a blending model that
  // differs from the expected answer, so a group that followed the model would fail. Only 3
  // follows the model, which is why it appears with both RGB and CMYK.
  const Case cases[] = {
      {0, ColorSystem::ColorModel::CMYK, "/DeviceRGB"},
      {1, ColorSystem::ColorModel::RGB, "/DeviceCMYK"},
      {2, ColorSystem::ColorModel::RGB, "/DeviceGray"},
      {3, ColorSystem::ColorModel::RGB, "/DeviceRGB"},
      {3, ColorSystem::ColorModel::CMYK, "/DeviceCMYK"},
  };
  for (const Case& c : cases) {
    testing::TestPdfDocument pdf;
    pdf.settings().SetObjectColors(c.objectColors);
    ColorSystem::ColorContext colors;
    colors.SetBlendingColorModel(c.blending);
    pdf.settings().SetDocumentColorContext(colors);
    testing::ScratchDir dir;
    WPDFGroup group(&pdf.document, pdf.document.NextObjectNumber(), {0, kInch, kInch, 0});
    ASSERT_TRUE(group.PrepareData());
    const std::string g = WrittenForms(pdf, dir, {&group}).at(group.ObjectNumber());
    // The search text includes the closing quote, so a longer name that merely starts with the
    // expected one does not match.
    EXPECT_NE(g.find(std::string(R"("/CS":")") + c.space + "\""), std::string::npos)
        << c.objectColors << ": " << g;
  }
}

// A form writes what its collection owns right after itself, and only
// that: a symbol it paints belongs to another collection and is written
// there, once, however often it is named.
TEST(WPDFForm, OwnedFormsFollowTheirOwnerAndNamedOnesAreWrittenOnce) {
  testing::TestPdfDocument pdf;
  testing::ScratchDir dir;
  const tagRECT box{0, kInch, kInch, 0};
  // The form's type is deduced from the pointer passed in, so one lambda makes groups and symbols
  // alike. It fills the pointer and answers whether the new form could be prepared.
  const auto made = [&]<typename Form>(std::unique_ptr<Form>& form) {
    form = std::make_unique<Form>(&pdf.document, pdf.document.NextObjectNumber(), box);
    return form->PrepareData();
  };
  std::unique_ptr<WPDFGroup> owner, outer, ownedInner;
  std::unique_ptr<WPDFSymbol> ownedSymbol;
  ASSERT_TRUE(made(owner) && made(outer) && made(ownedInner) && made(ownedSymbol));
  // The plain pointers are taken before the moves below, which leave both unique_ptrs empty. The
  // objects live on inside the resources of the two groups.
  WPDFSymbol* symbol = ownedSymbol.get();
  WPDFGroup* inner = ownedInner.get();
  owner->FormResources().AddResource(
      WPDFResources::Category::Forms,
      std::make_unique<WPDFFormResource>(&pdf.document, std::move(ownedSymbol)));
  outer->FormResources().AddResource(
      WPDFResources::Category::Forms,
      std::make_unique<WPDFFormResource>(&pdf.document, std::move(ownedInner)));
  // Named twice by the outer group: one entry.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(outer->PlaceSymbol(symbol, nullptr, nullptr, nullptr, nullptr), 0);
  // The two entries are the inner group, which the outer one owns, and the symbol. A second entry
  // for the repeated symbol would make three.
  EXPECT_EQ(outer->FormResources().Resources(WPDFResources::Category::Forms).size(), 2u);

  std::string bytes;
  // The outer group goes first although the symbol it names belongs to the owner. The expected
  // order is outer, inner, owner, symbol; if the outer group also wrote what it only names, the
  // symbol's header would be counted twice.
  WrittenForms(pdf, dir, {outer.get(), owner.get()}, &bytes);
  const auto header = [&](const WPDFObject& o) {
    return std::to_string(o.ObjectNumber()) + " 0 obj";
  };
  const auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(header(*symbol)), 1u);
  const std::vector<uint32_t> order = testing::ObjectsInFileOrder(dir.path() / "forms.pdf");
  // This is a position in the list of objects and not a byte offset, so a difference of one means
  // that no other object stands between the two.
  const auto at = [&](const WPDFObject& o) {
    return std::find(order.begin(), order.end(), o.ObjectNumber()) - order.begin();
  };
  EXPECT_EQ(at(*inner), at(*outer) + 1);
  EXPECT_EQ(at(*symbol), at(*owner) + 1);
}

}  // namespace
}  // namespace pympdf
