/*
 * Checks the document information dictionary, from the exact bytes of one object up to what
 * pdfinfo reads back from a complete file. InfoAt stamps an info record under a fixed clock, a
 * test fills in texts, and the dictionary made from that record is written to a scratch file. The
 * clock is already released when the dictionary is written, so the record itself has to carry the
 * instant and the zone. Expected texts go through Hex16, which builds the UTF-16 form on its own.
 */
#include "pdf/document/WPDFInfoDictionary.h"

#include <gtest/gtest.h>

#include "host/system/DateTime.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::WriteObject;

// Each UTF-16 unit becomes four lowercase hex digits after the byte order mark, so "T" gives
// <feff0054>. A character beyond U+FFFF is two units and gives eight digits.
std::string Hex16(std::u16string_view text) {
  std::string hex = "<feff";
  for (char16_t unit : text) hex += FormatText("%04x", static_cast<unsigned>(unit));
  return hex + ">";
}

// Fixes the clock for one test and puts it back afterwards.
class FixedClock {
 public:
  // The bias is in minutes and is what must be added to local time to get UTC, so zones east of
  // Greenwich are negative. The lambda keeps its own copy of the instant, since the parameter is
  // gone once the constructor returns.
  FixedClock(ZuvUtils::SystemTime utc, int biasMinutes) {
    ZuvUtils::DateTime::SetClockForTesting([utc] { return utc; }, biasMinutes);
  }
  ~FixedClock() { ZuvUtils::DateTime::ResetClockForTesting(); }
};

// The third number is the weekday and the fourth the day: Wednesday, 4 March 2026, 22:06:07 UTC.
const ZuvUtils::SystemTime kInstant{2026, 3, 3, 4, 22, 6, 7, 0};

// The guard lives only as long as this call, so the time must be taken before the return.
WPDFDocumentInfo InfoAt(int bias, int version) {
  FixedClock clock(kInstant, bias);
  WPDFDocumentInfo info;
  info.pdfVersion = version;
  info.SetCreationTimeNow();
  return info;
}

TEST(WPDFInfoDictionary, GoldenBytesForAPlainDocument) {
  testing::TestContext document;
  WPDFDocumentInfo info = InfoAt(0, 1);
  info.title = u"T";
  info.author = u"Zo\u00EB";
  info.keywords = u"k";
  // The version part is the build's own.
  ASSERT_EQ(info.producer.rfind(u"Talvo PDF Engine Version ", 0), 0u);
  // The prefix is 25 characters long, so this demands at least one character of version after it.
  ASSERT_GT(info.producer.size(), 25u);
  WPDFInfoDictionary dictionary(&document, 7, info);
  const auto written = WriteObject(dictionary);
  EXPECT_TRUE(written.ok);
  // The keys come in the writer's fixed order, not in the order the fields were set: author
  // precedes title. Subject and creator were never set and leave no key at all.
  EXPECT_EQ(written.bytes,
            "7 0 obj\r\n<<\r\n"
            "/CreationDate (D:20260304220607Z)\r\n"
            "/ModDate (D:20260304220607Z)\r\n"
            "/Producer " +
                Hex16(info.producer) +
                "\r\n"
                "/Author <feff005a006f00eb>\r\n"
                "/Title <feff0054>\r\n"
                "/Keywords <feff006b>\r\n"
                ">>\r\nendobj\r\n");
}

// A bias of -330 moves 22:06:07 forward by five and a half hours, past midnight to 03:36:07 on the
// 5th. A bias of 480 moves it back to 14:06:07 on the same day. Zero is written as Z, not as an
// offset.
TEST(WPDFInfoDictionary, DatesCarryTheZoneOffset) {
  struct Case {
    int bias;
    const char* date;
  };
  const Case cases[] = {{0, "D:20260304220607Z"},
                        {-330, "D:20260305033607+05'30'"},
                        {480, "D:20260304140607-08'00'"}};
  for (const Case& c : cases) EXPECT_EQ(InfoAt(c.bias, 0).PdfDate(), c.date) << c.bias;
}

