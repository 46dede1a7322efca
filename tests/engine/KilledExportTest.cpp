// An export killed by SIGKILL in the middle of a page, in a child process:
// the output and the stream data are unnamed files while the run lasts, so
// nothing of the run stays on disk, and a file at the target is untouched.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/TempDataFolder.h"

namespace pympdf {
namespace {

namespace fs = std::filesystem;

void DrawSquares(void* portHandle) {
  PortDriver port(portHandle);
  const RUV_FILL gray = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(128));
  DISPATTRIB attributes;
  attributes.fill = &gray;
  for (int i = 0; i < 2000; ++i) {
    PymCrv::PolycurveT square;
    square.Rectangle({-100000 - i, 100000, 100000, -100000 + i});
    port.DrawPolycurve(attributes, square);
  }
}

// The files the process holds open in folder, by what /proc shows of them.
std::vector<std::string> OpenFilesIn(pid_t pid, const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.parent_path() == folder) files.push_back(target.filename().string());
  }
  return files;
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(entry.path().lexically_relative(folder).string());
  return names;
}

TEST(KilledExport, LeavesNothingBehindAndTheTargetUntouched) {
  struct Case {
    const char* name;
    bool existing;
    int encryption;
    bool compress;
  };
  const Case cases[] = {
      {"new target", false, -1, false},
      {"existing target, compressed", true, -1, true},
      {"existing target, RC4", true, 0, false},
      {"existing target, AES-256", true, 3, true},
  };
  for (const Case& c : cases) {
    testing::ExportFixture fixture;
    testing::TempDataFolder temporary;
    if (!testing::HasUnnamedFiles(temporary.path()) ||
        !testing::HasUnnamedFiles(fixture.dir.path()))
      GTEST_SKIP() << "the file system here has no unnamed files (O_TMPFILE): a killed run "
                      "leaves the named files of the fallback";
    fixture.AddDocument({testing::kLetter, testing::kLetter, testing::kLetter});
    fixture.settings().SetCompressText(c.compress);
    if (c.encryption >= 0) {
      fixture.settings().SetEncryptionType(c.encryption);
      fixture.settings().SetOpenPassword(u"secret");
    }
    if (c.existing) {
      testing::WriteFileBytes(fixture.output(), "precious");
      ::chmod(fixture.output().c_str(), 0640);
    }
    const std::vector<std::string> before = Entries(fixture.dir.path());

    // The child draws the first page whole and the second one, says so, and
    // waits to be killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    fixture.calls.drawPage = [&](void* port, int32_t page) {
      DrawSquares(port);
      if (page < 2) return;
      const char byte = 'k';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      for (;;) ::pause();
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      fixture.Export();
      ::_exit(2);  // never reached: the second page waits
    }
    ::close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    const bool midway = ::poll(&wait, 1, 60000) == 1 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // Midway the run's data is in files only its descriptors reach.
    const auto outputFiles = OpenFilesIn(child, fixture.dir.path());
    const auto dataFiles = OpenFilesIn(child, temporary.path());
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(midway) << c.name << ": the child never reached the second page";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.name;
    EXPECT_FALSE(outputFiles.empty()) << c.name;
    EXPECT_FALSE(dataFiles.empty()) << c.name;
    for (const auto& files : {outputFiles, dataFiles})
      for (const std::string& file : files)
        EXPECT_TRUE(file.ends_with(" (deleted)")) << c.name << ": " << file << " has a name";

    EXPECT_EQ(Entries(fixture.dir.path()), before) << c.name;
    EXPECT_TRUE(temporary.IsEmpty()) << c.name;
    if (c.existing) {
      EXPECT_EQ(fixture.OutputBytes(), "precious") << c.name;
      struct stat info {};
      ASSERT_EQ(::stat(fixture.output().c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0640u) << c.name;
    }
  }
}

}  // namespace
}  // namespace pympdf
