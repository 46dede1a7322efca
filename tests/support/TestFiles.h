#pragma once
// Shared helpers of the tests: a scratch folder per test and the external
// PDF readers that judge what the library wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pympdf::testing {

// A fresh folder, removed with everything in it when the object goes: in
// the test tree's temporary folder, or under the root given. Its PDFs are
// kept first when PYMPDF_KEEP_OUTPUTS asks for them (see KeptOutputs.h).
class ScratchDir {
 public:
  ScratchDir();
  explicit ScratchDir(const std::filesystem::path& root);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::u16string Wide(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs a shell command line; arguments must already be quoted.
CommandResult RunCommand(const std::string& commandLine);
std::string Quote(const std::filesystem::path& path);

// A path as the library takes it: UTF-16.
std::u16string WidePath(const std::filesystem::path& path);

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// qpdf --check must report no errors and no warnings.
::testing::AssertionResult QpdfCheckClean(const std::filesystem::path& pdf);

}  // namespace pympdf::testing
