// Function objects as written: exponential interpolation (forwards and
// reversed), stitching with its bounds and encodings, and calculator
// programs in the clear and under encryption, read back by qpdf.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/function/WPDFFunctionType2.h"
#include "graphics/function/WPDFFunctionType3.h"
#include "graphics/function/WPDFFunctionType4.h"
#include "graphics/function/WPDFInlineColorSpaceSep.h"
#include "support/PdfInspect.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::WriteObject;

// The flag of AddCoefficient picks the end: true adds to C0, false to C1, so the ramp runs from
// (1, 0, 0) to (0, 0, 1). Each call builds a new object that the caller owns, and two calls may
// use the same number, which the stitching test relies on for its duplicate.
std::unique_ptr<WPDFFunctionType2> RedToBlue(WPDFFileContext* document, uint32_t number) {
  auto f = std::make_unique<WPDFFunctionType2>(document, number);
  for (double v : {1.0, 0.0, 0.0}) f->AddCoefficient(v, true);
  for (double v : {0.0, 0.0, 1.0}) f->AddCoefficient(v, false);
  return f;
}

TEST(Functions, ExponentialRunsFromC0ToC1OrBackwards) {
  for (bool reversed : {false, true}) {
    testing::TestContext document;
    auto f = RedToBlue(&document, 7);
    // The coefficients are already in when the flag is set, so the swap of C0 and C1 has to come
    // at writing.
    f->reversed = reversed;
    const char* red = "[1.000 0.000 0.000 ]";
    const char* blue = "[0.000 0.000 1.000 ]";
    // The whole object is compared byte for byte. /N 1.000 is expected although no exponent is set
    // here, so a new function is linear.
    EXPECT_EQ(WriteObject(*f).bytes,
              std::string("7 0 obj\r\n<<\r\n/FunctionType 2\r\n/Domain [0.000 1.000]\r\n/C0 ") +
                  (reversed ? blue : red) + "\r\n/C1 " + (reversed ? red : blue) +
                  "\r\n/N 1.000\r\n>>\r\nendobj\r\n")
        << reversed;
  }
}

TEST(Functions, StitchingBoundsAndEncodings) {
  testing::TestContext document;
  WPDFFunctionType3 stitch(&document, 1);
  // The first piece starts where the domain starts, so it is passed no bound.
  EXPECT_TRUE(stitch.AddFunction(RedToBlue(&document, 2), std::nullopt, false));
  EXPECT_TRUE(stitch.Bounds().empty()) << "the first piece has no bound";
  auto reversed = RedToBlue(&document, 3);
  reversed->reversed = true;
  // With the last argument true the bound is counted from the far end: 0.25 becomes 1 - 0.25 =
  // 0.75. Both values are exact in binary, so the vectors can be compared with ==.
  EXPECT_TRUE(stitch.AddFunction(std::move(reversed), 0.25, true));
  EXPECT_EQ(stitch.Bounds(), std::vector<double>{0.75});
  // A second function of a number already listed is dropped.
  EXPECT_TRUE(stitch.AddFunction(RedToBlue(&document, 2), 0.5, false));
  // The repeated number 2 still answers true, yet neither the function nor its bound 0.5 is kept:
  // /Bounds below holds 0.750 alone.
  ASSERT_EQ(stitch.Functions().size(), 2u);

  // Encode pairs go last function first: [3 reversed, 2 forwards] read
  // backwards is 2 then 3.
  struct Case {
    uint32_t direction;
    const char* encode;
  };
  // Direction 0 gives [0 1] to function 3 and [1 0] to function 2; direction 1 swaps the two
  // pairs. /Functions and /Bounds stay the same in both.
  for (const Case& c : {Case{0, "/Encode [0 1 1 0 ]"}, Case{1, "/Encode [1 0 0 1 ]"}}) {
    stitch.direction = c.direction;
    // Just the object's opening and its body are written, so the expected text ends after /Encode,
    // without the closing >> and endobj.
    const std::string written = testing::WrittenBytes(
        [&](WPDFFile* f) { return stitch.BeginObject(f) && stitch.WriteBody(f); });
    EXPECT_EQ(written, std::string("1 0 obj\r\n<<\r\n/FunctionType 3\r\n/Domain [0.000 1.000]\r\n"
                                   "/Functions [3 0 R 2 0 R ]\r\n/Bounds [0.750 ]\r\n") +
                           c.encode + "\r\n");
  }
  // The pieces follow the stitching function's own object.
  const std::string whole = WriteObject(stitch).bytes;
  // The search is for "3 0 obj" because "3 0 R" already stands in /Functions. The first endobj is
  // the one that closes object 1.
  EXPECT_LT(whole.find("endobj"), whole.find("3 0 obj"));
  EXPECT_LT(whole.find("3 0 obj"), whole.find("2 0 obj"));
}

