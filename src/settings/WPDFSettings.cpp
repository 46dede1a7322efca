/*
 * Holds the settings of an export, adjusts them to the chosen PDF version and copies them from
 * other settings objects. The PDF version decides whether passwords are kept and what Normalize
 * changes; the object colours decide which colour profiles are taken over. Both must therefore be
 * set before the steps that depend on them, and the two copy methods keep to that order. Proof
 * colours, when switched on, take precedence over the document's colours in both context getters.
 */
#include "settings/WPDFSettings.h"

#include "host/config/UserProfileConfigDir.h"
#include "host/files/SystemIOPath.h"
#include "host/text/FrameworkResources.h"
#include "settings/BuiltInStyles.h"
#include "settings/ExportRange.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

using ColorSystem::ColorModel;

// ObjectColors 0 RGB and 2 grayscale name their model; CMYK and native
// colours take the CMYK one.
ColorModel ModelOfObjectColors(int32_t objectColors) {
  if (objectColors == 0) return ColorModel::RGB;
  if (objectColors == 2) return ColorModel::Grayscale;
  // Any number other than 0 and 2 ends here, also one outside the known range.
  return ColorModel::CMYK;
}

}  // namespace

std::shared_ptr<IPDFSettings> IPDFSettings::GetInstance() {
  // Each call makes a new, independent object, so changes to one are not seen through another.
  return std::make_shared<WPDFSettings>();
}

WPDFSettings::WPDFSettings()
    : currentStyleName_(Framework::Resources::GetString(kCurrentSettingsStyleId)),
      pathname_(SystemIO::Path::GetDocumentsFolder()),
      proofColorSettings_(std::make_unique<ColorSystem::ProofColorSettings>()) {
  // SetFile probes the path by writing to it, so merely creating a settings object can rewrite the
  // settings file. The proof settings are allocated above for good, which lets the copy methods
  // assign through the pointer without a null check.
  profiler_.SetFile(SystemIO::Path::Combine(GetUserProfileConfigDir(), u"talvopdf.ini"));
}

WPDFSettings::~WPDFSettings() = default;

// The number is mapped before it is stored: 10 becomes 3, PDF/X-1a, and an unknown 12 becomes 0,
// PDF 1.3.
void WPDFSettings::SetPDFVersion(int32_t version) { pdfVersion_ = MapPDFVersion(version); }

// PDF/X and PDF/A forbid encryption; the version at the moment of the call
// decides, a password stored earlier stays.
void WPDFSettings::SetPassword(std::u16string& password, const std::u16string& text) const {
  // A call under PDF/X or PDF/A empties the password instead of keeping the older one, and a later
  // change of version does not bring it back.
  password = IsPDFXOrPDFA(PDFVersion{pdfVersion_}) ? std::u16string() : text;
}

void WPDFSettings::SetOpenPassword(const char16_t* password) {
  SetPassword(openPassword_, Text(password));
}

void WPDFSettings::SetPermissionsPassword(const char16_t* password) {
  SetPassword(permissionsPassword_, Text(password));
}

// Brings settings that contradict the PDF version into line with it. The version itself is not
// changed.
void WPDFSettings::Normalize() {
  const PDFVersion version{pdfVersion_};
  // PDF/X takes neither RGB (0) nor native colours (3) here; both become CMYK (1), while grayscale
  // (2) stays.
  if (IsPDFX(version) && (objectColors_ == 0 || objectColors_ == 3)) objectColors_ = 1;
  if (IsPDFXOrPDFA(version)) {
    if (compressBitmaps_ == 1) compressBitmaps_ = 3;
    embedFonts_ = true;
    embedBase14_ = true;
    outputEPSAs_ = 1;
    keepHyperlinks_ = false;
  }
  // /JPXDecode needs PDF 1.5: older files get JPEG instead.
  if (compressBitmaps_ == 4 && HasHeaderBelowPDF15(version)) compressBitmaps_ = 2;
  // Level 0 means that the number names no version, which can happen after CopyFrom, as that
  // stores the number unmapped.
  if (GetCompatibilityLevel(version) == 0) includeBleed_ = false;
}

