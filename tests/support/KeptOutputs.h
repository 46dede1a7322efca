#pragma once
// Keeps the PDF files a test wrote, so that the outputs of two builds can be
// matched file by file (scripts/compare-outputs.sh does). When the
// environment variable PYMPDF_KEEP_OUTPUTS names a folder, KeepOutputs copies
// every PDF under a scratch folder into it, named after the running test
// ("Suite.Test", a '/' of a parameterised name written as '~') and the
// file's path in the folder; a second file of the same name in the same test
// gets "#2", "#3" ... in the order the test left them. Without the variable
// it does nothing. A PDF is a file named *.pdf or one that starts with
// "%PDF-". Failures to copy are ignored: the folder is about to go anyway.

#include <filesystem>

namespace pympdf::testing {

void KeepOutputs(const std::filesystem::path& folder);

}  // namespace pympdf::testing
