// Peak memory of an export against the size of its content stream: one
// page whose content stream is about SMALL MB, then one of about LARGE MB
// (2 and 200 unless given), both compressed with Flate and encrypted with
// AES-256, each exported in a child process of its own. The stream's data
// goes through the encoders into a temporary file and from there through
// the encryption stage in chunks, so the two peaks should lie within a few
// MB of each other. Prints, for each, the content size asked for, the file
// size, the child's peak resident memory and its time.
// Usage: pympdf_stream_memory OUTPUT_DIR [SMALL_MB LARGE_MB]

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "EngineExport.h"

namespace {

// A scene page of this many shapes writes about 378 KB of content (measured
// on the scene's fixed drawing); pages of the export are made of as many as
// reach the size asked for.
constexpr int kShapesPerScenePage = 1000;
constexpr double kContentMBPerScenePage = 0.378;
constexpr int32_t kAES256 = 3;
constexpr int32_t kPDF17ExtensionLevel3 = 6;

struct Run {
  bool ok = false;
  double peakMB = 0;
  double seconds = 0;
  double fileMB = 0;
};

Run ExportInChild(const std::string& output, double contentMB) {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    bench::EngineExport request;
    request.pages = 1;
    request.shapes = kShapesPerScenePage;
    request.scenePagesPerPage =
        std::max(1, static_cast<int>(contentMB / kContentMBPerScenePage + 0.5));
    request.output = output.c_str();
    request.compress = true;
    request.encryption = kAES256;
    request.pdfVersion = kPDF17ExtensionLevel3;
    ::_exit(bench::ExportThroughEngine(request) ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakMB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  struct stat info {};
  if (::stat(output.c_str(), &info) == 0) run.fileMB = info.st_size / 1048576.0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [SMALL_MB LARGE_MB]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const double sizes[2] = {argc == 4 ? std::atof(argv[2]) : 2.0,
                           argc == 4 ? std::atof(argv[3]) : 200.0};
  std::printf("%12s %10s %10s %10s\n", "content MB", "file MB", "peak MB", "seconds");
  Run runs[2];
  for (int i = 0; i < 2; ++i) {
    const std::string output =
        folder + "/stream-" + std::to_string(static_cast<int>(sizes[i])) + "mb.pdf";
    runs[i] = ExportInChild(output, sizes[i]);
    if (!runs[i].ok) {
      std::fprintf(stderr, "the export of %s failed\n", output.c_str());
      return 1;
    }
    std::printf("%12.0f %10.1f %10.1f %10.2f\n", sizes[i], runs[i].fileMB, runs[i].peakMB,
                runs[i].seconds);
  }
  std::printf("peak difference: %.1f MB\n", runs[1].peakMB - runs[0].peakMB);
  return 0;
}