// Title and creator stay empty in every row. The PDF/X versions must then supply fallback texts
// and a Trapped key, while other versions leave the keys out. The conformance key belongs to
// version 3 alone.
TEST(WPDFInfoDictionary, PdfxKeysAndFallbacks) {
  struct Case {
    int version;
    bool pdfx;
    const char* versionKey;
    bool conformance;
  };
  const Case cases[] = {{3, true, "/GTS_PDFXVersion (PDF/X-1:2001)", true},
                        {4, true, "/GTS_PDFXVersion (PDF/X-3:2002)", false},
                        {11, true, "/GTS_PDFXVersion (PDF/X-4)", false},
                        {5, false, nullptr, false},
                        {0, false, nullptr, false}};
  for (const Case& c : cases) {
    testing::TestContext document;
    const WPDFDocumentInfo info = InfoAt(0, c.version);
    WPDFInfoDictionary dictionary(&document, 5, info);
    const std::string bytes = WriteObject(dictionary).bytes;
    // Most pieces searched for include the line end, so a longer value that merely starts the same
    // does not match.
    const auto has = [&](const std::string& piece) {
      return bytes.find(piece) != std::string::npos;
    };
    EXPECT_EQ(has("/Creator " + Hex16(u"Unknown") + "\r\n"), c.pdfx) << c.version;
    EXPECT_EQ(has("/Title " + Hex16(u"No Title") + "\r\n"), c.pdfx) << c.version;
    EXPECT_EQ(has("/Trapped /False\r\n"), c.pdfx) << c.version;
    EXPECT_EQ(has("/GTS_PDFXConformance " + Hex16(u"PDF/X-1a:2001") + "\r\n"), c.conformance);
    if (c.versionKey) {
      EXPECT_TRUE(has(std::string(c.versionKey) + "\r\n")) << c.version;
    } else {
      EXPECT_FALSE(has("/Creator") || has("/Title") || has("GTS_")) << bytes;
    }
  }
}

TEST(WPDFInfoDictionary, FailedOutputWritesNothing) {
  testing::TestContext document;
  const WPDFDocumentInfo info = InfoAt(0, 0);
  WPDFInfoDictionary dictionary(&document, 5, info);
  const auto written = testing::WriteToFile([&](WPDFFile* f) {
    // The error is set before the first write, so the body must report failure and leave the file
    // empty.
    f->LatchError();
    return dictionary.WriteBody(f);
  });
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.bytes, "");
}

// The texts mix several scripts with a surrogate pair, and with parentheses and a backslash, which
// have a special meaning in literal PDF strings but not in hex ones. The bias of -60 turns
// 22:06:07 UTC into 23:06:07+01.
TEST(WPDFInfoDictionary, NonLatinTextsRoundTripThroughPdfinfo) {
  testing::ScratchDir dir;
  testing::TestPdfDocument pdf;
  WPDFDocumentInfo info = InfoAt(-60, 1);
  info.title =
      u"\u041F\u0440\u0438\u043C\u0435\u0440 \u65E5\u672C\u8A9E "
      u"(\u0395\u03BB\u03BB\u03AC\u03B4\u03B1) \U0001F600";
  info.author = u"Zo\u00EB \u0141ukasz \u738B";
  info.subject = u"a \\ b";
  info.creator = u"\u30C6\u30B9\u30C8";
  pdf.document.infoDict =
      std::make_unique<WPDFInfoDictionary>(&pdf.document, pdf.document.NextObjectNumber(), info);
  ASSERT_TRUE(pdf.Write(dir / "info.pdf", {}));
  EXPECT_TRUE(testing::QpdfCheckClean(dir / "info.pdf"));
  const auto shown =
      testing::RunCommand("pdfinfo -enc UTF-8 -isodates " + testing::Quote(dir / "info.pdf"));
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  const auto field = [&](const char* key) { return testing::PdfinfoField(shown.output, key); };
  EXPECT_EQ(field("Title"), ZuvPlatform::ToUtf8(info.title)) << shown.output;
  EXPECT_EQ(field("Author"), ZuvPlatform::ToUtf8(info.author));
  EXPECT_EQ(field("Subject"), ZuvPlatform::ToUtf8(info.subject));
  EXPECT_EQ(field("Creator"), ZuvPlatform::ToUtf8(info.creator));
  EXPECT_EQ(field("Producer"), ZuvPlatform::ToUtf8(info.producer));
  EXPECT_EQ(field("CreationDate"), "2026-03-04T23:06:07+01");
  EXPECT_EQ(field("ModDate"), "2026-03-04T23:06:07+01");
}

}  // namespace
}  // namespace pympdf
