// The entries every annotation starts with, the markup of notes and ink,
// and the link annotation with its URI action, byte for byte as the file
// holds them.

#include "interactive/WPDFAnnot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interactive/WPDFInkAnnot.h"
#include "interactive/WPDFLinkAnnot.h"
#include "interactive/WPDFTextAnnot.h"
#include "interactive/WPDFURIAction.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::TestContext;
using testing::WrittenBytes;

// Each test builds an annotation on a fresh TestContext, sets its fields, lets it write itself
// through a WPDFFile and compares the captured bytes with literal PDF text, so entry order,
// spacing and line ends all count. Most cases call WriteBody or WriteMarkupEntries, which leave
// out the object header and trailer. The link test also writes a whole object, to show that its
// action follows as a second object. The expected texts start from the shared type and rectangle,
// and what a case adds comes after them.
constexpr const char* kCommon = "/Type /Annot\r\n/Rect [10 150 110 200]\r\n";
// Left, top, right, bottom.
constexpr tagRECT kRect{10, 200, 110, 150};

// State and appearances are independent: an empty string drops its own entry, and /AP disappears
// altogether when all three appearances are empty. Those present come out in the order /N, /R, /D,
// and the strings go in unchanged, so a reference such as 12 0 R and a whole << >> dictionary of
// states both work.
TEST(WPDFAnnot, RectangleAppearanceStateAndAppearances) {
  struct Case {
    const char* name;
    const char16_t *state, *normal, *rollover, *down;
    const char* entries;  // after /Type and /Rect
  };
  const Case cases[] = {
      {"nothing set", u"", u"", u"", u"", ""},
      {"state alone", u"/On", u"", u"", u"", "/AS /On\r\n"},
      {"down alone", u"", u"", u"", u"13 0 R", "/AP << /D 13 0 R >>\r\n"},
      {"normal and down", u"", u"12 0 R", u"", u"13 0 R", "/AP << /N 12 0 R /D 13 0 R >>\r\n"},
      {"all three", u"", u"12 0 R", u"14 0 R", u"13 0 R",
       "/AP << /N 12 0 R /R 14 0 R /D 13 0 R >>\r\n"},
      {"check box", u"/Off", u"<< /On 5 0 R /Off 6 0 R >>", u"", u"<< /On 7 0 R /Off 8 0 R >>",
       "/AS /Off\r\n/AP << /N << /On 5 0 R /Off 6 0 R >> /D << /On 7 0 R /Off 8 0 R >> >>\r\n"},
  };
  for (const Case& c : cases) {
    TestContext document;
    WPDFAnnot annot(&document, 9, 0, kRect, "WPDFAnnot");
    annot.appearanceState = c.state;
    annot.normalAppearance = c.normal;
    annot.rolloverAppearance = c.rollover;
    annot.downAppearance = c.down;
    // It starts false, so the check below passes only if the write reports success; matching bytes
    // alone are not enough.
    bool ok = false;
    EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return annot.WriteBody(f); }, &ok),
              std::string(kCommon) + c.entries)
        << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(WPDFAnnot, MarkupTextsAsUnicodeAndTheAnsweredAnnotation) {
  struct Case {
    const char* name;
    const char16_t *author, *contents, *title;
    uint32_t inReplyTo;  // the answered annotation's number; 0 none
    const char* entries;
  };
  // Texts are written as hex UTF-16, high byte first, after the mark feff: Hi becomes feff 0048
  // 0069. An empty text writes no entry, and /IRT appears only when an annotation is answered.
  const Case cases[] = {
      {"nothing", u"", u"", u"", 0, ""},
      // The author shares the line of what follows it.
      {"author alone", u"Ann", u"", u"", 0, "/Author <feff0041006e006e> "},
      {"contents and title", u"", u"Hi", u"\u03a9", 0,
       "/Contents <feff00480069>\r\n/T <feff03a9>\r\n"},
      {"a reply", u"", u"", u"", 41, "/IRT 41 0 R \r\n"},
  };
  for (const Case& c : cases) {
    TestContext document;
    // Declared before the annotation that points to it, so it is destroyed after it. Only its
    // object number reaches the output: 41 gives /IRT 41 0 R. With number 0 the object exists but
    // is not passed on.
    WPDFObject answered(&document, c.inReplyTo, 0, "WPDFTextAnnot");
    WPDFAnnot annot(&document, 9, 0, kRect, "WPDFTextAnnot",
                    c.inReplyTo != 0 ? &answered : nullptr);
    annot.author = c.author;
    annot.contents = c.contents;
    annot.title = c.title;
    bool ok = false;
    // The extra /Open entry makes line sharing visible: /Author ends in a space and not a line
    // break, so /Open lands on the same line, while after /T or /IRT it starts a new one.
    const std::string written = WrittenBytes(
        [&](WPDFFile* f) { return annot.WriteMarkupEntries(f) & f->Write("/Open false\r\n"); },
        &ok);
    EXPECT_EQ(written, std::string(c.entries) + "/Open false\r\n") << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(WPDFInkAnnot, StrokesOpenAtEveryStartAndAlwaysBalance) {
  // 254000 host units are 72 points.
  const std::vector<tagPOINT> points{
      {254000, 127000}, {0, 0}, {0, 3528}, {-254000, 0}, {508000, 254000}};
  struct Case {
    const char* name;
    std::vector<uint8_t> nodes;
    const char* inkList;
  };
  // A node of 4 starts a stroke, and 1 or 0 continues the current one, so 4 1 1 4 1 splits five
  // points into three and two. Coordinates scale by 72/254000: 3528 gives 1.000063, and negative
  // values keep their sign. Without points /InkList is left out, not written empty.
  const Case cases[] = {
      {"two strokes",
       {4, 1, 1, 4, 1},
       "/InkList [[72.000000 36.000000 0.000000 0.000000 0.000000 1.000063 ]"
       "[-72.000000 0.000000 144.000000 72.000000 ]]\r\n"},
      // Without a marked start the first point opens a stroke all the same.
      {"unmarked start",
       {1, 1, 4, 1, 1},
       "/InkList [[72.000000 36.000000 0.000000 0.000000 ]"
       "[0.000000 1.000063 -72.000000 0.000000 144.000000 72.000000 ]]\r\n"},
      {"no start at all",
       {0, 0, 0, 0, 0},
       "/InkList [[72.000000 36.000000 0.000000 0.000000 0.000000 1.000063 -72.000000 "
       "0.000000 144.000000 72.000000 ]]\r\n"},
      {"no points", {}, ""},
  };
  for (const Case& c : cases) {
    TestContext document;
    WPDFInkAnnot ink(&document, 9, 0, kRect, "WPDFInkAnnot");
    // The points are cut to the number of nodes, so both lists have equal length; the last case
    // passes two empty ones.
    ink.SetStrokes(std::span(points).first(c.nodes.size()), c.nodes);
    bool ok = false;
    // The colour defaults to black and /Open false closes the body in each case, even when no ink
    // list comes before it.
    EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return ink.WriteBody(f); }, &ok),
              std::string(kCommon) + "/Subtype /Ink\r\n/C[0.000000 0.000000 0.000000]\r\n" +
                  c.inkList + "/Open false\r\n")
        << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(WPDFTextAnnot, AuthorSharesTheLineOfOpenAndFlagsFollowTheRectangle) {
  TestContext document;
  WPDFTextAnnot note(&document, 9, 0, kRect, "WPDFTextAnnot");
  note.author = u"Ann";
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return note.WriteBody(f); }),
            std::string(kCommon) + "/Subtype /Text\r\n/Author <feff0041006e006e> /Open false\r\n");

  // The reply takes its /IRT number from note, which is object 9, so note has to stay alive while
  // printed is written.
  WPDFTextAnnot printed(&document, 10, 0, kRect, "WPDFTextAnnot", &note);
  // The flags print as a plain number between the rectangle and /Subtype. The note above leaves
  // them unset and gets no /F entry at all.
  printed.flags = WPDFAnnot::kPrint;
  printed.open = true;
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return printed.WriteBody(f); }),
            std::string(kCommon) + "/F 4\r\n/Subtype /Text\r\n/IRT 9 0 R \r\n/Open true\r\n");
}

