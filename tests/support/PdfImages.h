#pragma once
// What poppler's pdfimages reads back from a written file: the list of
// its images, and the first image decoded.

#include <filesystem>
#include <string>
#include <vector>

#include "support/RenderedPage.h"

namespace pympdf::testing {

// One line of "pdfimages -list".
struct ListedImage {
  std::string type, color, enc;
  int width = 0, height = 0, components = 0, bpc = 0;
};

std::vector<ListedImage> ListImages(const std::filesystem::path& pdf);

// The first image of the file as pdfimages extracts it (as PPM), into a
// file of the folder.
RenderedPage ExtractedImage(const std::filesystem::path& pdf, const std::filesystem::path& folder);

}  // namespace pympdf::testing
