#include "engine/WPDFDocument.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/WPDFEngine.h"
#include "host/files/ReplacementFile.h"
#include "host/port/MessagePump.h"
#include "pdf/document/WPDFInfoDictionary.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/security/WPDFEncryptionDictionary.h"
#include "pdf/security/WPDFEncryptor.h"
#include "pdf/security/crypto/SecureZero.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// The permission value P: every permission without a permissions
// password, else the base for the version with the granted rights added.
int32_t PermissionValue(const IPDFSettings& settings) {
  if (settings.GetPermissionsPassword().empty()) return -4;
  int32_t p = PDFVersionOf(settings) != PDFVersion::kPDF13 ? -3904 : -64;
  if (settings.GetCopyPermission()) p |= 0x210;
  if (settings.GetPrintPermission() == 1) p |= 0x4;
  if (settings.GetPrintPermission() == 2) p |= 0x804;
  if (settings.GetChangePermission() == 1) p |= 0x400;
  if (settings.GetChangePermission() == 2) p |= 0x128;
  return p;
}

}  // namespace

const IPDFSettings& WPDFDocument::Settings() const { return *engine->SettingsObject(); }

IPDFSettings& WPDFDocument::Settings() { return *engine->SettingsObject(); }

WPDFDocument::WPDFDocument(WPDFEngine& owner, IPDFProgress* progressInterface)
    : engine(&owner), hostCallbacks(owner.HostCallbacks()), progress(progressInterface) {
  // Font subset tags draw from the process's generator.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

WPDFDocument::~WPDFDocument() { ReleaseRunObjects(); }

void* WPDFDocument::HostWindow() const { return engine->Host(); }

void WPDFDocument::ReleaseRunObjects() {
  // Owned objects go first, while the lists they unfile themselves from
  // still exist.
  destsNameTree.reset();
  destsRoot.reset();
  embeddedFilesRoot.reset();
  fileSpecs.clear();
  commentsByKey.clear();
  pageTree.reset();
  acroForm.reset();
  catalog.reset();
  outlineRoot.reset();
  outputFile.reset();
  encryptDict.reset();
  infoDict.reset();
  xmpStream.reset();
  optionalContent.Clear();
  // The symbols go with the document's collection.
  ClearEscapeState();
  outputIntent.reset();
  documentResources.reset();
  defaultColorSpaces = {};
  colorConverter.reset();
  securityHandler.reset();
  ReleasePort();
  currentPage = nullptr;
  currentContext = nullptr;
  // The hint stream's data is a temporary file too. With every stream
  // gone, so is their data: unnamed files vanish, and the private
  // directory of named ones goes with its last file.
  linearization.Release();
  tempFiles.Clear();
}

void WPDFDocument::ReleasePort() {
  if (port != nullptr) UDIDestroyPort(port);
  port = nullptr;
  portCallbacks.reset();
}

bool WPDFDocument::Export() {
  if (cancelled) return false;
  IPDFSettings* settings = &Settings();
  // A file of no page is one no reader opens: such a run fails before
  // anything is written, and what is at the path stays.
  if (!SelectsAnyPage()) return false;
  settings->ComposeOutputPath();
  const std::u16string target = settings->GetOutputFile();
  // The output takes the target's place only when the whole run succeeded:
  // a failed or cancelled run, or one that ended by an exception, leaves no
  // partial PDF and never touches a file that was at the path before.
  const auto pending = SystemIO::ReplacementFile::Begin(target);
  if (!pending) return false;

  outputFile = std::make_unique<WPDFFile>();
  bool ok = false;
  try {
    if (outputFile->Adopt(pending->OpenStream(), target)) {
      ok = BeginDocument(outputFile.get());
      ok &= WritePages(outputFile.get());
      ok &= EndDocument(outputFile.get());
    }
    ok &= outputFile->Close();
  } catch (...) {
    ReleaseRunObjects();
    throw;
  }
  ReleaseRunObjects();
  return ok && pending->Commit();
}

void WPDFDocument::SetUpEncryption(WPDFFile* file, const IPDFSettings& settings) {
  std::u16string open = settings.GetOpenPassword();
  std::u16string permissions = settings.GetPermissionsPassword();
  if (!open.empty() || !permissions.empty()) {
    encryptDict = std::make_unique<WPDFEncryptionDictionary>(this, NextObjectNumber(), 0);
    encrypting = true;
    // The handler keeps the whole passwords: its modes cut them as their
    // formats require.
    securityHandler->SetUserPassword(open);
    securityHandler->SetOwnerPassword(permissions.empty() ? open : permissions);
    securityHandler->SetPermissions(PermissionValue(settings));
    securityHandler->SetFileID(*fileID);
    // Without keys nothing could be encrypted: the latched file fails every
    // later write, so the run fails before anything is written.
    if (!securityHandler->ComputeKeys()) file->LatchError();
  }
  SecureZero(open.data(), open.size() * sizeof(char16_t));
  SecureZero(permissions.data(), permissions.size() * sizeof(char16_t));
}

bool WPDFDocument::BeginDocument(WPDFFile* file) {
  if (cancelled || !WPDFFile::IsSound(file)) return false;
  const IPDFSettings* settings = &Settings();
  lastObjectNumber = 0;
  catalog = std::make_unique<WPDFWriteRedirectObject>(
      this, NextObjectNumber(), 0, "Catalog",
      [this](WPDFFile* out) { return WriteCatalog(this, out); });
  catalog->linearizationPart = 2;
  pageTree = std::make_unique<WPDFPageTree>(this, NextObjectNumber(), 0, "WPDFPageTree");
  ResetXref();
  documentResources = std::make_unique<WPDFResources>(this, nullptr);
  if (IsLinearizing()) linearization.MakeObjects();

  bool supported = true;

  securityHandler = WPDFEncryptor::Create(settings->GetEncryptionType());  // throws outside 0 to 3
  encrypting = false;
  BuildFileID();
  SetUpEncryption(file, *settings);

  const PDFVersion version = PDFVersionOf(*settings);
  documentInfo.pdfVersion = settings->GetPDFVersion();
  documentInfo.title = engine->GetTitle();
  documentInfo.creator = engine->GetCreator();
  documentInfo.author = settings->GetAuthor();
  documentInfo.subject = settings->GetSubject();
  documentInfo.keywords = settings->GetKeywords();
  documentInfo.SetCreationTimeNow();
  infoDict = std::make_unique<WPDFInfoDictionary>(this, NextObjectNumber(), documentInfo);

  if (HasXMPMetadata(version))
    xmpStream = std::make_unique<WPDFXMPStream>(this, NextObjectNumber(), &documentInfo);
  supported &= MakeEmbeddedFiles();
  if (IsPDFXOrPDFA(version)) {
    // A password set before the standard was chosen would encrypt what the
    // standard forbids to encrypt, and dropping it would write in the clear
    // what the user asked to protect: such an export writes nothing.
    if (!settings->GetOpenPassword().empty() || !settings->GetPermissionsPassword().empty())
      supported = false;
    supported &= MakeOutputIntent();
  }

  const bool ok = WriteHeader(file);

  portCallbacks = BuildPortCallbackTable(this);
  SetupColorConverter();
  port = UDICreatePort(13, portCallbacks.get(), udi::PortColorContext{colorContext});
  return ok && supported && port != nullptr;
}

bool WPDFDocument::MakeOutputIntent() {
  const IPDFSettings& settings = Settings();
  outputIntent = std::make_unique<WPDFOutputIntent>(this, NextObjectNumber());
  const bool rgb = HasRGBOutputIntent(PDFVersionOf(settings), settings.GetObjectColors());
  outputIntent->profile = std::make_unique<WPDFColorProfile>(
      this, NextObjectNumber(), rgb ? WPDFColorProfile::Kind::kRGB : WPDFColorProfile::Kind::kCMYK,
      WPDFColorProfile::Use::kOutputIntent);
  return outputIntent->profile->IsUsable();
}

bool WPDFDocument::EndDocument(WPDFFile* file) {
  const bool linearizing = IsLinearizing();
  bool ok = true;
  WPDFLinearization::Frame frame;
  if (linearizing && !cancelled && WPDFFile::IsSound(file)) {
    frame = LinearizationFrame();
    // A file of no page has no first page to begin with: the run fails.
    ok = linearization.Order(frame) && linearization.WriteBody(file, frame);
  }
  if (cancelled) return false;
  ReleasePort();
  const bool sound = WPDFFile::IsSound(file);
  ok &= sound && (linearizing ? !cancelled && linearization.WriteEnd(file, frame)
                              : WriteXrefAndTrailer(file));
  pageTree.reset();
  acroForm.reset();
  destsNameTree.reset();
  destsRoot.reset();
  embeddedFilesRoot.reset();
  catalog.reset();
  fileSpecs.clear();
  commentsByKey.clear();
  xrefLines.clear();
  ClearEscapeState();
  documentResources.reset();
  // The default spaces belonged to the collections, all gone now.
  defaultColorSpaces = {};
  currentPage = nullptr;
  return ok;
}

bool WPDFDocument::ReportProgress() {
  bool answer = false;
  if (progress != nullptr) {
    int percent = 100;
    if (!cancelled) {
      const int64_t total = progressTotal != 0 ? progressTotal : 1;
      percent = static_cast<int>(std::clamp<int64_t>(progressStep * 100 / total, 0, 100));
    }
    progress->SetProgress(percent, 0);
    answer = progress->IsCancelled();
    if (answer) cancelled = true;
  }
  host::MessagePump::DispatchPendingPaintMessages();
  return answer;
}

bool WPDFDocument::SetupColorConverter() {
  const IPDFSettings& settings = Settings();
  const bool proofing = settings.GetUseProofColorSettings();
  colorConverter = ColorSystem::ColorConverter::Create(
      colorContext, proofing ? settings.GetProofColorSettings() : nullptr,
      settings.GetColorContext());
  const int32_t spotsTo = settings.GetConvertSpotColorTo();
  if (colorConverter && spotsTo != 0) {
    const int32_t objectColors = settings.GetObjectColors();
    // Native colours take the model the spot setting names.
    const int32_t model = objectColors >= 0 && objectColors <= 2 ? objectColors : spotsTo - 1;
    if (model >= 0 && model <= 2)
      colorConverter->SetConvertSpotColors(true, static_cast<ColorSystem::ColorModel>(model));
  }
  return colorConverter != nullptr;
}

void WPDFDocument::FileObject(WPDFObject* object) { linearization.File(object); }

void WPDFDocument::UnfileObject(WPDFObject* object) { linearization.Unfile(object); }

void WPDFDocument::BeginSharedObjectGroup(const void* key) {
  if (!IsLinearizing()) return;
  linearization.BeginSharedObjectGroup(key);
  inSharedGroup = 1;
}

void WPDFDocument::AddToSharedObjectGroup(WPDFObject* object) {
  if (IsLinearizing()) linearization.AddToSharedObjectGroup(object);
}

void WPDFDocument::EndSharedObjectGroup() {
  if (!IsLinearizing()) return;
  linearization.EndSharedObjectGroup();
  inSharedGroup = 0;
}

void WPDFDocument::RecordPageUse(const void* key) {
  if (!IsLinearizing()) return;
  // A page uses it only while it is exported and no scope says otherwise:
  // what is made for the document at its end is no page's.
  const bool onPage = linearizationPart == WPDFLinearization::kFirstPage ||
                      linearizationPart == WPDFLinearization::kLaterPage;
  if (onPage && currentPage != nullptr) {
    linearization.AddPageObject(currentPage->PageNumber() - 1, key);
    return;
  }
  linearization.AddDocumentUse(key, linearizationPart);
}

void WPDFDocument::RecordDocumentUse(const void* key) {
  if (IsLinearizing()) linearization.AddDocumentUse(key, WPDFLinearization::kRest);
}

uint32_t WPDFDocument::SetLinearizationPart(uint32_t part) {
  return std::exchange(linearizationPart, part);
}

WPDFLinearization::Frame WPDFDocument::LinearizationFrame() const {
  WPDFLinearization::Frame frame;
  if (pageTree)
    for (const auto& page : pageTree->Kids())
      if (page) frame.pages.push_back(page.get());
  frame.catalog = catalog.get();
  frame.info = infoDict.get();
  if (encrypting) frame.encrypt = encryptDict.get();
  frame.fileID = FileIDArray();
  frame.outlinesFirst = outlineRoot && Settings().GetStartDisplayType() == 2;
  frame.xrefLine = [this](uint32_t number) { return XrefLineOf(number); };
  return frame;
}

int32_t WPDFDocument::FillMode() const { return UDIGetFillMode(port); }

}  // namespace pympdf
