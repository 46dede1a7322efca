/*
 * Pins down the exact bytes WPDFDictionaryWriter produces: first the spelling of single entries,
 * then the delimiters and line ends of its two layouts, then how a failure carries through to the
 * end. Each test runs a callback on a file through WriteToFile and checks both the success flag it
 * returned and the bytes that arrived. Entry calls chain on one writer, which gathers their
 * outcome until Result or Close hands it over.
 */
#include "pdf/object/WPDFDictionaryWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFObject.h"
#include "pdf/syntax/WPDFString.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Gap = WPDFDictionaryWriter::Gap;
using Layout = WPDFDictionaryWriter::Layout;
using testing::WriteToFile;

TEST(WPDFDictionaryWriter, EveryEntryKindKeepsItsSpelling) {
  // The bytes are the whole expected output, line end included, so a stray or missing blank fails
  // the case.
  struct Case {
    const char* name;
    std::function<void(WPDFDictionaryWriter&)> write;
    const char* bytes;
  };
  testing::TestContext context;
  // Number and generation differ, so swapping them would show in "12 3 R".
  WPDFObject page(&context, 12, 3, "Page");
  // Chosen for the four-decimal format: negative zero keeps its sign, 612.00006 rounds up to
  // 612.0001 and 792.123449 rounds down to 792.1234.
  const double box[4] = {-0.0, -9, 612.00006, 792.123449};
  const Case cases[] = {
      {"spelled value", [](auto& d) { d.Entry("/Type", "/Page"); }, "/Type /Page\r\n"},
      {"value with its own blank", [](auto& d) { d.Entry("/Subtype", "/XML "); },
       "/Subtype /XML \r\n"},
      {"no gap", [](auto& d) { d.Entry("/Order", "[]", Gap::kNone); }, "/Order[]\r\n"},
      {"integer", [](auto& d) { d.Integer("/P", -3904); }, "/P -3904\r\n"},
      {"reference", [&](auto& d) { d.Reference("/Parent", page); }, "/Parent 12 3 R\r\n"},
      {"literal string",
       [&](auto& d) {
         WPDFString value(&context, 0, 0);
         value.SetBytes("a(b)");
         d.String("/Title", value);
       },
       "/Title (a\\(b\\))\r\n"},
      {"hexadecimal string",
       [&](auto& d) {
         WPDFString value(&context, 0, 0);
         // The first byte needs its leading zero and the second has its high bit set; the result
         // must be two lowercase digits for each, "01ab".
         value.SetBytes("\x01\xAB");
         value.hex = true;
         d.String("/O", value);
       },
       "/O <01ab>\r\n"},
      {"rectangle", [&](auto& d) { d.Rectangle("/MediaBox", box); },
       "/MediaBox [-0.0000 -9.0000 612.0001 792.1234]\r\n"},
      {"value written by the caller",
       [&](auto& d) {
         d.Entry("/Kids", [&](WPDFFile* f) {
           return f->Write("[") & page.WriteReference(f) & f->Write("]");
         });
       },
       "/Kids [12 3 R]\r\n"},
      {"inline dictionaries, nested and tight",
       [](auto& d) {
         // Gap::kNone removes only the blank between a key and its value, so the one after "<<"
         // stays. The closing line end belongs to the outer writer, which uses the line layout.
         d.InlineDictionary(
             "/Extensions",
             [](auto& extensions) {
               extensions.InlineDictionary(
                   "/ADBE",
                   [](auto& adobe) {
                     adobe.Entry("/BaseVersion", "/1.7", Gap::kNone).Integer("/ExtensionLevel", 3);
                   },
                   Gap::kNone);
             },
             Gap::kNone);
       },
       "/Extensions<< /ADBE<< /BaseVersion/1.7/ExtensionLevel 3>>>>\r\n"},
      {"inline entries follow one another",
       [&](auto& d) {
         d.InlineDictionary("/Names", [&](auto& names) {
           names.Reference("/Dests", page).Reference("/EmbeddedFiles", page);
         });
       },
       "/Names << /Dests 12 3 R/EmbeddedFiles 12 3 R>>\r\n"},
      {"dictionary value ends its own line",
       [](auto& d) {
         // The nested writer shares the file, and its Close already ends the line after ">>". A
         // second line end from the outer writer would leave an empty line.
         d.Dictionary("/Resources", [](WPDFFile* f) {
           WPDFDictionaryWriter resources(f);
           return resources.Open().Entry("/ProcSet", "[/PDF]").Close();
         });
       },
       "/Resources <<\r\n/ProcSet [/PDF]\r\n>>\r\n"},
      {"constant entries on one line", [](auto& d) { d.Entries("/StrF/StdCF/StmF/StdCF"); },
       "/StrF/StdCF/StmF/StdCF\r\n"},
  };
  for (const Case& c : cases) {
    const auto written = WriteToFile([&](WPDFFile* file) {
      // Neither Open nor Close is called, so the output holds the entry alone and Result supplies
      // the outcome.
      WPDFDictionaryWriter dictionary(file);
      c.write(dictionary);
      return dictionary.Result();
    });
    EXPECT_TRUE(written.ok) << c.name;
    EXPECT_EQ(written.bytes, c.bytes) << c.name;
  }
}

