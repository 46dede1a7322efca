#pragma once
// The fonts tests run with. The font services see only the fonts of the
// Debian fixture packages (fonts-dejavu-core, fonts-urw-base35,
// fonts-ipaexfont-gothic, fonts-wqy-microhei) through a private fontconfig
// configuration, so that faces and their ids do not depend on the machine;
// a test may add a folder of fonts it made itself (with fontTools, see
// RunFontTools).
//
// fontconfig reads its configuration when the font services start, so the
// configuration must be in place before the first WugInitFontManager of the
// test (an engine's Initialize included).

#include <filesystem>
#include <optional>
#include <string>

#include "support/TestFiles.h"

namespace pympdf::testing {

// Points FONTCONFIG_FILE at the fixture configuration (plus extraFolder,
// when given) for font services started from now on; returns the
// configuration file.
std::filesystem::path UseTestFonts(const std::optional<std::filesystem::path>& extraFolder = {});

// The fixture configuration in force and the font services running for the
// object's life: the constructor starts them (they must not be running
// yet), the destructor stops them and restores FONTCONFIG_FILE.
class TestFonts {
 public:
  TestFonts();
  explicit TestFonts(const std::filesystem::path& extraFolder);
  ~TestFonts();
  TestFonts(const TestFonts&) = delete;
  TestFonts& operator=(const TestFonts&) = delete;

  bool Running() const { return running_; }

 private:
  std::optional<std::string> previous_;
  bool running_ = false;
};

// Runs a Python script with fontTools (the Debian python3-fonttools), for
// fonts a test makes at run time.
CommandResult RunFontTools(const std::string& script);

}  // namespace pympdf::testing
