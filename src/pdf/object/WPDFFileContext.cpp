/*
 * Reads the linearize setting anew on each call and keeps no copy.
 */
#include "pdf/object/WPDFFileContext.h"

#include "pympdf/IPDFSettings.h"

namespace pympdf {

bool WPDFFileContext::IsLinearizing() const { return Settings().GetLinearize(); }

}  // namespace pympdf
