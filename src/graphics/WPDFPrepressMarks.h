#pragma once
// The printer's marks of one page, drawn at the end of its content outside
// the trim, in the bleed and slug area the page's media box makes room for:
// crop marks, registration targets, densitometer scales (tint patches with
// their percentages) and two lines of file information (the output file's
// name, the date and time of the export). Marks are painted in the
// registration colour, the Separation "All", when spot colours stay inks;
// otherwise in CMYK at full ink on every plate (the scales then one per
// process ink). Positions are in points from the page's lower left trim
// corner, with the page's exact width, height and bleed, so the crop marks
// meet the trim box's edges wherever the bleed puts them.
//
// Without its font the marks are drawn without labels and file
// information: the text cannot be shown.

#include <cstdint>
#include <string>

namespace pympdf {

class IPDFSettings;
class WPDFColorSpaceSepResource;
class WPDFFontResource;
class WPDFMarkingContext;
class WPDFOperatorWriter;

class WPDFPrepressMarks {
 public:
  enum class Target : uint8_t { kNormal, kInverted };
  // The ink of a densitometer scale; kRegistration only with the
  // registration colour space.
  enum class Ink : uint8_t { kCyan, kMagenta, kYellow, kBlack, kRegistration };

  // Marks start this far outside the bleed; targets and scales keep their
  // distance from the trim corners.
  static constexpr double kLineWidth = 0.3;
  static constexpr double kCropOffset = 12;
  static constexpr double kCropLength = 24;
  static constexpr double kTargetDistance = 15;
  static constexpr double kPatch = 21;
  static constexpr int kTints[7] = {0, 5, 25, 50, 75, 95, 100};

  // width, height: the page in host units. The bleed counts when the page
  // boxes take it.
  WPDFPrepressMarks(const IPDFSettings& settings, int32_t width, int32_t height);
  virtual ~WPDFPrepressMarks() = default;

  // Marks needs a font for its texts, and a registration colour space
  // unless spot colours are converted. Either may be null.
  bool NeedsFont() const;
  bool NeedsRegistrationSpace() const;
  void SetFont(WPDFFontResource* font) { font_ = font; }
  void SetRegistrationSpace(WPDFColorSpaceSepResource* space) { registration_ = space; }
  // The output file's name without folder and extension, and the date and
  // time; set by whoever makes the marks.
  std::u16string fileName;
  std::u16string dateAndTime;

  // Every mark the settings ask for, in the stream's coordinates.
  bool Draw(WPDFMarkingContext& stream);

  double Width() const { return w_; }
  double Height() const { return h_; }
  double Bleed() const { return b_; }

 private:
  bool DrawCropMarks();
  bool DrawRegistrationTarget(double x, double y, Target target);
  bool DrawDensitometerScale(double x, double y, Ink ink);
  bool DrawFileInformation(double x, double y);
  // The label or line of text in the marks font.
  bool DrawText(std::u16string_view text, double size, double x, double y);
  // The largest size from 6 points down by half a point at which the text
  // is narrower than a patch.
  double LabelSize(std::u16string_view text);

  // The registration colour at the tint (0 paper, 1 full ink), or the
  // scale's ink in CMYK.
  bool SetColor(double tint, Ink ink, bool fill);

  bool crop_;
  bool registrationMarks_;
  bool scales_;
  bool fileInformation_;
  bool convertsSpots_;
  double w_;
  double h_;
  double b_;
  WPDFFontResource* font_ = nullptr;
  WPDFColorSpaceSepResource* registration_ = nullptr;
  WPDFOperatorWriter* writer_ = nullptr;  // during Draw
};

}  // namespace pympdf
