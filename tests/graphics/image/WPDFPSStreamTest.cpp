// EPS pass-through: the bounding box read from the EPS data's comments,
// the PostScript form as a reader decodes it, the resources that name the
// forms, and their placement on a page with its note.

#include "graphics/image/WPDFPSStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/WPDFAppDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/image/EpsSection.h"
#include "graphics/image/WPDFPSStreamResource.h"
#include "interactive/WPDFTextAnnot.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/document/WPDFResources.h"
#include "support/ContentStreamText.h"
#include "support/HostTempFile.h"
#include "support/PdfInspect.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::HostTempFile;

// One inch, 72 points, in units of a ten-thousandth of a millimetre.
constexpr int32_t kInch = 254000;

// The -1 values mark a box nobody has written to, so a test can tell an untouched box from an
// empty one of zeros.
struct BoxRead {
  bool ok = false;
  tagRECT box{-1, -1, -1, -1};
};

// The temporary file is declared before the section opened on it and so is destroyed after it. If
// the section cannot be opened, the result looks like a failed read: false, with the box at -1.
BoxRead ReadBox(const std::string& eps) {
  HostTempFile file(eps);
  auto data = EpsSection::Open(TMPOpenTmpFile(file.number()));
  BoxRead read;
  if (data == nullptr) return read;
  read.ok = WPDFPSStream::ReadBoundingBox(*data, read.box);
  return read;
}

TEST(WPDFPSStream, BoundingBoxComments) {
  const std::string padding(100000, ' ');
  struct Case {
    const char* name;
    std::string eps;
    bool ok;
    tagRECT box;  // left, top, right, bottom; unchanged (-1) on failure
  };
  // The comment lists left, bottom, right, top, but tagRECT is left, top, right, bottom, so 10 20
  // 110.5 220.2 becomes {10, 221, 111, 20}. A missing comment succeeds with an empty box, while
  // one that is present but incomplete or malformed fails.
  const Case cases[] = {
      {"fractions: left and bottom truncated, right and top rounded up",
       "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 10 20 110.5 220.2\r\n", true,
       {10, 221, 111, 20}},
      {"pairs given in the wrong order are swapped", "%%BoundingBox: 100 200 50 20\n", true,
       {50, 200, 100, 20}},
      {"negative values truncate toward zero", "%%BoundingBox: -10.7 -20.2 30 40\n", true,
       {-10, 40, 30, -20}},
      {"no blank after the colon", "%%BoundingBox:0 0 100 100\n", true, {0, 100, 100, 0}},
      {"the trailer's values for (atend), 100000 bytes away",
       "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\n" + padding +
           "\n%%Trailer\n%%BoundingBox: 5 6 50 60\n%%EOF\n",
       true, {5, 60, 50, 6}},
      {"(atend) in data shorter than the window",
       "%%BoundingBox: (atend)\nshowpage\n%%Trailer\n%%BoundingBox: 1 2 3 4\n", true,
       {1, 4, 3, 2}},
      {"no comment at all: an empty box", "%!PS-Adobe-3.0\nshowpage\n", true, {0, 0, 0, 0}},
      {"a comment past the first window is not looked for",
       padding + "%%BoundingBox: 1 2 3 4\n", true, {0, 0, 0, 0}},
      {"three values", "%%BoundingBox: 1 2 3\n", false, {-1, -1, -1, -1}},
      // The next line's words are no values of the comment.
      {"three values before more comments", "%%BoundingBox: 1 2 3\n%%EndComments\n", false,
       {-1, -1, -1, -1}},
      {"a value that is no number", "%%BoundingBox: 1 2 x 4\n", false, {-1, -1, -1, -1}},
      {"(atend) with no trailer comment", "%%BoundingBox: (atend)\n" + padding, false,
       {-1, -1, -1, -1}},
      {"a comment cut off by the end of the data", "%%BoundingBox", false, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    // The box is compared after a failure too: a read that fails partway must not leave the values
    // it had already found.
    const BoxRead read = ReadBox(c.eps);
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.box.left, c.box.left) << c.name;
    EXPECT_EQ(read.box.top, c.box.top) << c.name;
    EXPECT_EQ(read.box.right, c.box.right) << c.name;
    EXPECT_EQ(read.box.bottom, c.box.bottom) << c.name;
  }
}

