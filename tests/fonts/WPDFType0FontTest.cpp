// The objects of a composite font: which descendant a face gets, the
// encoding, the order of their numbers and the order they are written in.

#include "fonts/WPDFType0Font.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "fonts/PDFType0ToUnicodeMap.h"
#include "fonts/WPDFCIDFont.h"
#include "fonts/WPDFCIDFontDescriptor.h"
#include "fonts/WPDFCIDSet.h"
#include "fonts/WPDFCIDSystemInfo.h"
#include "host/fonts/FontStyle.h"
#include "host/text/ZuvString.h"
#include "settings/PDFVersion.h"
#include "support/TestContext.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

std::string Utf8(std::u16string_view text) { return ZuvPlatform::ToUtf8(text); }

std::unique_ptr<WPDFType0Font> CompositeFont(testing::TestContext& document,
                                             std::u16string_view family) {
  const int32_t face = testing::FaceOf(family);
  EXPECT_GE(face, 0) << Utf8(family);
  std::unique_ptr<WPDFFont> font = WPDFFont::Create(u"/F1", u"", face, FontStyle::kNormal,
                                                    &document, document.NextObjectNumber(), 0);
  return std::unique_ptr<WPDFType0Font>(dynamic_cast<WPDFType0Font*>(font.release()));
}

// The object numbers of a written text, in the order of their headers.
std::vector<uint32_t> HeadersInOrder(const std::string& written) {
  std::vector<uint32_t> numbers;
  const std::regex header("(\\d+) 0 obj\r\n");
  for (auto it = std::sregex_iterator(written.begin(), written.end(), header);
       it != std::sregex_iterator(); ++it)
    numbers.push_back(static_cast<uint32_t>(std::stoul((*it)[1])));
  return numbers;
}

// A face of format 2 keeps its TrueType program unless it is converted or
// its outlines are CFF already; only an unconverted vertical face is set
// vertically.
TEST(Type0Font, TheFaceChoosesTheDescendantAndTheEncoding) {
  testing::TestFonts fonts(testing::OddFontsFolder());
  const struct {
    std::u16string_view family;
    bool embed, convertTrueType;
    std::string subtype, encoding;
  } cases[] = {
      {u"DejaVu Sans", true, true, "/CIDFontType0", "Identity-H"},
      {u"DejaVu Sans", true, false, "/CIDFontType2", "Identity-H"},
      {u"DejaVu Sans", false, true, "/CIDFontType2", "Identity-H"},
      // CFF outlines (CFF2 counts) are written as a CFF program anyway.
      {u"Nimbus Sans", false, false, "/CIDFontType0", "Identity-H"},
      {u"Pym CFF Two", false, false, "/CIDFontType0", "Identity-H"},
      {u"@IPAexGothic", false, false, "/CIDFontType2", "Identity-V"},
      {u"@IPAexGothic", false, true, "/CIDFontType2", "Identity-V"},
      // A converted face is never set vertically.
      {u"@IPAexGothic", true, true, "/CIDFontType0", "Identity-H"},
      {u"@IPAexGothic", true, false, "/CIDFontType2", "Identity-V"},
  };
  for (const auto& c : cases) {
    testing::TestContext document;
    document.settings->SetEmbedFonts(c.embed);
    document.settings->SetConvertTrueType(c.convertTrueType);
    const std::unique_ptr<WPDFType0Font> font = CompositeFont(document, c.family);
    const std::string which = Utf8(c.family) + " embed " + std::to_string(c.embed) + " convert " +
                              std::to_string(c.convertTrueType);
    ASSERT_NE(font, nullptr) << which;
    ASSERT_NE(font->Descendant(), nullptr) << which;
    EXPECT_EQ(Utf8(font->Descendant()->Subtype()), c.subtype) << which;
    EXPECT_EQ(Utf8(font->EncodingName()), c.encoding) << which;
    const std::string body =
        testing::WrittenBytes([&](WPDFFile* file) { return font->Descendant()->WriteBody(file); });
    EXPECT_EQ(body.find("/CIDToGIDMap /Identity\r\n") != std::string::npos,
              c.subtype == "/CIDFontType2")
        << which;
    EXPECT_EQ(body.find("/DW"), std::string::npos) << which;
  }
}

