/*
 * Copies the PDF files below a folder into the one the environment names, under flat names made
 * from the test and the relative path. File system calls report through error codes rather than
 * throwing, so a failed copy does not fail the test.
 */
#include "support/KeptOutputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace pympdf::testing {

namespace {

bool IsPdf(const std::filesystem::path& file) {
  if (file.extension() == ".pdf") return true;
  std::ifstream in(file, std::ios::binary);
  char head[5] = {};
  // A file shorter than five bytes fails the read and so is no PDF.
  return in.read(head, sizeof head) && std::string(head, sizeof head) == "%PDF-";
}

std::string RunningTestName() {
  // GoogleTest answers null here when no test is running.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
  std::replace(name.begin(), name.end(), '/', '~');
  return name;
}

}  // namespace

void KeepOutputs(const std::filesystem::path& folder) {
  const char* keep = std::getenv("PYMPDF_KEEP_OUTPUTS");
  if (!keep || !*keep) return;
  const std::filesystem::path target = keep;
  std::error_code error;
  std::filesystem::create_directories(target, error);
  const std::string test = RunningTestName();
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::skip_permission_denied, error);
  // An error while walking ends the loop; errors on single files go to ignored and the walk
  // continues.
  for (const std::filesystem::recursive_directory_iterator end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || !IsPdf(it->path())) continue;
    std::string file = it->path().lexically_relative(folder).string();
    std::replace(file.begin(), file.end(), '/', '~');
    std::filesystem::path copy = target / (test + "__" + file);
    // For Suite.Test, sub/out.pdf becomes "Suite.Test__sub~out.pdf", then
    // "Suite.Test#2__sub~out.pdf" if that exists, including from an earlier run.
    for (int n = 2; std::filesystem::exists(copy, ignored); ++n)
      copy = target / (test + "#" + std::to_string(n) + "__" + file);
    std::filesystem::copy_file(it->path(), copy, ignored);
  }
}

}  // namespace pympdf::testing
