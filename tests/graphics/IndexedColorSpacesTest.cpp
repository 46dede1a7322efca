// Indexed colour spaces as written: the lookup table in the clear and
// encrypted, the Indexed space over a duotone's DeviceN plates with the
// numbers its objects take, the plates a duotone's inks become, and the
// tables a palette gives in each output model.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "graphics/color/WPDFColorSpaceIndexedDeviceNResource.h"
#include "graphics/color/WPDFColorSpaceIndexedResource.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "graphics/image/WPDFDuotonePlateMap.h"
#include "graphics/image/WPDFIndexedPalette.h"
#include "pdf/security/WPDFEncryptor.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/SpotColorNames.h"
#include "support/PdfInspect.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;
using Plates = WClrColorSpaceDeviceN;
using testing::WriteObject;

// The context is a base class, so it is fully built before the member collection is handed this.
// Tests set lastObjectNumber before they add a resource, which fixes the object numbers they then
// expect.
struct Document : testing::TestContext {
  WPDFResources collection{this, nullptr};
};

CLR_COLORSPEC SpotOrange() {
  return CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Orange Ink"),
                                 CLR_COLORSPEC::MakeCMYK(0, 50, 100, 0), 100);
}

// Upper-case digits with nothing between the bytes: {0x0A, 0xFF} gives "0AFF". Callers add the
// spaces and breaks themselves.
std::string Hex(std::initializer_list<uint8_t> bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += FormatText("%02X", byte);
  return text;
}

// Ink amount i at tone position i for the first ink, 255 − i for the second.
DUOTONEIUI Duotone(std::vector<CLR_COLORSPEC> inks) {
  DUOTONEIUI duotone;
  duotone.inkCount = static_cast<uint8_t>(inks.size());
  // The bound on kMaxInks keeps a longer list from writing past the record, while inkCount still
  // takes the length of the list.
  for (size_t ink = 0; ink < inks.size() && ink < DUOTONEIUI::kMaxInks; ++ink) {
    duotone.inks[ink].color = inks[ink];
    // Inks at an even index rise and those at an odd one fall, so a third ink follows the first.
    // At position 100 the two entries are 0xABCD0064 and 0xABCD009B, whose low bytes are the
    // amounts 100 and 155.
    for (uint32_t i = 0; i < 256; ++i)
      // The high bytes are not the amount.
      duotone.inks[ink].toneCurve[i] = 0xABCD0000u | (ink % 2 == 0 ? i : 255 - i);
  }
  return duotone;
}

// Uses 65 colours, one more than fit before the break, so that both the break and the text
// following it are compared byte for byte.
TEST(IndexedColorSpaces, TableInTheClearBreaksAfterEvery64thColour) {
  Document document;
  // The next number handed out is 7, which shows in the name /CS7 and in the header "7 0 obj".
  document.lastObjectNumber = 6;
  auto* resource = WPDFColorSpaceIndexedResource::Add(document.collection, document);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->Name(), u"/CS7");
  WPDFColorSpaceIndexed& indexed = *resource->Indexed();
  indexed.baseText = "/DeviceRGB ";
  // Bytes added under one index are kept in the order they arrive. The three of a colour differ
  // from one another, so a swapped order would show.
  for (uint32_t i = 0; i < 65; ++i)
    for (const uint8_t byte : {uint8_t(i), uint8_t(0xA0), uint8_t(255 - i)})
      indexed.AddLookupByte(i, byte);
  std::string table;
  // A space follows each colour and the break comes after index 63, which leaves index 64 alone on
  // the second line.
  for (uint32_t i = 0; i < 65; ++i) {
    table += Hex({uint8_t(i), 0xA0, uint8_t(255 - i)}) + " ";
    if (i == 63) table += "\r\n";
  }
  // The number after the base is the highest index, not the count: 65 colours give 64.
  EXPECT_EQ(WriteObject(indexed).bytes,
            "7 0 obj\r\n[/Indexed \r\n/DeviceRGB \r\n64\r\n<" + table + ">\r\n]\r\nendobj\r\n");
  // Two equal tables are still two spaces.
  auto* second = WPDFColorSpaceIndexedResource::Add(document.collection, document);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, resource);
  // Both calls registered a resource, so the second neither replaced nor reused the first.
  EXPECT_EQ(document.collection.Resources(Category::ColorSpaces).size(), 2u);
}

