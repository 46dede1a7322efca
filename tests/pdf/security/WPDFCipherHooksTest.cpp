// Encrypted strings and streams in a real file, for every mode: qpdf opens
// it with either password, refuses a wrong one, and decrypts exactly the
// plain data, including an empty stream.

#include "pdf/security/WPDFCipherHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/WPDFDocument.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFStream.h"
#include "pdf/security/WPDFEncryptor.h"
#include "pdf/syntax/WPDFString.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::Quote;
using testing::RunCommand;
using testing::ScratchDir;
using testing::TestPdfDocument;

// Each case starts from EncryptedFile, which sets up encryption on a test document and then
// creates one object of strings and three streams. WriteAndJudge saves that document in a scratch
// directory, runs qpdf over it and returns the decrypted texts, which the first two tests compare
// with the plain data. The last test leaves qpdf out: it computes the keys itself, writes one
// stream alone and measures it. The objects take their numbers in order, strings first, and the
// qpdf queries count on that.
class Dictionary : public WPDFObject {
 public:
  Dictionary(WPDFFileContext* document, uint32_t number)
      : WPDFObject(document, number, 0, "Test") {}
  bool BeginObject(WPDFFile* f) override { return BeginDictionaryObject(f); }
  bool EndObject(WPDFFile* f) override { return EndDictionaryObject(f); }
};

class Strings : public Dictionary {
 public:
  using Dictionary::Dictionary;
  // The string gets the number and generation of the object that holds it, because the cipher key
  // of modes 0 to 2 is derived from both. One WPDFString serves both values in turn. The & does
  // not short-circuit, so later parts are still written after a failure, and the result reports
  // it.
  bool WriteBody(WPDFFile* f) override {
    WPDFString s(Document(), ObjectNumber(), Generation());
    bool ok = f->Write("/Text ");
    s.SetUnicode(u"Gr\u00FC\u00DFe, \u65E5\u672C");
    ok &= s.Write(f);
    ok &= f->Write("\r\n/Bytes ");
    // Sixteen bytes fill one AES block exactly, so the padding adds a whole further block, which
    // decryption has to drop again.
    s.SetBytes("sixteen bytes!!!");
    ok &= s.Write(f);
    return ok & f->Write("\r\n");
  }
};

struct EncryptedFile {
  explicit EncryptedFile(int mode) {
    WPDFDocument& d = test.document;
    test.Encrypt(mode, u"user", u"owner");
    strings = std::make_unique<Strings>(&d, d.NextObjectNumber());
    // The order matters: the first stream is compressed, the second raw, and the third gets no
    // data. The tests address them by index and by consecutive object numbers.
    for (const auto compression : {WPDFStream::Compression::Flate, WPDFStream::Compression::None,
                                   WPDFStream::Compression::None}) {
      streams.push_back(std::make_unique<WPDFStream>(&d, d.NextObjectNumber(), 0, "WPDFStream"));
      streams.back()->SetCompression(compression);
      streams.back()->SetAsciiStage(WPDFStream::AsciiStage::ASCIIHex);  // dropped: encrypted
      EXPECT_TRUE(streams.back()->PrepareData());
    }
    EXPECT_TRUE(streams[0]->Write(kCompressed));
    EXPECT_TRUE(streams[1]->Write(kRaw));  // streams[2] stays empty
  }

  bool Write(const std::filesystem::path& path, bool withEmptyStream) {
    std::vector<WPDFObject*> objects = {strings.get()};
    for (const auto& s : streams) objects.push_back(s.get());
    // The empty stream was created last, so removing the last entry leaves it out of the file.
    if (!withEmptyStream) objects.pop_back();
    return test.Write(path, objects);
  }

  static constexpr const char* kCompressed = "BT /F1 12 Tf (compressed and encrypted) Tj ET";
  // Two full AES blocks, so the encrypted length comes out as a round sum in the length test.
  static constexpr const char* kRaw = "exactly thirty-two bytes of it!!";
  // Declared before the objects, which were given the address of its document: members are
  // destroyed in reverse order, so the document outlives them.
  TestPdfDocument test;
  std::unique_ptr<Strings> strings;
  std::vector<std::unique_ptr<WPDFStream>> streams;
};

