/*
 * Holds the options of one export in plain fields and moves a chosen set of them to and from named
 * style sections of a settings file. Callers fill the fields through the setters or through
 * LoadConfig, LoadStyle and LoadCurrentStyle, and read them back through the getters. A style is
 * known by a display name and by a section key; styleMap_ leads from the first to the second, and
 * SectionKey consults it for loading, saving and deleting alike. File access goes through
 * profiler_, which LoadCurrentStyle points at another file when a settings file was given. The
 * proof mode and the style names therefore have to be set before the load or save that depends on
 * them.
 */
#pragma once
// The settings object: every option of an export with its default, kept in
// the user's settings file as named styles.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pympdf/IPDFSettings.h"
#include "settings/WPDFINIProfiler.h"

namespace pympdf {

// An instance can't be copied with the copy constructor or assignment, because it owns its proof
// colour settings through a unique_ptr. A new option that should survive in a style needs a field
// here and an entry in the table behind StyleKeys; without the entry it lives in memory only.
class WPDFSettings : public IPDFSettings {
 public:
  WPDFSettings();
  ~WPDFSettings() override;

  void CopyExportSettingsFrom(std::shared_ptr<IPDFSettings> other) override;
  void CopyFrom(std::shared_ptr<IPDFSettings> other) override;
  // Only records the path. The profiler moves to that file when LoadCurrentStyle runs, so a
  // LoadStyle or SaveStyle called before then still works on the previous file. A null or empty
  // path makes LoadCurrentStyle take the style named in the configuration section instead.
  void SetSettingsFile(const char16_t* path) override { settingsFile_ = Text(path); }
  std::u16string GetStyleName() const override { return styleName_; }
  // This name serves SaveCurrentStyle, and LoadCurrentStyle when a settings file is set. It is
  // separate from the name given to SetCurrentStyleName, which SaveConfig and GetEnglishStyleName
  // use.
  void SetStyleName(const char16_t* name) override { styleName_ = Text(name); }

  bool LoadCurrentStyle() override;
  bool LoadConfig() override;
  bool LoadStyle(const char16_t* name) override;
  bool SaveConfig() override;
  bool SaveStyle(const char16_t* name) override;
  bool SaveCurrentStyle() override;
  std::u16string GetStyleNames() override;
  bool EnumerateStyles(std::vector<std::u16string>* names = nullptr) override;
  bool DeleteStyle(const char16_t* name) override;

  void ComposeOutputPath() override;
  void Normalize() override;