TEST(WPDFLinkAnnot, DestinationOrActionAndTheActionAfterTheLink) {
  TestContext document;
  WPDFPage page(&document, 3, 1, nullptr, 1, true);
  // Fixes the numbers handed out next: with 6 as the last one used, the action takes 7 and the
  // link 8.
  document.lastObjectNumber = 6;
  AddURILink(page, kRect, u"http://x.org/a(b)");
  ASSERT_EQ(page.Annotations().size(), 1u);
  // The cast is unchecked. It relies on AddURILink having added a link annotation, and the size
  // assertion before it keeps the index in range.
  auto& web = static_cast<WPDFLinkAnnot&>(*page.Annotations()[0]);
  // The action is numbered first.
  ASSERT_NE(web.Action(), nullptr);
  EXPECT_EQ(web.Action()->ObjectNumber(), 7u);
  EXPECT_EQ(web.ObjectNumber(), 8u);
  // The link comes first in the bytes although its number is higher, and its action follows as a
  // separate object, reached through /A 7 0 R. The parentheses in the address are escaped because
  // they delimit a PDF string.
  EXPECT_EQ(testing::WriteObject(web).bytes,
            std::string("8 0 obj\r\n<<\r\n") + kCommon +
                "/Subtype /Link\r\n/Border [0 0 0]\r\n/A 7 0 R\r\n/H /N\r\n>>\r\nendobj\r\n"
                "7 0 obj\r\n<<\r\n/Type /Action\r\n/S /URI\r\n/URI (http://x.org/a\\(b\\))\r\n"
                ">>\r\nendobj\r\n");

  // With a destination name and no action the link writes /Dest, as UTF-16 hex, in the place where
  // /A would stand.
  WPDFLinkAnnot inside(&document, 9, 0, kRect, u"_PAGE3#Intro", nullptr);
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return inside.WriteBody(f); }),
            std::string(kCommon) +
                "/Subtype /Link\r\n/Border [0 0 0]\r\n"
                "/Dest <feff005f0050004100470045003300230049006e00740072006f>\r\n/H /N\r\n");

  // Linearized, the action waits for the linearized writer.
  document.settings->SetLinearize(true);
  // Only EndObject is called here, since that is where the action would otherwise be appended. The
  // output must stop at the link's own endobj, with no object 10 behind it.
  WPDFLinkAnnot later(&document, 11, 0, kRect, u"",
                      std::make_unique<WPDFURIAction>(&document, 10, 0, u"http://x.org/"));
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return later.EndObject(f); }), ">>\r\nendobj\r\n");
}

}  // namespace
}  // namespace pympdf