void WPDFSettings::ComposeOutputPath() {
  // A path that is already set wins. That includes one composed by an earlier call, so a later
  // change of source document or folder has no effect until outputFile_ is emptied.
  if (!outputFile_.empty()) return;
  // Without a document name there is no file to name: the empty path makes
  // the export fail before it creates anything.
  const std::u16string name = SystemIO::Path::GetFileName(sourceDocument_);
  if (name.empty()) return;
  // The folder comes from pathname_, not from the source: a document "flyer.doc" becomes
  // "flyer.pdf" in that folder.
  outputFile_ = SystemIO::Path::Combine(pathname_, SystemIO::Path::ReplaceExtension(name, u".pdf"));
}

void WPDFSettings::SetDocumentColorContext(const ColorSystem::ColorContext& context) {
  // Native colours can need any of the profiles, so the context is taken whole.
  if (objectColors_ == 3) {
    documentColorContext_ = context;
    return;
  }
  // Otherwise only the profile of the chosen model, the blending model and the rendering intent
  // are taken; profiles of the other models stay as they were. With objectColors_ 2 that is the
  // grayscale profile alone.
  const ColorModel model = ModelOfObjectColors(objectColors_);
  documentColorContext_.SetColorProfile(model, context.GetColorProfile(model));
  documentColorContext_.SetBlendingColorModel(model);
  documentColorContext_.SetRenderingIntent(context.GetRenderingIntent());
}

const ColorSystem::ColorContext& WPDFSettings::GetColorContext() const {
  return useProofColorSettings_ ? proofColorSettings_->GetColorContext() : documentColorContext_;
}

// Rebuilds outputColorContext_ on each call and returns a reference to it, so a result obtained
// earlier changes with the next call. A caller that needs a lasting state has to copy it.
const ColorSystem::ColorContext& WPDFSettings::GetOutputColorContext() {
  if (useProofColorSettings_) {
    outputColorContext_ = proofColorSettings_->GetColorContext();
    return outputColorContext_;
  }
  // For a single model this is the only place where the intent is set; the full copy below brings
  // its own.
  outputColorContext_.SetRenderingIntent(documentColorContext_.GetRenderingIntent());
  // This range test must come before ModelOfObjectColors, which would turn native colours into
  // CMYK and so pass on one profile instead of the whole context.
  if (objectColors_ < 0 || objectColors_ > 2) {
    outputColorContext_ = documentColorContext_;
    return outputColorContext_;
  }
  const ColorModel model = ModelOfObjectColors(objectColors_);
  outputColorContext_.SetColorProfile(model, documentColorContext_.GetColorProfile(model));
  outputColorContext_.SetBlendingColorModel(model);
  return outputColorContext_;
}