  // Besides naming the target, this path supplies the folder that SaveConfig stores as "Pathname".
  // A path without a folder part leaves the stored folder as it was.
  void SetOutputFile(const char16_t* path) override { outputFile_ = Text(path); }
  std::u16string GetOutputFile() const override { return outputFile_; }
  std::u16string GetPathname() const override { return pathname_; }
  void SetSourceDocument(const char16_t* path) override { sourceDocument_ = Text(path); }
  std::u16string GetSourceDocument() const override { return sourceDocument_; }
  void SetAuthor(const char16_t* author) override { author_ = Text(author); }
  std::u16string GetAuthor() const override { return author_; }
  void SetSubject(const char16_t* subject) override { subject_ = Text(subject); }
  std::u16string GetSubject() const override { return subject_; }
  void SetKeywords(const char16_t* keywords) override { keywords_ = Text(keywords); }
  std::u16string GetKeywords() const override { return keywords_; }
  void SetExportRange(int32_t range) override { exportRange_ = range; }
  int32_t GetExportRange() const override { return exportRange_; }
  void SetPageBoundingBox(bool value) override { pageBoundingBox_ = value; }
  bool GetPageBoundingBox() const override { return pageBoundingBox_; }
  void SetPageList(const char16_t* list) override { pageList_ = Text(list); }
  std::u16string GetPageList() const override { return pageList_; }
  void SetCompressBitmaps(int32_t value) override { compressBitmaps_ = value; }
  int32_t GetCompressBitmaps() const override { return compressBitmaps_; }
  void SetQuality(int32_t value) override { quality_ = value; }
  int32_t GetQuality() const override { return quality_; }
  void SetOPIVersion(int32_t value) override { opiVersion_ = value; }
  int32_t GetOPIVersion() const override { return opiVersion_; }
  void SetPDFColor(bool value) override { pdfColor_ = value; }
  bool GetPDFColor() const override { return pdfColor_; }
  void SetGrayScale(bool value) override { grayScale_ = value; }
  bool GetGrayScale() const override { return grayScale_; }
  void SetMonoChrome(bool value) override { monoChrome_ = value; }
  bool GetMonoChrome() const override { return monoChrome_; }
  // The value is kept as a double, but a style stores whole numbers: 299.9 is written as 299 and
  // comes back as 299.0 after a load. The gray scale and mono values follow the same rule.
  void SetPDFColorValue(double value) override { pdfColorValue_ = value; }
  double GetPDFColorValue() const override { return pdfColorValue_; }
  void SetMonoValue(double value) override { monoValue_ = value; }
  double GetMonoValue() const override { return monoValue_; }
  void SetGrayScaleValue(double value) override { grayScaleValue_ = value; }
  double GetGrayScaleValue() const override { return grayScaleValue_; }
  void SetCompressText(bool value) override { compressText_ = value; }
  bool GetCompressText() const override { return compressText_; }
  void SetTextAsCurves(bool value) override { textAsCurves_ = value; }
  bool GetTextAsCurves() const override { return textAsCurves_; }
  void SetProtectedTextAsCurves(bool value) override { protectedTextAsCurves_ = value; }
  bool GetProtectedTextAsCurves() const override { return protectedTextAsCurves_; }
  void SetEmbedFonts(bool value) override { embedFonts_ = value; }
  bool GetEmbedFonts() const override { return embedFonts_; }
  void SetEmbedBase14(bool value) override { embedBase14_ = value; }
  bool GetEmbedBase14() const override { return embedBase14_; }
  void SetConvertTrueType(bool value) override { convertTrueType_ = value; }
  bool GetConvertTrueType() const override { return convertTrueType_; }
  void SetSubsetFonts(bool value) override { subsetFonts_ = value; }
  bool GetSubsetFonts() const override { return subsetFonts_; }
  void SetSubsetPct(int32_t value) override { subsetPct_ = value; }
  int32_t GetSubsetPct() const override { return subsetPct_; }
  void SetPortability(int32_t value) override { portability_ = value; }
  int32_t GetPortability() const override { return portability_; }
  void SetObjectColors(int32_t value) override { objectColors_ = value; }
  int32_t GetObjectColors() const override { return objectColors_; }
  void SetEmbedColorProfile(bool value) override { embedColorProfile_ = value; }
  bool GetEmbedColorProfile() const override { return embedColorProfile_; }
  void SetProfileType(int32_t value) override { profileType_ = value; }
  int32_t GetProfileType() const override { return profileType_; }
  void SetHostFlag(bool value) override { hostFlag_ = value; }
  bool GetHostFlag() const override { return hostFlag_; }
  bool GetAlwaysOverprintBlack() const override { return alwaysOverprintBlack_; }
  void SetAlwaysOverprintBlack(bool value) override { alwaysOverprintBlack_ = value; }
  int32_t GetOverprintBlackLimit() const override { return overprintBlackLimit_; }
  void SetOverprintBlackLimit(int32_t percent) override { overprintBlackLimit_ = percent; }
  void SetFillsAsBitmaps(bool value) override { fillsAsBitmaps_ = value; }
  bool GetFillsAsBitmaps() const override { return fillsAsBitmaps_; }
  void SetPreserveDocument(bool value) override { preserveDocument_ = value; }
  bool GetPreserveDocument() const override { return preserveDocument_; }
  void SetPreserveHalftone(bool value) override { preserveHalftone_ = value; }
  bool GetPreserveHalftone() const override { return preserveHalftone_; }
  void SetConvertSpotColorTo(int32_t value) override { convertSpotColorTo_ = value; }
  int32_t GetConvertSpotColorTo() const override { return convertSpotColorTo_; }
  void SetMaintainOPI(bool value) override { maintainOPI_ = value; }
  bool GetMaintainOPI() const override { return maintainOPI_; }
  void SetFountainSteps(int32_t steps) override { fountainSteps_ = steps; }
  int32_t GetFountainSteps() const override { return fountainSteps_; }
  void SetOutputEPSAs(int32_t value) override { outputEPSAs_ = value; }
  int32_t GetOutputEPSAs() const override { return outputEPSAs_; }
  void SetPDFVersion(int32_t version) override;
  int32_t GetPDFVersion() const override { return pdfVersion_; }
  void SetIncludeBleed(bool value) override { includeBleed_ = value; }
  bool GetIncludeBleed() const override { return includeBleed_; }
  void SetBleed(int32_t bleed) override { bleed_ = bleed; }
  int32_t GetBleed() const override { return bleed_; }
  void SetLinearize(bool value) override { linearize_ = value; }
  bool GetLinearize() const override { return linearize_; }
  bool GetObjectsOnPageOnly() const override { return objectsOnPageOnly_; }
  void SetObjectsOnPageOnly(bool value) override { objectsOnPageOnly_ = value; }
  void SetKeepHyperlinks(bool value) override { keepHyperlinks_ = value; }
  bool GetKeepHyperlinks() const override { return keepHyperlinks_; }
  void SetOutlines(bool value) override { outlines_ = value; }
  bool GetOutlines() const override { return outlines_; }
  void SetThumbnails(bool value) override { thumbnails_ = value; }
  bool GetThumbnails() const override { return thumbnails_; }
  void SetStartDisplayType(int32_t value) override { startDisplayType_ = value; }
  int32_t GetStartDisplayType() const override { return startDisplayType_; }
  // The class has no setter for this level; loading a style is a way to change it, through the
  // "OpenedBookmarkLevel" key.
  int32_t GetOpenedBookmarkLevel() const override { return openedBookmarkLevel_; }
  // The list is copied, so the caller may change or destroy its own vector afterwards.
  void SetEmbedFileList(const std::vector<std::u16string>& paths) override {
    embedFileList_ = paths;
  }
  // The pointer is never null and refers to the member itself. It must not outlive this object,
  // and the next SetEmbedFileList changes what it shows and invalidates iterators into the list.
  const std::vector<std::u16string>* GetEmbedFileList() const override { return &embedFileList_; }
  void SetEmbedFiles(bool value) override { embedFiles_ = value; }
  bool GetEmbedFiles() const override { return embedFiles_; }
  void SetCropMarks(bool value) override { cropMarks_ = value; }
  bool GetCropMarks() const override { return cropMarks_; }
  void SetRegistrationMarks(bool value) override { registrationMarks_ = value; }
  bool GetRegistrationMarks() const override { return registrationMarks_; }
  void SetDensitometerScales(bool value) override { densitometerScales_ = value; }
  bool GetDensitometerScales() const override { return densitometerScales_; }
  void SetFileInformation(bool value) override { fileInformation_ = value; }
  bool GetFileInformation() const override { return fileInformation_; }
  // Shares quality_ with SetQuality, so whichever of the two is called last decides what both
  // getters return. After SetQuality(2) and SetImageQuality(4), GetQuality returns 4.
  void SetImageQuality(int32_t value) override { quality_ = value; }
  int32_t GetImageQuality() const override { return quality_; }
  // The argument is ignored, because the mode is fixed at 1. The style table matches this: it
  // writes "TextExportMode" as 1 and skips the key on loading.
  void SetTextExportMode(int32_t) override {}
  int32_t GetTextExportMode() const override { return 1; }
  void SetEncryptionType(int32_t type) override { encryptionType_ = type; }
  int32_t GetEncryptionType() const override { return encryptionType_; }
  void SetOpenPassword(const char16_t* password) override;
  std::u16string GetOpenPassword() const override { return openPassword_; }
  void SetPermissionsPassword(const char16_t* password) override;
  std::u16string GetPermissionsPassword() const override { return permissionsPassword_; }
  void SetPrintPermission(int32_t value) override { printPermission_ = value; }
  int32_t GetPrintPermission() const override { return printPermission_; }
  void SetChangePermission(int32_t value) override { changePermission_ = value; }
  int32_t GetChangePermission() const override { return changePermission_; }
  void SetCopyPermission(bool value) override { copyPermission_ = value; }
  bool GetCopyPermission() const override { return copyPermission_; }
  void SetPageContentMode(int32_t mode) override { pageContentMode_ = mode; }
  int32_t GetPageContentMode() const override { return pageContentMode_; }
  void SetPrivateDataPath(const char16_t* path) override { privateDataPath_ = Text(path); }
  std::u16string GetPrivateDataPath() const override { return privateDataPath_; }
  void SetCreatorVersion(int32_t version) override { creatorVersion_ = version; }
  int32_t GetCreatorVersion() const override { return creatorVersion_; }
  void SetCropImagesToVisible(bool value) override { cropImagesToVisible_ = value; }
  bool GetCropImagesToVisible() const override { return cropImagesToVisible_; }
  void SetRoundtripOTFeatures(bool value) override { roundtripOTFeatures_ = value; }
  bool GetRoundtripOTFeatures() const override { return roundtripOTFeatures_; }
  // Like GetMirror, this has no matching setter in the class; the value can come from the "Invert"
  // key of a loaded style.
  bool GetInvert() const override { return invert_; }
  bool GetMirror() const override { return mirror_; }

