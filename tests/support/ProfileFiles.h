#pragma once
// ICC profile files for the tests, written into a scratch folder: sound
// profiles of each model made by Little CMS, and the faulty ones a host may
// name (a missing file, a file that is no profile, a profile of another
// colour space, a version 4 profile where version 2 is needed, one cut
// short), with colour contexts that name them by path.

#include <cstdint>
#include <filesystem>
#include <string>

#include "pympdf/ColorContext.h"
#include "support/TestFiles.h"

namespace pympdf::testing {

class ProfileFiles {
 public:
  ProfileFiles();

  // Version 2.1 display profiles (sRGB, gray 2.2), and the CMYK output
  // profile of Ghostscript's common files.
  std::filesystem::path rgb, gray, cmyk;
  std::filesystem::path rgbVersion4;
  std::filesystem::path missing;  // names no file
  std::filesystem::path notIcc;  // text
  std::filesystem::path pipe;  // a named pipe no one writes to
  std::filesystem::path truncated;  // the sRGB profile without its second half

  // An RGB profile of exactly size bytes (its header says so), at least
  // as large as the sRGB profile.
  std::filesystem::path RgbOfSize(size_t size);

  // A context whose profile of the model is the file at path.
  static ColorSystem::ColorContext ContextWith(ColorSystem::ColorModel model,
                                               const std::filesystem::path& path);

 private:
  ScratchDir dir_;
};

}  // namespace pympdf::testing
