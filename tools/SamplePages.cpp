#include "SamplePages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DemoModel.h"
#include "DemoShapes.h"
#include "pympdf/DeviceNColor.h"
#include "pympdf/HostFonts.h"
#include "pympdf/MemoryDataStream.h"
#include "pympdf/HostMesh.h"
#include "pympdf/HostImage.h"
#include "pympdf/HostTempFiles.h"
#include "pympdf/PortDriver.h"
#include "pympdf/SpotColorNames.h"
#include "pympdf/WPDF3DRecord.h"

namespace demo {

namespace {

using namespace pympdf;

// Host coordinates are centred on the page; the port's transforms work
// from its lower left corner.
constexpr double kOriginX = -kPageWidth / 2, kOriginY = -kPageHeight / 2;

CLR_COLORSPEC Rgb(uint8_t r, uint8_t g, uint8_t b) { return CLR_COLORSPEC::MakeRGB(r, g, b); }
CLR_COLORSPEC Cmyk(uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
  return CLR_COLORSPEC::MakeCMYK(c, m, y, k);
}
CLR_COLORSPEC Gray(uint8_t g) { return CLR_COLORSPEC::MakeGRAY(g); }

RUV_OUTLINE Pen(double points, const CLR_COLORSPEC& color, uint16_t cap = 0, uint16_t join = 0) {
  RUV_OUTLINE pen;
  pen.width = static_cast<int32_t>(points / 72.0 * kInch);
  pen.color = color;
  pen.lineCap = cap;
  pen.lineJoin = join;
  return pen;
}

class Painter {
 public:
  explicit Painter(void* port) : port_(port) {}

  void Fill(const PolycurveT& shape, const CLR_COLORSPEC& color) {
    const RUV_FILL fill = RUV_FILL::Uniform(color);
    Draw(shape, &fill, nullptr);
  }
  void Fill(const PolycurveT& shape, const RUV_FILL& fill) { Draw(shape, &fill, nullptr); }
  void Stroke(const PolycurveT& shape, const RUV_OUTLINE& pen) { Draw(shape, nullptr, &pen); }
  // A fountain spreads over the bounds the host gives with the shape.
  void FillWithin(const PolycurveT& shape, const RUV_FILL& fill, const tagRECT& bounds) {
    ++objects_;
    if (!port_.IsOpen()) return;
    DISPATTRIB attributes;
    attributes.fill = &fill;
    port_.DrawPolycurve(attributes, shape, &bounds);
    port_.Yield();
  }
  void Mesh(const WCoonsMesh& mesh, const PolycurveT& outline) {
    ++objects_;
    if (!port_.IsOpen()) return;
    port_.DrawMesh(mesh, outline);
    port_.Yield();
  }
  void FillAndStroke(const PolycurveT& shape, const CLR_COLORSPEC& color, const RUV_OUTLINE& pen) {
    const RUV_FILL fill = RUV_FILL::Uniform(color);
    Draw(shape, &fill, &pen);
  }
  // A placement of a defined symbol; true when it was placed.
  bool Place(int32_t symbol, const MATRIX& matrix) {
    ++objects_;
    return port_.IsOpen() && port_.PlaceSymbol(symbol, &matrix) == PortResult::kDone;
  }
  // One line of text: its baseline starts at (x, y) inches, turned by
  // degrees about that start. A vertical face ("@" in front of the
  // family) sets a column down from (x, y) instead. The host places the
  // characters itself, by the face's advances.
  void Text(std::u16string_view family, double points, std::u16string_view text, double x, double y,
            const CLR_COLORSPEC& color, double degrees = 0, uint32_t style = 64) {
    ++objects_;
    if (!port_.IsOpen()) return;
    const bool vertical = family.starts_with(u'@');
    TextStyleRecord textStyle;
    textStyle.face = PymFindFace(family);
    textStyle.style = style;
    textStyle.size = In(points / 72.0);
    textStyle.angle = static_cast<int32_t>(std::lround(degrees * 1000000));
    // A column is set in a space turned a quarter clockwise, along its x.
    static const MATRIX kUpright{}, kQuarter{{0, 1, 0, -1, 0, 0}};
    const tagPOINT origin = vertical ? tagPOINT{-In(y), In(x)} : At(x, y);
    std::vector<tagPOINT> positions;
    if (!PymPlaceText(textStyle.face, style, textStyle.size, text, origin, positions)) return;
    const double a = degrees * std::numbers::pi / 180;
    for (tagPOINT& q : positions) {
      const double dx = q.x - origin.x;
      q = {origin.x + static_cast<int32_t>(std::lround(dx * std::cos(a))),
           origin.y + static_cast<int32_t>(std::lround(dx * std::sin(a)))};
    }
    const RUV_FILL fill = RUV_FILL::Uniform(color);
    DISPATTRIB attributes;
    attributes.fill = &fill;
    CurrentObjectRecord object;
    object.attributes = &attributes;
    object.matrix = vertical ? &kQuarter : &kUpright;
    TextRunRecord run;
    for (const char16_t c : text) run.characters.emplace_back(c);
    run.positions = positions.data();
    port_.DrawText(object, textStyle, run);
    port_.Yield();
  }
  const PortDriver& Port() const { return port_; }
  int Objects() const { return objects_; }

 private:
  void Draw(const PolycurveT& shape, const RUV_FILL* fill, const RUV_OUTLINE* pen) {
    ++objects_;
    if (!port_.IsOpen()) return;
    DISPATTRIB attributes;
    attributes.fill = fill;
    attributes.outline = pen;
    port_.DrawPolycurve(attributes, shape);
    port_.Yield();
  }

