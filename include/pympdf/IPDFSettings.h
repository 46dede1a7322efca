#pragma once
// The export settings: every option of an export with its default, the
// colour contexts of the export, and the named styles the options are saved
// as in the user's settings file.
//
// Text setters take a null-terminated UTF-16 string and copy it (null reads
// as empty); text getters answer a copy. Setters store what they are given,
// except SetPDFVersion and the two password setters. The copy operations
// read the other object only through its getters, so any implementation
// can be their source. The persistence operations answer true on success.
//
// The operations keep their order: hosts built against one version of the
// library call through the same table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pympdf/ColorContext.h"
#include "pympdf/Export.h"
#include "pympdf/ProofColorSettings.h"

namespace pympdf {

class PYMPDF_API IPDFSettings {
 public:
  // A new settings object with the defaults on every call.
  static std::shared_ptr<IPDFSettings> GetInstance();

  virtual ~IPDFSettings() = default;

  virtual void CopyExportSettingsFrom(std::shared_ptr<IPDFSettings> other) = 0;
  virtual void CopyFrom(std::shared_ptr<IPDFSettings> other) = 0;
  // Another settings file for LoadCurrentStyle.
  virtual void SetSettingsFile(const char16_t* path) = 0;
  virtual std::u16string GetStyleName() const = 0;
  virtual void SetStyleName(const char16_t* name) = 0;

  // Styles are named by their display name or their section key. A save
  // writes the whole style, or nothing when it fails; a name holding a line
  // break, a bracket or "|", or with blanks at either end, is refused.
  virtual bool LoadCurrentStyle() = 0;
  virtual bool LoadConfig() = 0;
  virtual bool LoadStyle(const char16_t* name) = 0;
  virtual bool SaveConfig() = 0;
  virtual bool SaveStyle(const char16_t* name) = 0;
  virtual bool SaveCurrentStyle() = 0;
  // The display names joined with "|".
  virtual std::u16string GetStyleNames() = 0;
  virtual bool EnumerateStyles(std::vector<std::u16string>* names = nullptr) = 0;
  virtual bool DeleteStyle(const char16_t* name) = 0;

  // Names the output file after the source document when no file is set.
  virtual void ComposeOutputPath() = 0;
  // Forces the constraints of PDF/X and PDF/A on the options.
  virtual void Normalize() = 0;