// qpdf decrypts what it shows.
std::string Show(const std::filesystem::path& pdf, uint32_t object, bool data = false) {
  // The error output is discarded inside the parentheses, so that the returned text is only what
  // qpdf prints about the object.
  return RunCommand("(qpdf --password=user --show-object=" + std::to_string(object) +
                    (data ? " --filtered-stream-data " : " ") + Quote(pdf) + " 2>/dev/null)")
      .output;
}

// Writes the file of one mode and has qpdf judge it; the data of the
// objects as qpdf decrypts them.
struct Judged {
  std::string compressed, raw, empty, strings;
};
// Failures are reported with EXPECT because a fatal ASSERT cannot be used in a function that
// returns a value; the checks after a failed one still run.
Judged WriteAndJudge(int mode, bool withEmptyStream) {
  ScratchDir dir;
  EncryptedFile file(mode);
  EXPECT_TRUE(file.Write(dir / "enc.pdf", withEmptyStream)) << mode;
  const std::string enc = Quote(dir / "enc.pdf");
  for (const char* password : {"user", "owner"}) {
    const auto check = RunCommand(std::string("qpdf --check --password=") + password + " " + enc);
    EXPECT_EQ(check.exitCode, 0) << mode << password << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << mode << check.output;
  }
  EXPECT_NE(RunCommand("qpdf --check --password=wrong " + enc).exitCode, 0) << mode;
  // No plain text in the file.
  const std::string bytes = testing::ReadFileBytes(dir / "enc.pdf");
  // Only the raw stream and the byte string are searched for. The compressed stream would not show
  // its text even without encryption.
  EXPECT_EQ(bytes.find("thirty-two"), std::string::npos) << mode;
  EXPECT_EQ(bytes.find("sixteen"), std::string::npos) << mode;
  const uint32_t first = file.streams[0]->ObjectNumber();
  return {Show(dir / "enc.pdf", first, true), Show(dir / "enc.pdf", first + 1, true),
          withEmptyStream ? Show(dir / "enc.pdf", first + 2, true) : "",
          Show(dir / "enc.pdf", file.strings->ObjectNumber())};
}

TEST(WPDFCipherHooks, EveryModeDecryptsToThePlainData) {
  for (int mode : {0, 1, 2, 3}) {
    const Judged judged = WriteAndJudge(mode, false);
    EXPECT_EQ(judged.compressed, EncryptedFile::kCompressed) << mode;
    EXPECT_EQ(judged.raw, EncryptedFile::kRaw) << mode;
    EXPECT_NE(judged.strings.find("/Bytes (sixteen bytes!!!)"), std::string::npos)
        << mode << judged.strings;
    EXPECT_NE(judged.strings.find("/Text <feff0047007200fc00df0065002c002065e5672c>"),
              std::string::npos)
        << mode << judged.strings;
  }
}

// An empty stream is the vector and one padding block under AES, nothing
// under RC4.
TEST(WPDFCipherHooks, EmptyStreamInEveryMode) {
  for (int mode : {0, 1, 2, 3}) EXPECT_EQ(WriteAndJudge(mode, true).empty, "") << mode;
}

// The stream's /Length is what its cipher writes: AES adds the vector and
// pads, RC4 keeps the length.
TEST(WPDFCipherHooks, StreamLengthFollowsTheCipher) {
  // Mode 1 is left out because it is the same RC4 method as mode 0.
  for (int mode : {0, 2, 3}) {
    EncryptedFile file(mode);
    // The identifier must reach the handler before ComputeKeys, since the RC4 and AES-128 keys
    // depend on it.
    file.test.document.BuildFileID(std::vector<std::u16string>{u"id"});
    file.test.document.securityHandler->SetFileID(*file.test.document.fileID);
    ASSERT_TRUE(file.test.document.securityHandler->ComputeKeys());
    WPDFStream& stream = *file.streams[1];  // 32 bytes
    const auto written = testing::WriteObject(stream);
    EXPECT_TRUE(written.ok) << mode;
    // Under AES, 16 bytes of vector, 32 of data and a full padding block of 16 make 64.
    EXPECT_EQ(stream.GetLength(), mode == 0 ? 32u : 64u) << mode;
    EXPECT_EQ(testing::StreamData(written.bytes).size(), mode == 0 ? 32u : 64u) << mode;
  }
}

}  // namespace
}  // namespace pympdf