// An index has to lie in 0 to 255. The table grows to the highest index used, and entries skipped
// on the way stay empty.
TEST(IndexedColorSpaces, LookupBytesOutsideTheTableAreIgnored) {
  Document document;
  WPDFColorSpaceIndexed indexed(&document, 1);
  indexed.AddLookupByte(300, 1);
  // The first index past the end; one less is accepted further down.
  indexed.AddLookupByte(256, 1);
  EXPECT_EQ(indexed.EntryCount(), 0u);
  indexed.AddLookupByte(5, 0x7F);
  // A single byte at index 5 makes six entries, 0 to 5.
  ASSERT_EQ(indexed.EntryCount(), 6u);
  EXPECT_EQ(indexed.Entry(4), "");
  EXPECT_EQ(indexed.Entry(5), "\x7F");
  indexed.AddLookupByte(255, 9);
  EXPECT_EQ(indexed.EntryCount(), 256u);
}

// "-1 <>" would be a space no reader takes: the write fails, and so does
// the file it was to go into.
TEST(IndexedColorSpaces, EmptyTableFailsTheFile) {
  Document document;
  WPDFColorSpaceIndexed indexed(&document, 1);
  indexed.baseText = "/DeviceGray ";
  bool failedAfter = false;
  // WriteBody is called directly, and the failed state is read inside the callback because the
  // file is within reach only there.
  const std::string bytes = testing::WrittenBytes([&](WPDFFile* file) {
    const bool ok = indexed.WriteBody(file);
    failedAfter = file->HasFailed();
    return ok;
  });
  EXPECT_EQ(bytes, "");
  EXPECT_TRUE(failedAfter);
}

// Encrypted with the space's own key in one piece: RC4 keeps the length,
// and the same key turns it back into the plain table.
TEST(IndexedColorSpaces, EncryptedTableIsLowercaseHexOfOneCipherCall) {
  Document document;
  document.encrypting = true;
  document.securityHandler = WPDFEncryptor::Create(1);
  // The password and the file ID go in before ComputeKeys, since PDF's standard key derivation
  // takes both into account.
  document.securityHandler->SetOwnerPassword(u"owner");
  document.securityHandler->SetFileID(std::array<uint8_t, 16>{});
  ASSERT_TRUE(document.securityHandler->ComputeKeys());
  // The object number is part of the key, so 40 has to match the SetObjectKey call that decrypts
  // the table below.
  WPDFColorSpaceIndexed indexed(&document, 40);
  indexed.baseText = "/DeviceCMYK ";
  const std::vector<uint8_t> plain = {0, 0, 0, 255, 255, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};
  // Four bytes make a colour: the twelve fall under indices 0, 1 and 2, and that 2 is the highest
  // index the pattern looks for.
  for (size_t i = 0; i < plain.size(); ++i) indexed.AddLookupByte(uint32_t(i / 4), plain[i]);
  const std::string bytes = WriteObject(indexed).bytes;
  std::smatch match;
  // The group admits lower-case digits alone, so the spaces, breaks and upper-case digits of a
  // table in the clear would not match.
  ASSERT_TRUE(std::regex_search(bytes, match, std::regex("\r\n2\r\n<([0-9a-f]*)>\r\n\\]\r\n")))
      << bytes;
  const std::string hex = match[1];
  // Twelve plain bytes give 24 digits, as the cipher adds no padding.
  ASSERT_EQ(hex.size(), 2 * plain.size());
  std::vector<uint8_t> encrypted;
  for (size_t i = 0; i < hex.size(); i += 2)
    encrypted.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  // A plain table written in lower case would pass the pattern too, so the bytes themselves have
  // to differ.
  EXPECT_NE(encrypted, plain);
  // The object key is set on a clone, apart from the handler the document wrote with.
  auto again = document.securityHandler->Clone();
  again->SetObjectKey(40, 0);
  std::vector<uint8_t> decrypted;
  // RC4 combines the data with a key stream by exclusive or, so encrypting a second time under
  // object 40, generation 0 decrypts.
  ASSERT_TRUE(again->Encrypt(encrypted, decrypted));
  EXPECT_EQ(decrypted, plain);
}

