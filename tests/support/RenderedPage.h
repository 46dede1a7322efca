#pragma once
// A page of a PDF rendered by an external reader into a PPM image, with
// its pixels read back and what the reader said about the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pympdf::testing {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
std::string Describe(const Rgb& color);

class RenderedPage {
 public:
  // pdftoppm at dpi, one page (from 1); empty (Width() 0) when it fails.
  static RenderedPage Poppler(const std::filesystem::path& pdf, int dpi,
                              const std::filesystem::path& workDir, int pageNumber = 1);
  // mutool draw at dpi, one page (from 1).
  static RenderedPage MuPDF(const std::filesystem::path& pdf, int dpi,
                            const std::filesystem::path& workDir, int pageNumber = 1);
  // Ghostscript's ppmraw device at dpi, one page (from 1).
  static RenderedPage Ghostscript(const std::filesystem::path& pdf, int dpi,
                                  const std::filesystem::path& workDir, int pageNumber = 1);
  // A binary PPM (P6, maxval 255).
  static RenderedPage FromPpm(const std::string& bytes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // x from the left, y from the top, in pixels.
  Rgb At(int x, int y) const;
  // The reader's errors and warnings about the file while rendering it,
  // one a line; empty for a file it read without complaint.
  const std::string& Complaints() const { return complaints_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  std::string complaints_;
};

// Close enough to count as that colour after anti-aliasing is excluded.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 24);

}  // namespace pympdf::testing
