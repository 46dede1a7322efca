/*
 * Checks how WPDFSettings keeps its configuration and named styles in an INI file, from the first
 * probe of that file to several processes saving at once. A test usually prepares the file's
 * bytes, lets the settings object be built on first use, runs a load, save, list or delete, and
 * reads the result through the object or straight from the file. The order matters because
 * construction already probes the file. Styles live in sections named "Style" plus a key, where
 * built-in styles use a fixed identifier in place of their display name: "Web" is stored as
 * [StyleTalvoDefaultID_33]. The last test hands a saved file to Python's configparser to confirm
 * that another reader accepts it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/config/PrivateProfile.h"
#include "host/text/ZuvString.h"
#include "settings/WPDFSettings.h"
#include "support/SettingsTestSupport.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::WidePath;
using ZuvPlatform::FromUtf8;
using ZuvPlatform::ToUtf8;

// The 48 keys of a saved style section, in the order they are written. The process test uses their
// number to spot incomplete sections, and the configparser test compares names and order, so a key
// added to the saved style must be added here at the same position.
const std::vector<std::string> kStyleKeys = {"PDFVersion",
                                             "Portability",
                                             "Quality",
                                             "EmbedFonts",
                                             "TextAsText",
                                             "ProtectedTextAsCurves",
                                             "PDFColorValue",
                                             "GrayScaleValue",
                                             "MonoValue",
                                             "PDFColor",
                                             "GrayScale",
                                             "MonoChrome",
                                             "PreserveDocument",
                                             "PreserveHalftone",
                                             "ConvertSpotColorTo",
                                             "MaintainOPI",
                                             "ConvertTrueType",
                                             "EmbedBase14",
                                             "SubsetFonts",
                                             "SubsetPct",
                                             "KeepHyperlinks",
                                             "Linearize",
                                             "Outlines",
                                             "StartDisplayType",
                                             "Thumbnails",
                                             "OpenedBookmarkLevel",
                                             "ObjectColors",
                                             "EmbedColorProfile",
                                             "ProfileType",
                                             "FillsAsBitmaps",
                                             "CompressBitmaps",
                                             "CompressText",
                                             "OPIVersion",
                                             "OutputEPSAs",
                                             "IncludeBleed",
                                             "Bleed",
                                             "CropMarks",
                                             "FileInformation",
                                             "RegistrationMarks",
                                             "DensitometerScales",
                                             "Invert",
                                             "Mirror",
                                             "TextExportMode",
                                             "CropImagesToVisible",
                                             "RoundtripOTFeatures",
                                             "AlwaysOverprintBlack",
                                             "OverprintBlackLimit",
                                             "UseProofColorSettings"};

// Gives each test its own settings home and at most one shared settings object. A second
// WPDFSettings made inside a test shares nothing with it but the file.
class WPDFSettingsPersistenceTest : public ::testing::Test {
 protected:
  // The file as it is before the settings object is made.
  void Prepare(const std::string& bytes) {
    // The folder may not exist yet, since no settings object has been built to create it.
    std::filesystem::create_directories(home_.IniFile().parent_path());
    testing::WriteFileBytes(home_.IniFile(), bytes);
  }
  WPDFSettings& Settings() {
    // Built on first use, so that Prepare can put the file in place before the constructor probes
    // it. Later calls return the same object until settings_ is reset.
    if (!settings_) settings_ = std::make_unique<WPDFSettings>();
    return *settings_;
  }
  std::string Ini(const std::string& section, const std::string& key) const {
    // The default "<missing>" tells an absent key or section from one that is present with an
    // empty value.
    return ToUtf8(GetPrivateProfileStringW(FromUtf8(section), FromUtf8(key), u"<missing>",
                                           WidePath(home_.IniFile())));
  }
  std::vector<std::string> Sections() const {
    std::vector<std::string> names;
    for (const auto& name : GetPrivateProfileSectionNamesW(WidePath(home_.IniFile())))
      names.push_back(ToUtf8(name));
    return names;
  }
  std::string FileBytes() const { return testing::ReadFileBytes(home_.IniFile()); }

  // Declared before settings_, so it is destroyed after it and the home outlives the object that
  // uses it.
  testing::SettingsHome home_;
  std::unique_ptr<WPDFSettings> settings_;
};

TEST_F(WPDFSettingsPersistenceTest, ConstructionProbesTheUsersSettingsFile) {
  EXPECT_TRUE(Settings().GetProfiler().IsWritable());
  EXPECT_EQ(Settings().GetProfiler().GetPath(), WidePath(home_.IniFile()));
  EXPECT_EQ(FileBytes(), "");  // the probe entry is gone again
  // The folder made during construction is open to its owner alone, mode 0700.
  EXPECT_EQ(std::filesystem::status(home_.IniFile().parent_path()).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(WPDFSettingsPersistenceTest, ProbeFailsInAReadOnlyFolder) {
  const testing::UnprivilegedFolder folder(testing::FolderAccess::ReadOnly);
  const auto result = testing::RunUnprivileged([&] {
    WPDFINIProfiler profiler;
    profiler.SetFile(WidePath(folder / "talvopdf.ini"));
    // A failed probe clears both flags and the path, and leaves nothing in the folder, not even a
    // lock file.
    return !profiler.IsWritable() && !profiler.IsReadable() && profiler.GetPath().empty() &&
           std::filesystem::is_empty(folder.path());
  });
  if (!result) GTEST_SKIP() << "cannot run as an ordinary user here";
  EXPECT_TRUE(*result);
}

TEST_F(WPDFSettingsPersistenceTest, LoadConfigOnANewFileFallsBackToTheDefaultStyle) {
  // The file has no default style section yet, so loading stores the current settings there. The
  // value 8 set here is what turns up under [StyleTalvoDefaultID_16] below.
  Settings().SetQuality(8);
  EXPECT_TRUE(Settings().LoadConfig());
  EXPECT_EQ(ToUtf8(Settings().GetPathname()), (home_.Home() / "Documents").string());
  EXPECT_EQ(Ini("StyleTalvoDefaultID_16", "Quality"), "8");
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"Default");
  // The style is listed because LoadConfig has just created its section.
  EXPECT_EQ(Settings().GetStyleNames(), u"Default");
}

TEST_F(WPDFSettingsPersistenceTest, LoadConfigReadsFolderAndCurrentStyle) {
  const std::string longFolder = "/" + std::string(300, 'f') + "/ünïcode";
  Prepare("[Config]\nPathname=" + longFolder +
          "\nStyle=TalvoDefaultID_33\nExportRange=2\nPageBoundingBox=1\n"
          "[StyleTalvoDefaultID_33]\nQuality=3\nPDFVersion=10\n");
  EXPECT_TRUE(Settings().LoadConfig());
  EXPECT_EQ(ToUtf8(Settings().GetPathname()), longFolder);  // not cut at 260 characters
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"Web");
  EXPECT_EQ(Settings().GetQuality(), 3);
  // The stored version 10 is mapped to 3 while loading; LoadStyleMapsTheVersion covers further
  // values.
  EXPECT_EQ(Settings().GetPDFVersion(), 3);
  EXPECT_EQ(Settings().GetExportRange(), 2);
  EXPECT_TRUE(Settings().GetPageBoundingBox());
  EXPECT_EQ(Settings().GetInvariantStyleName(), u"Web");
}

TEST_F(WPDFSettingsPersistenceTest, EmptyOrMissingCurrentStyleAndFolder) {
  // The current style names a section that does not exist, and the folder is present but empty.
  // Both fall back as if the entries were missing, and loading still succeeds.
  Prepare("[Config]\nPathname=\nStyle=Gone\n");
  EXPECT_TRUE(Settings().LoadConfig());
  EXPECT_EQ(ToUtf8(Settings().GetPathname()), (home_.Home() / "Documents").string());
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"Default");
  // The fallback is written to the file as well as applied in memory.
  EXPECT_NE(Ini("StyleTalvoDefaultID_16", "PDFVersion"), "<missing>");
}

TEST_F(WPDFSettingsPersistenceTest, ProofModeUsesItsOwnStyleKey) {
  Prepare(
      "[Config]\nStyle=TalvoDefaultID_33\nProofStyle=TalvoDefaultID_35\n"
      "[StyleTalvoDefaultID_33]\nQuality=1\n[StyleTalvoDefaultID_35]\nQuality=2\n");
  // Has to come before LoadConfig, because the mode decides whether ProofStyle or Style is read.
  // Both sections hold a different quality, so reading the wrong key would give 1 instead of 2.
  Settings().SetProofMode(true);
  EXPECT_TRUE(Settings().LoadConfig());
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"Prepress");
  EXPECT_EQ(Settings().GetQuality(), 2);
  EXPECT_TRUE(Settings().SaveConfig());
  EXPECT_EQ(Ini("Config", "ProofStyle"), "TalvoDefaultID_35");
  // Saving in proof mode leaves the ordinary style entry alone.
  EXPECT_EQ(Ini("Config", "Style"), "TalvoDefaultID_33");
}

TEST_F(WPDFSettingsPersistenceTest, SaveConfigWritesConfigThenTheCurrentSettingsStyle) {
  Settings().SetExportRange(3);
  Settings().SetObjectsOnPageOnly(true);
  EXPECT_TRUE(Settings().SaveConfig());
  // The export range 3 set above is stored as 0, unlike the other option, which is stored as set.
  EXPECT_EQ(Ini("Config", "ExportRange"), "0");
  EXPECT_EQ(Ini("Config", "ObjectsOnPageOnly"), "1");
  EXPECT_EQ(Ini("Config", "Pathname"), "<missing>");  // no output file yet
  EXPECT_EQ(Ini("Config", "Style"), "TalvoDefaultID_17");
  // Config is written first, so it comes before the style section in file order.
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Config", "StyleTalvoDefaultID_17"}));

  Settings().SetOutputFile(u"/exports/out.pdf");
  EXPECT_TRUE(Settings().SaveConfig());
  // Just the folder of the output file is kept, without "out.pdf".
  EXPECT_EQ(Ini("Config", "Pathname"), "/exports");
}

TEST_F(WPDFSettingsPersistenceTest, SaveConfigResetsAnUnsavedStyleName) {
  Settings().SetCurrentStyleName(u"Never saved");
  EXPECT_TRUE(Settings().SaveConfig());
  // No section exists for this name, so the object goes back to the name for unsaved settings. The
  // Style entry below still holds the name as it was before the reset.
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"Custom (Current settings not saved)");
  EXPECT_EQ(Ini("Config", "Style"), "Never saved");
}

TEST_F(WPDFSettingsPersistenceTest, SaveStyleSectionsAndValues) {
  Prepare("[StyleTalvoDefaultID_33]\nQuality=1\n");
  Settings().SetTextAsCurves(true);
  // Resolutions are stored as whole numbers: 299.9 is cut to 299, -0.5 is cut toward zero and
  // gives 0, and 1e300 is limited to the largest 32-bit integer, since converting it directly
  // would be undefined.
  Settings().SetPDFColorValue(299.9);
  Settings().SetMonoValue(-0.5);
  Settings().SetGrayScaleValue(1e300);
  EXPECT_TRUE(Settings().SaveStyle(u"My style"));
  EXPECT_TRUE(Settings().SaveStyle(u"Web"));  // a built-in display name: its key
  // The section that was already there keeps its place and is updated; the new style is appended.
  EXPECT_EQ(Sections(), (std::vector<std::string>{"StyleTalvoDefaultID_33", "StyleMy style"}));
  // The stored key has the opposite sense of the setter: text as curves is saved as TextAsText=0.
  EXPECT_EQ(Ini("StyleMy style", "TextAsText"), "0");
  EXPECT_EQ(Ini("StyleMy style", "PDFColorValue"), "299");
  EXPECT_EQ(Ini("StyleMy style", "MonoValue"), "0");
  EXPECT_EQ(Ini("StyleMy style", "GrayScaleValue"), "2147483647");
  EXPECT_EQ(Ini("StyleMy style", "TextExportMode"), "1");
  // The 1 from the prepared file is replaced by the object's own quality. Building the object did
  // not load the style, so 5 is its initial value.
  EXPECT_EQ(Ini("StyleTalvoDefaultID_33", "Quality"), "5");
}

TEST_F(WPDFSettingsPersistenceTest, LoadStyleRoundTripAndMissingKeys) {
  Settings().SetSubsetPct(77);
  Settings().SetTextAsCurves(true);
  Settings().SetMonoValue(333.0);
  Settings().SetUseProofColorSettings(true);
  ASSERT_TRUE(Settings().SaveStyle(u"Round"));
  // A fresh object, so the values checked below can only have come from the file.
  WPDFSettings other;
  EXPECT_TRUE(other.LoadStyle(u"Round"));
  EXPECT_EQ(other.GetSubsetPct(), 77);
  EXPECT_TRUE(other.GetTextAsCurves());
  EXPECT_EQ(other.GetMonoValue(), 333.0);
  EXPECT_TRUE(other.GetUseProofColorSettings());

  // A missing key keeps the current value (a resolution its whole part).
  other.SetBleed(12345);
  other.SetPDFColorValue(250.75);
  other.SetTextAsCurves(true);
  // Loading a style that has no section succeeds and behaves as if each key were missing. The
  // resolution 250.75 therefore comes back as 250.
  EXPECT_TRUE(other.LoadStyle(u"Nothing saved"));
  EXPECT_EQ(other.GetBleed(), 12345);
  EXPECT_EQ(other.GetPDFColorValue(), 250.0);
  EXPECT_TRUE(other.GetTextAsCurves());
}

TEST_F(WPDFSettingsPersistenceTest, LoadStyleMapsTheVersion) {
  const struct {
    const char* stored;
    int32_t loaded;
  } cases[] = {{"10", 3}, {"12", 0}, {"-1", 0}, {"9", 0}, {"11", 11}, {"7", 7}};
  for (const auto& c : cases) {
    // The same settings object is used for each row while the file is replaced beneath it, so
    // LoadStyle has to read the file again on each call.
    Prepare(std::string("[StyleV]\nPDFVersion=") + c.stored + "\n");
    EXPECT_TRUE(Settings().LoadStyle(u"V"));
    EXPECT_EQ(Settings().GetPDFVersion(), c.loaded) << c.stored;
  }
}

TEST_F(WPDFSettingsPersistenceTest, StyleNamesAreListedInFileOrder) {
  const struct {
    const char* file;
    const char16_t* names;
  } cases[] = {
      {"[StyleA]\n[StyleB]\n", u"A|B"},
      {"[StyleA]\n", u"A"},
      {"[Config]\n", u""},
      {"[Stylesheet]\n[style2]\n[StyleTalvoDefaultID_18]\n", u"sheet|Archiving (CMYK)"},
  };
  // In the last row, "Stylesheet" counts as a style because it begins with "Style", leaving the
  // name "sheet". The lower-case [style2] is left out, so this prefix is matched with case, and
  // the built-in key is shown by its display name.
  for (const auto& c : cases) {
    Prepare(c.file);
    // Drops the old object so that the next one is built on the new file.
    settings_.reset();
    EXPECT_EQ(Settings().GetStyleNames(), c.names) << c.file;
  }
  // Starts with an entry to show that the list is replaced and not appended to. The file is still
  // the one from the last row.
  std::vector<std::u16string> names{u"stale"};
  EXPECT_TRUE(Settings().EnumerateStyles(&names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"sheet", u"Archiving (CMYK)"}));
}

TEST_F(WPDFSettingsPersistenceTest, InvariantStyleName) {
  Prepare("[StyleTalvoDefaultID_33]\n[StyleMine]\n");
  const struct {
    const char16_t* current;
    const char16_t* english;
  } cases[] = {
      {u"Web", u"Web"},
      {u"Default", u""},  // the fallback style has no English name
      {u"Custom (Current settings not saved)", u"Custom (Current settings not saved)"},
      {u"Mine", u"Custom (Saved)"},
      {u"Unknown", u"Custom (Saved)"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    Settings().SetCurrentStyleName(c.current);
    // A saved name and an unknown one both give "Custom (Saved)", so this answer does not tell
    // whether the style exists.
    EXPECT_EQ(Settings().GetInvariantStyleName(), c.english) << ToUtf8(c.current);
  }
}

TEST_F(WPDFSettingsPersistenceTest, DeleteStyle) {
  Prepare("[StyleA]\nQuality=1\n[StyleB]\nQuality=2\n");
  // Lists the styles before deleting, so the second listing must reflect the change and not repeat
  // this one.
  EXPECT_EQ(Settings().GetStyleNames(), u"A|B");
  EXPECT_TRUE(Settings().DeleteStyle(u"A"));
  // Deleting a style that is not there counts as success.
  EXPECT_TRUE(Settings().DeleteStyle(u"Not there"));
  EXPECT_EQ(Sections(), std::vector<std::string>{"StyleB"});
  EXPECT_FALSE(Settings().StyleExists(u"A"));
  EXPECT_EQ(Settings().GetStyleNames(), u"B");
}

TEST_F(WPDFSettingsPersistenceTest, StyleNamesThatWouldRewriteTheFileAreRefused) {
  Prepare("[Config]\nPathname=/mine\n[StyleA]\nQuality=1\n");
  const std::string before = FileBytes();
  // Brackets and line breaks could open a section or add an entry, and outer blanks would be
  // trimmed on reading. The last name is refused because GetStyleNames joins names with "|", where
  // "a|b" would look like two styles.
  for (const char16_t* name :
       {u"x]\n[Config", u"x\r\nPathname=/etc", u"[x", u"x]", u" A", u"A ", u"A\t", u"a|b"}) {
    EXPECT_FALSE(Settings().SaveStyle(name)) << ToUtf8(name);
    EXPECT_FALSE(Settings().DeleteStyle(name)) << ToUtf8(name);
  }
  // The setter returns no verdict; the refusal comes when the style is saved under that name.
  Settings().SetStyleName(u"evil]\n[Config");
  EXPECT_FALSE(Settings().SaveCurrentStyle());
  EXPECT_EQ(FileBytes(), before);
  // A refused name is not a file failure, so the profiler stays writable and the next valid save
  // works.
  EXPECT_TRUE(Settings().GetProfiler().IsWritable());
  EXPECT_TRUE(Settings().SaveStyle(u"Fine name"));
}

// A file that cannot be written (read-only here, the same for a full disk,
// where the probe fails too) is still read: listing needs no write.
TEST_F(WPDFSettingsPersistenceTest, UnwritableFileStillListsAndLoadsItsStyles) {
  Prepare("[Config]\nStyle=A\n[StyleA]\nQuality=3\n[StyleB]\nQuality=4\n");
  // The mode must change before the first call to Settings(), since the probe at construction
  // decides whether the file counts as writable.
  std::filesystem::permissions(
      home_.IniFile(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const std::string before = FileBytes();
  EXPECT_FALSE(Settings().GetProfiler().IsWritable());
  EXPECT_EQ(Settings().GetStyleNames(), u"A|B");
  // Loading can succeed here without storing anything, because the current style A has a section.
  // The saves and the delete below have to fail and leave the bytes unchanged.
  EXPECT_TRUE(Settings().LoadConfig());
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"A");
  EXPECT_EQ(Settings().GetQuality(), 3);
  EXPECT_TRUE(Settings().LoadStyle(u"B"));
  EXPECT_EQ(Settings().GetQuality(), 4);
  EXPECT_FALSE(Settings().SaveStyle(u"C"));
  EXPECT_FALSE(Settings().SaveConfig());
  EXPECT_FALSE(Settings().DeleteStyle(u"A"));
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(WPDFSettingsPersistenceTest, Utf8StyleNameSurvivesARoundTrip) {
  const std::u16string name = u"Grüße – 日本語";
  Settings().SetQuality(2);
  ASSERT_TRUE(Settings().SaveStyle(name.c_str()));
  WPDFSettings other;
  // With a single style the list has no separator, so it equals the name itself.
  EXPECT_EQ(other.GetStyleNames(), name);
  EXPECT_TRUE(other.StyleExists(name));
  EXPECT_TRUE(other.LoadStyle(name.c_str()));
  EXPECT_EQ(other.GetQuality(), 2);
}

TEST_F(WPDFSettingsPersistenceTest, LoadCurrentStyle) {
  Prepare(
      "[Config]\nStyle=TalvoDefaultID_33\n[StyleTalvoDefaultID_33]\nQuality=4\n"
      "[StyleTalvoDefaultID_16]\nQuality=6\n");
  // The style named in Config is preferred to the fallback section: the quality is 4 and not 6.
  EXPECT_TRUE(Settings().LoadCurrentStyle());
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"Web");
  EXPECT_EQ(Settings().GetQuality(), 4);

  // Another settings file: its current-settings style, else its fallback.
  const std::filesystem::path other = home_.scratch() / "other.ini";
  testing::WriteFileBytes(other, "[StyleTalvoDefaultID_16]\nQuality=9\n");
  WPDFSettings s;
  s.SetSettingsFile(WidePath(other).c_str());
  EXPECT_TRUE(s.LoadCurrentStyle());
  // This file has no Config section and no current-settings style, so the fallback section ID_16
  // supplies the 9.
  EXPECT_EQ(s.GetQuality(), 9);
  EXPECT_EQ(s.GetProfiler().GetPath(), WidePath(other));  // it stays on that file
  // Now the current-settings section ID_17 exists and is chosen. StyleX is ignored until its name
  // is set explicitly below, after which it takes precedence and gives 3.
  testing::WriteFileBytes(other, "[StyleTalvoDefaultID_17]\nQuality=1\n[StyleX]\nQuality=3\n");
  EXPECT_TRUE(s.LoadCurrentStyle());
  EXPECT_EQ(s.GetQuality(), 1);
  s.SetStyleName(u"X");
  EXPECT_TRUE(s.LoadCurrentStyle());
  EXPECT_EQ(s.GetQuality(), 3);
}

TEST_F(WPDFSettingsPersistenceTest, EveryOperationFailsAfterAFailedProbe) {
  // The parent folder does not exist and must not be created, so the probe cannot succeed.
  Settings().SetSettingsFile(WidePath(home_.scratch() / "missing" / "x.ini").c_str());
  Settings().SetQuality(7);
  Settings().SetCurrentStyleName(u"Mine");
  EXPECT_FALSE(Settings().LoadCurrentStyle());
  EXPECT_FALSE(Settings().GetProfiler().IsWritable());
  EXPECT_FALSE(Settings().GetProfiler().IsReadable());
  std::vector<std::u16string> names{u"stale"};
  EXPECT_FALSE(Settings().LoadConfig());
  EXPECT_FALSE(Settings().SaveConfig());
  EXPECT_FALSE(Settings().LoadStyle(u"A"));
  EXPECT_FALSE(Settings().SaveStyle(u"A"));
  EXPECT_FALSE(Settings().SaveCurrentStyle());
  EXPECT_FALSE(Settings().EnumerateStyles(&names));
  // The list is emptied even though the call fails, so a caller is not left with old names.
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(Settings().DeleteStyle(u"A"));
  EXPECT_FALSE(Settings().StyleExists(u"A"));
  EXPECT_EQ(Settings().GetStyleNames(), u"");
  EXPECT_EQ(Settings().GetInvariantStyleName(), u"Custom (Saved)");
  // The failed loads leave the settings in memory untouched.
  EXPECT_EQ(Settings().GetQuality(), 7);
  EXPECT_EQ(Settings().GetCurrentStyleName(), u"Mine");
  EXPECT_FALSE(std::filesystem::exists(home_.scratch() / "missing"));

  // A later successful probe makes it usable again.
  Settings().SetSettingsFile(WidePath(home_.scratch() / "x.ini").c_str());
  // The new file has no styles, yet loading the current style still succeeds.
  EXPECT_TRUE(Settings().LoadCurrentStyle());
  EXPECT_TRUE(Settings().SaveStyle(u"A"));
}

// Each child is a process of its own with its own settings object, as
// several running applications would be.
TEST_F(WPDFSettingsPersistenceTest, ProcessesSavingAtOnceKeepEverySectionComplete) {
  constexpr int kProcesses = 3;
  constexpr int kStylesEach = 40;
  // Creates an empty file before forking. The parent does not call Settings(), so no child
  // inherits an existing settings object.
  Prepare("");
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A child ends with _exit, so it neither runs the rest of the test program nor the fixture's
    // destructors. Its exit code carries the result, since expectations failing in a child would
    // not reach the parent's report.
    if (child == 0) {
      WPDFSettings settings;
      bool ok = true;
      for (int n = 0; n < kStylesEach; ++n) {
        // The quality equals the style's number, so each section can later be checked for holding
        // its own data.
        settings.SetQuality(n);
        const std::u16string name = FromUtf8("P" + std::to_string(p) + "-" + std::to_string(n));
        // SaveStyle stands first so that it still runs after an earlier save has failed.
        ok = settings.SaveStyle(name.c_str()) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    // The children are collected and waited for later; waiting inside this loop would run them one
    // after another.
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // One pass over the file: the keys of every section.
  std::map<std::string, std::map<std::string, std::string>> sections;
  // Stays null until the first header, so lines before it are skipped. Pointers into a std::map
  // remain valid while more sections are inserted.
  std::map<std::string, std::string>* current = nullptr;
  std::istringstream lines(FileBytes());
  for (std::string line; std::getline(lines, line);) {
    // For "[StyleP0-3]" the closing bracket is at index 10, so 9 characters from index 1 give
    // "StyleP0-3".
    if (line.starts_with('[')) current = &sections[line.substr(1, line.find(']') - 1)];
    else if (const size_t equals = line.find('='); current && equals != std::string::npos)
      (*current)[line.substr(0, equals)] = line.substr(equals + 1);
  }
  // Three processes with 40 styles each make 120 sections; an update lost to another process would
  // lower the count. This check must precede the loop below, where indexing the map would insert
  // any missing section.
  EXPECT_EQ(sections.size(), static_cast<size_t>(kProcesses * kStylesEach));
  int incomplete = 0;
  for (int p = 0; p < kProcesses; ++p) {
    for (int n = 0; n < kStylesEach; ++n) {
      const auto& keys = sections["StyleP" + std::to_string(p) + "-" + std::to_string(n)];
      const auto quality = keys.find("Quality");
      // The whole condition is evaluated first and adds 0 or 1. Testing for the end iterator
      // before the last comparison keeps a missing Quality key from being dereferenced.
      incomplete += keys.size() != kStyleKeys.size() || quality == keys.end() ||
                    quality->second != std::to_string(n);
    }
  }
  EXPECT_EQ(incomplete, 0);
}

TEST_F(WPDFSettingsPersistenceTest, SavedFileParsesWithPythonConfigparser) {
  // The percent sign has to survive as plain text. The script uses RawConfigParser because it does
  // no interpolation.
  Settings().SetOutputFile(u"/exports/100%/out.pdf");
  ASSERT_TRUE(Settings().SaveConfig());
  ASSERT_TRUE(Settings().SaveStyle(u"Grüße"));
  ASSERT_TRUE(Settings().SaveStyle(u"My style"));
  const std::filesystem::path script = home_.scratch() / "parse.py";
  // Strict mode raises an error on duplicate sections or keys, and replacing optionxform keeps the
  // case of the keys. Values are printed for Config alone; for styles just the key names are
  // compared.
  testing::WriteFileBytes(script,
                          "import configparser, sys\n"
                          "p = configparser.RawConfigParser(strict=True)\n"
                          "p.optionxform = str\n"
                          "with open(sys.argv[1], encoding='utf-8') as f:\n"
                          "    p.read_file(f)\n"
                          "for s in p.sections():\n"
                          "    print('[' + s + ']')\n"
                          "    for k, v in p.items(s):\n"
                          "        print(k + '=' + v if s == 'Config' else k)\n");
  // Fixes the encoding of the script's output, so that "Grüße" prints the same under any locale.
  const auto run = testing::RunCommand("PYTHONIOENCODING=utf-8 python3 " + testing::Quote(script) +
                                       " " + testing::Quote(home_.IniFile()));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::string styleKeys;
  for (const auto& key : kStyleKeys) styleKeys += key + "\n";
  std::string expected =
      "[Config]\nExportRange=0\nPageBoundingBox=0\nObjectsOnPageOnly=0\n"
      "Pathname=/exports/100%\nStyle=TalvoDefaultID_17\n";
  // SaveConfig wrote the current-settings style first, and the two named styles follow in the
  // order they were saved.
  for (const char* section : {"StyleTalvoDefaultID_17", "StyleGrüße", "StyleMy style"})
    expected += "[" + std::string(section) + "]\n" + styleKeys;
  EXPECT_EQ(run.output, expected);
}

}  // namespace
}  // namespace pympdf