  void SetDocumentColorContext(const ColorSystem::ColorContext& context) override;
  const ColorSystem::ColorContext& GetColorContext() const override;
  void SetUseProofColorSettings(bool value) override { useProofColorSettings_ = value; }
  bool GetUseProofColorSettings() const override { return useProofColorSettings_; }
  // Assigns into the object that proofColorSettings_ already owns instead of replacing it. A
  // pointer obtained earlier from GetProofColorSettings therefore stays valid and shows the new
  // values.
  void SetProofColorSettings(const ColorSystem::ProofColorSettings& settings) override {
    *proofColorSettings_ = settings;
  }
  // The pointer is borrowed: ownership stays here, and it must not be used after this object is
  // gone.
  const ColorSystem::ProofColorSettings* GetProofColorSettings() const override {
    return proofColorSettings_.get();
  }
  const ColorSystem::ColorContext& GetOutputColorContext() override;

  // Chooses which configuration entry remembers the style, "ProofStyle" or "Style". Set it before
  // LoadConfig, SaveConfig or LoadCurrentStyle, or they will use the other mode's entry.
  void SetProofMode(bool value) override { proofMode_ = value; }
  bool GetProofMode() const override { return proofMode_; }
  std::u16string GetCurrentStyleName() const override { return currentStyleName_; }
  // Takes a display name, which SaveConfig turns back into a section key. Nothing is loaded; the
  // option fields stay as they are.
  void SetCurrentStyleName(const char16_t* name) override { currentStyleName_ = Text(name); }
  std::u16string GetInvariantStyleName() override { return GetEnglishStyleName(); }

