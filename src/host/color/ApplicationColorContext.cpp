/*
 * Builds the fallback profiles once: RGB and gray are made in memory and serialised to bytes,
 * while the CMYK entry carries only a path, so its file is not opened here.
 */
#include "host/color/ApplicationColorContext.h"

#include <lcms2.h>

#include <memory>
#include <vector>

namespace pympdf::ColorSystem {

namespace {

// The profile as a version 2.1 ICC file; empty when Little CMS fails.
std::shared_ptr<const std::vector<uint8_t>> SaveAsVersion21(cmsHPROFILE profile) {
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  // A null profile gives empty bytes, not a null pointer. Any other profile is owned by this
  // function, which closes it.
  if (profile == nullptr) return bytes;
  cmsSetProfileVersion(profile, 2.1);
  // The first save, without a buffer, only reports the size needed; the second fills the buffer.
  cmsUInt32Number size = 0;
  if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
    bytes->resize(size);
    if (!cmsSaveProfileToMem(profile, bytes->data(), &size)) bytes->clear();
  }
  cmsCloseProfile(profile);
  return bytes;
}

cmsHPROFILE MakeGray22() {
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
  if (curve == nullptr) return nullptr;
  cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
  // The profile keeps its own copy of the curve, so this one is freed whether or not the profile
  // was made.
  cmsFreeToneCurve(curve);
  return profile;
}

ColorContext MakeApplicationContext() {
  ColorContext context;
  context.SetColorProfile(ColorModel::RGB,
                          {u"sRGB", SaveAsVersion21(cmsCreate_sRGBProfile()), u""});
  context.SetColorProfile(ColorModel::Grayscale, {u"Gray 2.2", SaveAsVersion21(MakeGray22()), u""});
  context.SetColorProfile(ColorModel::CMYK, {u"Default CMYK", nullptr, kDefaultCmykProfilePath});
  return context;
}

}  // namespace

const ColorContext& ApplicationDefaultColorContext() {
  static const ColorContext context = MakeApplicationContext();
  return context;
}

}  // namespace pympdf::ColorSystem