// An EPS program with every byte value in it, which must reach the form
// unchanged.
std::string SampleEps(const std::string& boundingBox) {
  // The box text goes in as given, so a caller can pass a malformed one such as "1 2 3".
  std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: " + boundingBox +
                    "\r\n%%EndComments\r\n0 0 moveto 100 100 lineto stroke\r\n% ";
  // This run includes NUL, CR, LF and the bytes above 7F, so a copy that stops at a NUL or
  // converts line ends no longer matches.
  for (int i = 0; i < 256; ++i) eps.push_back(static_cast<char>(i));
  // Longer than a few copy blocks, and not a whole number of them.
  eps += "\r\n" + std::string(1234, 'x') + "\r\nshowpage\r\n%%EOF\r\n";
  return eps;
}

// The stream is set even when the build failed; look at ok before using it.
struct BuiltForm {
  std::unique_ptr<WPDFPSStream> stream;
  bool ok = false;
};

// The temporary file object ends with this function while the stream lives on, so FinishData and
// writing run after it is gone. The stream must have what it needs from the file by the time
// BuildFromEPS returns. Each call takes a new object number.
BuiltForm Build(WPDFFileContext& document, const std::string& file) {
  HostTempFile eps(file);
  BuiltForm built;
  built.stream = std::make_unique<WPDFPSStream>(&document, document.NextObjectNumber(), 0);
  // The data comes from the file number. The path is text for the %%BeginDocument line and need
  // not exist.
  built.ok = built.stream->BuildFromEPS(eps.number(), u"C:\\art\\a.eps");
  return built;
}