  // Section key to display name of the styles the product ships.
  static const std::map<std::u16string, std::u16string>& GetBuiltInStyles();
  // The display name of a section key: the built-in name, else the key.
  static std::u16string LookupBuiltInStyle(std::u16string_view key);
  // Accepts a display name or a section key. It is not const because resolving the name may fill
  // styleMap_.
  bool StyleExists(std::u16string_view name);
  std::u16string GetEnglishStyleName();

  // The profiler, for tests that need to see which file it works on.
  const WPDFINIProfiler& GetProfiler() const { return profiler_; }

 private:
  // Only declared here, so that the table layout and its member pointers stay in the source file;
  // nothing in this header needs its size.
  struct StyleKey;
  static std::span<const StyleKey> StyleKeys();
  // Turns a field into the integer kept in the file. LoadStyle also uses it to supply the default
  // for a key that is absent.
  int32_t StoredValue(const StyleKey& key) const;
  // Every key of the style's section with its value, in the order written.
  void AddStyleEntries(std::u16string_view key, std::vector<ProfileChange>& changes) const;
  // The reverse of StoredValue: takes an integer read from the file and converts it to the field's
  // own type.
  void LoadValue(const StyleKey& key, int32_t read);

  // Makes a null string argument count as empty, since constructing a u16string from a null
  // pointer is undefined. The string setters and the style methods rely on it.
  static std::u16string Text(const char16_t* text) { return text ? text : u""; }
  // Not const, because the first lookup fills styleMap_.
  std::u16string SectionKey(std::u16string_view name);
  std::u16string_view ConfigStyleKey() const;
  void SetPassword(std::u16string& password, const std::u16string& text) const;