// A reader decrypts the AES-128 table to the bytes in the clear (qpdf
// shows objects decrypted).
TEST(IndexedColorSpaces, AesTableDecryptsToThePlainOne) {
  testing::TestPdfDocument pdf;
  pdf.Encrypt(2, u"", u"owner");
  // Takes its number from the document that writes the file, as qpdf is later asked for the object
  // by that number.
  WPDFColorSpaceIndexed indexed(&pdf.document, pdf.document.NextObjectNumber());
  indexed.baseText = "/DeviceRGB ";
  // Sixty bytes, the highest 19 * 12 + 2 = 230. That is three AES blocks of 16 and 12 bytes more,
  // so the last block needs padding.
  for (uint32_t i = 0; i < 20; ++i)
    for (int c = 0; c < 3; ++c) indexed.AddLookupByte(i, uint8_t(i * 12 + c));
  testing::ScratchDir dir;
  WPDFObject* objects[] = {&indexed};
  ASSERT_TRUE(pdf.Write(dir / "indexed.pdf", objects));
  // Needs qpdf on the path. The command passes no password, so the file has to open with the empty
  // one given to Encrypt.
  const testing::CommandResult shown = testing::RunCommand(
      "qpdf --show-object=" + std::to_string(indexed.ObjectNumber()) + " " +
      testing::Quote(dir / "indexed.pdf"));
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  std::string expected;
  for (uint32_t i = 0; i < 20; ++i)
    for (int c = 0; c < 3; ++c) expected += Hex({uint8_t(i * 12 + c)});
  // Both sides are lowered because qpdf prints the string in its own form, where the case of the
  // digits does not matter. The cast to unsigned char is needed since tolower is undefined for
  // negative values.
  std::string lower = shown.output;
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  for (char& ch : expected) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_NE(lower.find("<" + expected + ">"), std::string::npos) << shown.output;
}

TEST(IndexedColorSpaces, IndexedOverDeviceNIsNamedByItsDeviceNSpace) {
  Document document;
  document.lastObjectNumber = 19;
  Plates plates;
  plates.AddPlate(Plates::kBlack);
  plates.AddColorPlate(SpotOrange(), Plates::kSpotPlate);
  // The static_cast is unchecked: it rests on kIndexed yielding this type of resource.
  auto* resource = static_cast<WPDFColorSpaceIndexedDeviceNResource*>(
      WPDFSpotColorSpaces::AddDeviceNColorSpace(document.collection, document, plates,
                                                WPDFSpotColorSpaces::Indexing::kIndexed));
  ASSERT_NE(resource, nullptr);
  // Space 20, tint transform 21, colorants 22 with a function each (23,
  // 24), then the Indexed space.
  EXPECT_EQ(resource->Name(), u"/CS20");
  EXPECT_EQ(resource->DeviceNSpace()->ObjectNumber(), 20u);
  EXPECT_EQ(resource->Indexed()->ObjectNumber(), 25u);
  // The entry pairs a name built from the DeviceN space's number, 20, with a reference to the
  // Indexed object, 25.
  EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* f) { return resource->WriteEntry(f); }),
            "/CS20 25 0 R ");
  // Two bytes under one index make one colour, a byte for each plate in plate order.
  resource->Indexed()->AddLookupByte(0, 0xFF);
  resource->Indexed()->AddLookupByte(0, 0x10);
  std::vector<uint32_t> order;
  const std::string bytes = testing::WrittenBytes([&](WPDFFile* f) { return resource->WriteObject(f); });
  const std::regex header("(\\d+) 0 obj");
  // Collects the numbers of the object headers in the order written; references end in R and do
  // not match.
  for (std::sregex_iterator it(bytes.begin(), bytes.end(), header), end;
       it != end; ++it)
    order.push_back(uint32_t(std::stoul((*it)[1])));
  // The order in the file is not the order of numbering: the Indexed space comes first, though it
  // was numbered last, and the DeviceN space it refers to comes last.
  EXPECT_EQ(order, (std::vector<uint32_t>{25, 22, 23, 24, 21, 20}));
  EXPECT_NE(bytes.find("25 0 obj\r\n[/Indexed \r\n20 0 R\r\n0\r\n<FF10 >"), std::string::npos)
      << bytes;
  // Each image's own: the same plates again are a second resource.
  EXPECT_NE(WPDFSpotColorSpaces::AddDeviceNColorSpace(document.collection, document, plates,
                                                      WPDFSpotColorSpaces::Indexing::kIndexed),
            resource);
}