  virtual void SetOutputFile(const char16_t* path) = 0;
  virtual std::u16string GetOutputFile() const = 0;
  // The output folder.
  virtual std::u16string GetPathname() const = 0;
  virtual void SetSourceDocument(const char16_t* path) = 0;
  virtual std::u16string GetSourceDocument() const = 0;
  virtual void SetAuthor(const char16_t* author) = 0;
  virtual std::u16string GetAuthor() const = 0;
  virtual void SetSubject(const char16_t* subject) = 0;
  virtual std::u16string GetSubject() const = 0;
  virtual void SetKeywords(const char16_t* keywords) = 0;
  virtual std::u16string GetKeywords() const = 0;
  // 0 the first document, 1 all documents, 2 the current page, 3 a page
  // list, 4 the selected pages. Range 3 with an empty list and range 4 with
  // no selection export the first document's pages instead. A range that
  // holds no page makes Export answer false and write nothing.
  virtual void SetExportRange(int32_t range) = 0;
  virtual int32_t GetExportRange() const = 0;
  virtual void SetPageBoundingBox(bool value) = 0;
  virtual bool GetPageBoundingBox() const = 0;
  // The pages of export range 3, for example "1,3-5;8-": items separated by
  // commas or semicolons, each a page number ("3") or a range ("3-5"; "8-"
  // runs to the last page, "-4" from the first, "5-3" is the same as
  // "3-5"). Numbers are the first document's page numbers, counted from 1;
  // blanks and tabs around items and dashes are ignored. Pages outside the
  // document (before its first page or after its page count) are left out
  // silently, a page named twice is exported once, and the pages come out
  // in ascending order whatever the order of the list. An item that is
  // neither a number nor a range ("abc", "-", a number of ten or more
  // digits) is skipped; the others still count. When the list names no
  // page of the document, Export answers false and writes nothing.
  virtual void SetPageList(const char16_t* list) = 0;
  virtual std::u16string GetPageList() const = 0;
  // 1 LZW, 2 JPEG, 3 Flate, 4 JPEG 2000.
  virtual void SetCompressBitmaps(int32_t value) = 0;
  virtual int32_t GetCompressBitmaps() const = 0;
  virtual void SetQuality(int32_t value) = 0;
  virtual int32_t GetQuality() const = 0;
  virtual void SetOPIVersion(int32_t value) = 0;
  virtual int32_t GetOPIVersion() const = 0;
  virtual void SetPDFColor(bool value) = 0;
  virtual bool GetPDFColor() const = 0;
  virtual void SetGrayScale(bool value) = 0;
  virtual bool GetGrayScale() const = 0;
  virtual void SetMonoChrome(bool value) = 0;
  virtual bool GetMonoChrome() const = 0;
  // Resolutions in dots per inch.
  virtual void SetPDFColorValue(double value) = 0;
  virtual double GetPDFColorValue() const = 0;
  virtual void SetMonoValue(double value) = 0;
  virtual double GetMonoValue() const = 0;
  virtual void SetGrayScaleValue(double value) = 0;
  virtual double GetGrayScaleValue() const = 0;
  virtual void SetCompressText(bool value) = 0;
  virtual bool GetCompressText() const = 0;
  virtual void SetTextAsCurves(bool value) = 0;
  virtual bool GetTextAsCurves() const = 0;
  virtual void SetProtectedTextAsCurves(bool value) = 0;
  virtual bool GetProtectedTextAsCurves() const = 0;
  virtual void SetEmbedFonts(bool value) = 0;
  virtual bool GetEmbedFonts() const = 0;
  virtual void SetEmbedBase14(bool value) = 0;
  virtual bool GetEmbedBase14() const = 0;
  virtual void SetConvertTrueType(bool value) = 0;
  virtual bool GetConvertTrueType() const = 0;
  virtual void SetSubsetFonts(bool value) = 0;
  virtual bool GetSubsetFonts() const = 0;
  virtual void SetSubsetPct(int32_t value) = 0;
  virtual int32_t GetSubsetPct() const = 0;
  virtual void SetPortability(int32_t value) = 0;
  virtual int32_t GetPortability() const = 0;
  // 0 RGB, 1 CMYK, 2 grayscale, 3 native.
  virtual void SetObjectColors(int32_t value) = 0;
  virtual int32_t GetObjectColors() const = 0;
  virtual void SetEmbedColorProfile(bool value) = 0;
  virtual bool GetEmbedColorProfile() const = 0;
  virtual void SetProfileType(int32_t value) = 0;
  virtual int32_t GetProfileType() const = 0;
  // Kept for the host; the library never reads it.
  virtual void SetHostFlag(bool value) = 0;
  virtual bool GetHostFlag() const = 0;
  virtual bool GetAlwaysOverprintBlack() const = 0;
  virtual void SetAlwaysOverprintBlack(bool value) = 0;
  virtual int32_t GetOverprintBlackLimit() const = 0;
  virtual void SetOverprintBlackLimit(int32_t percent) = 0;
  virtual void SetFillsAsBitmaps(bool value) = 0;
  virtual bool GetFillsAsBitmaps() const = 0;
  virtual void SetPreserveDocument(bool value) = 0;
  virtual bool GetPreserveDocument() const = 0;
  virtual void SetPreserveHalftone(bool value) = 0;
  virtual bool GetPreserveHalftone() const = 0;
  virtual void SetConvertSpotColorTo(int32_t value) = 0;
  virtual int32_t GetConvertSpotColorTo() const = 0;
  virtual void SetMaintainOPI(bool value) = 0;
  virtual bool GetMaintainOPI() const = 0;
  virtual void SetFountainSteps(int32_t steps) = 0;
  virtual int32_t GetFountainSteps() const = 0;
  virtual void SetOutputEPSAs(int32_t value) = 0;
  virtual int32_t GetOutputEPSAs() const = 0;
  // 0 PDF 1.3, 1 PDF 1.4, 2 PDF 1.5, 3 PDF/X-1a, 4 PDF/X-3, 5 PDF/A-1b,
  // 6 PDF 1.7, 7 and 8 PDF 1.7 extension level 3, 11 PDF/X-4; 10 is
  // taken as 3 and any other value as 0.
  virtual void SetPDFVersion(int32_t version) = 0;
  virtual int32_t GetPDFVersion() const = 0;
  virtual void SetIncludeBleed(bool value) = 0;
  virtual bool GetIncludeBleed() const = 0;
  // In 1/254000 inch.
  virtual void SetBleed(int32_t bleed) = 0;
  virtual int32_t GetBleed() const = 0;
  virtual void SetLinearize(bool value) = 0;
  virtual bool GetLinearize() const = 0;
  virtual bool GetObjectsOnPageOnly() const = 0;
  virtual void SetObjectsOnPageOnly(bool value) = 0;
  virtual void SetKeepHyperlinks(bool value) = 0;
  virtual bool GetKeepHyperlinks() const = 0;
  virtual void SetOutlines(bool value) = 0;
  virtual bool GetOutlines() const = 0;
  virtual void SetThumbnails(bool value) = 0;
  virtual bool GetThumbnails() const = 0;
  // 0 none, 1 full screen, 2 outlines, 3 thumbnails.
  virtual void SetStartDisplayType(int32_t value) = 0;
  virtual int32_t GetStartDisplayType() const = 0;
  virtual int32_t GetOpenedBookmarkLevel() const = 0;
  // Replaces the whole list; the getter's list lives as long as the object.
  virtual void SetEmbedFileList(const std::vector<std::u16string>& paths) = 0;
  virtual const std::vector<std::u16string>* GetEmbedFileList() const = 0;
  virtual void SetEmbedFiles(bool value) = 0;
  virtual bool GetEmbedFiles() const = 0;
  virtual void SetCropMarks(bool value) = 0;
  virtual bool GetCropMarks() const = 0;
  virtual void SetRegistrationMarks(bool value) = 0;
  virtual bool GetRegistrationMarks() const = 0;
  virtual void SetDensitometerScales(bool value) = 0;
  virtual bool GetDensitometerScales() const = 0;
  virtual void SetFileInformation(bool value) = 0;
  virtual bool GetFileInformation() const = 0;
  // The same value as SetQuality and GetQuality.
  virtual void SetImageQuality(int32_t value) = 0;
  virtual int32_t GetImageQuality() const = 0;
  // The mode is fixed: the setter ignores its value, the getter answers 1.
  virtual void SetTextExportMode(int32_t mode) = 0;
  virtual int32_t GetTextExportMode() const = 0;
  // 0 and 1 RC4 128-bit, 2 AES 128-bit, 3 AES 256-bit.
  virtual void SetEncryptionType(int32_t type) = 0;
  virtual int32_t GetEncryptionType() const = 0;
  // PDF/X and PDF/A allow no encryption: for them the password setters
  // store an empty password. RC4 and AES 128-bit hold a password in
  // PDFDocEncoding (Latin-1 and some typographic characters): with a
  // password it cannot hold exactly, Export answers false and writes no
  // file. AES 256-bit takes any password that SASLprep does not refuse
  // (control, private-use and other prohibited characters, mixed
  // right-to-left text).
  virtual void SetOpenPassword(const char16_t* password) = 0;
  virtual std::u16string GetOpenPassword() const = 0;
  virtual void SetPermissionsPassword(const char16_t* password) = 0;
  virtual std::u16string GetPermissionsPassword() const = 0;
  // 0 none, 1 low resolution, 2 full.
  virtual void SetPrintPermission(int32_t value) = 0;
  virtual int32_t GetPrintPermission() const = 0;
  virtual void SetChangePermission(int32_t value) = 0;
  virtual int32_t GetChangePermission() const = 0;
  virtual void SetCopyPermission(bool value) = 0;
  virtual bool GetCopyPermission() const = 0;
  // 1 exports the pages without asking the host to draw them.
  virtual void SetPageContentMode(int32_t mode) = 0;
  virtual int32_t GetPageContentMode() const = 0;
  // The host's private page data, a file stored with every page. Not yet
  // written: while a path is set, Export answers false and writes no file.
  virtual void SetPrivateDataPath(const char16_t* path) = 0;
  virtual std::u16string GetPrivateDataPath() const = 0;
  virtual void SetCreatorVersion(int32_t version) = 0;
  virtual int32_t GetCreatorVersion() const = 0;
  virtual void SetCropImagesToVisible(bool value) = 0;
  virtual bool GetCropImagesToVisible() const = 0;
  virtual void SetRoundtripOTFeatures(bool value) = 0;
  virtual bool GetRoundtripOTFeatures() const = 0;
  virtual bool GetInvert() const = 0;
  virtual bool GetMirror() const = 0;

  // Takes what the object colours select from the host document's context.
  virtual void SetDocumentColorContext(const ColorSystem::ColorContext& context) = 0;
  // The colour context every conversion of the export uses.
  virtual const ColorSystem::ColorContext& GetColorContext() const = 0;
  virtual void SetUseProofColorSettings(bool value) = 0;
  virtual bool GetUseProofColorSettings() const = 0;
  virtual void SetProofColorSettings(const ColorSystem::ProofColorSettings& settings) = 0;
  virtual const ColorSystem::ProofColorSettings* GetProofColorSettings() const = 0;
  // Rebuilt on every call; valid until the next call.
  virtual const ColorSystem::ColorContext& GetOutputColorContext() = 0;

  virtual void SetProofMode(bool value) = 0;
  virtual bool GetProofMode() const = 0;
  virtual std::u16string GetCurrentStyleName() const = 0;
  virtual void SetCurrentStyleName(const char16_t* name) = 0;
  // The English name of the current style, whatever the host's language.
  virtual std::u16string GetInvariantStyleName() = 0;
};

}  // namespace pympdf
