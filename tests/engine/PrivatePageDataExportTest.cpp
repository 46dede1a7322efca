// The host's private page data in whole exports: the page's /PieceInfo
// chain as pikepdf and qpdf read it, the file split by its markers into
// metadata, thumbnail and the whole file, plain and encrypted, and files
// that cannot be read or are not in the host's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

// A private-data file of size bytes, with the markers at the places given
// (none for npos), and bytes of every value elsewhere.
std::string PrivateFile(size_t size, size_t thumbnail, size_t prolog) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + i / 251) & 0xFF);
  if (thumbnail != std::string::npos) bytes.replace(thumbnail, 14, "%AI7_Thumbnail");
  if (prolog != std::string::npos) bytes.replace(prolog, 13, "%%BeginProlog");
  return bytes;
}

// What pikepdf reads of the chain: the keys of the private dictionary,
// and for each stream its object number, filters and whether its data is
// the slice of the file given.
constexpr const char* kChainScript = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1], password=sys.argv[3])
data = open(sys.argv[2], 'rb').read()
thumbnail, prolog = int(sys.argv[4]), int(sys.argv[5])
illustrator = pdf.pages[0].obj.PieceInfo.Illustrator
private = illustrator.Private
print('chain', pdf.pages[0].obj.objgen[0], illustrator.objgen[0], private.objgen[0],
      pdf.pages[0].obj.Contents.objgen[0])
print('keys', sorted(str(k) for k in private.keys()))
print('blocks', int(private.NumBlock), 'versions', int(private.CreatorVersion),
      int(private.ContainerVersion), int(private.RoundtripVersion))
parts = {'/AIMetaData': data[:thumbnail if thumbnail >= 0 else prolog],
         '/AIPrivateData1': data[thumbnail:prolog] if thumbnail >= 0 else data,
         '/AIPrivateData2': data}
for key in sorted(str(k) for k in private.keys()):
    if key not in parts: continue
    stream = private[key]
    print(key, 'n+%d' % (stream.objgen[0] - illustrator.objgen[0]),
          [str(f) for f in stream.get('/Filter', [])], stream.read_bytes() == parts[key])
)";

struct Chain {
  std::string pikepdf;
  std::filesystem::path pdf;
};

Chain ExportWithPrivateData(ExportFixture& fixture, const std::string& bytes, size_t thumbnail,
                            size_t prolog, bool encrypted) {
  const auto data = fixture.dir / "page.ai";
  testing::WriteFileBytes(data, bytes);
  fixture.AddDocument({kLetter});
  fixture.settings().SetPrivateDataPath(testing::WidePath(data).c_str());
  fixture.settings().SetCreatorVersion(17);
  if (encrypted) {
    fixture.settings().SetEncryptionType(2);
    fixture.settings().SetOpenPassword(u"user");
  }
  EXPECT_TRUE(fixture.Export());
  const auto script = fixture.dir / "chain.py";
  testing::WriteFileBytes(script, kChainScript);
  const auto signedPlace = [](size_t at) {
    return at == std::string::npos ? std::string("-1") : std::to_string(at);
  };
  const auto run = testing::RunCommand("/usr/bin/python3 " + testing::Quote(script) + " " +
                                       testing::Quote(fixture.output()) + " " +
                                       testing::Quote(data) + " " + (encrypted ? "user" : "''") +
                                       " " + signedPlace(thumbnail) + " " + signedPlace(prolog));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return {run.output, fixture.output()};
}

TEST(PrivatePageDataExport, TheFileSplitByItsMarkers) {
  ExportFixture fixture;
  const std::string bytes = PrivateFile(8000, 1000, 5000);
  const Chain chain = ExportWithPrivateData(fixture, bytes, 1000, 5000, false);
  EXPECT_TRUE(testing::QpdfCheckClean(chain.pdf));
  // Numbered after the content stream: Illustrator dictionary n, private
  // dictionary, whole file, metadata, thumbnail.
  uint32_t page = 0, n = 0, privateNumber = 0, content = 0;
  ASSERT_EQ(
      std::sscanf(chain.pikepdf.c_str(), "chain %u %u %u %u", &page, &n, &privateNumber, &content),
      4)
      << chain.pikepdf;
  EXPECT_EQ(privateNumber, n + 1);
  EXPECT_EQ(chain.pikepdf.substr(chain.pikepdf.find("keys")),
            "keys ['/AIMetaData', '/AIPrivateData1', '/AIPrivateData2', '/ContainerVersion', "
            "'/CreatorVersion', '/NumBlock', '/RoundtripVersion']\n"
            "blocks 2 versions 17 9 17\n"
            "/AIMetaData n+3 [] True\n"
            "/AIPrivateData1 n+4 [] True\n"
            "/AIPrivateData2 n+2 ['/ASCIIHexDecode', '/FlateDecode'] True\n");
  // As qpdf decodes them.
  EXPECT_TRUE(testing::DecodedStreamData(chain.pdf, n + 3) == bytes.substr(0, 1000));
  EXPECT_TRUE(testing::DecodedStreamData(chain.pdf, n + 4) == bytes.substr(1000, 4000));
  EXPECT_TRUE(testing::DecodedStreamData(chain.pdf, n + 2) == bytes);
  // In the file, right after the page and before its content.
  const std::vector<uint32_t> order = testing::ObjectsInFileOrder(chain.pdf);
  const auto at = std::find(order.begin(), order.end(), page);
  ASSERT_NE(at, order.end());
  ASSERT_GE(order.end() - at, 7);
  EXPECT_EQ(std::vector<uint32_t>(at, at + 7),
            (std::vector<uint32_t>{page, n, n + 1, n + 3, n + 4, n + 2, content}));
}