  PortDriver port_;
  int objects_ = 0;
};

PolycurveT Rect(double left, double bottom, double right, double top) {
  PolycurveT curve;
  return curve.Rectangle(Box(left, top, right, bottom));
}

PolycurveT Line(double x0, double y0, double x1, double y1) {
  PolycurveT curve;
  curve.MoveTo(In(x0), In(y0)).LineTo(In(x1), In(y1));
  return curve;
}

// The frame every page shares: a pale card and a header band in the
// page's accent colour.
void DrawFrame(Painter& p, const CLR_COLORSPEC& accent) {
  p.Fill(RoundedRect(-3.8, -2.8, 3.8, 2.8, 0.25), Gray(244));
  p.Fill(RoundedRect(-3.6, 2.05, 3.6, 2.6, 0.12), accent);
  p.Fill(Rect(-3.6, -2.62, 3.6, -2.58), Gray(190));
}

void ShapesAndPens(Painter& p) {
  DrawFrame(p, Rgb(36, 70, 130));
  // Four filled and outlined shapes.
  p.FillAndStroke(Ellipse(-2.55, 0.75, 0.8, 0.8), Rgb(214, 56, 48), Pen(3, Gray(40)));
  p.FillAndStroke(RoundedRect(-1.5, -0.05, 0.1, 1.55, 0.25), Cmyk(100, 0, 0, 0),
                  Pen(2, Cmyk(0, 0, 0, 100)));
  p.FillAndStroke(Star(1.25, 0.75, 0.85, 0.4, 6), Rgb(250, 196, 40),
                  Pen(2.5, Rgb(200, 110, 20), 1, 1));
  RUV_OUTLINE halo = Pen(10, Rgb(120, 190, 120), 1, 1);
  halo.flags |= RUV_OUTLINE::kBehindFill;  // the fill covers the inner half of the pen
  PolycurveT triangle;
  triangle.MoveTo(In(2.35), In(0.0)).LineTo(In(3.35), In(0.0)).LineTo(In(2.85), In(1.45)).Close();
  p.FillAndStroke(triangle, Rgb(40, 130, 70), halo);

  // Line caps: butt, round, square, with hairline guides at the ends.
  for (int cap = 0; cap < 3; ++cap) {
    const double y = -0.8 - cap * 0.35;
    p.Stroke(Line(-3.2, y, -1.4, y), Pen(12, Rgb(60, 60, 60), static_cast<uint16_t>(cap)));
  }
  p.Stroke(Line(-3.2, -0.55, -3.2, -1.75), Pen(0.5, Rgb(220, 40, 40)));
  p.Stroke(Line(-1.4, -0.55, -1.4, -1.75), Pen(0.5, Rgb(220, 40, 40)));

  // Line joins: miter, round, bevel.
  for (int join = 0; join < 3; ++join) {
    const double x = -0.9 + join * 0.85;
    PolycurveT zigzag;
    zigzag.MoveTo(In(x), In(-1.75)).LineTo(In(x + 0.3), In(-0.75)).LineTo(In(x + 0.6), In(-1.75));
    p.Stroke(zigzag, Pen(9, Rgb(70, 90, 160), 0, static_cast<uint16_t>(join)));
  }

  // A dashed curve and a dotted one.
  RUV_OUTLINE dashed = Pen(3, Rgb(180, 40, 140));
  dashed.flags = RUV_OUTLINE::kDashed;
  dashed.dashCount = 2;
  dashed.dashes[0] = 4;
  dashed.dashes[1] = 2;
  PolycurveT wave;
  wave.MoveTo(In(1.7), In(-0.9)).CurveTo(At(2.2, -0.2), At(2.6, -1.6), At(3.3, -0.9));
  p.Stroke(wave, dashed);
  RUV_OUTLINE dotted = Pen(4, Rgb(20, 120, 180), 1);
  dotted.flags = RUV_OUTLINE::kDashed;
  dotted.dashCount = 2;
  dotted.dashes[0] = 1;  // a dot, with the round caps
  dotted.dashes[1] = 3;
  dotted.dashUnit = 0;
  PolycurveT arc;
  arc.MoveTo(In(1.7), In(-1.9)).CurveTo(At(2.2, -1.2), At(2.8, -1.2), At(3.3, -1.9));
  p.Stroke(arc, dotted);
}

void FillRules(Painter& p) {
  DrawFrame(p, Rgb(120, 50, 130));
  struct Panel {
    double x;
    int32_t mode;
  };
  const Panel panels[] = {{-2.0, kFillModeNonzero}, {2.0, kFillModeEvenOdd}};
  for (const Panel& panel : panels) {
    p.Port().SetFillMode(panel.mode);
    p.FillAndStroke(Pentagram(panel.x, 0.7, 1.1), Rgb(72, 104, 200), Pen(1.5, Rgb(20, 30, 80)));
    // Two circles drawn the same way round.
    PolycurveT rings;
    AddEllipse(rings, panel.x - 0.75, -1.45, 0.65, 0.65);
    AddEllipse(rings, panel.x - 0.75, -1.45, 0.35, 0.35);
    p.FillAndStroke(rings, Rgb(230, 120, 40), Pen(1, Rgb(110, 50, 10)));
    // The inner circle drawn the other way round makes a hole under both
    // rules.
    PolycurveT donut;
    AddEllipse(donut, panel.x + 0.75, -1.45, 0.65, 0.65);
    AddEllipse(donut, panel.x + 0.75, -1.45, 0.35, 0.35, true);
    p.FillAndStroke(donut, Rgb(40, 160, 150), Pen(1, Rgb(10, 70, 60)));
  }
  p.Port().SetFillMode(kFillModeNonzero);
  p.Fill(Rect(-0.02, -2.4, 0.02, 1.9), Gray(190));
}

void Clipping(Painter& p) {
  DrawFrame(p, Rgb(30, 120, 100));
  const PortDriver& port = p.Port();
  // Rotated stripes seen through a circle.
  const std::array<CLR_COLORSPEC, 6> stripes = {Rgb(228, 26, 28),  Rgb(255, 127, 0),
                                                Rgb(240, 200, 0),  Rgb(77, 175, 74),
                                                Rgb(55, 126, 184), Rgb(152, 78, 163)};
  port.PushClipPath(Ellipse(-1.9, -0.15, 1.45, 1.45));
  port.PushTransform(RotationAbout(-1.9, -0.15, 30, kOriginX, kOriginY));
  for (size_t i = 0; i < 12; ++i) {
    const double x = -3.9 + i * 0.35;
    p.Fill(Rect(x, -2.2, x + 0.36, 1.9), stripes[i % stripes.size()]);
  }
  port.PopTransform();
  port.PopClip();
  p.Stroke(Ellipse(-1.9, -0.15, 1.45, 1.45), Pen(2, Gray(60)));

  // A star inside a rectangle: both clips hold at once.
  port.PushClipRect(Box(0.35, 1.5, 3.45, -1.6));
  port.PushClipPath(Star(1.9, -0.05, 1.75, 0.8, 5));
  for (int i = 9; i >= 1; --i) {
    const double r = i * 0.24;
    // Rings entirely outside the clips need not be sent.
    if (!port.IsRectVisible(Box(1.9 - r, -0.05 + r, 1.9 + r, -0.05 - r))) continue;
    p.Fill(Ellipse(1.9, -0.05, r, r), i % 2 == 0 ? Gray(40) : Cmyk(0, 60, 100, 0));
  }
  port.PopAllClips();
  p.Stroke(Rect(0.35, -1.6, 3.45, 1.5), Pen(1, Gray(120)));
}

void TransformsAndColour(Painter& p) {
  DrawFrame(p, Rgb(180, 90, 30));
  const PortDriver& port = p.Port();
  // A rosette: one petal, turned twelve times about the centre.
  for (int i = 0; i < 12; ++i) {
    port.PushTransform(RotationAbout(-2.0, 0.2, i * 30.0, kOriginX, kOriginY));
    const uint8_t shade = static_cast<uint8_t>(i * 20);
    p.FillAndStroke(Ellipse(-2.0, 0.95, 0.22, 0.7), Rgb(255, shade, 255 - shade),
                    Pen(0.75, Rgb(90, 20, 60)));
    port.PopTransform();
  }
  p.Fill(Ellipse(-2.0, 0.2, 0.2, 0.2), Rgb(250, 230, 120));

  // Swatches: device RGB, device CMYK and device gray.
  const std::array<CLR_COLORSPEC, 8> rgb = {Rgb(255, 0, 0),   Rgb(255, 128, 0), Rgb(255, 255, 0),
                                            Rgb(0, 200, 0),   Rgb(0, 200, 200), Rgb(0, 0, 255),
                                            Rgb(128, 0, 255), Rgb(255, 0, 160)};
  const std::array<CLR_COLORSPEC, 8> cmyk = {
      Cmyk(100, 0, 0, 0),   Cmyk(0, 100, 0, 0),   Cmyk(0, 0, 100, 0),   Cmyk(0, 0, 0, 100),
      Cmyk(100, 100, 0, 0), Cmyk(0, 100, 100, 0), Cmyk(100, 0, 100, 0), Cmyk(40, 30, 20, 10)};
  for (int i = 0; i < 8; ++i) {
    const double x = 0.2 + i * 0.4;
    p.Fill(RoundedRect(x, 1.0, x + 0.34, 1.6, 0.05), rgb[static_cast<size_t>(i)]);
    p.Fill(RoundedRect(x, 0.2, x + 0.34, 0.8, 0.05), cmyk[static_cast<size_t>(i)]);
    p.Fill(RoundedRect(x, -0.6, x + 0.34, 0.0, 0.05), Gray(static_cast<uint8_t>(i * 255 / 7)));
  }
  // A square scaled and sheared by a transform.
  MATRIX shear{{1.0, 0.5, 0.0, 0.0, 1.0, 0.0}};
  shear.m[2] = -0.5 * (-1.8 - kOriginY) * kInch;  // keeps the square's base in place
  port.PushTransform(shear);
  p.FillAndStroke(Rect(1.0, -1.8, 2.2, -1.0), Cmyk(70, 0, 30, 0), Pen(2, Cmyk(90, 40, 60, 30)));
  port.PopTransform();
}

// Two layers below the rosette: viewers list both, show the first and hide
// the second until the reader turns it on. Before PDF 1.5 the port does
// not take layers, and both are drawn as plain content.
void Layers(Painter& p) {
  const PortDriver& port = p.Port();
  const std::u16string_view names[] = {u"Visible layer", u"Hidden layer"};
  const CLR_COLORSPEC colors[] = {Rgb(40, 150, 90), Rgb(230, 120, 40)};
  for (int i = 0; i < 2; ++i) {
    HostLayer layer;
    layer.name = names[i].data();
    layer.nameLength = static_cast<int32_t>(names[i].size());
    layer.visible = i == 0 ? 1 : 0;
    port.BeginLayer(layer);
    const double x = -3.4 + i * 1.5;
    p.Fill(RoundedRect(x, -2.4, x + 1.2, -1.6, 0.1), colors[i]);
    port.EndLayer();
  }
}

// One badge defined as a symbol, then placed along a row: as drawn, and
// turned and scaled about its centre, each placement one object.
void Symbols(Painter& p) {
  DrawFrame(p, Rgb(60, 70, 160));
  const PortDriver& port = p.Port();
  constexpr int32_t kBadge = 1;
  if (port.BeginSymbol(kBadge, Box(-3.4, 1.6, -2.2, 0.4)) == PortResult::kDone) {
    p.FillAndStroke(Ellipse(-2.8, 1.0, 0.58, 0.58), Rgb(250, 230, 120), Pen(1.5, Rgb(60, 70, 160)));
    p.Fill(Star(-2.8, 1.0, 0.5, 0.22, 5), Rgb(220, 60, 50));
    p.Fill(Rect(-2.85, 1.0, -2.75, 1.55), Rgb(60, 70, 160));
    port.EndSymbol();
  }
  const double turns[] = {0, 30, 60, 90, 135};
  const double scales[] = {1.0, 0.85, 0.7, 1.0, 0.55};
  for (size_t i = 0; i < std::size(turns); ++i) {
    // The matrix acts about the badge's centre; its translations are host units.
    const double a = turns[i] * 3.14159265358979323846 / 180, k = scales[i];
    const MATRIX m{{k * std::cos(a), -k * std::sin(a), 1.35 * kInch * static_cast<double>(i),
                    k * std::sin(a), k * std::cos(a), i % 2 == 0 ? 0.0 : -1.8 * kInch}};
    if (p.Place(kBadge, m)) port.EndPlacement();
  }
}

// A check box or a radio button of the host, a quarter inch square, its
// top left corner at x, top inches.
struct Toggle {
  int32_t code;
  const char16_t* name;
  const char16_t* value;  // radio buttons only
  bool checked;
  double x;
};

void AddToggle(const PortDriver& port, const Toggle& toggle, double top) {
  if (!port.IsOpen()) return;
  FormAttributeBuffer attributes;
  attributes.Add(u"NAME", toggle.name);
  if (toggle.value != nullptr) attributes.Add(u"VALUE", toggle.value);
  attributes.Add(u"CHECKED", toggle.checked ? u"<" : u"");
  const tagRECT rect = Box(toggle.x, top, toggle.x + 0.25, top - 0.25);
  port.FormField(&attributes, nullptr, &rect, toggle.code);
}

// A strip of form controls under the badges: two check boxes, the first
// ticked, and a radio group of three sizes with the middle one chosen,
// each control on a pale swatch of its own.
void FormControls(Painter& p) {
  const PortDriver& port = p.Port();
  p.Fill(RoundedRect(-3.4, -2.45, 3.4, -1.85, 0.1), Gray(255));
  const Toggle controls[] = {
      {FormControlCode::kCheckBox, u"Print", nullptr, true, -3.0},
      {FormControlCode::kCheckBox, u"Email", nullptr, false, -2.2},
      {FormControlCode::kRadioButton, u"Size", u"Small", false, 0.6},
      {FormControlCode::kRadioButton, u"Size", u"Medium", true, 1.4},
      {FormControlCode::kRadioButton, u"Size", u"Large", false, 2.2},
  };
  for (const Toggle& control : controls) {
    p.Fill(RoundedRect(control.x - 0.1, -2.33, control.x + 0.35, -1.97, 0.06),
           control.code == FormControlCode::kCheckBox ? Rgb(220, 228, 245) : Rgb(245, 225, 205));
    AddToggle(port, control, -2.025);
  }
}

// A form with one control of every kind: a text field, a multiline one, a
// list box and a combo box of options, a check box and a radio pair, and
// a row of buttons (one that only shows its caption, one that resets the
// form, one that submits it). Labels are page text on the left.
void FormFields(Painter& p) {
  DrawFrame(p, Rgb(70, 120, 60));
  const PortDriver& port = p.Port();
  const CLR_COLORSPEC label = Gray(60);
  p.FillAndStroke(RoundedRect(-3.5, 1.85, 3.5, -2.45, 0.12), Gray(255), Pen(1, Gray(200)));
  struct Field {
    int32_t code;
    const char16_t* label;
    const char16_t* name;
    const char16_t* value;
    double top, bottom;
  };
  const Field fields[] = {
      {FormControlCode::kTextField, u"Name", u"Name", u"Zoë Ångström", 1.6, 1.3},
      {FormControlCode::kMultiLineTextField, u"Comments", u"Comments", u"Fast delivery, please",
       1.15, 0.55},
      {FormControlCode::kListBox, u"Paper (list)", u"Paper", nullptr, 0.4, 0.1},
      {FormControlCode::kComboBox, u"Finish (combo)", u"Finish", nullptr, -0.05, -0.35},
  };
  for (const Field& field : fields) {
    p.Text(u"DejaVu Sans", 10, field.label, -3.2, field.top - 0.2, label);
    if (!port.IsOpen()) continue;
    FormAttributeBuffer primary;
    primary.Add(u"TYPE", u"text").Add(u"NAME", field.name);
    if (field.code == FormControlCode::kTextField) primary.Add(u"VALUE", field.value);
    FormAttributeBuffer secondary;
    if (field.code == FormControlCode::kMultiLineTextField) {
      secondary.Add(u"TEXT", field.value);
    } else if (field.code == FormControlCode::kListBox) {
      secondary.Add(u"VALUE", u"a4").Add(u"LABEL", u"A4 matt");
      secondary.Add(u"VALUE", u"a3").Add(u"LABEL", u"A3 gloss").Add(u"SELECTED", u"<");
    } else {
      secondary.Add(u"VALUE", u"none").Add(u"LABEL", u"No finish").Add(u"SELECTED", u"<");
      secondary.Add(u"VALUE", u"varnish").Add(u"LABEL", u"Spot varnish");
    }
    const tagRECT rect = Box(-1.4, field.top, 1.6, field.bottom);
    port.FormField(&primary, &secondary, &rect, field.code);
  }

  p.Text(u"DejaVu Sans", 10, u"Proof copy", -3.2, -0.78, label);
  p.Text(u"DejaVu Sans", 10, u"By post", 0.7, -0.78, label);
  p.Text(u"DejaVu Sans", 10, u"By courier", 2.4, -0.78, label);
  const Toggle toggles[] = {
      {FormControlCode::kCheckBox, u"Proof", nullptr, true, -1.4},
      {FormControlCode::kRadioButton, u"Delivery", u"Post", true, 0.35},
      {FormControlCode::kRadioButton, u"Delivery", u"Courier", false, 2.05},
  };
  for (const Toggle& toggle : toggles) AddToggle(port, toggle, -0.6);

  p.Text(u"DejaVu Sans", 10, u"Buttons", -3.2, -1.65, label);
  struct Button {
    int32_t code;
    const char16_t* name;
    const char16_t* caption;
    double x;
  };
  const Button buttons[] = {
      {FormControlCode::kPushButton, u"Preview", u"Preview", -1.4},
      {FormControlCode::kResetButton, u"Clear", u"Clear form", 0.0},
      {FormControlCode::kSubmitButton, u"Send", u"Send order", 1.4},
  };
  for (const Button& button : buttons) {
    if (!port.IsOpen()) continue;
    FormAttributeBuffer attributes;
    attributes.Add(u"NAME", button.name).Add(u"VALUE", button.caption);
    const tagRECT rect = Box(button.x, -1.45, button.x + 1.25, -1.8);
    port.FormField(&attributes, nullptr, &rect, button.code);
  }
}

CLR_COLORSPEC Lab(double l, double a, double b) {
  return {CLR_COLORSPEC::kLab,
          {static_cast<uint8_t>(l * 2.55), static_cast<uint8_t>(static_cast<int8_t>(a)),
           static_cast<uint8_t>(static_cast<int8_t>(b)), 0},
          100};
}

// Colour management: one hue circle in each colour model the host has,
// RGB, CMYK and CIE Lab, over a gray ramp. Every swatch is converted
// through the export's colour profiles into the output mode, and the file
// carries the profile of each device space it writes (or, with a PDF/X or
// PDF/A style, the output intent's).
void ColourManagement(Painter& p) {
  DrawFrame(p, Lab(55, 60, -40));
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i < 8; ++i) {
    const double x = -3.3 + i * 0.82;
    const double angle = i * 2 * kPi / 8;
    const auto wave = [&](double shift) {
      return static_cast<uint8_t>(127.5 + 127.5 * std::cos(angle - shift));
    };
    const uint8_t r = wave(0), g = wave(2 * kPi / 3), b = wave(4 * kPi / 3);
    p.Fill(RoundedRect(x, 1.1, x + 0.7, 1.8, 0.08), Rgb(r, g, b));
    p.Fill(RoundedRect(x, 0.2, x + 0.7, 0.9, 0.08),
           Cmyk(static_cast<uint8_t>((255 - r) * 100 / 255),
                static_cast<uint8_t>((255 - g) * 100 / 255),
                static_cast<uint8_t>((255 - b) * 100 / 255), 0));
    p.Fill(RoundedRect(x, -0.7, x + 0.7, 0.0, 0.08),
           Lab(60, 70 * std::cos(angle), 70 * std::sin(angle)));
    p.Fill(RoundedRect(x, -1.6, x + 0.7, -0.9, 0.08), Gray(static_cast<uint8_t>(i * 255 / 7)));
  }
  // The same orange in three models, side by side, outlined in Lab.
  const RUV_OUTLINE pen = Pen(1.5, Lab(30, 0, 0));
  p.FillAndStroke(Rect(-3.3, -2.4, -1.2, -1.8), Rgb(240, 130, 30), pen);
  p.FillAndStroke(Rect(-1.05, -2.4, 1.05, -1.8), Cmyk(0, 55, 90, 0), pen);
  p.FillAndStroke(Rect(1.2, -2.4, 3.3, -1.8), Lab(66, 38, 66), pen);
}

// A reviewer's comments on the first page: a note by the star and an ink
// ring drawn round it, with a tick. Comments are placed on the page itself,
// from its lower-left corner: the note's box in points, the ink in host
// units.
void Comments(Painter& p) {
  const PortDriver& port = p.Port();
  const double toPageX = kPageWidth / 2, toPageY = kPageHeight / 2;
  const auto pt = [](double inches) { return static_cast<int32_t>(std::lround(inches * 72)); };
  HostNoteRecord note;
  note.comment = {
      u"Reviewer",  u"Round caps and joins on the star's pen.",
      {},           {pt(0.15 + toPageX), pt(1.8 + toPageY), pt(0.4 + toPageX), pt(1.55 + toPageY)},
      u"star-note", nullptr};
  port.AddNote(note);

  std::vector<tagPOINT> points;
  std::vector<uint8_t> nodes;
  for (int i = 0; i <= 24; ++i) {
    const double a = i * 2 * 3.14159265 / 22;  // a little past full circle, as a hand draws
    points.push_back(At(1.25 + toPageX + 1.0 * std::cos(a), 0.75 + toPageY + 0.95 * std::sin(a)));
    nodes.push_back(i == 0 ? kInkStrokeStart : 1);
  }
  for (const auto& [x, y] : {std::pair{2.15, 1.45}, {2.3, 1.3}, {2.6, 1.75}}) {
    points.push_back(At(x + toPageX, y + toPageY));
    nodes.push_back(points.size() == 26 ? kInkStrokeStart : 1);
  }
  HostInkRecord ink;
  ink.pointCount = static_cast<uint32_t>(points.size());
  ink.points = points.data();
  ink.nodes = nodes.data();
  ink.comment = {
      u"Reviewer", u"Looks right.",
      {},          {pt(0.2 + toPageX), pt(1.8 + toPageY), pt(2.7 + toPageX), pt(-0.25 + toPageY)},
      u"star-ink", u"star-note"};
  port.AddInk(ink);
}

// The last page: a card for every other page, its number shown as pips,
// each a link to its page; a globe that links to the web; and an anchor on
// the header, which bookmarks list under the page.
void Contents(Painter& p) {
  DrawFrame(p, Rgb(90, 90, 100));
  const PortDriver& port = p.Port();
  const tagRECT header = Box(-3.6, 2.6, 3.6, 2.05);
  const HostHyperlink anchor{nullptr, {}, u"Contents"};
  port.ObjectProperties({&header, &anchor, nullptr});
  for (int page = 1; page < kPageCount; ++page) {
    const double x = -3.3 + ((page - 1) % 4) * 1.7, y = 1.55 - ((page - 1) / 4) * 1.3;
    p.FillAndStroke(RoundedRect(x, y - 1.05, x + 1.5, y, 0.12), Gray(255), Pen(1.5, Gray(120)));
    for (int pip = 0; pip < page; ++pip)
      p.Fill(Ellipse(x + 0.24 + pip * 0.14, y - 0.52, 0.06, 0.06), Rgb(36, 70, 130));
    std::u16string target = u"_PAGE";
    for (const char digit : std::to_string(page)) target += static_cast<char16_t>(digit);
    const HostHyperlink link{target.c_str(), {}, nullptr};
    const tagRECT card = Box(x, y, x + 1.5, y - 1.05);
    port.ObjectProperties({&card, &link, nullptr});
  }
  // A globe: its outline, the equator and a meridian.
  PolycurveT globe;
  AddEllipse(globe, 2.55, -2.0, 0.4, 0.4);
  AddEllipse(globe, 2.55, -2.0, 0.16, 0.4);
  p.FillAndStroke(globe, Rgb(200, 225, 245), Pen(1.5, Rgb(30, 90, 150)));
  p.Stroke(Line(2.15, -2.0, 2.95, -2.0), Pen(1.5, Rgb(30, 90, 150)));
  const HostHyperlink web{u"https://www.pdfa.org/", {}, nullptr};
  const tagRECT globeBox = Box(2.15, -1.6, 2.95, -2.4);
  port.ObjectProperties({&globeBox, &web, nullptr});
}

// Text set by the host: a paragraph with accents, a line of Japanese and
// a turned line on the left; two vertical columns, read right to left, on
// the right.
void Text(Painter& p) {
  DrawFrame(p, Rgb(40, 110, 90));
  const CLR_COLORSPEC ink = Gray(40), note = Gray(120), accent = Rgb(40, 110, 90);
  p.Text(u"DejaVu Sans", 9, u"DejaVu Sans, 12 pt", -3.4, 1.6, note);
  const std::u16string_view paragraph[] = {
      u"Crème brûlée at the café: naïve façades,",
      u"a déjà vu of Ångström’s smörgåsbord and",
      u"Dvořák’s études, Zoë’s piñata — every",
      u"accent stays on its letter, glyph for glyph.",
  };
  for (size_t i = 0; i < std::size(paragraph); ++i)
    p.Text(u"DejaVu Sans", 12, paragraph[i], -3.4, 1.25 - 0.24 * static_cast<double>(i), ink);
  p.Text(u"DejaVu Sans", 9, u"IPAex Gothic, 14 pt", -3.4, -0.05, note);
  p.Text(u"IPAexGothic", 14, u"日本語の文章も、そのまま組めます。", -3.4, -0.42, ink);
  p.Text(u"DejaVu Sans", 9, u"Turned by 12 degrees", -3.4, -0.95, note);
  p.Text(u"DejaVu Sans", 16, u"Text on a slope", -3.4, -1.75, accent, 12);
  p.Fill(Rect(1.05, -2.35, 1.07, 1.75), Gray(200));
  p.Text(u"DejaVu Sans", 9, u"Vertical, right to left", 1.4, 1.6, note);
  p.Text(u"@IPAexGothic", 20, u"縦書きの見本です。", 2.9, 1.2, ink);
  p.Text(u"@IPAexGothic", 20, u"右から左へ読みます。", 2.3, 1.2, ink);
}

// A face whose own outlines are CFF (URW's Nimbus Sans): its text carries
// a CID-keyed CFF program the export generates from the glyph outlines.
void GeneratedCffText(Painter& p) {
  p.Text(u"Nimbus Sans", 11, u"Nimbus Sans: an embedded program made from its outlines", -3.4, -2.2,
         Gray(40));
}

// Each page's title, in the header band.
void Caption(Painter& p, int page) {
  static constexpr std::u16string_view kCaptions[] = {
      u"Shapes and pens",
      u"Fill rules",
      u"Clipping",
      u"Transforms, colour and layers",
      u"Symbols and form controls",
      u"Colour management",
      u"Spot inks",
      u"Text",
      u"Print shop",
      u"3D model",
      u"Fountains and meshes",
      u"Form fields",
      u"Images",
      u"Transparency and patterns",
      u"EPS and OPI",
      u"Image placement",
      u"Contents",
  };
  if (page < 1 || page > static_cast<int>(std::size(kCaptions))) return;
  p.Text(u"DejaVu Sans", 16, kCaptions[page - 1], -3.4, 2.22, Gray(255), 0, 4096);
}

CLR_COLORSPEC Spot(std::u16string_view name, const CLR_COLORSPEC& defined, uint16_t tint) {
  return CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(name), defined, tint);
}

