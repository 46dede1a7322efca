#pragma once
// An export through the public API with the stand-in host: a private
// configuration folder, an engine, host documents of given pages, and the
// output path in a scratch folder.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pympdf/IPDFEngine.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"
#include "support/FakeHost.h"
#include "support/SettingsTestSupport.h"
#include "support/TestFiles.h"

namespace pympdf::testing {

inline constexpr tagSIZE kLetter{2159000, 2794000};
inline constexpr tagSIZE kA4Landscape{2970000, 2100000};

// Describes a host document on the engine: one page per size, named
// "Page 1", "Page 2" ... unless names are given; first page 1, current
// page 1. The host document must outlive the engine's exports.
std::shared_ptr<IPDFAppDocument> AddHostDocument(IPDFEngine& engine, FakeHostDocument& host,
                                                 const std::vector<tagSIZE>& sizes,
                                                 std::vector<std::u16string> names = {});

class ExportFixture {
 public:
  ExportFixture();

  // A host document of the fixture (see AddHostDocument).
  std::shared_ptr<IPDFAppDocument> AddDocument(const std::vector<tagSIZE>& sizes,
                                               std::vector<std::u16string> names = {});
  // Every content stream of a file it writes must balance its saved
  // states and marked content.
  bool Export(IPDFProgress* progress = nullptr);
  // Every page is drawn by draw, through the port the engine opened.
  void DrawPagesWith(std::function<void(const PortDriver&)> draw);
  // Colours stay in the models and device spaces the host drew them in,
  // rather than being converted into the default output's CMYK, and no
  // profile is embedded: what render tests need to probe pixels.
  void KeepColoursAsDrawn();

  IPDFSettings& settings() { return *engine->GetSettings(); }
  const std::filesystem::path& output() const { return output_; }
  std::string OutputBytes() const { return ReadFileBytes(output_); }
  // pdfinfo's report, with the arguments given.
  std::string PdfInfo(const std::string& arguments = "") const;
  // The page count pdfinfo reads; -1 when it cannot read the file.
  int PdfInfoPageCount() const;

  SettingsHome home;
  ScratchDir dir;
  std::shared_ptr<IPDFEngine> engine;
  HostCalls calls;
  std::vector<std::unique_ptr<FakeHostDocument>> hosts;

 private:
  std::filesystem::path output_;
};

}  // namespace pympdf::testing
