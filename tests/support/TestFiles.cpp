/*
 * Supplies scratch folders, shell commands and whole-file reads and writes to the other test
 * helpers. A ScratchDir creates its folder at construction and removes it at destruction, after
 * KeepOutputs has had its turn. RunCommand hands its text to the shell, so paths must pass through
 * Quote first.
 */
#include "support/TestFiles.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "host/text/ZuvString.h"
#include "support/KeptOutputs.h"

namespace pympdf::testing {

namespace {

std::filesystem::path TestTreeTemp() {
  const char* base = std::getenv("PYMPDF_TEST_TMP");
  // An empty variable counts as unset.
  return base && *base ? base : std::filesystem::temp_directory_path();
}

}  // namespace

ScratchDir::ScratchDir() : ScratchDir(TestTreeTemp()) {}

ScratchDir::ScratchDir(const std::filesystem::path& root) {
  std::filesystem::create_directories(root);
  std::string templ = (root / "scratch-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy, from which
  // the final name is then read.
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // A test may have taken rights away from the folder; without them its entries could not be
  // listed or deleted.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // Must come before remove_all, while the files still exist.
  KeepOutputs(path_);
  std::filesystem::remove_all(path_, ignored);
}

std::u16string ScratchDir::Wide(const std::string& name) const { return WidePath(path_ / name); }

CommandResult RunCommand(const std::string& commandLine) {
  CommandResult result;
  FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> chunk;
  size_t n;
  // Reads until the command closes its output, so a long report cannot block it on a full pipe
  // while pclose waits.
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
    result.output.append(chunk.data(), n);
  const int status = ::pclose(pipe);
  // A command ended by a signal has no exit code and gets -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quote(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and a new one opened: it's becomes 'it'\''s'.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

std::u16string WidePath(const std::filesystem::path& path) {
  return ZuvPlatform::FromUtf8(path.string());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened gives an empty string, just as an empty file does.
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

::testing::AssertionResult QpdfCheckClean(const std::filesystem::path& pdf) {
  const CommandResult r = RunCommand("qpdf --check " + Quote(pdf));
  // qpdf exits 0 when clean, 3 with warnings, 2 with errors.
  if (r.exitCode == 0 && r.output.find("WARNING") == std::string::npos &&
      r.output.find("No syntax or stream encoding errors") != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "qpdf --check exit " << r.exitCode << ":\n" << r.output;
}

}  // namespace pympdf::testing