TEST(IndexedColorSpaces, DuotoneInksBecomePlatesInInkOrder) {
  Document document;
  // Runs both ink orders, since the plates have to follow the inks rather than a fixed order of
  // black before spot.
  for (const bool spotFirst : {false, true}) {
    SCOPED_TRACE(spotFirst);
    const CLR_COLORSPEC black = CLR_COLORSPEC::MakeCMYK(0, 0, 0, 100);
    const DUOTONEIUI duotone =
        spotFirst ? Duotone({SpotOrange(), black}) : Duotone({black, SpotOrange()});
    WPDFDuotonePlateMap map(document.documentColorContext);
    ASSERT_TRUE(map.Build(duotone));
    ASSERT_EQ(map.Plates().GetPlateCount(), 2u);
    EXPECT_EQ(map.Plates().GetPlate(spotFirst ? 1 : 0).type, Plates::kBlack);
    EXPECT_EQ(map.Plates().GetPlate(spotFirst ? 0 : 1).type, Plates::kSpotPlate);
    WPDFColorSpaceIndexed indexed(&document, 1);
    map.FillLookupTable(indexed);
    ASSERT_EQ(indexed.EntryCount(), 256u);
    // Gray 0 takes the curves' last entries: the first ink's 255, the
    // second's 0; gray 255 their first.
    EXPECT_EQ(indexed.Entry(0), std::string("\xFF\x00", 2));
    EXPECT_EQ(indexed.Entry(255), std::string("\x00\xFF", 2));
    // Gray 100 reads position 255 - 100 = 155: the first ink has 155 there, 0x9B, and the second
    // 255 - 155 = 100, 0x64. The bytes are the same in both runs because the curves go by ink
    // position, not colour.
    EXPECT_EQ(indexed.Entry(100), std::string("\x9B\x64", 2));
  }
}

TEST(IndexedColorSpaces, DuotonesThatPrintOnNoPlateFail) {
  Document document;
  const CLR_COLORSPEC cyan = CLR_COLORSPEC::MakeCMYK(100, 0, 0, 0);
  struct Case {
    const char* name;
    DUOTONEIUI duotone;
    bool built;
    // Compared only where built is true.
    size_t plates;
  };
  DUOTONEIUI fiveInks = Duotone({cyan, cyan, cyan, cyan});
  // Raises the count alone, leaving the four inks as filled, so Build has to refuse by the count.
  fiveInks.inkCount = 5;
  const Case cases[] = {
      {"no ink", Duotone({}), false, 0},
      {"more inks than a record holds", fiveInks, false, 0},
      {"CMYK of no ink", Duotone({CLR_COLORSPEC::MakeCMYK(0, 0, 0, 0)}), false, 0},
      // Gray is made CMYK: its black prints on the black plate.
      {"gray ink", Duotone({CLR_COLORSPEC::MakeGRAY(0)}), true, 1},
      // A colorant is named once: the second cyan ink prints as the first.
      {"two cyan inks", Duotone({cyan, CLR_COLORSPEC::MakeCMYK(40, 0, 0, 0)}), true, 1},
      {"four inks", Duotone({cyan, CLR_COLORSPEC::MakeCMYK(0, 100, 0, 0), SpotOrange(),
                             CLR_COLORSPEC::MakeCMYK(0, 0, 0, 100)}),
       true, 4},
  };
  for (const Case& c : cases) {
    WPDFDuotonePlateMap map(document.documentColorContext);
    EXPECT_EQ(map.Build(c.duotone), c.built) << c.name;
    if (c.built) {
      EXPECT_EQ(map.Plates().GetPlateCount(), c.plates) << c.name;
    }
  }
}