// Spot inks: each stays an ink of its own through the export (a
// Separation space per ink, with a tint transform to its CMYK alternate
// for screens and proofers), so a press gets one plate per ink. Two inks
// in tint ramps, both inks over cyan as DeviceN colours, and crop marks
// in the registration colour, which prints on every plate.
void SpotInks(Painter& p) {
  const CLR_COLORSPEC red = CLR_COLORSPEC::MakeCMYK(0, 95, 85, 0);
  const CLR_COLORSPEC teal = Lab(55, -40, -15);
  DrawFrame(p, Spot(u"Sample Red", red, 100));
  for (int i = 0; i <= 10; ++i) {
    const double x = -3.3 + i * 0.6;
    const auto tint = static_cast<uint16_t>(i * 10);
    p.Fill(RoundedRect(x, 1.2, x + 0.5, 1.8, 0.06), Spot(u"Sample Red", red, tint));
    p.Fill(RoundedRect(x, 0.4, x + 0.5, 1.0, 0.06), Spot(u"Sample Teal", teal, tint));
  }
  // Cyan across, the red ink down: each swatch one DeviceN colour.
  WClrColorSpaceDeviceN plates;
  plates.AddPlate(WClrColorSpaceDeviceN::kCyan);
  plates.AddColorPlate(Spot(u"Sample Red", red, 100), WClrColorSpaceDeviceN::kSpotPlate);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      const auto cyan = static_cast<uint16_t>(column * 25), ink = static_cast<uint16_t>(row * 50);
      const double x = -3.3 + column * 0.75, y = -0.5 - row * 0.7;
      p.Fill(RoundedRect(x, y, x + 0.65, y + 0.6, 0.06),
             CLR_COLORSPEC::MakeDeviceN(std::make_shared<WClrColorDeviceN>(
                 plates, std::vector<uint16_t>{cyan, ink}, 100)));
    }
  }
  // Crop marks at the card's corners, on every plate.
  const RUV_OUTLINE registration = Pen(0.5, CLR_COLORSPEC::MakeREGCOLOR());
  for (const double x : {-3.8, 3.8}) {
    for (const double y : {-2.8, 2.8}) {
      const double out = x < 0 ? -1 : 1, up = y < 0 ? -1 : 1;
      p.Stroke(Line(x + 0.04 * out, y, x + 0.18 * out, y), registration);
      p.Stroke(Line(x, y + 0.04 * up, x, y + 0.18 * up), registration);
    }
  }
}

