/*
 * Answers from fixed text in the code and loads nothing.
 */
#include "host/system/ApplicationInfo.h"

namespace pympdf::ApplicationInfo {

std::u16string Resources::GetString(int identifier) { return identifier == 1 ? u"PymPDF" : u""; }

}  // namespace pympdf::ApplicationInfo
