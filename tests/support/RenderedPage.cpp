/*
 * Runs an external PDF reader on one page, has it write a PPM file into the work folder, and
 * parses that file into pixels. The three reader functions differ only in their command line and
 * output name; all go through FromPpm and then attach the filtered output as complaints. A failed
 * run or an unusable image leaves the page at size zero, with the complaints still filled in. Each
 * reader reuses one fixed file name, so a later run in the same folder overwrites the earlier
 * image.
 */
#include "support/RenderedPage.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "support/TestFiles.h"

namespace pympdf::testing {

namespace {

// A reader's output without its notes on how it was built, which say
// nothing about the file.
std::string ComplaintsIn(const std::string& output) {
  constexpr std::string_view kBuildNote = "ICC support is not available";
  std::string complaints;
  std::istringstream lines(output);
  // Blank lines go too, so a reader that printed nothing but build notes yields an empty string.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.find(kBuildNote) == std::string::npos) complaints += line + "\n";
  return complaints;
}

}  // namespace

std::string Describe(const Rgb& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  // The channels are compared one by one, and the bytes are promoted to int before subtracting, so
  // a negative difference does not wrap. With tolerance 24, 100 against 124 passes and 100 against
  // 125 does not.
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

RenderedPage RenderedPage::FromPpm(const std::string& bytes) {
  RenderedPage page;
  std::istringstream in(bytes);
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  // Comments may stand between the header's fields (Ghostscript writes one).
  const auto field = [&in](auto& value) {
    in >> std::ws;
    // Comment lines are dropped in a loop, since several may follow one another before the next
    // field.
    while (in.peek() == '#') {
      std::string comment;
      std::getline(in, comment);
      in >> std::ws;
    }
    in >> value;
  };
  field(magic);
  field(width);
  field(height);
  field(maxval);
  if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return page;
  // Exactly one byte is skipped here: skipping all white space would also swallow leading samples
  // whose value happens to be that of a blank or newline.
  in.get();  // the single white space before the samples
  // Three bytes a pixel, so a page of 100 by 50 needs 15000. The cast comes first so that the
  // product is computed in size_t, not int.
  const size_t size = static_cast<size_t>(width) * height * 3;
  std::vector<uint8_t> pixels(size);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(size));
  // Size and pixels are set only after a full read, so a page with a nonzero width has all its
  // samples.
  if (static_cast<size_t>(in.gcount()) != size) return page;
  page.width_ = width;
  page.height_ = height;
  page.pixels_ = std::move(pixels);
  return page;
}

RenderedPage RenderedPage::Poppler(const std::filesystem::path& pdf, int dpi,
                                   const std::filesystem::path& workDir, int pageNumber) {
  // pdftoppm appends ".ppm" to this stem itself, and -singlefile keeps it from adding a page
  // number.
  const std::filesystem::path stem = workDir / "poppler";
  const std::string number = std::to_string(pageNumber);
  const CommandResult run =
      RunCommand("pdftoppm -r " + std::to_string(dpi) + " -f " + number + " -l " + number +
                 " -singlefile " + Quote(pdf) + " " + Quote(stem));
  RenderedPage page;
  if (run.exitCode == 0) page = FromPpm(ReadFileBytes(stem.string() + ".ppm"));
  page.complaints_ = ComplaintsIn(run.output);
  return page;
}

RenderedPage RenderedPage::MuPDF(const std::filesystem::path& pdf, int dpi,
                                 const std::filesystem::path& workDir, int pageNumber) {
  const std::filesystem::path out = workDir / "mupdf.ppm";
  const CommandResult run =
      RunCommand("mutool draw -q -r " + std::to_string(dpi) + " -o " + Quote(out) + " " +
                 Quote(pdf) + " " + std::to_string(pageNumber));
  RenderedPage page;
  if (run.exitCode == 0) page = FromPpm(ReadFileBytes(out));
  page.complaints_ = ComplaintsIn(run.output);
  return page;
}

RenderedPage RenderedPage::Ghostscript(const std::filesystem::path& pdf, int dpi,
                                       const std::filesystem::path& workDir, int pageNumber) {
  const std::filesystem::path out = workDir / "ghostscript.ppm";
  const std::string number = std::to_string(pageNumber);
  const CommandResult run = RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=ppmraw -r" + std::to_string(dpi) +
      " -dFirstPage=" + number + " -dLastPage=" + number + " -o " + Quote(out) + " " + Quote(pdf));
  RenderedPage page;
  if (run.exitCode == 0) page = FromPpm(ReadFileBytes(out));
  page.complaints_ = ComplaintsIn(run.output);
  return page;
}

Rgb RenderedPage::At(int x, int y) const {
  // A point outside the page reads as black, as does any point of an empty page, so check Width()
  // first where black is a possible answer.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Rows lie one after another from the top: in a page 10 wide, x 3 and y 2 give (2 * 10 + 3) * 3
  // = 69.
  const size_t at = (static_cast<size_t>(y) * width_ + x) * 3;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

}  // namespace pympdf::testing
