/*
 * Puts the font services on a configuration made for the test, through one piece of shared state,
 * the FONTCONFIG_FILE variable. UseTestFonts writes a small file that includes the fixture
 * configuration and points the variable at it; a TestFonts object wraps that call between saving
 * and restoring the old value and starts and stops the services. FaceOf and HeldInstance put their
 * questions to those services. Fonts made by a test come from RunFontTools, which OddFontsFolder
 * calls with a script from the source tree.
 */
#include "support/TestFonts.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "host/fonts/WugFace.h"
#include "host/system/HostServices.h"

namespace pympdf::testing {

namespace {

std::filesystem::path TestTemp() {
  const char* tmp = std::getenv("PYMPDF_TEST_TMP");
  return tmp != nullptr ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path();
}

// Builds a new string in one pass, so the ampersand of an entity just written is not escaped
// again. Quotes are left alone, which suits element text but not attribute values.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

}  // namespace

std::filesystem::path UseTestFonts(const std::optional<std::filesystem::path>& extraFolder) {
  const std::filesystem::path folder = TestTemp() / "fonts";
  std::filesystem::create_directories(folder);
  static int serial = 0;
  // The process id keeps test programs running at the same time apart, the counter repeated calls
  // in one program: the second call in process 41 writes fixture-41-2.conf.
  const std::filesystem::path config =
      folder / ("fixture-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".conf");
  std::ofstream out(config, std::ios::trunc);
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      << "<fontconfig>\n"
      << "  <include>" << XmlEscaped(PYMPDF_TEST_SOURCE_DIR "/support/fonts/FixtureFonts.conf")
      << "</include>\n"
      << "  <cachedir>" << XmlEscaped((folder / "cache").string()) << "</cachedir>\n";
  if (extraFolder) out << "  <dir>" << XmlEscaped(extraFolder->string()) << "</dir>\n";
  out << "</fontconfig>\n";
  // Closing flushes the text, so the file is complete before the variable names it.
  out.close();
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  return config;
}

TestFonts::TestFonts() : TestFonts(std::filesystem::path()) {}

TestFonts::TestFonts(const std::filesystem::path& extraFolder) {
  // Must come before UseTestFonts overwrites the variable. An unset variable leaves previous_
  // empty, and the destructor then unsets it again instead of setting an empty value.
  if (const char* previous = std::getenv("FONTCONFIG_FILE")) previous_ = previous;
  EXPECT_EQ(host::FontManagerService().Count(), 0)
      << "the font services were already running with another configuration";
  UseTestFonts(extraFolder.empty() ? std::nullopt : std::optional(extraFolder));
  running_ = WugInitFontManager(false, false) != 0;
  EXPECT_TRUE(running_);
}

TestFonts::~TestFonts() {
  if (running_) WugShutdownFontManager();
  if (previous_) setenv("FONTCONFIG_FILE", previous_->c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
}

// Both statics are initialised on the first call only. A failed script is reported once, and later
// calls return the same folder without running it again.
const std::filesystem::path& OddFontsFolder() {
  static ScratchDir folder;
  static const bool made = [] {
    const CommandResult result = RunFontTools(
        ReadFileBytes(PYMPDF_TEST_SOURCE_DIR "/support/fonts/MakeOddFonts.py"), {folder.path()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.exitCode == 0;
  }();
  (void)made;
  return folder.path();
}

int32_t FaceOf(std::u16string_view family) {
  WUGFACE face;
  // Starts as not found, so only a lookup that clears it yields a face id.
  int32_t notFound = 1;
  WugGetFaceFromFamily(family, 0, 0, 64, face, notFound);
  return notFound == 0 ? face.faceId : -1;
}

HeldInstance::HeldInstance(std::u16string_view family, uint32_t style, int32_t size)
    : handle_(PYMFNTGetFontEngine()->CreateInstance(nullptr, FaceOf(family), style, size)) {}

HeldInstance::~HeldInstance() { PYMFNTGetFontEngine()->ReleaseInstance(handle_); }

CommandResult RunFontTools(const std::string& script,
                           const std::vector<std::filesystem::path>& arguments) {
  // The folder goes when the function returns, after the command has run, so the script is there
  // for Python to read.
  ScratchDir dir;
  const std::filesystem::path file = dir / "make_font.py";
  WriteFileBytes(file, script);
  // Debian's python3-fonttools belongs to the system interpreter, which a
  // python3 earlier on the path (a virtual environment) may not see.
  const std::string python =
      std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  std::string line = python + " " + Quote(file);
  for (const std::filesystem::path& argument : arguments) line += " " + Quote(argument);
  return RunCommand(line + " 2>&1");
}

}  // namespace pympdf::testing