TEST(WPDFPSStream, FormCarriesTheProgramUnchangedThroughItsFilters) {
  const std::string eps = SampleEps("10 20 110.5 220.2");
  const struct {
    const char* name;
    std::string file;
  } inputs[] = {{"plain EPS", eps}, {"DOS EPS: the PostScript section alone", testing::DosEps(eps)}};
  for (const auto& input : inputs) {
    testing::TestPdfDocument pdf;
    pdf.settings().SetPortability(0);
    pdf.settings().SetCompressText(true);
    // The settings for the output are made before the form is built.
    BuiltForm form = Build(pdf.document, input.file);
    ASSERT_TRUE(form.ok) << input.name;
    // Set before FinishData. The form's BBox follows this placement, two inches by one giving 144
    // by 72 points, and not the bounding box of the EPS data.
    form.stream->placement = {0, kInch, 2 * kInch, 0};
    ASSERT_TRUE(form.stream->FinishData());
    testing::ScratchDir dir;
    const auto path = dir / "ps.pdf";
    WPDFObject* objects[] = {form.stream.get()};
    ASSERT_TRUE(pdf.Write(path, objects));
    EXPECT_TRUE(testing::QpdfCheckClean(path));

    std::string json = testing::QpdfObjects(path).at(form.stream->ObjectNumber());
    // Blanks and line breaks are dropped so that the searches do not depend on how the JSON is
    // laid out. This also removes blanks inside its strings.
    std::erase_if(json, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_NE(json.find(R"("/BBox":[0.0000,0.0000,144.0000,72.0000])"), std::string::npos) << json;
    // Filters are listed in decoding order: the data was deflated first and the result then
    // written as ASCII85.
    EXPECT_NE(json.find(R"("/Filter":["/ASCII85Decode","/FlateDecode"])"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("/Subtype2":"/PS")"), std::string::npos) << json;
    EXPECT_EQ(json.find("/Resources"), std::string::npos) << json;
    EXPECT_EQ(json.find("/Matrix"), std::string::npos) << json;

    // With both filters undone, what is left is the wrapper and the program inside it.
    const std::string data = testing::DecodedStreamData(path, form.stream->ObjectNumber());
    const std::string head =
        "%!PS-Adobe-3.0\r\n%%EndComments\r\nuserdict begin\r\n/b4_Inc_state save def\r\n";
    EXPECT_EQ(data.substr(0, head.size()), head) << input.name;
    // The box's lower left corner, 10 20, is moved to the origin by translating by its negative.
    // The program must follow whole, from its own header to its %%EOF, whichever kind of file it
    // came from.
    EXPECT_NE(data.find("\t{false setstrokeadjust false setoverprint\r\n\t} if\r\n} if\r\n"
                        "-10 -20 translate\r\n%%BeginDocument: C:\\art\\a.eps\r\n" +
                        eps + "%%EndDocument\r\n"),
              std::string::npos)
        << input.name;
    // The tail undoes the head in reverse: the head opens userdict and then saves the state, so
    // the state is restored before the dictionary is ended.
    const std::string tail = "b4_Inc_state restore\r\nend\r\n%%EOF\r\n";
    // Needed before the subtraction below, which is unsigned and would wrap for data shorter than
    // the tail.
    ASSERT_GE(data.size(), tail.size());
    EXPECT_EQ(data.substr(data.size() - tail.size()), tail) << input.name;
    // The sample holds byte AB once, followed by AC, so a pair of them cannot come from the
    // program itself.
    EXPECT_EQ(data.find("\xAB\xAB"), std::string::npos) << "no preview bytes: " << input.name;
  }
}

TEST(WPDFPSStream, OriginBoxWritesNoTranslation) {
  testing::TestContext document;
  // Uncompressed, so that the stream's bytes can be searched as text.
  document.settings->SetCompressText(false);
  BuiltForm form = Build(document, SampleEps("0 0 100 100"));
  ASSERT_TRUE(form.ok);
  ASSERT_TRUE(form.stream->FinishData());
  const std::string data = testing::StreamData(testing::WriteObject(*form.stream).bytes);
  // With left and bottom both 0 there is nothing to move. The sample program does not contain the
  // word, so finding it would mean that the wrapper wrote it.
  EXPECT_EQ(data.find("translate"), std::string::npos);
  // The document starts right after the wrapper's last conditional, where the translation would
  // otherwise stand.
  EXPECT_NE(data.find("} if\r\n%%BeginDocument: "), std::string::npos);
}

TEST(WPDFPSStream, UnreadableDataFailsTheBuild) {
  const std::string bad = SampleEps("0 0 100 100");
  std::string brokenDos = testing::DosEps(bad);
  brokenDos[8] = '\x7F';  // a section length far past the end of the file
  const struct {
    const char* name;
    std::string file;
  } cases[] = {{"three bounding-box values", SampleEps("1 2 3")},
               {"a DOS EPS header whose section lies outside the file", brokenDos}};
  for (const auto& c : cases) {
    testing::TestContext document;
    EXPECT_FALSE(Build(document, c.file).ok) << c.name;
  }
  testing::TestContext document;
  WPDFPSStream stream(&document, 1, 0);
  EXPECT_FALSE(stream.BuildFromEPS(0, u"none")) << "temporary file 0 names no file";
}

TEST(WPDFPSStreamResource, NamedByItsStreamAndNeverShared) {
  testing::TestContext document;
  // Numbering goes on from here: the first stream becomes object 12 and the second 13, and their
  // names are made from these numbers.
  document.lastObjectNumber = 11;
  WPDFResources resources(&document, nullptr);
  const std::string eps = SampleEps("0 0 10 10");
  // The resources take over the stream and hand back a plain pointer to its entry. Both calls pass
  // the same program, so sharing by content would show as equal pointers.
  WPDFPSStreamResource* first = resources.AddPostScript(Build(document, eps).stream);
  WPDFPSStreamResource* second = resources.AddPostScript(Build(document, eps).stream);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second) << "equal data, two placements, two resources";
  EXPECT_EQ(first->Name(), u"/PS12");
  EXPECT_TRUE(first->Stream()->IsParked());
  EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* f) { return first->WriteEntry(f); }),
            "/PS12 12 0 R ");
  EXPECT_EQ(resources.Resources(WPDFResources::Category::PostScriptForms).size(), 2u);
  std::string dictionary =
      testing::WrittenBytes([&](WPDFFile* f) { return resources.WriteDictionary(f); });
  // Each form has its own entry under /XObject, in the order of adding.
  EXPECT_NE(dictionary.find("/XObject << /PS12 12 0 R  /PS13 13 0 R >>"), std::string::npos)
      << dictionary;
}