// Takes over the values even where the switch they belong to is off, so the bleed is copied
// although includeBleed_ is false. A null source changes nothing.
void WPDFSettings::CopyFrom(std::shared_ptr<IPDFSettings> other) {
  if (!other) return;
  const IPDFSettings& o = *other;
  currentStyleName_ = o.GetCurrentStyleName();
  sourceDocument_ = o.GetSourceDocument();
  pathname_ = o.GetPathname();
  outputFile_ = o.GetOutputFile();
  exportRange_ = o.GetExportRange();
  pageBoundingBox_ = o.GetPageBoundingBox();
  objectsOnPageOnly_ = o.GetObjectsOnPageOnly();
  pageList_ = o.GetPageList();
  author_ = o.GetAuthor();
  subject_ = o.GetSubject();
  keywords_ = o.GetKeywords();
  quality_ = o.GetQuality();
  textAsCurves_ = o.GetTextAsCurves();
  protectedTextAsCurves_ = o.GetProtectedTextAsCurves();
  embedFonts_ = o.GetEmbedFonts();
  convertTrueType_ = o.GetConvertTrueType();
  embedBase14_ = o.GetEmbedBase14();
  subsetFonts_ = o.GetSubsetFonts();
  pdfColor_ = o.GetPDFColor();
  grayScale_ = o.GetGrayScale();
  monoChrome_ = o.GetMonoChrome();
  compressText_ = o.GetCompressText();
  subsetPct_ = o.GetSubsetPct();
  portability_ = o.GetPortability();
  pdfColorValue_ = o.GetPDFColorValue();
  grayScaleValue_ = o.GetGrayScaleValue();
  monoValue_ = o.GetMonoValue();
  linearize_ = o.GetLinearize();
  outlines_ = o.GetOutlines();
  preserveDocument_ = o.GetPreserveDocument();
  preserveHalftone_ = o.GetPreserveHalftone();
  convertSpotColorTo_ = o.GetConvertSpotColorTo();
  maintainOPI_ = o.GetMaintainOPI();
  objectColors_ = o.GetObjectColors();
  fountainSteps_ = o.GetFountainSteps();
  embedColorProfile_ = o.GetEmbedColorProfile();
  profileType_ = o.GetProfileType();
  fillsAsBitmaps_ = o.GetFillsAsBitmaps();
  compressBitmaps_ = o.GetCompressBitmaps();
  opiVersion_ = o.GetOPIVersion();
  outputEPSAs_ = o.GetOutputEPSAs();
  // Stored as the source returns it, without MapPDFVersion: 10 stays 10 and names no version here.
  pdfVersion_ = o.GetPDFVersion();
  // Depends on the version just stored: PDF/X-1a turns profile embedding on whatever the source
  // says.
  embedColorProfile_ =
      PDFVersion{pdfVersion_} == PDFVersion::kPDFX1a ? true : o.GetEmbedColorProfile();
  embedFiles_ = o.GetEmbedFiles();
  const std::vector<std::u16string>* files = o.GetEmbedFileList();
  // A null list counts as an empty one, so no files from earlier settings remain.
  embedFileList_ = files ? *files : std::vector<std::u16string>();
  thumbnails_ = o.GetThumbnails();
  openedBookmarkLevel_ = o.GetOpenedBookmarkLevel();
  startDisplayType_ = o.GetStartDisplayType();
  keepHyperlinks_ = o.GetKeepHyperlinks();
  includeBleed_ = o.GetIncludeBleed();
  bleed_ = o.GetBleed();
  cropMarks_ = o.GetCropMarks();
  fileInformation_ = o.GetFileInformation();
  registrationMarks_ = o.GetRegistrationMarks();
  densitometerScales_ = o.GetDensitometerScales();
  invert_ = o.GetInvert();
  mirror_ = o.GetMirror();
  cropImagesToVisible_ = o.GetCropImagesToVisible();
  roundtripOTFeatures_ = o.GetRoundtripOTFeatures();
  encryptionType_ = o.GetEncryptionType();
  alwaysOverprintBlack_ = o.GetAlwaysOverprintBlack();
  overprintBlackLimit_ = o.GetOverprintBlackLimit();
  documentColorContext_ = o.GetColorContext();
  // Called through the pointer because this getter is not const and cannot be called on o.
  outputColorContext_ = other->GetOutputColorContext();
  const ColorSystem::ProofColorSettings* proof = o.GetProofColorSettings();
  *proofColorSettings_ = proof ? *proof : ColorSystem::ProofColorSettings();
  useProofColorSettings_ = o.GetUseProofColorSettings();
  // Has to follow the version: SetPassword tests pdfVersion_, and with the old value it could drop
  // a permitted password or keep a forbidden one.
  SetPassword(openPassword_, o.GetOpenPassword());
  SetPassword(permissionsPassword_, o.GetPermissionsPassword());
  printPermission_ = o.GetPrintPermission();
  changePermission_ = o.GetChangePermission();
  copyPermission_ = o.GetCopyPermission();
}

