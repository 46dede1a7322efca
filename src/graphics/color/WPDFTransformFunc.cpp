/*
 * Computes the end values of tint functions at their first write and lets the Type 2 base write
 * them. One class reads its alternate through a pointer, the other converts its own copy of a
 * colour. Both take the values from ValuesFor and keep the outcome for later writes.
 */
#include "graphics/color/WPDFTransformFunc.h"

#include "graphics/color/ExportColorContext.h"
#include "host/color/WClrConvert.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

bool WPDFTransformFunc::ValuesFor(const CLR_COLORSPEC& alternate, std::vector<double>& c0,
                                  std::vector<double>& c1) {
  const uint8_t* c = alternate.components;
  switch (alternate.GetType()) {
    case CLR_COLORSPEC::kCMYKPercent:
    case CLR_COLORSPEC::kCMYK255: {
      const double scale = alternate.GetType() == CLR_COLORSPEC::kCMYKPercent ? 100.0 : 255.0;
      c0 = {0, 0, 0, 0};
      c1 = {c[0] / scale, c[1] / scale, c[2] / scale, c[3] / scale};
      return true;
    }
    case CLR_COLORSPEC::kRGB:
      // Additive spaces show paper white at full value, so tint 0 is all ones here, where CMYK has
      // zeros.
      c0 = {1, 1, 1};
      c1 = {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
      return true;
    case CLR_COLORSPEC::kGray:
      c0 = {1};
      c1 = {c[0] / 255.0};
      return true;
    case CLR_COLORSPEC::kLab:
      c0 = {100, 0, 0};
      // L is scaled from a byte to 0..100 (255 gives 100); a and b are signed bytes, so 246
      // becomes -10.
      c1 = {c[0] / 2.55, static_cast<double>(static_cast<int8_t>(c[1])),
            static_cast<double>(static_cast<int8_t>(c[2]))};
      return true;
    default:
      return false;
  }
}

bool WPDFTransformFunc::WriteBody(WPDFFile* file) {
  if (alternate_ == nullptr || !WPDFFile::IsSound(file)) return false;
  if (!built_) {
    built_ = true;
    buildResult_ = ValuesFor(*alternate_, c0, c1);
  }
  return buildResult_ & WPDFFunctionType2::WriteBody(file);
}

bool WPDFTransformFuncDeviceNColorants::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  if (!built_) {
    built_ = true;
    CLR_COLORSPEC converted;
    WClrConvert::ConvertColorSpec(converted, rgb_ ? CLR_COLORSPEC::kRGB : CLR_COLORSPEC::kCMYK255,
                                  color_, GetColorContext(*Document()));
    buildResult_ = ValuesFor(converted, c0, c1);
  }
  // Calls the Type 2 body directly: WPDFTransformFunc::WriteBody would answer false, as this class
  // gives it a null alternate.
  return buildResult_ & WPDFFunctionType2::WriteBody(file);
}

}  // namespace pympdf
