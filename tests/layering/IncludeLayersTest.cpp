// The layers of src/ point down: every source file includes only from the
// folders its own folder may include. The table below is the one place
// that says which; a new folder of src/ joins it before its first file,
// or this test fails on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace pympdf {
namespace {

namespace fs = std::filesystem;

// What the files of each folder may include, lowest layer first; pympdf is
// the public headers of include/pympdf. Settings sit on the host layer and
// under the object layer, which pages and content streams read them from.
// Graphics and fonts are one band: a content stream keeps the text state,
// and the text layout writes into the content stream. Interactive objects
// sit above them (their appearances are content streams); the engine, the
// document writer, is on top of everything. The PRC reader stands apart: it
// parses the host's 3D data with nothing but the public types and zlib.
// 3D annotations are interactive objects that also read the PRC data.
const std::map<std::string, std::vector<std::string>, std::less<>> kMayInclude = {
    {"pympdf", {"pympdf"}},
    {"host", {"host", "pympdf"}},
    {"settings", {"settings", "host", "pympdf"}},
    {"pdf", {"pdf", "settings", "host", "pympdf"}},
    {"graphics", {"graphics", "fonts", "pdf", "settings", "host", "pympdf"}},
    {"fonts", {"fonts", "graphics", "pdf", "settings", "host", "pympdf"}},
    {"interactive", {"interactive", "graphics", "fonts", "pdf", "settings", "host", "pympdf"}},
    {"prc", {"prc", "pympdf"}},
    {"threed",
     {"threed", "interactive", "graphics", "fonts", "pdf", "prc", "settings", "host", "pympdf"}},
    {"engine",
     {"engine", "threed", "interactive", "graphics", "fonts", "pdf", "settings", "host", "pympdf"}},
};

// Why a file of folder may not include target (as written between the
// quotes or brackets); nothing when it may. A quoted include must name a
// folder of the table; a bracketed one is checked only when it does, since
// the rest are system and library headers.
std::optional<std::string> Violation(const std::string& folder, const std::string& target,
                                     bool quoted) {
  const auto rules = kMayInclude.find(folder);
  if (rules == kMayInclude.end()) return "its folder " + folder + " is not in the layer table";
  const size_t slash = target.find('/');
  const std::string top = slash == std::string::npos ? "" : target.substr(0, slash);
  if (top == ".." || target.find("/../") != std::string::npos)
    return target + " climbs out of its folder; includes name their folder from src/";
  if (!kMayInclude.contains(top)) {
    if (!quoted) return std::nullopt;
    return target + " names no folder of the layer table";
  }
  if (std::ranges::find(rules->second, top) != rules->second.end()) return std::nullopt;
  return target + " is in " + top + ", above " + folder;
}

struct Include {
  std::string target;
  bool quoted;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  std::ifstream in(file);
  std::smatch match;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, match, kInclude))
      includes.push_back({match[2].str(), match[1].str() == "\""});
  return includes;
}

bool IsSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

TEST(IncludeLayers, RuleByFolderAndTarget) {
  struct Case {
    const char* folder;
    const char* target;
    bool quoted;
    bool allowed;
  };
  const Case cases[] = {
      {"pdf", "engine/WPDFDocument.h", true, false},
      {"pdf", "graphics/WPDFMarkingContext.h", true, false},
      {"pdf", "pdf/object/WPDFObject.h", true, true},
      {"pdf", "settings/PDFVersion.h", true, true},
      {"host", "pdf/file/WPDFFile.h", true, false},
      {"host", "pympdf/HostTypes.h", true, true},
      {"pympdf", "host/files/Stream.h", true, false},
      {"graphics", "fonts/WPDFTextLayout.h", true, true},
      {"fonts", "graphics/WPDFMarkingContext.h", true, true},
      {"graphics", "interactive/WPDFDest.h", true, false},
      {"interactive", "engine/WPDFDocument.h", true, false},
      {"engine", "interactive/WPDFOutline.h", true, true},
      {"pdf", "../engine/WPDFDocument.h", true, false},
      {"pdf", "object/../../engine/WPDFDocument.h", true, false},
      {"pdf", "WPDFObject.h", true, false},  // no folder: not found from src/
      {"pdf", "engine/WPDFDocument.h", false, false},
      {"pdf", "sys/stat.h", false, true},
      {"prc", "pympdf/IPDFDataStream.h", true, true},
      {"prc", "host/files/Stream.h", true, false},
      {"threed", "prc/pdf/ExtractViews.h", true, true},
      {"interactive", "threed/WPDF3DAnnot.h", true, false},
      {"tools", "pdf/object/WPDFObject.h", true, false},  // a folder not in the table
  };
  for (const Case& c : cases)
    EXPECT_EQ(!Violation(c.folder, c.target, c.quoted).has_value(), c.allowed)
        << c.folder << " including " << c.target;
}

TEST(IncludeLayers, EverySourceFileIncludesOnlyFromItsLayers) {
  const fs::path root = fs::path(PYMPDF_TEST_SOURCE_DIR).parent_path();
  // Each folder of src/ is a layer of its own; the public headers are one.
  std::vector<std::pair<std::string, fs::path>> folders;
  for (const auto& entry : fs::directory_iterator(root / "src"))
    if (entry.is_directory()) folders.emplace_back(entry.path().filename().string(), entry.path());
  folders.emplace_back("pympdf", root / "include" / "pympdf");

  for (const auto& [folder, path] : folders) {
    if (!kMayInclude.contains(folder)) {
      ADD_FAILURE() << fs::relative(path, root).string() << " is not in the layer table";
      continue;
    }
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      ++files;
      for (const Include& include : IncludesOf(entry.path()))
        if (const auto why = Violation(folder, include.target, include.quoted))
          ADD_FAILURE() << fs::relative(entry.path(), root).string() << ": " << *why;
    }
    EXPECT_GT(files, 0u) << "no source file read in " << path;
  }
}

}  // namespace
}  // namespace pympdf