// Print shop: what a press is told beyond colour. Black that overprints
// the cyan under it (no white gap when plates shift) beside black that
// knocks it out; spot inks with screens of their own (dot and line, ruling
// and angle); and a sampler of line caps, joins and dash patterns.
void PrintShop(Painter& p) {
  const CLR_COLORSPEC accent = Cmyk(0, 0, 0, 100);
  DrawFrame(p, accent);
  const CLR_COLORSPEC note = Gray(90);
  p.Text(u"DejaVu Sans", 9, u"Overprinting black, knocked-out black", -3.4, 1.75, note);
  p.Fill(Rect(-3.4, 0.1, -0.4, 1.5), Cmyk(100, 0, 0, 0));
  for (const bool overprint : {true, false}) {
    RUV_FILL black = RUV_FILL::Uniform(Cmyk(0, 0, 0, 100));
    black.screen.overprint = overprint ? 1 : 0;
    const double x = overprint ? -3.1 : -1.7;
    p.Fill(Rect(x, 0.4, x + 1.0, 1.2), black);
  }
  p.Text(u"DejaVu Sans", 9, u"Spot screens: dot 60 lpi 45°, line 30 lpi 15°", 0.2, 1.75, note);
  const CLR_COLORSPEC orange = Spot(u"Sample Orange", Cmyk(0, 55, 100, 0), 60);
  for (const int kind : {1, 2}) {
    RUV_FILL screened = RUV_FILL::Uniform(orange);
    screened.screen = {static_cast<uint16_t>(kind), 0, kind == 1 ? 45000000 : 15000000,
                       static_cast<uint16_t>(kind == 1 ? 60 : 30), 0};
    const double x = kind == 1 ? 0.2 : 1.9;
    p.Fill(RoundedRect(x, 0.1, x + 1.5, 1.5, 0.08), screened);
  }
  p.Text(u"DejaVu Sans", 9, u"Caps and joins, dash patterns", -3.4, -0.3, note);
  for (uint16_t style = 0; style < 3; ++style) {
    const double x = -3.2 + style * 1.1;
    const RUV_OUTLINE pen = Pen(9, Gray(40), style, style);
    PolycurveT corner;
    corner.MoveTo(In(x), In(-2.2)).LineTo(In(x + 0.4), In(-0.8)).LineTo(In(x + 0.8), In(-2.2));
    p.Stroke(corner, pen);
  }
  const int32_t patterns[][4] = {{6, 3, 0, 0}, {2, 2, 0, 0}, {8, 2, 0, 2}, {0, 4, 0, 0}};
  for (size_t i = 0; i < std::size(patterns); ++i) {
    RUV_OUTLINE pen = Pen(2, accent, 1);
    pen.flags |= RUV_OUTLINE::kDashed;
    pen.dashCount = 4;
    for (int d = 0; d < 4; ++d) pen.dashes[d] = patterns[i][d];
    const double y = -0.8 - static_cast<double>(i) * 0.45;
    p.Stroke(Line(0.2, y, 3.4, y), pen);
  }
}

