/*
 * Builds real ICC profiles in memory with Little CMS and writes them, along with deliberately
 * unusable variants, into the object's scratch folder. The constructor prepares the whole fixed
 * set, while RgbOfSize adds files on request. ContextWith only records a path in a colour context
 * and reads nothing itself.
 */
#include "support/ProfileFiles.h"

#include <lcms2.h>
#include <sys/stat.h>

#include <vector>

#include "host/color/ApplicationColorContext.h"

namespace pympdf::testing {

namespace {

std::string Saved(cmsHPROFILE profile, double version) {
  cmsSetProfileVersion(profile, version);
  cmsUInt32Number size = 0;
  // With a null buffer this call only reports the size needed; the second call fills a buffer of
  // that size.
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  // Saved takes over the handle it is given, so callers pass a fresh profile and never close it.
  cmsCloseProfile(profile);
  return bytes;
}

std::string SRgb(double version) { return Saved(cmsCreate_sRGBProfile(), version); }

}  // namespace

ProfileFiles::ProfileFiles() {
  rgb = dir_ / "srgb-v2.icc";
  WriteFileBytes(rgb, SRgb(2.1));
  rgbVersion4 = dir_ / "srgb-v4.icc";
  WriteFileBytes(rgbVersion4, SRgb(4.3));
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
  gray = dir_ / "gray-v2.icc";
  WriteFileBytes(gray, Saved(cmsCreateGrayProfile(cmsD50_xyY(), curve), 2.1));
  cmsFreeToneCurve(curve);
  cmyk = std::filesystem::path(std::u16string(ColorSystem::kDefaultCmykProfilePath));
  missing = dir_ / "no-such-profile.icc";
  notIcc = dir_ / "notes.icc";
  WriteFileBytes(notIcc, std::string(400, 'x'));
  pipe = dir_ / "pipe.icc";
  ::mkfifo(pipe.c_str(), 0600);
  truncated = dir_ / "truncated.icc";
  const std::string whole = SRgb(2.1);
  WriteFileBytes(truncated, whole.substr(0, whole.size() / 2));
}

std::filesystem::path ProfileFiles::RgbOfSize(size_t size) {
  std::string bytes = SRgb(2.1);
  bytes.resize(size, '\0');
  // The header's first four bytes hold the profile size, high byte first: 70000 is 0x00011170, so
  // they become 00 01 11 70.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((size >> (24 - 8 * i)) & 0xFF);
  const std::filesystem::path path = dir_ / ("rgb-" + std::to_string(size) + ".icc");
  WriteFileBytes(path, bytes);
  return path;
}

ColorSystem::ColorContext ProfileFiles::ContextWith(ColorSystem::ColorModel model,
                                                    const std::filesystem::path& path) {
  ColorSystem::ColorContext context;
  context.SetColorProfile(model, {path.filename().u16string(), nullptr, WidePath(path)});
  return context;
}

}  // namespace pympdf::testing