// Takes over what concerns the export and leaves the style name, source document and folder alone.
// Unlike CopyFrom, it copies a dependent value only when its switch is on; otherwise this object's
// own value stays.
void WPDFSettings::CopyExportSettingsFrom(std::shared_ptr<IPDFSettings> other) {
  if (!other) return;
  const IPDFSettings& o = *other;
  outputFile_ = o.GetOutputFile();
  pageContentMode_ = o.GetPageContentMode();
  privateDataPath_ = o.GetPrivateDataPath();
  creatorVersion_ = o.GetCreatorVersion();
  author_ = o.GetAuthor();
  keywords_ = o.GetKeywords();
  exportRange_ = o.GetExportRange();
  // The typed list matters for range 3 alone; with any other range the list held here survives.
  if (ExportRange{exportRange_} == ExportRange::kPageList) pageList_ = o.GetPageList();
  pageBoundingBox_ = o.GetPageBoundingBox();
  objectsOnPageOnly_ = o.GetObjectsOnPageOnly();
  compressBitmaps_ = o.GetCompressBitmaps();
  quality_ = o.GetQuality();
  pdfColor_ = o.GetPDFColor();
  if (pdfColor_) pdfColorValue_ = o.GetPDFColorValue();
  grayScale_ = o.GetGrayScale();
  // If the source has grayscale off, a value of 300 held here remains 300, whatever the source
  // holds.
  if (grayScale_) grayScaleValue_ = o.GetGrayScaleValue();
  monoChrome_ = o.GetMonoChrome();
  if (monoChrome_) monoValue_ = o.GetMonoValue();
  compressText_ = o.GetCompressText();
  textAsCurves_ = o.GetTextAsCurves();
  protectedTextAsCurves_ = o.GetProtectedTextAsCurves();
  embedFonts_ = o.GetEmbedFonts();
  embedBase14_ = o.GetEmbedBase14();
  convertTrueType_ = o.GetConvertTrueType();
  subsetFonts_ = o.GetSubsetFonts();
  if (subsetFonts_) subsetPct_ = o.GetSubsetPct();
  portability_ = o.GetPortability();
  objectColors_ = o.GetObjectColors();
  embedColorProfile_ = o.GetEmbedColorProfile();
  if (embedColorProfile_) profileType_ = o.GetProfileType();
  fillsAsBitmaps_ = o.GetFillsAsBitmaps();
  preserveDocument_ = o.GetPreserveDocument();
  preserveHalftone_ = o.GetPreserveHalftone();
  convertSpotColorTo_ = o.GetConvertSpotColorTo();
  maintainOPI_ = o.GetMaintainOPI();
  fountainSteps_ = o.GetFountainSteps();
  outputEPSAs_ = o.GetOutputEPSAs();
  // Goes through the setter, so an unknown number becomes PDF 1.3 here, where CopyFrom would keep
  // it. It must stay ahead of the passwords below.
  SetPDFVersion(o.GetPDFVersion());
  includeBleed_ = o.GetIncludeBleed();
  if (includeBleed_) bleed_ = o.GetBleed();
  keepHyperlinks_ = o.GetKeepHyperlinks();
  outlines_ = o.GetOutlines();
  thumbnails_ = o.GetThumbnails();
  startDisplayType_ = o.GetStartDisplayType();
  embedFiles_ = o.GetEmbedFiles();
  if (embedFiles_) {
    const std::vector<std::u16string>* files = o.GetEmbedFileList();
    embedFileList_ = files ? *files : std::vector<std::u16string>();
  }
  linearize_ = o.GetLinearize();
  cropMarks_ = o.GetCropMarks();
  registrationMarks_ = o.GetRegistrationMarks();
  fileInformation_ = o.GetFileInformation();
  densitometerScales_ = o.GetDensitometerScales();
  encryptionType_ = o.GetEncryptionType();
  SetPassword(openPassword_, o.GetOpenPassword());
  SetPassword(permissionsPassword_, o.GetPermissionsPassword());
  changePermission_ = o.GetChangePermission();
  printPermission_ = o.GetPrintPermission();
  copyPermission_ = o.GetCopyPermission();
  cropImagesToVisible_ = o.GetCropImagesToVisible();
  roundtripOTFeatures_ = o.GetRoundtripOTFeatures();
  alwaysOverprintBlack_ = o.GetAlwaysOverprintBlack();
  overprintBlackLimit_ = o.GetOverprintBlackLimit();
  // Relies on objectColors_ having been copied above, since that picks the profiles to take. The
  // output context is not copied; GetOutputColorContext derives it when asked.
  SetDocumentColorContext(o.GetColorContext());
  useProofColorSettings_ = o.GetUseProofColorSettings();
  // The proof settings are copied by value into this object's own instance, so the two objects
  // share nothing; a null source resets them to their defaults.
  const ColorSystem::ProofColorSettings* proof = o.GetProofColorSettings();
  *proofColorSettings_ = proof ? *proof : ColorSystem::ProofColorSettings();
}

}  // namespace pympdf
