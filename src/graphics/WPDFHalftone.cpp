/*
 * Writes a screen as a halftone dictionary and compares two screens by value. The object number
 * starts at 0, so Number must run before anything refers to the object or writes it.
 */
#include "graphics/WPDFHalftone.h"

#include "graphics/WPDFSpotFnResource.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

WPDFHalftone::WPDFHalftone(WPDFFileContext* document, uint32_t generation, uint32_t frequency,
                           double angle, WPDFSpotFnResource* spotFunction)
    : WPDFObject(document, 0, generation, "WPDFHalftone"),
      frequency_(frequency),
      angle_(angle),
      spotFunction_(spotFunction) {}

bool WPDFHalftone::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open()
      .Entry("/Type", "/Halftone")
      .Integer("/HalftoneType", type_)
      .Integer("/Frequency", frequency_)
      .Entry("/Angle", FormatText("%.1f", angle_));
  if (accurateScreens_) dictionary.Entry("/AccurateScreens", "true");
  if (spotFunction_ != nullptr && spotFunction_->Function() != nullptr)
    dictionary.Reference("/SpotFunction", *spotFunction_->Function());
  return dictionary.Close();
}

// The comparison is finer than the output: angles 45.01 and 45.04 are both written as "45.0" yet
// count as different screens. Spot functions are compared by resource pointer, so equal functions
// held in two resources also differ.
bool WPDFHalftone::SameScreen(const WPDFHalftone& other) const {
  return type_ == other.type_ && frequency_ == other.frequency_ && angle_ == other.angle_ &&
         accurateScreens_ == other.accurateScreens_ && spotFunction_ == other.spotFunction_;
}

}  // namespace pympdf
