#pragma once
// A small but complete PDF around objects under test: catalog (object 1),
// page tree (2) and one empty page (3), then the objects, the
// cross-reference table and the trailer, so that real readers can judge
// streams, strings and dictionaries the object layer writes. The document
// writer has an engine of default settings.

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/WPDFDocument.h"
#include "support/SettingsDocument.h"

namespace pympdf::testing {

class TestPdfDocument : public SettingsDocument {
 public:
  TestPdfDocument();

  // Extra catalog entries, each ending in CR LF (a /Metadata reference).
  std::string catalogEntries;

  // Encrypts the objects made from now on with the standard security
  // handler of the mode (0 to 3); the keys are computed when the file is
  // written, from its identifier, and the /Encrypt dictionary follows the
  // objects. An empty user password lets readers open the file without one.
  void Encrypt(int mode, std::u16string_view userPassword, std::u16string_view ownerPassword);

  // Writes the file; document.infoDict, when set, is written last and named
  // by the trailer. False when any write failed or the keys could not be
  // computed.
  bool Write(const std::filesystem::path& path, std::span<WPDFObject* const> objects);
};

// The bytes a writer puts into a fresh output file, and whether it
// answered success.
struct Written {
  bool ok = false;
  std::string bytes;
};
Written WriteToFile(const std::function<bool(WPDFFile*)>& writer);
// The bytes alone; the writer's answer goes to result when one is given.
inline std::string WrittenBytes(const std::function<bool(WPDFFile*)>& writer,
                                bool* result = nullptr) {
  Written written = WriteToFile(writer);
  if (result != nullptr) *result = written.ok;
  return std::move(written.bytes);
}
// Begin, body and end of one object.
Written WriteObject(WPDFObject& object);

// The data between "stream" and "endstream" of one written stream object.
std::string StreamData(const std::string& written);

// The value of one "Key: value" line of pdfinfo's output; "" when absent.
std::string PdfinfoField(const std::string& output, const std::string& key);

// "qpdf --show-object=N --filtered-stream-data": the decoded data of a stream.
std::string DecodedStreamData(const std::filesystem::path& pdf, uint32_t objectNumber);

}  // namespace pympdf::testing
