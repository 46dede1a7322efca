/*
 * Pins down the exact bytes produced by PDF string objects, name and string escaping, and the
 * 8-bit code page conversion. The string tests follow one path: a setter stores the value and
 * picks a form (SetUnicode hex with a mark, SetBytes literal), flags set afterwards override that
 * choice, and Write puts the result in a file. Flags therefore have to follow the setter. One test
 * instead writes a whole PDF and runs the external qpdf tool on it, so qpdf must be installed.
 */
#include "pdf/syntax/WPDFString.h"

#include <gtest/gtest.h>

#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PdfEscapes.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::WriteToFile;

// Drops the success flag and keeps the bytes; a test that must see a failed write calls
// WriteToFile itself.
std::string Written(WPDFString& string) {
  return WriteToFile([&](WPDFFile* f) { return string.Write(f); }).bytes;
}

TEST(WPDFString, GoldenForms) {
  testing::TestContext document;
  WPDFString s(&document, 12, 0);
  s.SetUnicode(u"A");
  EXPECT_EQ(Written(s), "<feff0041>");
  // U+1F600 lies above U+FFFF and is written as the surrogate pair D83D DE00.
  s.SetUnicode(u"\u20AC\U0001F600");
  EXPECT_EQ(Written(s), "<feff20acd83dde00>");
  // Empty text gets no feff mark.
  s.SetUnicode(u"");
  EXPECT_EQ(Written(s), "<>");
  // A null pointer is accepted with length 0, and the form goes back from hex to literal.
  s.SetBytes(nullptr, 0);
  EXPECT_EQ(Written(s), "()");
  s.SetBytes("a(b)\\\n");
  EXPECT_EQ(Written(s), "(a\\(b\\)\\\\\\n)");
  // 7F has no letter escape and goes out raw, unlike the four control characters before it.
  s.SetBytes("\r\t\f\b\x7F");
  EXPECT_EQ(Written(s), "(\\r\\t\\f\\b\x7F)");
  s.hex = true;
  EXPECT_EQ(Written(s), "<0d090c087f>");
}

TEST(WPDFString, StoredFormsAreConvertedOnWrite) {
  testing::TestContext document;
  WPDFString s(&document, 1, 0);
  // Text wanted as 8-bit bytes goes through the host's code page.
  s.SetUnicode(u"Gr\u00FC\u00DFe \u20AC\u4E2D");
  s.marked = false;
  s.hex = false;
  // The euro sign is 80 in Windows-1252, and U+4E2D, which that page lacks, turns into "?". The
  // expected text is split after \xDF because the "e" would otherwise be taken as another hex
  // digit.
  EXPECT_EQ(Written(s),
            "(Gr\xFC\xDF"
            "e \x80?)");
  // Little-endian units behind no mark get the mark and big-endian order.
  s.SetBytes(std::string("A\0\xAC\x20", 4));
  // The explicit length keeps the NUL: bytes 41 00 AC 20 are the units 0041 and 20AC with their
  // low bytes first.
  s.marked = true;
  s.hex = true;
  EXPECT_EQ(Written(s), "<feff004120ac>");
}

TEST(WPDFString, EncryptingDocumentNeverWritesTheClearText) {
  testing::TestContext document;
  document.encrypting = true;  // and no security handler
  WPDFString s(&document, 12, 0);
  s.SetUnicode(u"secret");
  bool latched = false;
  const auto written = WriteToFile([&](WPDFFile* f) {
    const bool ok = s.Write(f);
    latched = f->HasFailed();
    return ok;
  });
  // Refusal shows in three places: Write returns false, the file stays marked as failed, and no
  // byte comes out.
  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(latched);
  EXPECT_EQ(written.bytes, "");
  // Exempt values (file identifier, password values) stay as they are.
  s.exempt = true;
  EXPECT_EQ(Written(s), "<feff007300650063007200650074>");
}

