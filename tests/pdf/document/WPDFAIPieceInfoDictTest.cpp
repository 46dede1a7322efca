// The private-data chain of a page: where the markers split the host's
// file, and the chain's objects, numbered in order and, in a linearized
// export, each filed as an object of its own.

#include "pdf/document/WPDFAIPieceInfoDict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Layout = WPDFAIPieceInfoDict::Layout;

// Both markers are found by plain byte search, and the prolog decides everything: without it
// neither flag is set, even when a thumbnail marker is there. In the row "both", "meta" ends at 4,
// the 14 bytes of the thumbnail marker and "pix" follow, so the prolog starts at 21. A thumbnail
// marker counts only ahead of the prolog; otherwise the metadata runs up to the prolog itself.
TEST(WPDFAIPieceInfoDict, MarkersSplitTheData) {
  struct Case {
    const char* name;
    std::string data;
    bool prolog, thumbnail;
    size_t metadataEnd, prologAt;
  };
  const Case cases[] = {
      {"both", "meta%AI7_Thumbnailpix%%BeginProlog rest", true, true, 4, 21},
      {"prolog alone", "meta%%BeginProlog", true, false, 4, 4},
      {"thumbnail after the prolog", "m%%BeginProlog%AI7_Thumbnail", true, false, 1, 1},
      {"first of each", "%%BeginProlog%%BeginProlog", true, false, 0, 0},
      {"thumbnail alone", "meta%AI7_Thumbnail", false, false, 0, 0},
      {"prolog cut by the end", "meta%%BeginProlo", false, false, 0, 0},
      {"nothing", "", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.data.data());
    const Layout layout = WPDFAIPieceInfoDict::FindLayout(std::span(bytes, c.data.size()));
    EXPECT_EQ(layout.hasProlog, c.prolog) << c.name;
    EXPECT_EQ(layout.hasThumbnail, c.thumbnail) << c.name;
    // Without a prolog the offsets have no meaning, so the zeros in those rows are fillers that
    // nothing compares.
    if (!c.prolog) continue;
    EXPECT_EQ(layout.metadataEnd, c.metadataEnd) << c.name;
    EXPECT_EQ(layout.prolog, c.prologAt) << c.name;
  }
}

// The chain takes its numbers while it is made, from the counter set to 9 here, so its five
// objects are 10 to 14 before a byte is written. The linearize setting has to be in place before
// Make, because the list of filed objects is examined without any write in between.
TEST(WPDFAIPieceInfoDict, TheChainsObjects) {
  testing::ScratchDir dir;
  const auto path = dir.path() / "page.ai";
  testing::WriteFileBytes(path, "meta%AI7_Thumbnailpix%%BeginProlog rest");
  for (const bool linearized : {false, true}) {
    SCOPED_TRACE(linearized ? "linearized" : "plain");
    testing::TestContext document;
    document.settings->SetLinearize(linearized);
    document.lastObjectNumber = 9;
    auto chain = WPDFAIPieceInfoDict::Make(&document, testing::WidePath(path), 17, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->Illustrator().ObjectNumber(), 10u);
    EXPECT_EQ(chain->PrivateDictionary().ObjectNumber(), 11u);
    EXPECT_EQ(chain->PrivateStream().ObjectNumber(), 12u);
    ASSERT_NE(chain->Metadata(), nullptr);
    ASSERT_NE(chain->Thumbnail(), nullptr);
    EXPECT_EQ(chain->Metadata()->ObjectNumber(), 13u);
    EXPECT_EQ(chain->Thumbnail()->ObjectNumber(), 14u);
    // The linearized writer's list: the five members once each, and no
    // holder that would nest the chain in an object of the Illustrator
    // dictionary's number.
    std::vector<uint32_t> filed;
    for (const WPDFObject* object : document.allObjects) filed.push_back(object->ObjectNumber());
    const std::vector<uint32_t> members = {10, 11, 12, 13, 14};
    EXPECT_EQ(filed, linearized ? members : std::vector<uint32_t>());
    if (linearized) continue;
    EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return chain->WritePieceInfo(file); }),
              "<<\r\n /Illustrator 10 0 R>>\r\n");
    const std::string written =
        testing::WrittenBytes([&](WPDFFile* file) { return chain->WriteObjects(file); });
    // The comparison stops where the metadata object begins, which leaves the stream objects out
    // of the golden text. The search cannot stop early at the reference "13 0 R", as it looks for
    // "obj". The 17 handed to Make comes back as both CreatorVersion and RoundtripVersion.
    EXPECT_EQ(written.substr(0, written.find("13 0 obj")),
              "10 0 obj\r\n<<\r\n /Private 11 0 R>>\r\nendobj\r\n"
              "11 0 obj\r\n<<\r\n /AIMetaData  13 0 R /AIPrivateData1  14 0 R /AIPrivateData2  "
              "12 0 R /CreatorVersion 17 \r\n  /ContainerVersion  9 \r\n  /RoundtripVersion  17 "
              "\r\n  /NumBlock 2  >>\r\nendobj\r\n");
    // Metadata, thumbnail, then the whole file.
    EXPECT_LT(written.find("13 0 obj"), written.find("14 0 obj"));
    // File order differs from number order: object 12 comes last, which is allowed because
    // references go by number.
    EXPECT_LT(written.find("14 0 obj"), written.find("12 0 obj"));
  }
}

}  // namespace
}  // namespace pympdf