TEST(Functions, CalculatorProgramIsClosedInBraces) {
  testing::TestContext document;
  WPDFFunctionType4 f(&document, 9);
  f.AddDomain(0, 1);
  f.AddRange(0, 1);
  EXPECT_TRUE(f.AddProgramLine("1.0"));
  EXPECT_TRUE(f.AddProgramLine("pop"));
  f.CloseProgram();
  EXPECT_FALSE(f.AddProgramLine("dup")) << "a closed program takes no line";
  // The opening brace comes from the function itself and the closing one from CloseProgram. The
  // refused "dup" has left no trace.
  EXPECT_EQ(f.ProgramLines(), (std::vector<std::string>{"{\r\n", "1.0\r\n", "pop\r\n", "}\r\n"}));
  // Line ends count: 3 + 5 + 5 + 3 = 16 bytes.
  EXPECT_EQ(f.ProgramLength(), 16u);
  // The extra line end before endstream belongs to the stream's framing and is not part of
  // /Length.
  EXPECT_EQ(WriteObject(f).bytes,
            "9 0 obj\r\n<< /FunctionType 4\r\n/Domain [ 0.000 1.000 ]\r\n"
            "/Range [ 0.000 1.000 ]\r\n/Length 16\r\n>>\r\n"
            "stream\r\n{\r\n1.0\r\npop\r\n}\r\n\r\nendstream\r\nendobj\r\n");
}

// Encrypted in one piece with the object's key: AES adds its vector and
// padding to /Length, RC4 keeps it, and qpdf decrypts the program whole.
TEST(Functions, EncryptedProgramDecryptsToTheProgram) {
  struct Case {
    int mode;
    const char* length;
  };
  // The program is 16 bytes, a whole AES block, so padding adds a full block more: 16 vector + 16
  // program + 16 padding = 48. RC4 is a stream cipher and stays at 16.
  for (const Case& c : {Case{1, "/Length 16"}, Case{2, "/Length 48"}, Case{3, "/Length 48"}}) {
    testing::ScratchDir dir;
    testing::TestPdfDocument pdf;
    pdf.Encrypt(c.mode, u"", u"owner");
    WPDFFunctionType4 f(&pdf.document, pdf.document.NextObjectNumber());
    f.AddDomain(0, 1);
    f.AddRange(0, 1);
    f.AddProgramLine("1.0");
    f.AddProgramLine("pop");
    f.CloseProgram();
    // The list holds plain pointers, so f must outlive the call to Write.
    std::vector<WPDFObject*> objects{&f};
    ASSERT_TRUE(pdf.Write(dir / "f.pdf", objects)) << c.mode;
    EXPECT_TRUE(testing::QpdfCheckClean(dir / "f.pdf")) << c.mode;
    // The length can be searched for in the raw file because PDF encryption covers strings and
    // stream data, not the numbers of a dictionary.
    EXPECT_NE(testing::ReadFileBytes(dir / "f.pdf").find(c.length), std::string::npos) << c.mode;
    EXPECT_EQ(testing::DecodedStreamData(dir / "f.pdf", f.ObjectNumber()),
              "{\r\n1.0\r\npop\r\n}\r\n")
        << c.mode;
  }
}

TEST(Functions, InlineSeparationOfAColorant) {
  testing::TestContext document;
  // The function needs no coefficients, since the colour space refers to it by its number alone.
  WPDFFunctionType2 f(&document, 17);
  for (bool rgb : {false, true}) {
    WPDFInlineColorSpaceSep separation(f, u"Spot Red", rgb);
    // A space cannot stand in a PDF name and is written as #20. The flag changes nothing but the
    // alternate space.
    EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return separation.Write(file); }),
              std::string("\r\n[ /Separation /Spot#20Red ") +
                  (rgb ? "/DeviceRGB " : "/DeviceCMYK ") + "17 0 R ]\r\n");
  }
}

}  // namespace
}  // namespace pympdf
