#include "prc/pdf/ExtractViews.h"

namespace prc::PDF {

std::vector<std::shared_ptr<View>> ExtractViews(io::stream&) noexcept { return {}; }

}  // namespace prc::PDF