TEST(PrivatePageDataExport, WithoutAThumbnailOneBlock) {
  ExportFixture fixture;
  const std::string bytes = PrivateFile(2000, std::string::npos, 300);
  const Chain chain = ExportWithPrivateData(fixture, bytes, std::string::npos, 300, false);
  EXPECT_TRUE(testing::QpdfCheckClean(chain.pdf));
  EXPECT_NE(chain.pikepdf.find("blocks 1 "), std::string::npos) << chain.pikepdf;
  EXPECT_NE(chain.pikepdf.find("/AIMetaData n+3 [] True\n"), std::string::npos) << chain.pikepdf;
  EXPECT_NE(chain.pikepdf.find("/AIPrivateData1 n+2 ['/ASCIIHexDecode', '/FlateDecode'] True\n"),
            std::string::npos)
      << chain.pikepdf;
  EXPECT_EQ(chain.pikepdf.find("/AIPrivateData2"), std::string::npos) << chain.pikepdf;
}

// Encrypted data is binary anyway: no ASCII stage, and the data decrypt to
// the file's bytes.
TEST(PrivatePageDataExport, EncryptedOnlyFlate) {
  ExportFixture fixture;
  const std::string bytes = PrivateFile(8000, 1000, 5000);
  const Chain chain = ExportWithPrivateData(fixture, bytes, 1000, 5000, true);
  EXPECT_NE(chain.pikepdf.find("/AIPrivateData2 n+2 ['/FlateDecode'] True\n"), std::string::npos)
      << chain.pikepdf;
  EXPECT_NE(chain.pikepdf.find("/AIMetaData n+3 [] True\n/AIPrivateData1 n+4 [] True\n"),
            std::string::npos)
      << chain.pikepdf;
}

// A file cut before its prolog is not in the host's layout, and one that
// cannot be read gives none: neither leaves a reference to nothing.
TEST(PrivatePageDataExport, FilesOutsideTheLayout) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file at the path
    bool chain;
  };
  const Case cases[] = {
      {"no prolog, a thumbnail", PrivateFile(3000, 100, std::string::npos), true},
      {"a prolog marker cut by the end", PrivateFile(1000, 0, std::string::npos) + "%%BeginProl",
       true},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportFixture fixture;
    const auto data = fixture.dir / "page.ai";
    if (!c.bytes.empty() || std::string(c.name) == "empty") testing::WriteFileBytes(data, c.bytes);
    fixture.AddDocument({kLetter});
    fixture.settings().SetPrivateDataPath(testing::WidePath(data).c_str());
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
    const std::string file = fixture.OutputBytes();
    EXPECT_EQ(file.find("/PieceInfo") != std::string::npos, c.chain);
    if (!c.chain) continue;
    const size_t key = file.find("<<\r\n /AIPrivateData1  ");
    ASSERT_NE(key, std::string::npos);
    const uint32_t whole = static_cast<uint32_t>(std::stoul(file.substr(key + 22)));
    EXPECT_EQ(file.find("/AIMetaData"), std::string::npos);
    EXPECT_EQ(file.find("/AIPrivateData2"), std::string::npos);
    EXPECT_NE(file.find(" /NumBlock 1  >>"), std::string::npos);
    EXPECT_TRUE(testing::DecodedStreamData(fixture.output(), whole) == c.bytes);
  }
  // A path with no file at all.
  ExportFixture fixture;
  fixture.AddDocument({kLetter});
  fixture.settings().SetPrivateDataPath(testing::WidePath(fixture.dir / "missing.ai").c_str());
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_EQ(fixture.OutputBytes().find("/PieceInfo"), std::string::npos);
}

}  // namespace
}  // namespace pympdf
