/*
 * Finds a usable ICC profile at construction and copies its bytes into the stream only when the
 * object is begun. An owner checks IsUsable in between. The size recorded when the profile was
 * found is compared with the file's size before the copy and with the byte count after it, and a
 * mismatch latches an error in the output file.
 */
#include "graphics/color/WPDFColorProfile.h"

#include <array>
#include <vector>

#include "graphics/WPDFContentContext.h"
#include "graphics/color/ExportColorContext.h"
#include "host/color/ApplicationColorContext.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// The cast holds only while ColorModel numbers RGB, CMYK and gray as Kind does.
ColorSystem::ColorModel ModelOf(WPDFColorProfile::Kind kind) {
  return static_cast<ColorSystem::ColorModel>(static_cast<int32_t>(kind));
}

}  // namespace

ColorSystem::ProfileRequirements WPDFColorProfile::Requirements(const WPDFContentContext& document,
                                                                Kind kind, Use use) {
  const PDFVersion version = PDFVersionOf(document.Settings());
  ColorSystem::ProfileRequirements requirements;
  requirements.model = ModelOf(kind);
  if (use == Use::kOutputIntent) {
    requirements.outputClass = IsPDFX(version);
    // PDF/X-4 is the one output intent version not held to version 2 profiles.
    requirements.version2 = version != PDFVersion::kPDFX4;
  } else {
    requirements.version2 = HasHeaderBelowPDF15(version);
  }
  return requirements;
}

WPDFColorProfile::WPDFColorProfile(WPDFContentContext* document, uint32_t objectNumber, Kind kind,
                                   Use use)
    : WPDFStream(document, objectNumber, 0, "WPDFColorProfile"), kind_(kind) {
  const IPDFSettings& settings = document->Settings();
  if (settings.GetCompressText()) SetCompression(Compression::Flate);
  if (settings.GetPortability() == 0) SetAsciiStage(AsciiStage::ASCII85);
  // The order is the order of preference: export context, host document, application defaults.
  const std::array<const ColorSystem::ColorContext*, 3> sources = {
      &GetColorContext(*document), &document->DocumentColorContext(),
      &ColorSystem::ApplicationDefaultColorContext()};
  found_ = ColorSystem::FindUsableProfile(sources, Requirements(*document, kind, use));
}

bool WPDFColorProfile::CopyProfile() {
  if (!found_) return false;
  std::optional<ColorSystem::ColorProfileReader> reader =
      ColorSystem::ColorProfileReader::Open(found_->profile);
  if (!reader || reader->Size() != found_->checked.size) return false;
  std::vector<uint8_t> chunk(kCopyChunk);
  uint64_t copied = 0;
  bool ok = true;
  // A 40000-byte profile takes full reads of 16384, 16384 and 7232 bytes. A read of nothing ends
  // the loop early, and the final count then fails.
  while (ok && copied < reader->Size()) {
    const size_t got = reader->Read(chunk);
    if (got == 0) break;
    ok &= Write(chunk.data(), static_cast<uint32_t>(got));
    copied += got;
  }
  return ok && copied == found_->checked.size;
}

bool WPDFColorProfile::BeginObject(WPDFFile* file) {
  // The data is filled in before the base begins the object. The calls are joined by & rather than
  // &&, so the later steps run even after a failure, which the latched error keeps on record.
  bool ok = PrepareData();
  ok &= CopyProfile();
  // A profile that could not be copied whole would leave a broken stream.
  if (!ok && file != nullptr) file->LatchError();
  return ok & WPDFStream::BeginObject(file);
}

bool WPDFColorProfile::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  // /N must equal the channel count of the profile's model, and the alternate must have as many
  // components.
  switch (kind_) {
    case Kind::kRGB:
      dictionary.Integer("/N", 3).Entry("/Alternate", "/DeviceRGB");
      break;
    case Kind::kCMYK:
      dictionary.Integer("/N", 4).Entry("/Alternate", "/DeviceCMYK");
      break;
    case Kind::kGray:
      dictionary.Integer("/N", 1).Entry("/Alternate", "/DeviceGray");
      break;
  }
  return dictionary.Result() & WPDFStream::WriteBody(file);
}

}  // namespace pympdf
