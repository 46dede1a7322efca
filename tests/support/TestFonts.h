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

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/fonts/PymFntEngine.h"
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

// The faces tests/support/fonts/MakeOddFonts.py makes, in a folder made once
// per test program: "Pym Restricted" (fsType 0x0002), "Pym Restricted Print"
// (0x0006), "Pym Bitmap Only" (0x0200), "Pym Symbol Map" (only a (3,0)
// character map, space and A at U+F020 and U+F041), "Pym Tiny" (.notdef
// alone, no characters) and "Pym CFF Two" (CFF2 outlines): each but the
// tiny one has .notdef, space (advance 500) and A (advance 600, the square
// (100, 0) (100, 600) (500, 600) (500, 0)) at 1000 units per em. "Pym Curves"
// has 2048 units per em and one glyph O (advance 2049): the quadratic curve
// from (0, 0) through the control point (1024, 2048) to (2048, 0). "Pym
// Split" is the square face whose vertical form of A ('vert') is two
// glyphs, space and A.
const std::filesystem::path& OddFontsFolder();

// The face id of an installed family (WugGetFaceFromFamily), -1 when none.
int32_t FaceOf(std::u16string_view family);

// A font-engine instance of a family held for a scope; null when the family
// or its style cannot be opened.
class HeldInstance {
 public:
  explicit HeldInstance(std::u16string_view family, uint32_t style = 64, int32_t size = 1000);
  ~HeldInstance();
  HeldInstance(const HeldInstance&) = delete;
  HeldInstance& operator=(const HeldInstance&) = delete;
  FontHandle get() const { return handle_; }

 private:
  FontHandle handle_ = nullptr;
};

// Runs a Python script with fontTools (the Debian python3-fonttools) and the
// arguments given, for fonts a test makes or reads at run time.
CommandResult RunFontTools(const std::string& script,
                           const std::vector<std::filesystem::path>& arguments = {});

// Runs Python code with fontTools on one font file: the code finds the font
// (the member of that index in a collection) as `f`, and `sys` and `math`
// imported.
CommandResult ReadFontWithFontTools(const std::filesystem::path& file, int index,
                                    const std::string& code);

}  // namespace pympdf::testing