// A face of format 1 (a Type 1 program; Nimbus Sans Italic renamed, since
// the fixture family has OpenType files that serve it first) always
// becomes a generated CFF program, embedded or not.
TEST(Type0Font, ATypeOneFaceIsAlwaysACffFont) {
  testing::ScratchDir dir;
  std::string program =
      testing::ReadFileBytes("/usr/share/fonts/type1/urw-base35/NimbusSans-Italic.t1");
  for (const auto& [from, to] :
       {std::pair{"/FamilyName (Nimbus Sans)", "/FamilyName (Pym Type One)"},
        std::pair{"/FullName (Nimbus Sans Italic)", "/FullName (Pym Type One Italic)"},
        std::pair{"/FontName /NimbusSans-Italic", "/FontName /PymTypeOne-Italic"}}) {
    const size_t at = program.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    program.replace(at, std::string_view(from).size(), to);
  }
  testing::WriteFileBytes(dir / "PymTypeOne-Italic.t1", program);
  testing::TestFonts fonts(dir.path());
  for (const bool embed : {false, true}) {
    testing::TestContext document;
    document.settings->SetEmbedFonts(embed);
    document.settings->SetConvertTrueType(false);
    const std::unique_ptr<WPDFType0Font> font = CompositeFont(document, u"Pym Type One");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->faceFormat, 1);
    EXPECT_TRUE(font->cffConversion);
    EXPECT_EQ(Utf8(font->Descendant()->Subtype()), "/CIDFontType0") << embed;
    EXPECT_EQ(Utf8(font->EncodingName()), "Identity-H") << embed;
  }
}

// Numbers are taken widths, descendant, ToUnicode, system info,
// descriptor, CID set; the objects follow the font in the order font,
// descendant, widths, system info, descriptor, CID set, ToUnicode.
TEST(Type0Font, ObjectsAreNumberedAndWrittenInTheirOrder) {
  testing::TestFonts fonts;
  const struct {
    PDFVersion version;
    bool linearize;
    std::vector<uint32_t> written;
  } cases[] = {
      {PDFVersion::kPDF17, false, {1, 3, 2, 5, 6, 4}},
      {PDFVersion::kPDFA1b, false, {1, 3, 2, 5, 6, 7, 4}},
      {PDFVersion::kPDFX4, false, {1, 3, 2, 5, 6, 7, 4}},
      // The linearized writer writes the owned objects in its own order.
      {PDFVersion::kPDF17, true, {1}},
  };
  for (const auto& c : cases) {
    testing::TestContext document;
    document.settings->SetPDFVersion(static_cast<int32_t>(c.version));
    document.settings->SetEmbedFonts(false);
    document.settings->SetLinearize(c.linearize);
    const std::unique_ptr<WPDFType0Font> font = CompositeFont(document, u"DejaVu Sans");
    ASSERT_NE(font, nullptr);
    WPDFCIDFont& descendant = *font->Descendant();
    EXPECT_EQ(font->widths->ObjectNumber(), 2u);
    EXPECT_EQ(descendant.ObjectNumber(), 3u);
    EXPECT_EQ(font->ToUnicode()->ObjectNumber(), 4u);
    EXPECT_EQ(descendant.SystemInfo()->ObjectNumber(), 5u);
    EXPECT_EQ(descendant.Descriptor()->ObjectNumber(), 6u);
    const bool cidSet = WritesCIDSet(c.version);
    ASSERT_EQ(descendant.Descriptor()->CIDSet() != nullptr, cidSet);
    if (cidSet) {
      EXPECT_EQ(descendant.Descriptor()->CIDSet()->ObjectNumber(), 7u);
    }
    EXPECT_EQ(document.lastObjectNumber, cidSet ? 7u : 6u);

    const testing::Written written = testing::WriteObject(*font);
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(HeadersInOrder(written.bytes), c.written) << static_cast<int>(c.version);
    EXPECT_EQ(written.bytes.find("/CIDSet ") != std::string::npos, cidSet && !c.linearize);
  }
}

// The system info's strings are encrypted with its own key, as every
// string of an indirect object; qpdf reads them back.
TEST(Type0Font, SystemInfoStringsAreEncryptedWithTheirObjectsKey) {
  testing::TestFonts fonts;
  for (const int mode : {0, 2, 3}) {
    testing::TestPdfDocument pdf;
    pdf.Encrypt(mode, u"", u"owner");
    WPDFCIDSystemInfo plain(&pdf.document, 40);
    WPDFCIDSystemInfo other(&pdf.document, 41);
    std::vector<WPDFObject*> objects = {&plain, &other};
    testing::ScratchDir dir;
    ASSERT_TRUE(pdf.Write(dir / "info.pdf", objects));
    EXPECT_TRUE(testing::QpdfCheckClean(dir / "info.pdf")) << mode;
    const std::string bytes = testing::ReadFileBytes(dir / "info.pdf");
    EXPECT_EQ(bytes.find("(Adobe)"), std::string::npos) << mode;
    for (const uint32_t number : {40u, 41u}) {
      const std::string shown = testing::RunCommand("qpdf --show-object=" + std::to_string(number) +
                                                    " " + testing::Quote(dir / "info.pdf"))
                                    .output;
      EXPECT_EQ(shown, "<< /Ordering (Identity) /Registry (Adobe) /Supplement 0 >>\n") << mode;
    }
  }
  // Unencrypted, line by line.
  testing::TestContext document;
  WPDFCIDSystemInfo info(&document, 9);
  EXPECT_EQ(testing::WriteObject(info).bytes,
            "9 0 obj\r\n<<\r\n/Registry (Adobe)\r\n/Ordering (Identity)\r\n/Supplement 0\r\n"
            ">>\r\nendobj\r\n");
}

}  // namespace
}  // namespace pympdf