TEST(WPDFDictionaryWriter, LayoutGivesTheDelimitersAndLineEnds) {
  const auto lines = WriteToFile([](WPDFFile* file) {
    return WPDFDictionaryWriter(file).Open().Integer("/Count", 2).Entry("/Type", "/Pages").Close();
  });
  EXPECT_TRUE(lines.ok);
  EXPECT_EQ(lines.bytes, "<<\r\n/Count 2\r\n/Type /Pages\r\n>>\r\n");
  // Inline layout puts a blank after "<<" and no line end anywhere, not even after ">>", so the
  // dictionary can sit inside another line.
  const auto inline_ = WriteToFile([](WPDFFile* file) {
    return WPDFDictionaryWriter(file, Layout::kInline).Open().Integer("/Count", 2).Close();
  });
  EXPECT_TRUE(inline_.ok);
  EXPECT_EQ(inline_.bytes, "<< /Count 2>>");
}

// A failed value fails the dictionary from there on; what follows is still
// offered to the file, which alone decides whether it takes it.
TEST(WPDFDictionaryWriter, FirstFailureFailsTheDictionary) {
  // The value reports failure but the file itself stays usable. The line end after "/A ", the next
  // entry and the closing delimiter therefore still arrive, while the result stays false.
  const auto unlatched = WriteToFile([](WPDFFile* file) {
    WPDFDictionaryWriter dictionary(file);
    dictionary.Open().Entry("/A", [](WPDFFile*) { return false; }).Integer("/B", 1);
    EXPECT_FALSE(dictionary.Result());
    return dictionary.Close();
  });
  EXPECT_FALSE(unlatched.ok);
  EXPECT_EQ(unlatched.bytes, "<<\r\n/A \r\n/B 1\r\n>>\r\n");

  // Here the value claims success but the file has latched an error. Output stops right after "/A
  // ", without even the line end, and Close must still report failure.
  const auto latched = WriteToFile([](WPDFFile* file) {
    WPDFDictionaryWriter dictionary(file);
    dictionary.Open().Entry("/A", [](WPDFFile* f) {
      f->LatchError();
      return true;
    });
    return dictionary.Integer("/B", 1).Close();
  });
  EXPECT_FALSE(latched.ok);
  EXPECT_EQ(latched.bytes, "<<\r\n/A ");

  // Without a file the whole chain must still be callable and end in false.
  EXPECT_FALSE(WPDFDictionaryWriter(nullptr).Open().Entry("/Type", "/Page").Close());
}

}  // namespace
}  // namespace pympdf