// As the cases expect, an objectColors of 0 gives RGB from either palette, 2 gives gray and 3
// keeps the palette's own model; 7 is refused and leaves the table empty.
TEST(IndexedColorSpaces, PaletteTableFollowsTheOutputModel) {
  Document document;
  const std::vector<CLR_COLORSPEC> rgb = {CLR_COLORSPEC::MakeRGB(255, 0, 0),
                                          CLR_COLORSPEC::MakeRGB(0, 0, 255)};
  const std::vector<CLR_COLORSPEC> cmyk = {CLR_COLORSPEC::MakeCMYK255(255, 0, 0, 0),
                                           CLR_COLORSPEC::MakeCMYK255(0, 0, 0, 255)};
  struct Case {
    const char* name;
    const std::vector<CLR_COLORSPEC>* palette;
    bool cmykPalette;
    int32_t objectColors;
    const char* base;  // null: no table
    size_t bytesPerColour;
  };
  const Case cases[] = {
      {"RGB stays RGB", &rgb, false, 0, "/DeviceRGB ", 3},
      {"native RGB", &rgb, false, 3, "/DeviceRGB ", 3},
      {"native CMYK stays CMYK", &cmyk, true, 3, "/DeviceCMYK ", 4},
      {"CMYK made RGB", &cmyk, true, 0, "/DeviceRGB ", 3},
      {"RGB made gray", &rgb, false, 2, "/DeviceGray ", 1},
      {"no such model", &rgb, false, 7, nullptr, 0},
  };
  for (const Case& c : cases) {
    WPDFColorSpaceIndexed indexed(&document, 1);
    const bool filled = WPDFIndexedPalette::FillTable(indexed, *c.palette, c.cmykPalette,
                                                      c.objectColors, document.documentColorContext);
    EXPECT_EQ(filled, c.base != nullptr) << c.name;
    if (!filled) {
      EXPECT_EQ(indexed.EntryCount(), 0u) << c.name;
      continue;
    }
    EXPECT_EQ(indexed.baseText, c.base) << c.name;
    ASSERT_EQ(indexed.EntryCount(), 2u) << c.name;
    // Converted colours are checked by size alone: one byte for gray, three for RGB, four for
    // CMYK.
    EXPECT_EQ(indexed.Entry(1).size(), c.bytesPerColour) << c.name;
  }
  // Colours that keep their model are copied exactly.
  WPDFColorSpaceIndexed indexed(&document, 1);
  ASSERT_TRUE(WPDFIndexedPalette::FillTable(indexed, rgb, false, 0, document.documentColorContext));
  // The explicit length is needed because the bytes contain zeros, at which a plain literal would
  // end.
  EXPECT_EQ(indexed.Entry(0), std::string("\xFF\x00\x00", 3));
  EXPECT_EQ(indexed.Entry(1), std::string("\x00\x00\xFF", 3));
  // An empty palette gives no table, even in a model that is otherwise accepted.
  WPDFColorSpaceIndexed none(&document, 2);
  EXPECT_FALSE(WPDFIndexedPalette::FillTable(none, {}, false, 0, document.documentColorContext));
}

// Tints change a copy in RGB: white stays white, black becomes the tint.
TEST(IndexedColorSpaces, TintsChangeAnRGBCopyOfThePalette) {
  Document document;
  // Black is given as gray, so the RGB results below also show the change of model.
  const std::vector<CLR_COLORSPEC> palette = {CLR_COLORSPEC::MakeGRAY(0),
                                              CLR_COLORSPEC::MakeRGB(255, 255, 255)};
  TNTTINTLIST tints;
  tints.tints.push_back({CLR_COLORSPEC::MakeRGB(200, 40, 0), 100});
  const std::vector<CLR_COLORSPEC> tinted =
      WPDFIndexedPalette::Tinted(palette, tints, document.documentColorContext);
  ASSERT_EQ(tinted.size(), 2u);
  EXPECT_EQ(tinted[0], CLR_COLORSPEC::MakeRGB(200, 40, 0));
  EXPECT_EQ(tinted[1], CLR_COLORSPEC::MakeRGB(255, 255, 255));
  // The palette passed in keeps its gray entry, as the tints work on a copy.
  EXPECT_EQ(palette[0], CLR_COLORSPEC::MakeGRAY(0));
  // At half the amount black goes half the way to the tint: 200 becomes 100 and 40 becomes 20.
  tints.tints[0].amount = 50;
  EXPECT_EQ(WPDFIndexedPalette::Tinted(palette, tints, document.documentColorContext)[0],
            CLR_COLORSPEC::MakeRGB(100, 20, 0));
}

}  // namespace
}  // namespace pympdf