  // Carries the current file with it, so loads, saves and deletions act on the same file until
  // LoadCurrentStyle switches it.
  WPDFINIProfiler profiler_;
  // A display name, not a section key. LoadConfig and SaveConfig update it, and so does
  // LoadCurrentStyle when no settings file is set.
  std::u16string currentStyleName_;
  std::u16string sourceDocument_;
  // The folder read by LoadConfig, with the documents folder in place of a missing or empty entry.
  // SaveConfig doesn't write this field back; it takes the folder from outputFile_.
  std::u16string pathname_;
  bool proofMode_ = false;
  std::u16string settingsFile_;
  std::u16string styleName_;
  bool hostFlag_ = true;
  std::u16string outputFile_;
  // Belongs to the configuration section, not to a style: LoadStyle reads the same entry whichever
  // style it loads.
  int32_t exportRange_ = 0;
  // Not written to the file. SaveConfig stores a page list range as the first document, so a later
  // load doesn't ask for a list that is no longer there.
  std::u16string pageList_;
  std::u16string author_;
  std::u16string subject_;
  std::u16string keywords_;
  bool objectsOnPageOnly_ = false;
  // This initial value, like those of the other options in the style table, is also the fallback
  // on loading: a section without the key leaves the present value in place, which is 5 here on a
  // fresh object.
  int32_t quality_ = 5;
  // Stored the other way round under "TextAsText": false here is written as 1.
  bool textAsCurves_ = false;
  bool protectedTextAsCurves_ = true;
  bool embedFonts_ = true;
  bool convertTrueType_ = true;
  bool embedBase14_ = true;
  bool subsetFonts_ = false;
  bool pdfColor_ = false;
  bool grayScale_ = false;
  bool monoChrome_ = false;
  bool compressText_ = false;
  int32_t subsetPct_ = 35;
  int32_t portability_ = 0;
  double pdfColorValue_ = 400.0;
  double grayScaleValue_ = 400.0;
  double monoValue_ = 1200.0;
  bool linearize_ = false;
  bool outlines_ = true;
  bool preserveDocument_ = true;
  bool preserveHalftone_ = true;
  int32_t convertSpotColorTo_ = 0;
  bool maintainOPI_ = false;
  int32_t objectColors_ = 1;
  int32_t fountainSteps_ = 256;
  bool embedColorProfile_ = true;
  int32_t profileType_ = 0;
  bool fillsAsBitmaps_ = true;
  int32_t compressBitmaps_ = 2;
  int32_t opiVersion_ = 0;
  int32_t outputEPSAs_ = 0;
  // A number read from a style passes through MapPDFVersion before it lands here, so the field may
  // differ from what the file holds.
  int32_t pdfVersion_ = 0;
  bool embedFiles_ = false;
  // Neither the list nor embedFiles_ is in the style table, so loading a style leaves both
  // untouched.
  std::vector<std::u16string> embedFileList_;
  bool thumbnails_ = true;
  int32_t openedBookmarkLevel_ = 0;
  int32_t startDisplayType_ = 0;
  bool keepHyperlinks_ = true;
  bool includeBleed_ = false;
  int32_t bleed_ = 31750;
  bool cropMarks_ = false;
  bool fileInformation_ = false;
  bool registrationMarks_ = false;
  bool densitometerScales_ = false;
  bool invert_ = false;
  bool mirror_ = false;
  bool cropImagesToVisible_ = true;
  bool roundtripOTFeatures_ = true;
  int32_t pageContentMode_ = 0;
  std::u16string privateDataPath_;
  int32_t creatorVersion_ = 0;
  // The permissions, both passwords and the encryption type have no style keys. SaveStyle and
  // SaveConfig don't write them, and they keep their values when another style is loaded.
  int32_t printPermission_ = 0;
  int32_t changePermission_ = 0;
  bool copyPermission_ = false;
  std::u16string openPassword_;
  std::u16string permissionsPassword_;
  int32_t encryptionType_ = 0;
  bool alwaysOverprintBlack_ = false;
  int32_t overprintBlackLimit_ = 95;
  ColorSystem::ColorContext documentColorContext_;
  ColorSystem::ColorContext outputColorContext_;
  // Held by pointer and owned by this object; GetProofColorSettings hands out the raw pointer.
  // Only the useProofColorSettings_ flag goes into a style, not these settings.
  std::unique_ptr<ColorSystem::ProofColorSettings> proofColorSettings_;
  bool useProofColorSettings_ = false;
  bool pageBoundingBox_ = false;
  // Display name to section key.
  std::map<std::u16string, std::u16string> styleMap_;
};

}  // namespace pympdf
