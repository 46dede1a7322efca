/*
 * Collects sub-functions with their bounds and writes them in two stages: the body names them by
 * reference inside the stitching dictionary, and their own objects follow once that dictionary is
 * closed.
 */
#include "graphics/function/WPDFFunctionType3.h"

#include "pdf/file/WPDFFile.h"

namespace pympdf {

bool WPDFFunctionType3::AddFunction(std::unique_ptr<WPDFFunction> function,
                                    std::optional<double> bound, bool inFront) {
  if (!function) return false;
  // A repeat counts as success, yet the passed function is destroyed and its bound ignored, so the
  // caller must not keep a pointer to it.
  for (const auto& listed : functions_)
    if (listed->ObjectNumber() == function->ObjectNumber()) return true;
  if (inFront) {
    functions_.insert(functions_.begin(), std::move(function));
    // Measured from the other end of a 0..1 domain: 0.3 becomes 0.7 and leads the list.
    if (bound) bounds_.insert(bounds_.begin(), 1 - *bound);
  } else {
    functions_.push_back(std::move(function));
    if (bound) bounds_.push_back(*bound);
  }
  return true;
}

bool WPDFFunctionType3::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WriteHeader(file);
  ok &= file->Write("/Functions [");
  for (const auto& function : functions_) ok &= function->WriteReference(file) & file->Write(" ");
  ok &= file->Write("]\r\n/Bounds [");
  for (double bound : bounds_) ok &= file->Printf("%.3f", bound) & file->Write(" ");
  ok &= file->Write("]\r\n/Encode [");
  for (auto it = functions_.rbegin(); it != functions_.rend(); ++it) {
    const bool backwards = (*it)->reversed != (direction != 0);
    ok &= file->Write(backwards ? "1 0" : "0 1") & file->Write(" ");
  }
  return ok & file->Write("]\r\n");
}

bool WPDFFunctionType3::EndObject(WPDFFile* file) {
  bool ok = EndDictionaryObject(file);
  if (Document()->IsLinearizing()) return ok;
  for (const auto& function : functions_) {
    // After a failure the remaining sub-functions are not written.
    if (!ok) break;
    ok = function->WriteIndirectObject(file);
  }
  return ok;
}

}  // namespace pympdf