// An A4 page being drawn, and its content stream.
struct PageBeingDrawn {
  // The document keeps a pointer to the page member, so an object of this type must stay where it
  // was made. The body runs once the members exist.
  PageBeingDrawn() { document.currentPage = &page; }
  // The order of the members matters: the page is built from the document and the app, and the
  // context from the document. They are destroyed in reverse.
  testing::TestContext document;
  std::shared_ptr<WPDFAppDocument> app = [] {
    auto a4 = std::make_shared<WPDFAppDocument>();
    // A4 is 210 by 297 mm, in the same units as kInch.
    a4->SetPageSizes({{2100000, 2970000}});
    return a4;
  }();
  WPDFPage page{&document, document.NextObjectNumber(), 1, app, 1, true};
  std::unique_ptr<WPDFMarkingContext> context =
      testing::OpenContentStream(document, document.textLayout);
};

TEST(PlaceEPS, PaintsTheFormAboutTheFrameAndAddsOneNote) {
  PageBeingDrawn drawn;
  WPDFPage& page = drawn.page;
  auto& context = drawn.context;
  HostTempFile eps(SampleEps("0 0 72 72"));
  // A one-inch square whose lower left corner is one inch from both axes, 72 points each way.
  const tagRECT frame{kInch, 2 * kInch, 2 * kInch, kInch};
  MATRIX half;  // a scale by one half
  // Elements 0 and 4 are the horizontal and vertical scale.
  half.m[0] = half.m[4] = 0.5;
  ASSERT_EQ(context->PlaceEPS(eps.number(), u"a.eps", half, frame), WPDFMarkingContext::kDone);
  // The same file again, unscaled: it gets a form of its own but must not bring a second note.
  ASSERT_EQ(context->PlaceEPS(eps.number(), u"a.eps", MATRIX{}, frame), WPDFMarkingContext::kDone);

  const auto forms = context->Resources()->Resources(WPDFResources::Category::PostScriptForms);
  ASSERT_EQ(forms.size(), 2u);
  const auto* form = static_cast<WPDFPSStreamResource*>(forms[0])->Stream();
  // The form keeps the unscaled frame; the scale appears in the cm operator alone.
  EXPECT_EQ(form->placement.left, frame.left);
  EXPECT_EQ(form->placement.top, frame.top);
  // Scaled about the frame's lower left corner at one inch: the corner
  // stays, so the translation is half an inch (36 points).
  const std::string name0 = "/PS" + std::to_string(form->ObjectNumber());
  const std::string name1 =
      "/PS" + std::to_string(static_cast<WPDFPSStreamResource*>(forms[1])->Stream()->ObjectNumber());
  // The translation is corner minus scale times corner: 72 - 0.5 * 72 = 36 for the first form and
  // 72 - 72 = 0 for the second. Each form is enclosed in its own q and Q, so the first matrix does
  // not affect the second form.
  EXPECT_EQ(testing::ContentStreamText(*context),
            "q\r\n0.50000 0.00000 0.00000 0.50000 36.0000 36.0000 cm\r\n" + name0 +
                " Do\r\nQ\r\n"
                "q\r\n1.00000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\n" +
                name1 + " Do\r\nQ\r\n");

  ASSERT_EQ(page.Annotations().size(), 1u) << "one note however many placements";
  const auto* note = dynamic_cast<const WPDFTextAnnot*>(page.Annotations()[0]);
  ASSERT_NE(note, nullptr);
  // 2970000 / 254000 * 72 is 841.89, hence 842. The note is 150 points high and 280 wide, and
  // starts 30 points left of the page.
  EXPECT_EQ(note->Rect().top, 842);  // the page's height in points, rounded up
  EXPECT_EQ(note->Rect().bottom, 692);
  EXPECT_EQ(note->Rect().left, -30);
  EXPECT_EQ(note->Rect().right, 250);
  EXPECT_FALSE(note->open);
  EXPECT_EQ(note->title, u"PostScript");
  EXPECT_FALSE(note->contents.empty());
}