class StringDictionary : public WPDFObject {
 public:
  using WPDFObject::WPDFObject;
  bool BeginObject(WPDFFile* f) override { return BeginDictionaryObject(f); }
  bool EndObject(WPDFFile* f) override { return EndDictionaryObject(f); }
  // Writes one byte string and one Unicode string under this object's own number and generation.
  // Using &= lets the later writes run after a failure while the result stays false.
  bool WriteBody(WPDFFile* f) override {
    WPDFString s(Document(), ObjectNumber(), Generation());
    bool ok = f->Write("/Literal ");
    s.SetBytes(std::string("(x) \\ \r\n\t end\x01", 14));
    ok &= s.Write(f);
    ok &= f->Write("\r\n/Text ");
    s.SetUnicode(u"\u65E5\u672C (\U0001F600)");
    ok &= s.Write(f);
    ok &= f->Write("\r\n");
    return ok;
  }
};

TEST(WPDFString, ReaderDecodesWhatWasWritten) {
  testing::ScratchDir dir;
  testing::TestPdfDocument pdf;
  StringDictionary dictionary(&pdf.document, pdf.document.NextObjectNumber(), 0, "Strings");
  WPDFObject* objects[] = {&dictionary};
  ASSERT_TRUE(pdf.Write(dir / "strings.pdf", objects));
  EXPECT_TRUE(testing::QpdfCheckClean(dir / "strings.pdf"));
  const auto json =
      testing::RunCommand("qpdf --json --json-key=qpdf " + testing::Quote(dir / "strings.pdf"));
  // qpdf shows binary strings as "b:" plus hex. The 0d0a in it proves that CR LF survived; a bare
  // CR LF in a literal string would be read back as a single LF.
  EXPECT_NE(json.output.find("\"/Literal\": \"b:287829205c200d0a0920656e6401\""), std::string::npos)
      << json.output;
  EXPECT_NE(json.output.find("\"/Text\": \"u:\u65E5\u672C (\U0001F600)\""), std::string::npos)
      << json.output;
}

TEST(EscapePdfName, RegularCharactersStayAndTheRestIsEscapedAsUtf8) {
  struct Case {
    std::u16string text;
    std::u16string name;
  };
  const Case cases[] = {
      {u"Spot 12 C", u"Spot#2012#20C"},
      {u"a/b#c", u"a#2Fb#23c"},
      {u"\t", u"#09"},
      {u"%()<>[]{}", u"#25#28#29#3C#3E#5B#5D#7B#7D"},
      {u"caf\u00E9", u"caf#C3#A9"},
      {u"\u263A", u"#E2#98#BA"},
      {std::u16string(u"a\0b", 3), u"ab"},  // NUL cannot be in a name
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapePdfName(c.text), c.name);
  // Names that once lost their high bytes now stay apart.
  EXPECT_NE(EscapePdfName(u"\u8272"), EscapePdfName(u"\u9ED2"));
  // U+0141 has the low byte 41, the code of "A", so cutting units to 8 bits would make these names
  // equal.
  EXPECT_NE(EscapePdfName(u"\u0141"), EscapePdfName(u"A"));
}

// A bare CR would be read back as LF; every unit but "(", ")", "\" and CR
// stays as it is.
TEST(EscapePdfString, ParenthesesBackslashAndCarriageReturnAreEscaped) {
  EXPECT_EQ(EscapePdfString(u"a(b)c\\d"), u"a\\(b\\)c\\\\d");
  EXPECT_EQ(EscapePdfString(u"line\r\n\u00E9\t"), u"line\\r\n\u00E9\t");
}

TEST(CodePage, Windows1252BothWays) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::u16string wide;
  ASSERT_TRUE(ZuvUtf::MultiByteToWideCharWrapped(ZuvUtf::kAnsiCodePage, all, wide));
  EXPECT_EQ(wide[0x80], u'\u20AC');
  EXPECT_EQ(wide[0x9F], u'\u0178');
  EXPECT_EQ(wide[0xE9], u'\u00E9');
  std::string back;
  ASSERT_TRUE(ZuvUtf::WideCharToMultiByteWrapped(ZuvUtf::kAnsiCodePage, wide, back));
  EXPECT_EQ(back, all);
  // One "?" for each character the page lacks, a surrogate pair counting once.
  ASSERT_TRUE(ZuvUtf::WideCharToMultiByteWrapped(1252, u"\u4E2D\U0001F600\u0080", back));
  // U+0080 counts as lacking too, since byte 80 belongs to the euro sign.
  EXPECT_EQ(back, "???");
  EXPECT_FALSE(ZuvUtf::WideCharToMultiByteWrapped(65001, u"x", back));
}

}  // namespace
}  // namespace pympdf