// A 3D model whose views come from its own PRC data: "Front", cut by a
// clipping plane with its part placed, and "Top", which the host's camera
// of that name gives its render mode and background. From PDF 1.7 on the
// rectangle is a 3D annotation; an older version leaves the framed box.
void ThreeDModel(Painter& p) {
  DrawFrame(p, Rgb(120, 60, 140));
  const CLR_COLORSPEC note = Gray(90);
  p.Text(u"DejaVu Sans", 9, u"Views stored in the PRC data: Front (with a cross section) and Top",
         -3.4, 1.75, note);
  p.Text(u"DejaVu Sans", 9, u"Click the box to activate the model (PDF 1.7, saved style 3DViews)",
         -3.4, -2.3, note);
  p.FillAndStroke(Rect(-3.0, -2.0, 3.0, 1.5), Gray(240), Pen(1, Rgb(120, 60, 140)));
  if (!p.Port().IsOpen()) return;
  const char16_t* type = u"PRC";
  if (p.Port().QueryCapability(PortCapability::k3DData, const_cast<char16_t*>(type)) == 0) return;
  MemoryDataStream data(kDemoModelPrc);
  WPDF3DCameraEntry cameras[2];
  cameras[0].name = u"Host";
  cameras[1].name = u"Top";
  cameras[1].renderFlags = 0x0F;  // solid with outlines
  cameras[1].background[0] = cameras[1].background[1] = 0.9;
  cameras[1].background[2] = 1.0;
  const tagRECT box = Box(-3.0, 1.5, 3.0, -2.0);
  const WPDF3DRecord record{type, &data, &box, nullptr, cameras, cameras + 2, cameras + 2};
  p.Port().Add3DObject(record);
}

// A fountain of its stops, over one shape, kept together for the port.
struct FountainFill {
  FountainFill(uint16_t type, std::vector<RUV_FOUNTAINCOLOR> colors) : stops(std::move(colors)) {
    fountain.type = type;
    fountain.colors = stops.data();
    fountain.colorCount = static_cast<int32_t>(stops.size());
    fill.type = RUV_FILL::kFountain;
    fill.fountain = &fountain;
  }
  FountainFill(const FountainFill&) = delete;
  std::vector<RUV_FOUNTAINCOLOR> stops;
  RUV_FOUNTAINFILL fountain;
  RUV_FILL fill;
};

// A gradient mesh of columns by rows patches over a box, its grid bowed
// so that the patches' edges curve; a colour at every grid point.
struct MeshGrid {
  MeshGrid(double left, double bottom, double width, double height, int columns, int rows,
           const std::vector<CLR_COLORSPEC>& gridColors) {
    // u across, v up, both in patches; interior lines bow sideways.
    const auto g = [&](double u, double v) {
      const double bow =
          std::sin(v / rows * std::numbers::pi) * 0.12 * std::sin(u * std::numbers::pi);
      return At(left + (u / columns + bow / width) * width, bottom + v / rows * height);
    };
    const auto c = [&](int u, int v) {
      return gridColors[static_cast<size_t>(v * (columns + 1) + u)];
    };
    for (int v = 0; v < rows; ++v) {
      for (int u = 0; u < columns; ++u) {
        const double x = u, y = v;
        if (u == 0) {
          // A patch of its own: up its left edge, then on round it.
          for (const double t : {0.0, 1.0 / 3, 2.0 / 3, 1.0}) points.push_back(g(x, y + t));
          colors.push_back(c(u, v));
          colors.push_back(c(u, v + 1));
          flags.push_back({PatchProperties::kFullPatch});
        } else {
          // Each further patch shares the left edge with the one before.
          flags.push_back({PatchProperties::kContinuation});
        }
        // Along the top, down the right, back along the bottom.
        for (const double t : {1.0 / 3, 2.0 / 3, 1.0}) points.push_back(g(x + t, y + 1));
        for (const double t : {2.0 / 3, 1.0 / 3, 0.0}) points.push_back(g(x + 1, y + t));
        for (const double t : {2.0 / 3, 1.0 / 3}) points.push_back(g(x + t, y));
        colors.push_back(c(u + 1, v + 1));
        colors.push_back(c(u + 1, v));
      }
    }
    flags.push_back({PatchProperties::kEndOfPatches});
    mesh.points = points.data();
    mesh.pointCount = static_cast<int32_t>(points.size());
    mesh.patches = flags.data();
    mesh.patchCount = static_cast<int32_t>(flags.size());
    mesh.colors = colors.data();
    mesh.colorCount = static_cast<int32_t>(colors.size());
  }
  std::vector<tagPOINT> points;
  std::vector<PatchProperties> flags;
  std::vector<CLR_COLORSPEC> colors;
  WCoonsMesh mesh;
};