// A failed placement leaves no trace: no unclosed q in the content, no resource and no note. The
// first call fails on the bounding box, the second on file number 0.
TEST(PlaceEPS, BadDataAddsNothing) {
  PageBeingDrawn drawn;
  WPDFPage& page = drawn.page;
  auto& context = drawn.context;
  HostTempFile threeValues(SampleEps("1 2 3"));
  const tagRECT frame{0, kInch, kInch, 0};
  EXPECT_EQ(context->PlaceEPS(threeValues.number(), u"a.eps", MATRIX{}, frame),
            WPDFMarkingContext::kFailed);
  EXPECT_EQ(context->PlaceEPS(0, u"a.eps", MATRIX{}, frame), WPDFMarkingContext::kFailed);
  EXPECT_EQ(testing::ContentStreamText(*context), "");
  EXPECT_TRUE(context->Resources()->Resources(WPDFResources::Category::PostScriptForms).empty());
  EXPECT_TRUE(page.Annotations().empty());
}

TEST(PlaceEPS, PlateCommentsOrUnreadableDataKeepTheRaster) {
  // In desktop colour separations these comments name or locate the separate plates.
  const std::string plates[] = {"%%CyanPlate: a.c", "%%MagentaPlate: a.m", "%%YellowPlate: a.y",
                                "%%BlackPlate: a.k", "%%PlateFile: (Cyan) EPS Sub 0 0"};
  for (const std::string& plate : plates) {
    HostTempFile dcs("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n" + plate + "\n");
    EXPECT_FALSE(WPDFMarkingContext::IsPassThroughEPS(dcs.number())) << plate;
  }
  // A plate comment past the probed bytes is not seen.
  HostTempFile late("%!PS-Adobe-3.0\n" + std::string(4096, ' ') + "%%CyanPlate: a.c\n");
  // The 4096 blanks push the comment out of the probed part, so the answer is the same as for a
  // file without plates.
  EXPECT_TRUE(WPDFMarkingContext::IsPassThroughEPS(late.number()));
  HostTempFile plain(SampleEps("0 0 1 1"));
  EXPECT_TRUE(WPDFMarkingContext::IsPassThroughEPS(plain.number()));
  // A DOS EPS file begins with a binary header and not with %!, and must still be accepted.
  HostTempFile dosPlain(testing::DosEps(SampleEps("0 0 1 1")));
  EXPECT_TRUE(WPDFMarkingContext::IsPassThroughEPS(dosPlain.number()));
  // Neither an empty file nor file number 0 has data to probe, and both are refused.
  HostTempFile empty("");
  EXPECT_FALSE(WPDFMarkingContext::IsPassThroughEPS(empty.number()));
  EXPECT_FALSE(WPDFMarkingContext::IsPassThroughEPS(0));
}

}  // namespace
}  // namespace pympdf
