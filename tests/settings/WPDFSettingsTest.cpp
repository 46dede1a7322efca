/*
 * Checks WPDFSettings from its defaults through its setters, Normalize, path composition and
 * colour contexts to its two copy operations. Snapshot turns the getters into a map from name to
 * text, so that whole objects can be compared and a failure names the setting. For the copy tests,
 * MakeShown fills a settings object and GetterOnlySource presents it through overridden getters
 * while its own stored values stay at the defaults. Those tests snapshot the target, copy,
 * snapshot it again and let ExpectCopied decide per name whether the old or the source's value is
 * due. A new setting therefore has to be entered in several of these helpers together.
 */
#include "settings/WPDFSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "host/text/ZuvString.h"
#include "settings/PDFVersion.h"
#include "support/SettingsTestSupport.h"

namespace pympdf {
namespace {

using ColorSystem::ColorContext;
using ColorSystem::ColorModel;
using ColorSystem::ColorProfile;
using ZuvPlatform::ToUtf8;

// Only the name tells profiles apart in these tests, because Describe prints nothing else of them;
// the other two fields stay null and empty.
ColorProfile Profile(const char16_t* name) { return ColorProfile{name, nullptr, u""}; }

// Flattens a context to RGB name, CMYK name, gray name, blending model and intent. A profile
// without a name still leaves its comma, so a context with just a CMYK profile, CMYK blending and
// intent 2 reads ",host-cmyk,,1,2".
std::string Describe(const ColorContext& context) {
  std::ostringstream out;
  for (ColorModel model : {ColorModel::RGB, ColorModel::CMYK, ColorModel::Grayscale})
    out << ToUtf8(context.GetColorProfile(model).name) << ",";
  // The cast prints the model as a number; the expected strings below count 0 for RGB, 1 for CMYK
  // and 2 for grayscale.
  out << static_cast<int>(context.GetBlendingColorModel()) << "," << context.GetRenderingIntent();
  return out.str();
}

// Gives text that can be compared with literals: bools come out as 0 or 1 and a double such as
// 400.0 as 400, since the stream keeps its default format.
template <class T>
std::string Show(const T& value) {
  // UTF-16 strings cannot be written to a narrow stream, so this has to be decided at compile
  // time; with a plain if, the other branch would still have to compile for them.
  if constexpr (std::is_same_v<T, std::u16string>) {
    return ToUtf8(value);
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

// Every value a settings object shows through its getters, by name.
std::map<std::string, std::string> Snapshot(IPDFSettings& s) {
  std::map<std::string, std::string> v;
// The name serves twice, as the map key and as the getter's suffix, so a key cannot drift from the
// getter it reports.
#define PYMPDF_SHOW(Name) v[#Name] = Show(s.Get##Name())
  PYMPDF_SHOW(OutputFile);
  PYMPDF_SHOW(Pathname);
  PYMPDF_SHOW(SourceDocument);
  PYMPDF_SHOW(Author);
  PYMPDF_SHOW(Subject);
  PYMPDF_SHOW(Keywords);
  PYMPDF_SHOW(ExportRange);
  PYMPDF_SHOW(PageBoundingBox);
  PYMPDF_SHOW(PageList);
  PYMPDF_SHOW(CompressBitmaps);
  PYMPDF_SHOW(Quality);
  PYMPDF_SHOW(OPIVersion);
  PYMPDF_SHOW(PDFColor);
  PYMPDF_SHOW(GrayScale);
  PYMPDF_SHOW(MonoChrome);
  PYMPDF_SHOW(PDFColorValue);
  PYMPDF_SHOW(MonoValue);
  PYMPDF_SHOW(GrayScaleValue);
  PYMPDF_SHOW(CompressText);
  PYMPDF_SHOW(TextAsCurves);
  PYMPDF_SHOW(ProtectedTextAsCurves);
  PYMPDF_SHOW(EmbedFonts);
  PYMPDF_SHOW(EmbedBase14);
  PYMPDF_SHOW(ConvertTrueType);
  PYMPDF_SHOW(SubsetFonts);
  PYMPDF_SHOW(SubsetPct);
  PYMPDF_SHOW(Portability);
  PYMPDF_SHOW(ObjectColors);
  PYMPDF_SHOW(EmbedColorProfile);
  PYMPDF_SHOW(ProfileType);
  PYMPDF_SHOW(HostFlag);
  PYMPDF_SHOW(AlwaysOverprintBlack);
  PYMPDF_SHOW(OverprintBlackLimit);
  PYMPDF_SHOW(FillsAsBitmaps);
  PYMPDF_SHOW(PreserveDocument);
  PYMPDF_SHOW(PreserveHalftone);
  PYMPDF_SHOW(ConvertSpotColorTo);
  PYMPDF_SHOW(MaintainOPI);
  PYMPDF_SHOW(FountainSteps);
  PYMPDF_SHOW(OutputEPSAs);
  PYMPDF_SHOW(PDFVersion);
  PYMPDF_SHOW(IncludeBleed);
  PYMPDF_SHOW(Bleed);
  PYMPDF_SHOW(Linearize);
  PYMPDF_SHOW(ObjectsOnPageOnly);
  PYMPDF_SHOW(KeepHyperlinks);
  PYMPDF_SHOW(Outlines);
  PYMPDF_SHOW(Thumbnails);
  PYMPDF_SHOW(StartDisplayType);
  PYMPDF_SHOW(OpenedBookmarkLevel);
  PYMPDF_SHOW(EmbedFiles);
  PYMPDF_SHOW(CropMarks);
  PYMPDF_SHOW(RegistrationMarks);
  PYMPDF_SHOW(DensitometerScales);
  PYMPDF_SHOW(FileInformation);
  PYMPDF_SHOW(EncryptionType);
  PYMPDF_SHOW(OpenPassword);
  PYMPDF_SHOW(PermissionsPassword);
  PYMPDF_SHOW(PrintPermission);
  PYMPDF_SHOW(ChangePermission);
  PYMPDF_SHOW(CopyPermission);
  PYMPDF_SHOW(PageContentMode);
  PYMPDF_SHOW(PrivateDataPath);
  PYMPDF_SHOW(CreatorVersion);
  PYMPDF_SHOW(CropImagesToVisible);
  PYMPDF_SHOW(RoundtripOTFeatures);
  PYMPDF_SHOW(Invert);
  PYMPDF_SHOW(Mirror);
  PYMPDF_SHOW(UseProofColorSettings);
  PYMPDF_SHOW(ProofMode);
  PYMPDF_SHOW(CurrentStyleName);
  PYMPDF_SHOW(StyleName);
#undef PYMPDF_SHOW
  // The list and the colour contexts have no stream output, so they are turned into text by hand.
  // Each path ends in a semicolon: /a and /b give "/a;/b;". The list pointer is dereferenced
  // unchecked and must not be null.
  std::string files;
  for (const auto& f : *s.GetEmbedFileList()) files += ToUtf8(f) + ";";
  v["EmbedFileList"] = files;
  // With UseProofColorSettings on, GetColorContext answers with the proof context, so for such an
  // object this entry and the next one hold the same text.
  v["ColorContext"] = Describe(s.GetColorContext());
  v["ProofColorSettings"] = Describe(s.GetProofColorSettings()->GetColorContext());
  return v;
}

// A source whose stored values are all defaults while its getters show
// those of another object: a copy that reads anything but the getters
// shows up as a default where the other object's value was expected.
class GetterOnlySource : public WPDFSettings {
 public:
  // The base is default-constructed and shown is shared, not copied: a setter called on the shown
  // object later is visible through this source as well.
  explicit GetterOnlySource(std::shared_ptr<WPDFSettings> shown) : shown_(std::move(shown)) {}

// The override keyword makes the build fail when a type given here no longer matches the getter in
// WPDFSettings, instead of quietly hiding it.
#define PYMPDF_FORWARD(Type, Name) \
  Type Get##Name() const override { return shown_->Get##Name(); }
  // A setting missing from this list would be answered by the base with its default. The source
  // snapshot and a fresh target would then agree even if the copy skipped that setting, so new
  // settings belong here too.
  PYMPDF_FORWARD(std::u16string, OutputFile)
  PYMPDF_FORWARD(std::u16string, SourceDocument)
  PYMPDF_FORWARD(std::u16string, Author)
  PYMPDF_FORWARD(std::u16string, Subject)
  PYMPDF_FORWARD(std::u16string, Keywords)
  PYMPDF_FORWARD(int32_t, ExportRange)
  PYMPDF_FORWARD(bool, PageBoundingBox)
  PYMPDF_FORWARD(std::u16string, PageList)
  PYMPDF_FORWARD(int32_t, CompressBitmaps)
  PYMPDF_FORWARD(int32_t, Quality)
  PYMPDF_FORWARD(int32_t, OPIVersion)
  PYMPDF_FORWARD(bool, PDFColor)
  PYMPDF_FORWARD(bool, GrayScale)
  PYMPDF_FORWARD(bool, MonoChrome)
  PYMPDF_FORWARD(double, PDFColorValue)
  PYMPDF_FORWARD(double, MonoValue)
  PYMPDF_FORWARD(double, GrayScaleValue)
  PYMPDF_FORWARD(bool, CompressText)
  PYMPDF_FORWARD(bool, TextAsCurves)
  PYMPDF_FORWARD(bool, ProtectedTextAsCurves)
  PYMPDF_FORWARD(bool, EmbedFonts)
  PYMPDF_FORWARD(bool, EmbedBase14)
  PYMPDF_FORWARD(bool, ConvertTrueType)
  PYMPDF_FORWARD(bool, SubsetFonts)
  PYMPDF_FORWARD(int32_t, SubsetPct)
  PYMPDF_FORWARD(int32_t, Portability)
  PYMPDF_FORWARD(int32_t, ObjectColors)
  PYMPDF_FORWARD(bool, EmbedColorProfile)
  PYMPDF_FORWARD(int32_t, ProfileType)
  PYMPDF_FORWARD(bool, HostFlag)
  PYMPDF_FORWARD(bool, AlwaysOverprintBlack)
  PYMPDF_FORWARD(int32_t, OverprintBlackLimit)
  PYMPDF_FORWARD(bool, FillsAsBitmaps)
  PYMPDF_FORWARD(bool, PreserveDocument)
  PYMPDF_FORWARD(bool, PreserveHalftone)
  PYMPDF_FORWARD(int32_t, ConvertSpotColorTo)
  PYMPDF_FORWARD(bool, MaintainOPI)
  PYMPDF_FORWARD(int32_t, FountainSteps)
  PYMPDF_FORWARD(int32_t, OutputEPSAs)
  PYMPDF_FORWARD(bool, IncludeBleed)
  PYMPDF_FORWARD(int32_t, Bleed)
  PYMPDF_FORWARD(bool, Linearize)
  PYMPDF_FORWARD(bool, ObjectsOnPageOnly)
  PYMPDF_FORWARD(bool, KeepHyperlinks)
  PYMPDF_FORWARD(bool, Outlines)
  PYMPDF_FORWARD(bool, Thumbnails)
  PYMPDF_FORWARD(int32_t, StartDisplayType)
  PYMPDF_FORWARD(bool, EmbedFiles)
  PYMPDF_FORWARD(bool, CropMarks)
  PYMPDF_FORWARD(bool, RegistrationMarks)
  PYMPDF_FORWARD(bool, DensitometerScales)
  PYMPDF_FORWARD(bool, FileInformation)
  PYMPDF_FORWARD(int32_t, EncryptionType)
  PYMPDF_FORWARD(std::u16string, OpenPassword)
  PYMPDF_FORWARD(std::u16string, PermissionsPassword)
  PYMPDF_FORWARD(int32_t, PrintPermission)
  PYMPDF_FORWARD(int32_t, ChangePermission)
  PYMPDF_FORWARD(bool, CopyPermission)
  PYMPDF_FORWARD(int32_t, PageContentMode)
  PYMPDF_FORWARD(std::u16string, PrivateDataPath)
  PYMPDF_FORWARD(int32_t, CreatorVersion)
  PYMPDF_FORWARD(bool, CropImagesToVisible)
  PYMPDF_FORWARD(bool, RoundtripOTFeatures)
  PYMPDF_FORWARD(bool, UseProofColorSettings)
  PYMPDF_FORWARD(bool, ProofMode)
  PYMPDF_FORWARD(std::u16string, CurrentStyleName)
  PYMPDF_FORWARD(std::u16string, StyleName)
  PYMPDF_FORWARD(const std::vector<std::u16string>*, EmbedFileList)
  PYMPDF_FORWARD(const ColorContext&, ColorContext)
  PYMPDF_FORWARD(const ColorSystem::ProofColorSettings*, ProofColorSettings)
#undef PYMPDF_FORWARD
  // A version no setter stores, to reach the unmapped copy.
  int32_t GetPDFVersion() const override { return version_ ? *version_ : shown_->GetPDFVersion(); }
  // Values without setters.
  std::u16string GetPathname() const override { return u"/shown/folder"; }
  // Like the path above and the two flags below, this differs from the default. CopyFrom is
  // expected to fetch these values, while CopyExportSettingsFrom must leave the target's own in
  // place.
  int32_t GetOpenedBookmarkLevel() const override { return 4; }
  bool GetInvert() const override { return true; }
  bool GetMirror() const override { return true; }
  const ColorContext& GetOutputColorContext() override { return shown_->GetOutputColorContext(); }

  // Empty means the shown object's version is passed on. Tests set 10 or 12 here, which
  // SetPDFVersion would have stored as 3 and 0.
  std::optional<int32_t> version_;

 private:
  std::shared_ptr<WPDFSettings> shown_;
};

// Members are constructed in order, so home_ is in place before settings_ is created and is
// destroyed after it; the default Pathname is expected inside that home. Each test gets a fresh
// pair.
class WPDFSettingsTest : public ::testing::Test {
 protected:
  testing::SettingsHome home_;
  WPDFSettings settings_;
};

// Non-default values everywhere, with every condition of the export copy on.
std::shared_ptr<WPDFSettings> MakeShown() {
  auto s = std::make_shared<WPDFSettings>();
  s->SetOutputFile(u"/out/file.pdf");
  s->SetSourceDocument(u"/src/doc.cdr");
  s->SetAuthor(u"author");
  s->SetSubject(u"subject");
  s->SetKeywords(u"keys");
  // With range 3 the export copy takes PageList along; the test that switches the conditions off
  // uses 4, where the target keeps its own list.
  s->SetExportRange(3);
  s->SetPageBoundingBox(true);
  s->SetPageList(u"1-3");
  s->SetCompressBitmaps(4);
  s->SetQuality(9);
  s->SetOPIVersion(2);
  // These three switches each govern one of the resolution values below: PDFColor, GrayScale and
  // MonoChrome decide whether PDFColorValue, GrayScaleValue and MonoValue are copied for export.
  s->SetPDFColor(true);
  s->SetGrayScale(true);
  s->SetMonoChrome(true);
  // The fractions would be lost if a copy passed these values through an integer.
  s->SetPDFColorValue(150.5);
  s->SetMonoValue(600.25);
  s->SetGrayScaleValue(200.75);
  s->SetCompressText(true);
  s->SetTextAsCurves(true);
  s->SetProtectedTextAsCurves(false);
  s->SetEmbedFonts(false);
  s->SetEmbedBase14(false);
  s->SetConvertTrueType(false);
  // Needed for SubsetPct to be copied for export. IncludeBleed does the same for Bleed, and
  // EmbedFiles for the file list.
  s->SetSubsetFonts(true);
  s->SetSubsetPct(80);
  s->SetPortability(1);
  // Selects the whole document colour context; 0, 1 or 2 would reduce it to a single profile.
  s->SetObjectColors(3);
  // Has to be on, because the export copy takes ProfileType only together with an embedded
  // profile.
  s->SetEmbedColorProfile(true);
  s->SetProfileType(2);
  s->SetHostFlag(false);
  s->SetAlwaysOverprintBlack(true);
  s->SetOverprintBlackLimit(50);
  s->SetFillsAsBitmaps(false);
  s->SetPreserveDocument(false);
  s->SetPreserveHalftone(false);
  s->SetConvertSpotColorTo(2);
  s->SetMaintainOPI(true);
  s->SetFountainSteps(64);
  s->SetOutputEPSAs(2);
  // Has to come before the passwords and be a version that accepts them: under 3, 4, 5 or 11 the
  // two password setters further down would store empty strings.
  s->SetPDFVersion(6);
  s->SetIncludeBleed(true);
  s->SetBleed(1000);
  s->SetLinearize(true);
  s->SetObjectsOnPageOnly(true);
  s->SetKeepHyperlinks(false);
  s->SetOutlines(false);
  s->SetThumbnails(false);
  s->SetStartDisplayType(2);
  s->SetEmbedFileList({u"/a", u"/b"});
  s->SetEmbedFiles(true);
  s->SetCropMarks(true);
  s->SetRegistrationMarks(true);
  s->SetDensitometerScales(true);
  s->SetFileInformation(true);
  s->SetEncryptionType(3);
  s->SetOpenPassword(u"open");
  s->SetPermissionsPassword(u"perm");
  s->SetPrintPermission(2);
  s->SetChangePermission(1);
  s->SetCopyPermission(true);
  s->SetPageContentMode(1);
  s->SetPrivateDataPath(u"/private");
  s->SetCreatorVersion(7);
  s->SetCropImagesToVisible(false);
  s->SetRoundtripOTFeatures(false);
  // From here on GetColorContext answers with the proof context set below, not with a document
  // context.
  s->SetUseProofColorSettings(true);
  s->SetProofMode(true);
  s->SetCurrentStyleName(u"Shown style");
  s->SetStyleName(u"shown");
  ColorContext proof;
  proof.SetColorProfile(ColorModel::CMYK, Profile(u"proof-cmyk"));
  proof.SetRenderingIntent(3);
  ColorSystem::ProofColorSettings proofSettings;
  proofSettings.SetColorContext(proof);
  s->SetProofColorSettings(proofSettings);
  return s;
}

// Walks the names in after and uses at() on the other maps, so a name missing there throws and
// fails the test. A kept name proves something only if before and source differ for it. A misspelt
// entry in kept matches nothing, and the setting it was meant for is then checked as copied.
void ExpectCopied(const std::map<std::string, std::string>& before,
                  const std::map<std::string, std::string>& source,
                  const std::map<std::string, std::string>& after,
                  const std::set<std::string>& kept) {
  for (const auto& [name, value] : after) {
    if (kept.contains(name)) {
      EXPECT_EQ(value, before.at(name)) << name << " should not be copied";
    } else {
      EXPECT_EQ(value, source.at(name)) << name << " should be copied";
    }
  }
}

TEST_F(WPDFSettingsTest, NewObjectHasTheDefaults) {
  // The maps are compared whole, so an entry added to Snapshot also needs its default here. Values
  // are in the text form of Show and Describe.
  const std::map<std::string, std::string> expected = {
      {"OutputFile", ""},
      {"Pathname", (home_.Home() / "Documents").string()},
      {"SourceDocument", ""},
      {"Author", ""},
      {"Subject", ""},
      {"Keywords", ""},
      {"ExportRange", "0"},
      {"PageBoundingBox", "0"},
      {"PageList", ""},
      {"CompressBitmaps", "2"},
      {"Quality", "5"},
      {"OPIVersion", "0"},
      {"PDFColor", "0"},
      {"GrayScale", "0"},
      {"MonoChrome", "0"},
      {"PDFColorValue", "400"},
      {"MonoValue", "1200"},
      {"GrayScaleValue", "400"},
      {"CompressText", "0"},
      {"TextAsCurves", "0"},
      {"ProtectedTextAsCurves", "1"},
      {"EmbedFonts", "1"},
      {"EmbedBase14", "1"},
      {"ConvertTrueType", "1"},
      {"SubsetFonts", "0"},
      {"SubsetPct", "35"},
      {"Portability", "0"},
      {"ObjectColors", "1"},
      {"EmbedColorProfile", "1"},
      {"ProfileType", "0"},
      {"HostFlag", "1"},
      {"AlwaysOverprintBlack", "0"},
      {"OverprintBlackLimit", "95"},
      {"FillsAsBitmaps", "1"},
      {"PreserveDocument", "1"},
      {"PreserveHalftone", "1"},
      {"ConvertSpotColorTo", "0"},
      {"MaintainOPI", "0"},
      {"FountainSteps", "256"},
      {"OutputEPSAs", "0"},
      {"PDFVersion", "0"},
      {"IncludeBleed", "0"},
      {"Bleed", "31750"},
      {"Linearize", "0"},
      {"ObjectsOnPageOnly", "0"},
      {"KeepHyperlinks", "1"},
      {"Outlines", "1"},
      {"Thumbnails", "1"},
      {"StartDisplayType", "0"},
      {"OpenedBookmarkLevel", "0"},
      {"EmbedFiles", "0"},
      {"EmbedFileList", ""},
      {"CropMarks", "0"},
      {"RegistrationMarks", "0"},
      {"DensitometerScales", "0"},
      {"FileInformation", "0"},
      {"EncryptionType", "0"},
      {"OpenPassword", ""},
      {"PermissionsPassword", ""},
      {"PrintPermission", "0"},
      {"ChangePermission", "0"},
      {"CopyPermission", "0"},
      {"PageContentMode", "0"},
      {"PrivateDataPath", ""},
      {"CreatorVersion", "0"},
      {"CropImagesToVisible", "1"},
      {"RoundtripOTFeatures", "1"},
      {"Invert", "0"},
      {"Mirror", "0"},
      {"UseProofColorSettings", "0"},
      {"ProofMode", "0"},
      {"CurrentStyleName", "Custom (Current settings not saved)"},
      {"StyleName", ""},
      {"ColorContext", Describe(ColorContext())},
      {"ProofColorSettings", Describe(ColorContext())},
  };
  auto instance = IPDFSettings::GetInstance();
  EXPECT_EQ(Snapshot(*instance), expected);
  // The first instance is still alive at this point, so a different pointer really means a new
  // object per call and not a reused address.
  EXPECT_NE(instance, IPDFSettings::GetInstance());
  EXPECT_EQ(instance->GetTextExportMode(), 1);
  EXPECT_EQ(instance->GetImageQuality(), 5);
  EXPECT_TRUE(std::filesystem::exists(home_.IniFile()));  // the probe made the file
}

TEST_F(WPDFSettingsTest, AliasesAndFixedValues) {
  // ImageQuality and Quality are two names for one value, so a write through either must be
  // readable through the other.
  settings_.SetImageQuality(7);
  EXPECT_EQ(settings_.GetQuality(), 7);
  settings_.SetQuality(3);
  EXPECT_EQ(settings_.GetImageQuality(), 3);
  // The setter has no effect on the mode: 0 is written and 1 is still read.
  settings_.SetTextExportMode(0);
  EXPECT_EQ(settings_.GetTextExportMode(), 1);
  // A null string is accepted and stored as an empty one.
  settings_.SetAuthor(nullptr);
  EXPECT_EQ(settings_.GetAuthor(), u"");
}

TEST_F(WPDFSettingsTest, VersionMappingAndCompatibilityLevels) {
  // For example, 10 is stored as 3 and so gets level 1, while 9, 12, 1000 and -1 fall back to 0.
  const struct {
    int32_t given, stored, level;
  } cases[] = {{-1, 0, 1}, {0, 0, 1},  {1, 1, 2},   {2, 2, 3},  {3, 3, 1},
               {4, 4, 1},  {5, 5, 2},  {6, 6, 5},   {7, 7, 6},  {8, 8, 6},
               {9, 0, 1},  {10, 3, 1}, {11, 11, 4}, {12, 0, 1}, {1000, 0, 1}};
  for (const auto& c : cases) {
    settings_.SetPDFVersion(c.given);
    EXPECT_EQ(settings_.GetPDFVersion(), c.stored) << c.given;
    EXPECT_EQ(GetCompatibilityLevel(settings_.GetPDFVersion()), c.level) << c.given;
  }
  // Passed in directly, without the setter's mapping, unknown versions have level 0. Through the
  // setter 9 becomes 0 first and ends up with level 1.
  EXPECT_EQ(GetCompatibilityLevel(9), 0);
  EXPECT_EQ(GetCompatibilityLevel(12), 0);
  EXPECT_EQ(GetCompatibilityLevel(-1), 0);
}

TEST_F(WPDFSettingsTest, PasswordsAreRefusedForPdfXAndPdfA) {
  // These are the versions that SetPDFVersion stores unchanged; 9, 10 and 12 would only repeat the
  // ones they are mapped to.
  for (int32_t version : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}) {
    const bool refused = version == 3 || version == 4 || version == 5 || version == 11;
    settings_.SetPDFVersion(version);
    // The object is reused, so at version 3 the passwords from version 2 are still stored. The
    // empty strings expected then show that a refused call clears the old value and does not
    // merely ignore the new one.
    settings_.SetOpenPassword(u"open");
    settings_.SetPermissionsPassword(u"perm");
    EXPECT_EQ(settings_.GetOpenPassword(), refused ? u"" : u"open") << version;
    EXPECT_EQ(settings_.GetPermissionsPassword(), refused ? u"" : u"perm") << version;
  }
  // The version at the moment of the call decides.
  settings_.SetPDFVersion(0);
  settings_.SetOpenPassword(u"kept");
  // Changing the version does not touch a stored password; the refusal happens in the password
  // setters alone.
  settings_.SetPDFVersion(3);
  EXPECT_EQ(settings_.GetOpenPassword(), u"kept");
}

TEST_F(WPDFSettingsTest, NormalizeForcesPdfXAndPdfAConstraints) {
  struct Case {
    int32_t version, objectColors, compressBitmaps;
    int32_t wantColors, wantBitmaps;
    bool constrained;  // fonts embedded, EPS as 1, hyperlinks dropped
  };
  // The row {11, 0, 1, 1, 3, true} means that version 11 turns ObjectColors 0 into 1 and
  // CompressBitmaps 1 into 3. CompressBitmaps 4 becomes 2 for versions 0, 1, 3, 4 and 5 but stays
  // 4 for 2, 7 and 11. Version 5 is constrained yet keeps its ObjectColors.
  const Case cases[] = {
      {3, 0, 1, 1, 3, true},  {3, 3, 2, 1, 2, true},  {3, 2, 4, 2, 2, true},
      {4, 0, 4, 1, 2, true},  {11, 3, 4, 1, 4, true}, {11, 0, 1, 1, 3, true},
      {5, 0, 4, 0, 2, true},  {5, 3, 1, 3, 3, true},  {0, 0, 4, 0, 2, false},
      {1, 3, 4, 3, 2, false}, {2, 0, 4, 0, 4, false}, {6, 0, 1, 0, 1, false},
      {7, 3, 4, 3, 4, false}, {8, 0, 2, 0, 2, false},
  };
  for (const Case& c : cases) {
    WPDFSettings s;
    s.SetPDFVersion(c.version);
    s.SetObjectColors(c.objectColors);
    s.SetCompressBitmaps(c.compressBitmaps);
    // Both font flags start as false, so a true afterwards can only come from Normalize.
    // OutputEPSAs and KeepHyperlinks start from their defaults of 0 and true.
    s.SetEmbedFonts(false);
    s.SetEmbedBase14(false);
    s.SetIncludeBleed(true);
    s.Normalize();
    const std::string label = "version " + std::to_string(c.version);
    EXPECT_EQ(s.GetObjectColors(), c.wantColors) << label;
    EXPECT_EQ(s.GetCompressBitmaps(), c.wantBitmaps) << label;
    EXPECT_EQ(s.GetEmbedFonts(), c.constrained) << label;
    EXPECT_EQ(s.GetEmbedBase14(), c.constrained) << label;
    EXPECT_EQ(s.GetOutputEPSAs(), c.constrained ? 1 : 0) << label;
    EXPECT_EQ(s.GetKeepHyperlinks(), !c.constrained) << label;
    EXPECT_TRUE(s.GetIncludeBleed()) << label;
  }
}

TEST_F(WPDFSettingsTest, NormalizeClearsBleedForAnUnknownVersion) {
  auto shown = std::make_shared<WPDFSettings>();
  // SetPDFVersion would store 12 as 0, so the unknown version has to arrive through a copy from a
  // source that reports it.
  auto source = std::make_shared<GetterOnlySource>(shown);
  source->version_ = 12;
  settings_.CopyFrom(source);  // the full copy keeps the version unmapped
  // Stops the test here if the version was mapped, since the checks below mean nothing for a known
  // one.
  ASSERT_EQ(settings_.GetPDFVersion(), 12);
  settings_.SetIncludeBleed(true);
  // Version 0 would turn 4 into 2, so finding 4 again after Normalize shows that 12 is not handled
  // like 0.
  settings_.SetCompressBitmaps(4);
  settings_.Normalize();
  EXPECT_FALSE(settings_.GetIncludeBleed());
  EXPECT_EQ(settings_.GetCompressBitmaps(), 4);
  EXPECT_TRUE(settings_.GetKeepHyperlinks());
}

TEST_F(WPDFSettingsTest, ComposeOutputPath) {
  const std::string docs = (home_.Home() / "Documents").string();
  // A chosen output file wins over the source. Otherwise the source's file name goes into the
  // default folder with just its last extension replaced: archive.tar.gz becomes archive.tar.pdf.
  // A path ending in a slash has no file name.
  const struct {
    const char16_t* output;
    const char16_t* source;
    std::string expected;
  } cases[] = {
      {u"/chosen/name.pdf", u"/src/drawing.cdr", "/chosen/name.pdf"},
      {u"", u"/src/drawing.cdr", docs + "/drawing.pdf"},
      {u"", u"/src/archive.tar.gz", docs + "/archive.tar.pdf"},
      {u"", u"/src/noext", docs + "/noext.pdf"},
      {u"", u"", ""},  // no document name: no file
      {u"", u"/src/dir/", ""},
  };
  for (const auto& c : cases) {
    WPDFSettings s;
    s.SetOutputFile(c.output);
    s.SetSourceDocument(c.source);
    s.ComposeOutputPath();
    EXPECT_EQ(ToUtf8(s.GetOutputFile()), c.expected) << ToUtf8(c.source);
  }
}

TEST_F(WPDFSettingsTest, DocumentColorContextTakesWhatObjectColorsSelect) {
  ColorContext host;
  host.SetColorProfile(ColorModel::RGB, Profile(u"host-rgb"));
  host.SetColorProfile(ColorModel::CMYK, Profile(u"host-cmyk"));
  host.SetColorProfile(ColorModel::Grayscale, Profile(u"host-gray"));
  host.SetBlendingColorModel(ColorModel::CMYK);
  host.SetRenderingIntent(2);
  // Values 0, 1 and 2 each pick one profile and set the blending model to match. Value 3 takes the
  // three profiles and keeps the host's blending model, CMYK. The out-of-range 7 is treated like
  // 1. The intent comes from the host in each case.
  const struct {
    int32_t objectColors;
    std::string expected;
  } cases[] = {
      {0, "host-rgb,,,0,2"},  {1, ",host-cmyk,,1,2"},
      {2, ",,host-gray,2,2"}, {3, "host-rgb,host-cmyk,host-gray,1,2"},
      {7, ",host-cmyk,,1,2"},
  };
  for (const auto& c : cases) {
    WPDFSettings s;
    // Has to precede the call below, which filters the host context by the selection in force at
    // that moment.
    s.SetObjectColors(c.objectColors);
    s.SetDocumentColorContext(host);
    EXPECT_EQ(Describe(s.GetColorContext()), c.expected) << c.objectColors;
  }
}

TEST_F(WPDFSettingsTest, ExportAndOutputColorContexts) {
  ColorContext host;
  host.SetColorProfile(ColorModel::RGB, Profile(u"rgb"));
  host.SetColorProfile(ColorModel::CMYK, Profile(u"cmyk"));
  host.SetColorProfile(ColorModel::Grayscale, Profile(u"gray"));
  host.SetBlendingColorModel(ColorModel::Grayscale);
  host.SetRenderingIntent(1);
  ColorContext proof;
  proof.SetColorProfile(ColorModel::CMYK, Profile(u"proof"));
  ColorSystem::ProofColorSettings proofSettings;
  proofSettings.SetColorContext(proof);

  const struct {
    int32_t objectColors;
    std::string output;
  } cases[] = {
      {0, "rgb,,,0,1"},
      {1, ",cmyk,,1,1"},
      {2, ",,gray,2,1"},
      {3, "rgb,cmyk,gray,2,1"},
  };
  for (const auto& c : cases) {
    WPDFSettings s;
    // Storing under 3 keeps the full host context, so the narrowing seen below is the work of
    // GetOutputColorContext and not of the setter. For selection 0, "rgb,cmyk,gray,2,1" comes out
    // as "rgb,,,0,1".
    s.SetObjectColors(3);
    s.SetDocumentColorContext(host);  // the whole host context
    s.SetObjectColors(c.objectColors);
    EXPECT_EQ(Describe(s.GetOutputColorContext()), c.output) << c.objectColors;

    // Comes after the output check because proof settings take over both getters. The proof
    // context is then returned whole whatever ObjectColors says: with selection 0 its CMYK profile
    // is still there.
    s.SetProofColorSettings(proofSettings);
    s.SetUseProofColorSettings(true);
    EXPECT_EQ(Describe(s.GetColorContext()), Describe(proof));
    EXPECT_EQ(Describe(s.GetOutputColorContext()), Describe(proof));
  }
}

TEST_F(WPDFSettingsTest, CopyFromReadsEveryValueThroughTheGetters) {
  auto shown = MakeShown();
  auto source = std::make_shared<GetterOnlySource>(shown);
  const auto before = Snapshot(settings_);
  const auto expected = Snapshot(*source);
  settings_.CopyFrom(source);
  // The source differs from a fresh target in each of these, for example CreatorVersion 7 against
  // 0, so an unwanted copy would be noticed.
  ExpectCopied(before, expected, Snapshot(settings_),
               {"StyleName", "ProofMode", "HostFlag", "PageContentMode", "PrivateDataPath",
                "CreatorVersion"});
}

TEST_F(WPDFSettingsTest, CopyFromGuardsPasswordsAndEmbedsProfilesForPdfX1a) {
  auto shown = MakeShown();
  // Off in the source, so the true expected below must have been forced by the copy.
  shown->SetEmbedColorProfile(false);
  auto source = std::make_shared<GetterOnlySource>(shown);
  // The shown object has version 6 and really holds passwords, which the source still hands out.
  // The copy itself must therefore refuse them for version 3.
  source->version_ = 3;
  settings_.CopyFrom(source);
  EXPECT_EQ(settings_.GetPDFVersion(), 3);
  EXPECT_TRUE(settings_.GetEmbedColorProfile());
  EXPECT_EQ(settings_.GetOpenPassword(), u"");
  EXPECT_EQ(settings_.GetPermissionsPassword(), u"");

  source->version_ = 4;  // only PDF/X-1a forces the profile
  settings_.CopyFrom(source);
  EXPECT_FALSE(settings_.GetEmbedColorProfile());
}

TEST_F(WPDFSettingsTest, CopyExportSettingsWithEveryConditionOn) {
  auto shown = MakeShown();
  auto source = std::make_shared<GetterOnlySource>(shown);
  const auto before = Snapshot(settings_);
  auto expected = Snapshot(*source);
  // The document context takes what the copied ObjectColors (3) selects:
  // the whole context of the source.
  settings_.CopyExportSettingsFrom(source);
  // Unlike CopyFrom, this copy takes PageContentMode, PrivateDataPath and CreatorVersion, but
  // leaves out the document's own data such as SourceDocument and Subject.
  ExpectCopied(before, expected, Snapshot(settings_),
               {"CurrentStyleName", "SourceDocument", "Pathname", "Subject", "OPIVersion",
                "OpenedBookmarkLevel", "Invert", "Mirror", "StyleName", "ProofMode", "HostFlag"});
}

TEST_F(WPDFSettingsTest, CopyExportSettingsKeepsValuesWhoseConditionIsOff) {
  auto shown = MakeShown();
  shown->SetExportRange(4);
  shown->SetPDFColor(false);
  shown->SetGrayScale(false);
  shown->SetMonoChrome(false);
  shown->SetSubsetFonts(false);
  shown->SetEmbedColorProfile(false);
  shown->SetIncludeBleed(false);
  shown->SetEmbedFiles(false);
  auto source = std::make_shared<GetterOnlySource>(shown);
  // The default list and file list are empty, so the target gets values of its own to show that
  // they are neither overwritten nor cleared. For the other settings the defaults already differ
  // from the source, such as SubsetPct 35 against 80.
  settings_.SetPageList(u"own list");
  settings_.SetEmbedFileList({u"/own"});
  const auto before = Snapshot(settings_);
  settings_.CopyExportSettingsFrom(source);
  const auto after = Snapshot(settings_);
  for (const char* kept : {"PageList", "PDFColorValue", "GrayScaleValue", "MonoValue", "SubsetPct",
                           "ProfileType", "Bleed", "EmbedFileList"})
    EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
  // The switch itself is copied even though the page list that depends on it is not.
  EXPECT_EQ(settings_.GetExportRange(), 4);
  EXPECT_FALSE(settings_.GetSubsetFonts());
}

TEST_F(WPDFSettingsTest, CopyExportSettingsMapsTheVersionAndGuardsPasswords) {
  auto shown = MakeShown();
  auto source = std::make_shared<GetterOnlySource>(shown);
  // Here 10 is mapped to 3 as in the setter, whereas CopyFrom stores an unknown version as it is.
  // The password guard must look at the mapped version: 10 leads to refusal, while 12 becomes 0
  // and lets the password through.
  source->version_ = 10;
  settings_.CopyExportSettingsFrom(source);
  EXPECT_EQ(settings_.GetPDFVersion(), 3);
  EXPECT_EQ(settings_.GetOpenPassword(), u"");
  source->version_ = 12;
  settings_.CopyExportSettingsFrom(source);
  EXPECT_EQ(settings_.GetPDFVersion(), 0);
  EXPECT_EQ(settings_.GetOpenPassword(), u"open");
}

}  // namespace
}  // namespace pympdf