// Fountains and meshes: linear, radial, conical and square fountains as
// smooth shadings, a ramp of one spot ink (a Separation shading the press
// prints on the ink's own plate), and a gradient mesh of curved patches
// with a colour at every grid point.
void FountainsAndMeshes(Painter& p) {
  DrawFrame(p, Rgb(150, 60, 110));
  const CLR_COLORSPEC note = Gray(90);
  const std::vector<RUV_FOUNTAINCOLOR> sunset = {
      {Rgb(40, 30, 120), 0, 50}, {Rgb(220, 60, 90), 55, 50}, {Rgb(250, 200, 80), 100, 50}};
  struct Kind {
    uint16_t type;
    std::u16string_view name;
  };
  const Kind kinds[] = {{RUV_FOUNTAINFILL::kLinear, u"Linear"},
                        {RUV_FOUNTAINFILL::kRadial, u"Radial"},
                        {RUV_FOUNTAINFILL::kConical, u"Conical"},
                        {RUV_FOUNTAINFILL::kSquare, u"Square"}};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const double x = -3.4 + static_cast<double>(i) * 1.75;
    FountainFill fountain(kinds[i].type, sunset);
    fountain.fountain.angle = kinds[i].type == RUV_FOUNTAINFILL::kLinear ? 30000000 : 0;
    p.FillWithin(RoundedRect(x, 0.3, x + 1.5, 1.8, 0.1), fountain.fill, Box(x, 1.8, x + 1.5, 0.3));
    p.Text(u"DejaVu Sans", 9, kinds[i].name, x, 0.05, note);
  }
  const CLR_COLORSPEC red = CLR_COLORSPEC::MakeCMYK(0, 95, 85, 0);
  FountainFill ink(RUV_FOUNTAINFILL::kLinear, {{Spot(u"Sample Red", red, 0), 0, 50},
                                               {Spot(u"Sample Red", red, 100), 100, 50}});
  p.FillWithin(RoundedRect(-3.4, -2.3, -0.2, -0.5, 0.1), ink.fill, Box(-3.4, -0.5, -0.2, -2.3));
  p.Text(u"DejaVu Sans", 9, u"One spot ink, 0 to 100 percent", -3.4, -0.35, note);
  const std::vector<CLR_COLORSPEC> grid = {Rgb(30, 60, 160),  Rgb(60, 160, 200), Rgb(240, 240, 240),
                                           Rgb(250, 180, 40), Rgb(40, 150, 90),  Rgb(255, 255, 255),
                                           Rgb(230, 70, 60),  Rgb(120, 40, 120), Rgb(250, 220, 80),
                                           Rgb(200, 90, 160), Rgb(70, 70, 70),   Rgb(20, 120, 180)};
  const MeshGrid mesh(0.2, -2.3, 3.2, 1.8, 3, 2, grid);
  p.Mesh(mesh.mesh, Rect(0.2, -2.3, 3.4, -0.5));
  p.Text(u"DejaVu Sans", 9, u"A gradient mesh of 3 by 2 patches", 0.2, -0.35, note);
}

// Images: one picture four ways. As drawn (RGB, its rows exactly); with a
// soft 8-bit alpha that fades it into the page, over stripes drawn as
// paths so that the transparency shows; in gray; and as 16 palette
// colours. Beneath, a one-bit alpha cuts a star out of it.
RIMAGE Picture(int32_t type, int32_t width, int32_t height) {
  RIMAGE raster;
  raster.type = type;
  raster.width = width;
  raster.height = height;
  raster.bitsPerPlane = type == RasterType::kGray ? 8 : type == RasterType::kPaletted ? 4 : 24;
  raster.hres = raster.vres = 96;
  if (type == RasterType::kPaletted) {
    auto palette = std::make_shared<RasterPalette>();
    for (int i = 0; i < 16; ++i)
      palette->entries.insert(palette->entries.end(),
                              {static_cast<uint8_t>(40 + i * 14), static_cast<uint8_t>(30 + i * 13),
                               static_cast<uint8_t>(120 - i * 4)});
    raster.palette = palette;
  }
  raster.data.assign(raster.RowBytes() * static_cast<size_t>(height), 0);
  for (int32_t row = 0; row < height; ++row) {
    uint8_t* bytes = raster.data.data() + raster.RowBytes() * static_cast<size_t>(row);
    const double v = static_cast<double>(row) / (height - 1);  // 0 at the bottom
    for (int32_t x = 0; x < width; ++x) {
      const double u = static_cast<double>(x) / (width - 1);
      // A sky over a sun over the sea.
      const double sun = std::exp(-((u - 0.62) * (u - 0.62) + (v - 0.45) * (v - 0.45)) * 40);
      const double sea = v < 0.35 ? 1.0 : 0.0;
      const auto r = static_cast<uint8_t>(std::min(255.0, 60 + 150 * v + 200 * sun - 40 * sea));
      const auto g = static_cast<uint8_t>(std::min(255.0, 40 + 90 * v + 160 * sun + 20 * sea));
      const auto b = static_cast<uint8_t>(std::min(255.0, 110 + 60 * (1 - v) + 80 * sea));
      switch (type) {
        case RasterType::kGray:
          bytes[x] = static_cast<uint8_t>((r * 30 + g * 59 + b * 11) / 100);
          break;
        case RasterType::kPaletted: {
          const int index = std::min(15, (r * 30 + g * 59 + b * 11) / 100 / 16);
          bytes[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
          break;
        }
        default:
          bytes[3 * x] = b, bytes[3 * x + 1] = g, bytes[3 * x + 2] = r;
      }
    }
  }
  return raster;
}

// An alpha of the picture's size: a soft oval in 8 bits, or a star in one.
RIMAGE Alpha(int32_t bits, int32_t width, int32_t height) {
  RIMAGE alpha;
  alpha.type = bits == 1 ? RasterType::kMonochrome : RasterType::kGray;
  alpha.width = width;
  alpha.height = height;
  alpha.bitsPerPlane = bits;
  alpha.data.assign(alpha.RowBytes() * static_cast<size_t>(height), 0);
  for (int32_t row = 0; row < height; ++row) {
    uint8_t* bytes = alpha.data.data() + alpha.RowBytes() * static_cast<size_t>(row);
    for (int32_t x = 0; x < width; ++x) {
      const double dx = (x - width / 2.0) / (width / 2.0),
                   dy = (row - height / 2.0) / (height / 2.0);
      if (bits == 8) {
        bytes[x] = static_cast<uint8_t>(255 * std::clamp(1.6 - 1.6 * std::hypot(dx, dy), 0.0, 1.0));
      } else {
        const double angle = std::atan2(dy, dx), radius = std::hypot(dx, dy);
        const double edge = 0.55 + 0.4 * std::cos(5 * angle);
        if (radius < edge) bytes[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return alpha;
}

void Images(Painter& p) {
  DrawFrame(p, Rgb(150, 80, 40));
  const CLR_COLORSPEC note = Gray(90);
  constexpr int32_t kWidth = 160, kHeight = 100;
  const auto place = [&p](UDIIMG& image, double left, double top) {
    const tagRECT placement = Box(left, top, left + 1.6, top - 1.0);
    p.Port().DrawImage(nullptr, image, 5, &placement);
  };
  UDIIMG colour;
  colour.raster = std::make_shared<RIMAGE>(Picture(RasterType::kRGB, kWidth, kHeight));
  place(colour, -3.4, 1.55);
  p.Text(u"DejaVu Sans", 9, u"RGB, as drawn", -3.4, 0.35, note);

  for (int i = 0; i < 8; ++i)
    p.Fill(Rect(-1.5 + i * 0.2, 0.55, -1.4 + i * 0.2, 1.55), Rgb(40, 110, 90));
  UDIIMG faded = colour;
  faded.alpha = std::make_shared<RIMAGE>(Alpha(8, kWidth, kHeight));
  place(faded, -1.6, 1.55);
  p.Text(u"DejaVu Sans", 9, u"8-bit alpha: a soft mask", -1.6, 0.35, note);

  UDIIMG gray;
  gray.raster = std::make_shared<RIMAGE>(Picture(RasterType::kGray, kWidth, kHeight));
  place(gray, 0.2, 1.55);
  p.Text(u"DejaVu Sans", 9, u"Gray stays gray", 0.2, 0.35, note);

  UDIIMG paletted;
  paletted.raster = std::make_shared<RIMAGE>(Picture(RasterType::kPaletted, kWidth, kHeight));
  place(paletted, 2.0, 1.55);
  p.Text(u"DejaVu Sans", 9, u"16 palette colours", 2.0, 0.35, note);

  for (int i = 0; i < 6; ++i)
    p.Fill(Rect(-3.4, -0.2 - i * 0.3, -1.8, -0.35 - i * 0.3), Rgb(230, 200, 60));
  UDIIMG star = colour;
  star.alpha = std::make_shared<RIMAGE>(Alpha(1, kWidth, kHeight));
  place(star, -3.4, -0.1);
  p.Text(u"DejaVu Sans", 9, u"One-bit alpha: a star cut out", -3.4, -2.15, note);
  p.Text(u"DejaVu Sans", 9, u"The page panel shows a thumbnail of every page.", 0.2, -0.6, note);
}

// Image placement: a frame that shows part of a picture (the rest is
// cropped away with CropImagesToVisible), a picture turned about its
// frame's corner, a one-bit image in its outline colour over its fill,
// faded by its alpha as a soft mask, a picture multiplied onto stripes; beneath, a duotone in black and a spot
// ink, a tinted palette, a DeviceN image of cyan and a spot ink, and a
// picture of few colours, which becomes an Indexed image.
void ImagePlacement(Painter& p) {
  DrawFrame(p, Rgb(60, 90, 150));
  const CLR_COLORSPEC note = Gray(90);
  constexpr int32_t kWidth = 160, kHeight = 100;
  const auto place = [&p](UDIIMG& image, int32_t kind, double left, double top,
                          const DISPATTRIB* attributes = nullptr, const tagRECT* frame = nullptr,
                          const MATRIX* matrix = nullptr) {
    const tagRECT placement = Box(left, top, left + 1.6, top - 1.0);
    p.Port().DrawImage(attributes, image, kind, &placement, matrix, frame);
  };
  UDIIMG picture;
  picture.raster = std::make_shared<RIMAGE>(Picture(RasterType::kRGB, kWidth, kHeight));

  const tagRECT frame = Box(-3.1, 1.35, -2.1, 0.75);
  place(picture, 5, -3.4, 1.55, nullptr, &frame);
  p.Text(u"DejaVu Sans", 9, u"Framed and cropped", -3.4, 0.35, note);

  const tagRECT turnedPlacement = Box(-1.4, 1.35, -0.2, 0.6);
  const double angle = 12 * 3.14159265358979 / 180;
  const MATRIX turn{{std::cos(angle), -std::sin(angle), 0, std::sin(angle), std::cos(angle), 0}};
  p.Port().DrawImage(nullptr, picture, 5, &turnedPlacement, &turn, nullptr);
  p.Text(u"DejaVu Sans", 9, u"Turned about its corner", -1.6, 0.35, note);

  UDIIMG stencil;
  stencil.raster = std::make_shared<RIMAGE>(Alpha(1, kWidth, kHeight));
  const RUV_FILL paper = RUV_FILL::Uniform(Rgb(250, 235, 200));
  RUV_OUTLINE ink = Pen(1, Rgb(170, 30, 60));
  const DISPATTRIB stencilColours{&paper, &ink};
  stencil.alpha = std::make_shared<RIMAGE>(Alpha(8, kWidth, kHeight));
  place(stencil, 2, 0.2, 1.55, &stencilColours);
  p.Text(u"DejaVu Sans", 9, u"One bit, faded by its alpha", 0.2, 0.35, note);

  for (int i = 0; i < 8; ++i)
    p.Fill(Rect(2.0 + i * 0.2, 0.55, 2.1 + i * 0.2, 1.55), Rgb(40, 110, 190));
  UDIIMG multiplied = picture;
  multiplied.mergeMode = 9;  // multiply
  place(multiplied, 5, 2.0, 1.55);
  p.Text(u"DejaVu Sans", 9, u"Multiplied onto stripes", 2.0, 0.35, note);

  UDIIMG duotone;
  duotone.raster = std::make_shared<RIMAGE>(Picture(RasterType::kGray, kWidth, kHeight));
  auto inks = std::make_shared<DUOTONEIUI>();
  inks->inkCount = 2;
  inks->inks[0].color = Cmyk(0, 0, 0, 100);
  inks->inks[1].color = Spot(u"Demo Duotone Brown", Cmyk(0, 45, 80, 35), 100);
  for (uint32_t i = 0; i < 256; ++i) {
    inks->inks[0].toneCurve[i] = i > 128 ? (i - 128) * 2 : 0;
    inks->inks[1].toneCurve[i] = std::min<uint32_t>(255, i * 3 / 2);
  }
  duotone.duotone = inks;
  place(duotone, 5, -3.4, -0.1);
  p.Text(u"DejaVu Sans", 9, u"Duotone: black, a spot ink", -3.4, -1.3, note);

  UDIIMG tinted;
  tinted.raster = std::make_shared<RIMAGE>(Picture(RasterType::kPaletted, kWidth, kHeight));
  auto tints = std::make_shared<TNTTINTLIST>();
  tints->tints.push_back({Rgb(30, 120, 60), 80});
  tinted.tintList = tints;
  place(tinted, 5, -1.6, -0.1);
  p.Text(u"DejaVu Sans", 9, u"Palette tinted green", -1.6, -1.3, note);

  UDIIMG deviceN;
  RIMAGE gray = Picture(RasterType::kGray, kWidth, kHeight);
  deviceN.raster = std::make_shared<RIMAGE>(gray);
  for (uint8_t& byte : gray.data) byte = static_cast<uint8_t>(255 - byte);
  deviceN.deviceN = true;
  deviceN.deviceNPlanes = {std::make_shared<RIMAGE>(gray)};
  auto plates = std::make_shared<WClrColorSpaceDeviceN>();
  plates->AddPlate(WClrColorSpaceDeviceN::kCyan);
  plates->AddColorPlate(Spot(u"Demo DeviceN Gold", Cmyk(0, 20, 90, 10), 100),
                        WClrColorSpaceDeviceN::kSpotPlate);
  deviceN.plates = plates;
  place(deviceN, 5, 0.2, -0.1);
  p.Text(u"DejaVu Sans", 9, u"DeviceN: cyan, a spot ink", 0.2, -1.3, note);

  UDIIMG few;
  few.raster = std::make_shared<RIMAGE>(Picture(RasterType::kRGB, 16, 10));
  for (size_t i = 0; i < few.raster->data.size(); ++i)
    few.raster->data[i] = static_cast<uint8_t>(few.raster->data[i] & 0xC0);
  place(few, 5, 2.0, -0.1);
  p.Text(u"DejaVu Sans", 9, u"Few colours: Indexed", 2.0, -1.3, note);
}

// A shape under a transparency lens; the lens and the bounds ride with
// the shape's attributes, as the host hands them over.
void DrawUnderLens(Painter& p, const PolycurveT& shape, const RUV_FILL* fill,
                   const RUV_OUTLINE* pen, const RUV_LENS& lens, const tagRECT& bounds) {
  DISPATTRIB attributes;
  attributes.fill = fill;
  attributes.outline = pen;
  attributes.lens = &lens;
  p.Port().DrawPolycurve(attributes, shape, &bounds);
}

RUV_LENS TransparencyLens(const RUV_FILL* fill, double percent) {
  RUV_LENS lens;
  lens.type = RUV_LENS::kTransparency;
  lens.fill = fill;
  lens.p1 = percent;
  return lens;
}

// Transparency, on the left of its page: stripes behind a uniform lens, a
// fountain lens (a luminosity mask whose group draws the ramp), a fill and
// outline under one lens that composite as one group, and a host group of
// two overlapping discs under one lens, whose overlap is no darker.
void Transparency(Painter& p) {
  DrawFrame(p, Rgb(120, 60, 150));
  const CLR_COLORSPEC note = Gray(90);
  p.Text(u"DejaVu Sans", 9, u"Transparency lenses and a transparency group", -3.4, 1.75, note);
  const CLR_COLORSPEC stripes[] = {Rgb(230, 80, 60), Rgb(250, 200, 60), Rgb(60, 160, 90),
                                   Rgb(60, 110, 200)};
  for (int i = 0; i < 8; ++i)
    p.Fill(Rect(-3.4 + i * 0.4, -2.4, -3.2 + i * 0.4, 1.5), stripes[i % 4]);
  const RUV_FILL tint = RUV_FILL::Uniform(Gray(0));
  const RUV_FILL blue = RUV_FILL::Uniform(Rgb(30, 60, 160));
  DrawUnderLens(p, RoundedRect(-3.3, 0.5, -1.9, 1.3, 0.1), &blue, nullptr,
                TransparencyLens(&tint, 50), Box(-3.3, 1.3, -1.9, 0.5));

  static const RUV_FOUNTAINCOLOR ramp[2] = {{Gray(255), 0, 50}, {Gray(0), 100, 50}};
  RUV_FOUNTAINFILL fountain;
  fountain.colors = ramp;
  fountain.colorCount = 2;
  RUV_FILL fade;
  fade.type = RUV_FILL::kFountain;
  fade.fountain = &fountain;
  const RUV_FILL red = RUV_FILL::Uniform(Rgb(200, 30, 40));
  DrawUnderLens(p, Rect(-1.6, 0.5, -0.2, 1.3), &red, nullptr, TransparencyLens(&fade, 0),
                Box(-1.6, 1.3, -0.2, 0.5));

  const RUV_FILL yellow = RUV_FILL::Uniform(Rgb(250, 230, 90));
  const RUV_OUTLINE pen = Pen(10, Rgb(40, 40, 40), 0, 1);
  DrawUnderLens(p, Ellipse(-2.6, -0.5, 0.6, 0.6), &yellow, &pen, TransparencyLens(&tint, 40),
                Box(-3.2, 0.1, -2.0, -1.1));

  const PortDriver& port = p.Port();
  const tagRECT group = Box(-1.8, 0.2, -0.2, -2.2);
  OBJECT_PROP properties;
  properties.rect = &group;
  port.BeginGroup(&properties);
  port.TransparencyGroup({TransparencyLens(&tint, 50)});
  p.Fill(Ellipse(-1.2, -0.8, 0.5, 0.5), Rgb(20, 20, 20));
  p.Fill(Ellipse(-0.8, -1.4, 0.5, 0.5), Rgb(20, 20, 20));
  port.EndGroup();
}

// The tile of the vector pattern, drawn by the host through the port into
// the pattern's cell (host coordinates from the cell's lower left).
int32_t DrawFlowerTile(void* port, void*) {
  Painter p(port);
  p.Fill(RoundedRect(0.06, 0.06, 0.34, 0.34, 0.06), Rgb(60, 110, 200));
  p.Fill(Ellipse(0.41, 0.41, 0.07, 0.07), Rgb(250, 200, 60));
  return 1;
}

// Tiling patterns, on the right of the transparency page: a vector tile
// the host draws once and the pattern repeats, and a two-colour bitmap (a
// 16 by 16 heart) as a background under an image mask.
void Patterns(Painter& p) {
  const CLR_COLORSPEC note = Gray(90);
  const PortDriver& port = p.Port();
  p.Text(u"DejaVu Sans", 9, u"A vector tile and a two-colour bitmap, repeated", 0.2, 1.75, note);
  static const RUV_TILE tile{nullptr, In(0.5), In(0.5), Box(0, 0.5, 0.5, 0), &DrawFlowerTile};
  RUV_PATTERNFILL vector;
  vector.tile = &tile;
  RUV_FILL flowers;
  flowers.type = RUV_FILL::kVectorPattern;
  flowers.pattern = &vector;
  DISPATTRIB attributes;
  attributes.fill = &flowers;
  const tagRECT top = Box(0.2, 1.5, 3.4, 0.1);
  if (port.IsOpen()) port.DrawPolycurve(attributes, RoundedRect(0.2, 0.1, 3.4, 1.5, 0.12), &top);

  // The heart's rows from the top, a 0 bit the foreground.
  static const uint16_t heart[16] = {0xFFFF, 0xE3C7, 0xC183, 0x8001, 0x8001, 0x8001, 0x8001,
                                     0xC003, 0xE007, 0xF00F, 0xF81F, 0xFC3F, 0xFE7F, 0xFFFF,
                                     0xFFFF, 0xFFFF};
  static uint8_t rows[32];
  for (int i = 0; i < 16; ++i) {
    rows[2 * i] = static_cast<uint8_t>(heart[i] >> 8);
    rows[2 * i + 1] = static_cast<uint8_t>(heart[i] & 0xFF);
  }
  static HostBitmapHeader header{16, 16, 72, 72, sizeof(rows), rows};
  static MEMMAN_HANDLE handle{&header};
  RUV_PATTERNFILL bitmap;
  bitmap.colors[0] = Rgb(200, 40, 90);
  bitmap.colors[1] = Rgb(252, 228, 236);
  bitmap.bitmap = &handle;
  bitmap.cellWidth = bitmap.cellHeight = In(0.4);
  RUV_FILL hearts;
  hearts.type = RUV_FILL::kTwoColorPattern;
  hearts.pattern = &bitmap;
  attributes.fill = &hearts;
  const tagRECT bottom = Box(0.2, -0.3, 3.4, -2.4);
  if (port.IsOpen())
    port.DrawPolycurve(attributes, RoundedRect(0.2, -2.4, 3.4, -0.3, 0.12), &bottom);
}

// EPS and OPI: what prepress workflows swap in at output time. A placed EPS
// graphic shows its screen image here; with the saved style EPSPassThrough
// it goes into the file as the PostScript program it is (a PostScript form
// that PostScript devices run and viewers skip, so that only the dashed
// frame and the page's note show, and some viewers complain of the
// PostScript they meet); a DCS composite, whose program
// only names its colour plates, is drawn from its screen image; and an
// OPI proxy carries the reference to the high-resolution image an OPI
// server replaces it with, once the saved style OPIProxies turns
// MaintainOPI on.
std::string EpsProgram(std::string_view extraComment) {
  std::string eps =
      "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 115 72\r\n%%Title: (sun.eps)\r\n";
  eps += extraComment;
  eps +=
      "%%EndComments\r\n"
      "0.9 0.5 0.1 setrgbcolor 58 36 30 0 360 arc fill\r\n"
      "0.1 0.3 0.6 setrgbcolor 0 0 115 20 rectfill\r\n%%EOF\r\n";
  return eps;
}

// The host's temporary file of the EPS data, made once and kept while the
// demo runs.
uint32_t EpsFile(std::string_view extraComment) {
  const std::string eps = EpsProgram(extraComment);
  const uint32_t number = TMPCreateTmpFile();
  return number != 0 && TMPAppendTmpFile(number, eps.data(), eps.size()) ? number : 0;
}

void EpsAndOpi(Painter& p) {
  DrawFrame(p, Rgb(120, 60, 140));
  const CLR_COLORSPEC note = Gray(90);
  constexpr int32_t kWidth = 160, kHeight = 100;
  static const uint32_t plain = EpsFile("");
  static const uint32_t dcs = EpsFile("%%CyanPlate: sun.c\r\n%%MagentaPlate: sun.m\r\n"
                                      "%%YellowPlate: sun.y\r\n%%BlackPlate: sun.k\r\n");
  const auto place = [&p](UDIIMG& image, double left, double top) {
    const tagRECT placement = Box(left, top, left + 1.6, top - 1.0);
    p.Port().DrawImage(nullptr, image, 4, &placement);
  };
  UDIIMG screen;
  screen.raster = std::make_shared<RIMAGE>(Picture(RasterType::kRGB, kWidth, kHeight));

  RUV_OUTLINE dashed = Pen(0.75, Gray(120));
  dashed.flags = RUV_OUTLINE::kDashed;
  dashed.dashCount = 2;
  dashed.dashes[0] = 4;
  dashed.dashes[1] = 3;
  p.Stroke(Rect(-3.4, 0.55, -1.8, 1.55), dashed);
  UDIIMG eps = screen;
  eps.epsTemporaryFile = plain;
  eps.epsPath = u"C:\\Art\\sun.eps";
  place(eps, -3.4, 1.55);
  p.Text(u"DejaVu Sans", 9, u"EPS: its screen image, or passed through", -3.4, 0.35, note);
  p.Text(u"DejaVu Sans", 9, u"as PostScript with the style EPSPassThrough", -3.4, 0.17, note);

  UDIIMG composite = screen;
  composite.epsTemporaryFile = dcs;
  composite.epsPath = u"C:\\Art\\sun-dcs.eps";
  place(composite, -1.0, 1.55);
  p.Text(u"DejaVu Sans", 9, u"DCS composite: its screen image", -1.0, 0.35, note);

  UDIIMG proxy = screen;
  proxy.opi = true;
  proxy.opiPath = u"\\\\server\\images\\harbour.tif";
  const tagRECT placement = Box(1.4, 1.55, 3.0, 0.55);
  p.Port().DrawImage(nullptr, proxy, 5, &placement);
  p.Text(u"DejaVu Sans", 9, u"OPI proxy of \\\\server\\images\\harbour.tif", 1.4, 0.35, note);
  p.Text(u"DejaVu Sans", 9, u"(its /OPI entry with the style OPIProxies)", 1.4, 0.17, note);
}

}  // namespace

int DrawSamplePage(void* port, int page) {
  Painter painter(port);
  switch (page) {
    case 1:
      ShapesAndPens(painter);
      Comments(painter);
      break;
    case 2:
      FillRules(painter);
      break;
    case 3:
      Clipping(painter);
      break;
    case 4:
      TransformsAndColour(painter);
      Layers(painter);
      break;
    case 5:
      Symbols(painter);
      FormControls(painter);
      break;
    case 6:
      ColourManagement(painter);
      break;
    case 7:
      SpotInks(painter);
      break;
    case 8:
      Text(painter);
      GeneratedCffText(painter);
      break;
    case 9:
      PrintShop(painter);
      break;
    case 10:
      ThreeDModel(painter);
      break;
    case 11:
      FountainsAndMeshes(painter);
      break;
    case 12:
      FormFields(painter);
      break;
    case 13:
      Images(painter);
      break;
    case 14:
      Transparency(painter);
      Patterns(painter);
      break;
    case 15:
      EpsAndOpi(painter);
      break;
    case 16:
      ImagePlacement(painter);
      break;
    case kPageCount:
      Contents(painter);
      break;
    default:
      break;
  }
  Caption(painter, page);
  return painter.Objects();
}

}  // namespace demo
