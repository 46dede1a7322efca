/*
 * Converts single colours and rows of pixels between RGB, CMYK, gray and Lab. A single colour is
 * first reduced to plain components: a spot colour through its defined colour, a DeviceN colour
 * through its overprinted inks. Components then pass through a Little CMS transform picked by the
 * two profiles, the intent and the pixel formats, and are written back in the encoding of the
 * target type. Pixel rows use the same profile choice and the same process-wide cache, whose lock
 * is held during each conversion. If either profile or the transform is lacking, both paths fall
 * back to DeviceConvert.
 */
#include "host/color/WClrConvert.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/color/ApplicationColorContext.h"
#include "host/color/ColorProfileReader.h"
#include "host/color/DeviceNPlates.h"
#include "pympdf/DeviceNColor.h"

namespace pympdf {

namespace {

using ColorSystem::ColorContext;
using ColorSystem::ColorModel;
using ColorSystem::ColorProfile;

enum class Space { kRGB, kCMYK, kGray, kLab };

// A colour as the transforms take it: doubles in the units of its format.
struct Values {
  Space space = Space::kRGB;
  bool bytes = true;  // 8-bit components; else doubles (CMYK 0 to 100, Lab)
  double v[4] = {0, 0, 0, 0};
};

// Types other than the five listed give none, which ConvertColorSpec takes as a request to copy
// the colour unchanged.
std::optional<Space> SpaceOf(uint16_t type) {
  switch (type) {
    case CLR_COLORSPEC::kCMYKPercent:
    case CLR_COLORSPEC::kCMYK255:
      return Space::kCMYK;
    case CLR_COLORSPEC::kRGB:
      return Space::kRGB;
    case CLR_COLORSPEC::kGray:
      return Space::kGray;
    case CLR_COLORSPEC::kLab:
      return Space::kLab;
    default:
      return std::nullopt;
  }
}

int Channels(Space space) {
  switch (space) {
    case Space::kCMYK:
      return 4;
    case Space::kGray:
      return 1;
    default:
      return 3;
  }
}

Values ValuesOf(const CLR_COLORSPEC& in) {
  const uint8_t* c = in.components;
  Values values;
  switch (in.GetType()) {
    case CLR_COLORSPEC::kRGB:
    case CLR_COLORSPEC::kGray:
    case CLR_COLORSPEC::kCMYK255:
      // The three types of this case each have an entry in SpaceOf, so the optional holds a value
      // here.
      values.space = *SpaceOf(in.GetType());
      for (int i = 0; i < 4; ++i) values.v[i] = c[i];
      return values;
    case CLR_COLORSPEC::kLab:
    case WClrConvert::kLab255: {
      // kLab255 stores a and b with 128 as zero, kLab as signed bytes: -10 is the byte 118 in the
      // first and 246 in the second. Both come out as the double -10.
      const int offset = in.GetType() == WClrConvert::kLab255 ? 128 : 0;
      values.space = Space::kLab;
      values.bytes = false;
      values.v[0] = c[0] * 100.0 / 255.0;
      values.v[1] = offset != 0 ? c[1] - offset : static_cast<int8_t>(c[1]);
      values.v[2] = offset != 0 ? c[2] - offset : static_cast<int8_t>(c[2]);
      return values;
    }
    case CLR_COLORSPEC::kRegistration:
      values.space = Space::kCMYK;
      values.bytes = false;
      // A density of 40 becomes 40 percent of all four inks; anything above 100 counts as 100.
      for (double& v : values.v) v = std::min<double>(in.GetDensity(), 100);
      return values;
    default:
      // kCMYKPercent is read here together with each type not named above. Components over 100 are
      // cut to 100 percent.
      values.space = Space::kCMYK;
      values.bytes = false;
      for (int i = 0; i < 4; ++i) values.v[i] = std::min<double>(c[i], 100);
      return values;
  }
}

// Rounds to the nearest whole number and clamps, so that a result slightly outside 0 to 255 does
// not wrap round in the cast.
uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Only the scale changes here, not the colour space: the values must already be in the space of
// the given type. The density is carried over as it is.
CLR_COLORSPEC ColorOf(uint16_t type, const Values& values, uint16_t density) {
  CLR_COLORSPEC out;
  out.type = type;
  out.density = density;
  const int n = Channels(values.space);
  for (int i = 0; i < n; ++i) {
    const double v = values.v[i];
    switch (type) {
      case CLR_COLORSPEC::kCMYKPercent:
        // A value of 128 on the byte scale is 50.2 percent and is stored as 50.
        out.components[i] = Byte(values.bytes ? v * 100 / 255 : v);
        break;
      case CLR_COLORSPEC::kLab:
        // L 50 becomes 127.5 and is stored as 128. The a and b values are clamped to a signed byte
        // before the cast, so -10 is stored as 246.
        out.components[i] = i == 0 ? Byte(v * 255 / 100)
                                   : static_cast<uint8_t>(static_cast<int8_t>(
                                         std::clamp(std::lround(v), -128L, 127L)));
        break;
      default:
        // Values that come in percent are widened to bytes: kCMYKPercent 50 to kCMYK255 gives
        // 127.5, stored as 128.
        out.components[i] = Byte(values.bytes ? v : v * 255 / 100);
    }
  }
  return out;
}

// Device formulas for when no profile can be had: what a printer without
// colour management would do.
Values DeviceConvert(const Values& in, Space target) {
  // Each source is first brought to red, green and blue fractions of 0 to 1, from which each
  // target is then computed.
  double rgb[3];
  const double scale = in.bytes ? 255.0 : 100.0;
  switch (in.space) {
    case Space::kRGB:
      for (int i = 0; i < 3; ++i) rgb[i] = in.v[i] / scale;
      break;
    case Space::kGray:
      rgb[0] = rgb[1] = rgb[2] = in.v[0] / scale;
      break;
    case Space::kCMYK:
      // Each ink and the black multiply what they leave: cyan 100 and black 50 percent give red 0
      // and green and blue 0.5.
      for (int i = 0; i < 3; ++i) rgb[i] = (1 - in.v[i] / scale) * (1 - in.v[3] / scale);
      break;
    case Space::kLab:
      // Only the lightness is used; a and b are dropped, so a Lab colour becomes a neutral one.
      rgb[0] = rgb[1] = rgb[2] = in.v[0] / 100.0;
      break;
  }
  Values out;
  out.space = target;
  // Here bytes marks the 0 to 255 scale, not whole numbers. Rounding is left to Byte, when the
  // colour or pixel is stored.
  out.bytes = target != Space::kLab;
  switch (target) {
    case Space::kRGB:
      for (int i = 0; i < 3; ++i) out.v[i] = rgb[i] * 255;
      break;
    case Space::kGray:
      out.v[0] = (0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2]) * 255;
      break;
    case Space::kCMYK: {
      // The part common to the three inks moves wholly to black: fractions 0.5, 0.25, 0 give k 0.5
      // and cyan 0, magenta 0.5, yellow 1.
      const double k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
      // For pure black 1 - k is 0, so the division is skipped and black alone prints.
      for (int i = 0; i < 3; ++i) out.v[i] = k >= 1 ? 0 : (1 - rgb[i] - k) / (1 - k) * 255;
      out.v[3] = k * 255;
      break;
    }
    case Space::kLab:
      out.v[0] = (0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2]) * 100;
      break;
  }
  return out;
}

// The format must match the memory Transform passes. Lab ignores the bytes argument because its
// values are held as doubles; ValuesOf and Transform both clear the flag for it.
cmsUInt32Number FormatOf(Space space, bool bytes) {
  switch (space) {
    case Space::kRGB:
      return bytes ? TYPE_RGB_8 : TYPE_RGB_DBL;
    case Space::kCMYK:
      return bytes ? TYPE_CMYK_8 : TYPE_CMYK_DBL;
    case Space::kGray:
      return bytes ? TYPE_GRAY_8 : TYPE_GRAY_DBL;
    case Space::kLab:
      return TYPE_Lab_DBL;
  }
  return 0;
}

ColorModel ModelOf(Space space) {
  switch (space) {
    case Space::kCMYK:
      return ColorModel::CMYK;
    case Space::kGray:
      return ColorModel::Grayscale;
    default:
      return ColorModel::RGB;
  }
}

// The profile that converts a space's colours: the context's when it is a
// sound profile of the space, else the application default. Lab has its
// own (D50).
struct ProfileChoice {
  ColorProfile profile;
  std::string key;
};

// Whether a profile is sound for its model. A file's answer is kept for the
// process, so that converting a colour reads no file once its transform is
// made; bytes in memory are checked each time, since their address may
// later hold others.
bool IsSoundProfile(const ColorProfile& profile, ColorModel model) {
  const ColorSystem::ProfileRequirements requirements{model, false, false};
  if (profile.data && !profile.data->empty())
    return ColorSystem::CheckProfile(profile, requirements).has_value();
  static std::mutex mutex;
  static std::map<std::pair<std::u16string, ColorModel>, bool> checked;
  // The lock is held through the check itself, so threads asking about the same file wait for one
  // answer instead of each reading it.
  const std::lock_guard lock(mutex);
  // The model is part of the key because the same file can be sound for one model and not for
  // another.
  const auto key = std::make_pair(profile.path, model);
  auto it = checked.find(key);
  if (it == checked.end())
    it = checked.emplace(key, ColorSystem::CheckProfile(profile, requirements).has_value()).first;
  return it->second;
}

// Takes the first profile that is present and sound, asking the given context before the
// application default. With none, the callers go on to the device formulas.
std::optional<ProfileChoice> ChooseProfile(Space space, const ColorContext& context) {
  // Lab needs no file or bytes: the key alone tells OpenProfile to build the profile, so the two
  // strings must agree.
  if (space == Space::kLab) return ProfileChoice{{}, "Lab"};
  const ColorModel model = ModelOf(space);
  for (const ColorContext* source : {&context, &ColorSystem::ApplicationDefaultColorContext()}) {
    const ColorProfile& profile = source->GetColorProfile(model);
    if (profile.IsEmpty() || !IsSoundProfile(profile, model)) continue;
    std::string key =
        profile.data && !profile.data->empty()
            ? "data:" + std::to_string(reinterpret_cast<uintptr_t>(profile.data.get()))
            : "file:" + std::string(profile.path.begin(), profile.path.end());
    return ProfileChoice{profile, std::move(key)};
  }
  return std::nullopt;
}

// The caller owns the returned handle and must close it; null means the profile could not be read
// or opened. Little CMS copies the memory block it opens for reading, so the local bytes may go
// when this returns.
cmsHPROFILE OpenProfile(const ProfileChoice& choice) {
  if (choice.key == "Lab") return cmsCreateLab4Profile(nullptr);
  const std::optional<std::vector<uint8_t>> bytes = ColorSystem::ReadWholeProfile(choice.profile);
  if (!bytes) return nullptr;
  return cmsOpenProfileFromMem(bytes->data(), static_cast<cmsUInt32Number>(bytes->size()));
}

// The process's transforms. A failed one is kept as null, so it is not
// tried again; the profiles' bytes are held so that the keys, which name
// bytes by address, stay unique.
class TransformCache {
 public:
  ~TransformCache() {
    for (auto& [key, entry] : entries_)
      if (entry.transform != nullptr) cmsDeleteTransform(entry.transform);
  }

  // Converts under the cache's lock, since a transform's own cache is not
  // shared safely; false when no transform can be made.
  bool Convert(const ProfileChoice& from, cmsUInt32Number inFormat, const ProfileChoice& to,
               cmsUInt32Number outFormat, int intent, const void* in, void* out,
               cmsUInt32Number count = 1) {
    const std::lock_guard lock(mutex_);
    // A transform is built for fixed formats and one intent, so these belong to the key: RGB to
    // CMYK in bytes and in doubles are two entries.
    const Key key{from.key, to.key, intent, inFormat, outFormat};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      // A full cache is emptied as a whole before the next transform is made. No transform is in
      // use at that moment, since conversions run under the lock held here.
      if (entries_.size() >= kLimit) Clear();
      Entry entry{Make(from, inFormat, to, outFormat, intent), from.profile.data, to.profile.data};
      it = entries_.emplace(key, std::move(entry)).first;
    }
    // A remembered failure answers at once and sends the caller to the device formulas. It is
    // forgotten when Clear empties the cache.
    if (it->second.transform == nullptr) return false;
    cmsDoTransform(it->second.transform, in, out, count);
    return true;
  }

 private:
  static constexpr size_t kLimit = 64;
  using Key = std::tuple<std::string, std::string, int, cmsUInt32Number, cmsUInt32Number>;
  struct Entry {
    cmsHTRANSFORM transform = nullptr;
    std::shared_ptr<const std::vector<uint8_t>> fromData, toData;
  };

  static cmsHTRANSFORM Make(const ProfileChoice& from, cmsUInt32Number inFormat,
                            const ProfileChoice& to, cmsUInt32Number outFormat, int intent) {
    cmsHPROFILE source = OpenProfile(from);
    cmsHPROFILE target = OpenProfile(to);
    cmsHTRANSFORM transform = nullptr;
    if (source != nullptr && target != nullptr) {
      // Intents outside 0 to 3, the four ICC intents, are treated as perceptual.
      const cmsUInt32Number chosen =
          intent >= 0 && intent <= 3 ? static_cast<cmsUInt32Number>(intent) : INTENT_PERCEPTUAL;
      transform = cmsCreateTransform(source, inFormat, target, outFormat, chosen,
                                     cmsFLAGS_BLACKPOINTCOMPENSATION);
    }
    // A Little CMS transform does not need its profiles once it is created, so both are closed
    // here whether or not it could be made.
    if (source != nullptr) cmsCloseProfile(source);
    if (target != nullptr) cmsCloseProfile(target);
    return transform;
  }

  // Must be called with mutex_ held. Entry does not free its transform, so each is deleted before
  // the map drops it.
  void Clear() {
    for (auto& [key, entry] : entries_)
      if (entry.transform != nullptr) cmsDeleteTransform(entry.transform);
    entries_.clear();
  }

  std::mutex mutex_;
  std::map<Key, Entry> entries_;
};

TransformCache& Transforms() {
  static TransformCache cache;
  return cache;
}

// bytes: the target's components in 8 bits, else doubles (CMYK 0 to 100).
Values Transform(const Values& in, Space target, bool bytes, const ColorContext& context) {
  const std::optional<ProfileChoice> from = ChooseProfile(in.space, context);
  const std::optional<ProfileChoice> to = ChooseProfile(target, context);
  if (from && to) {
    Values out;
    out.space = target;
    // Lab is delivered in doubles whatever the caller asked for, which keeps the sign and fraction
    // of a and b.
    out.bytes = bytes && target != Space::kLab;
    uint8_t inBytes[4], outBytes[4];
    double outDoubles[4] = {0, 0, 0, 0};
    // These bytes are handed on only when the input is on the byte scale; doubles go to Little CMS
    // directly, without rounding.
    for (int i = 0; i < 4; ++i) inBytes[i] = Byte(in.v[i]);
    const void* input = in.bytes ? static_cast<const void*>(inBytes) : in.v;
    void* output = out.bytes ? static_cast<void*>(outBytes) : outDoubles;
    if (Transforms().Convert(*from, FormatOf(in.space, in.bytes), *to, FormatOf(target, out.bytes),
                             context.GetRenderingIntent(), input, output)) {
      for (int i = 0; i < 4; ++i) out.v[i] = out.bytes ? outBytes[i] : outDoubles[i];
      return out;
    }
  }
  // Reached both when a profile is lacking and when the transform could not be made.
  return DeviceConvert(in, target);
}

// A colour of the target model at a tint t of 0 to 1: towards paper white.
void ApplyTint(CLR_COLORSPEC& color, double t) {
  auto toward = [t](uint8_t v, double white) {
    // At tint 0.4 an RGB component of 0 becomes 255 - 255 * 0.4 = 153, while an ink of 80, whose
    // white is 0, becomes 32.
    return static_cast<uint8_t>(std::lround(white - (white - v) * t));
  };
  switch (color.GetType()) {
    case CLR_COLORSPEC::kRGB:
      for (int i = 0; i < 3; ++i) color.components[i] = toward(color.components[i], 255);
      break;
    case CLR_COLORSPEC::kGray:
      color.components[0] = toward(color.components[0], 255);
      break;
    case CLR_COLORSPEC::kLab:
      // The stored L runs from 0 to 255, so white is 255 here too. a and b shrink towards 0, the
      // neutral axis, and need the signed cast so that -10 at 0.4 becomes -4.
      color.components[0] = toward(color.components[0], 255);
      for (int i = 1; i < 3; ++i)
        color.components[i] = static_cast<uint8_t>(
            static_cast<int8_t>(std::lround(static_cast<int8_t>(color.components[i]) * t)));
      break;
    default:
      // Serves CMYK on either scale, since no ink is 0 in both.
      for (uint8_t& v : color.components) v = toward(v, 0);
      break;
  }
}

// The inks of a DeviceN colour printed over each other, in CMYK: each
// plate's ink at its tint, the inks multiplying what paper shows.
CLR_COLORSPEC OverprintedPlates(const WClrColorDeviceN& color, const ColorContext& context) {
  double clear[4] = {1, 1, 1, 1};  // what each process ink leaves of the paper
  const WClrColorSpaceDeviceN& plates = color.GetPlates();
  for (size_t i = 0; i < plates.GetPlateCount(); ++i) {
    const std::optional<CLR_COLORSPEC> ink = PlateColor(plates.GetPlate(i));
    // A plate for which there is no colour leaves the paper as it is.
    if (!ink) continue;
    CLR_COLORSPEC cmyk;
    WClrConvert::ConvertColorSpec(cmyk, CLR_COLORSPEC::kCMYK255, *ink, context);
    // Two plates that each lay down half cyan leave 0.5 * 0.5 = 0.25 of the paper, which makes 75
    // percent cyan and not 100.
    for (int j = 0; j < 4; ++j) clear[j] *= 1 - color.GetTint(i) * cmyk.components[j] / 255.0;
  }
  CLR_COLORSPEC out = CLR_COLORSPEC::MakeCMYK255(0, 0, 0, 0);
  for (int j = 0; j < 4; ++j) out.components[j] = Byte((1 - clear[j]) * 255);
  return out;
}

Space SpaceOf(WClrConvert::PixelLayout layout) {
  switch (layout) {
    case WClrConvert::PixelLayout::kCMYK:
      return Space::kCMYK;
    case WClrConvert::PixelLayout::kGray:
      return Space::kGray;
    case WClrConvert::PixelLayout::kLab:
      return Space::kLab;
    case WClrConvert::PixelLayout::kBGR:
      break;
  }
  return Space::kRGB;
}

// The BGR format makes Little CMS reorder the channels itself; on the device path PixelValues and
// StorePixel do that swap.
cmsUInt32Number PixelFormatOf(WClrConvert::PixelLayout layout) {
  switch (layout) {
    case WClrConvert::PixelLayout::kCMYK:
      return TYPE_CMYK_8;
    case WClrConvert::PixelLayout::kGray:
      return TYPE_GRAY_8;
    case WClrConvert::PixelLayout::kLab:
      return TYPE_Lab_8;
    case WClrConvert::PixelLayout::kBGR:
      break;
  }
  return TYPE_BGR_8;
}

// Each channel is one byte, so the channel count is also the step from one pixel to the next.
size_t BytesOf(WClrConvert::PixelLayout layout) { return static_cast<size_t>(Channels(SpaceOf(layout))); }

// One pixel of a layout as the device formulas take it.
Values PixelValues(WClrConvert::PixelLayout layout, const uint8_t* p) {
  Values values;
  values.space = SpaceOf(layout);
  switch (layout) {
    case WClrConvert::PixelLayout::kBGR:
      values.v[0] = p[2], values.v[1] = p[1], values.v[2] = p[0];
      break;
    case WClrConvert::PixelLayout::kLab:
      values.bytes = false;
      values.v[0] = p[0] * 100.0 / 255.0, values.v[1] = p[1] - 128.0, values.v[2] = p[2] - 128.0;
      break;
    default:
      for (size_t i = 0; i < BytesOf(layout); ++i) values.v[i] = p[i];
  }
  return values;
}

void StorePixel(WClrConvert::PixelLayout layout, const Values& values, uint8_t* p) {
  const auto byte = [&values](int i) { return Byte(values.bytes ? values.v[i] : values.v[i] * 2.55); };
  switch (layout) {
    case WClrConvert::PixelLayout::kBGR:
      p[0] = byte(2), p[1] = byte(1), p[2] = byte(0);
      break;
    case WClrConvert::PixelLayout::kLab:
      // Reverses the encoding PixelValues reads: L 50 is stored as 128 and an a of -10 as 118.
      p[0] = Byte(values.v[0] * 255.0 / 100.0), p[1] = Byte(values.v[1] + 128.0),
      p[2] = Byte(values.v[2] + 128.0);
      break;
    default:
      for (size_t i = 0; i < BytesOf(layout); ++i) p[i] = byte(static_cast<int>(i));
  }
}

}  // namespace

// Pixels are packed without padding: in must hold count pixels of the from layout, and out must
// have room for count of the to layout, whose pixel size may differ.
void WClrConvert::ConvertPixels(PixelLayout from, const uint8_t* in, PixelLayout to, uint8_t* out,
                                size_t count, const ColorContext& context) {
  if (count == 0) return;
  const std::optional<ProfileChoice> source = ChooseProfile(SpaceOf(from), context);
  const std::optional<ProfileChoice> target = ChooseProfile(SpaceOf(to), context);
  // A transform takes at most 2^32 - 1 pixels a call; rows never come near.
  if (source && target && count <= 0xFFFFFFFFu &&
      Transforms().Convert(*source, PixelFormatOf(from), *target, PixelFormatOf(to),
                           context.GetRenderingIntent(), in, out,
                           static_cast<cmsUInt32Number>(count)))
    return;
  for (size_t i = 0; i < count; ++i)
    StorePixel(to, DeviceConvert(PixelValues(from, in + i * BytesOf(from)), SpaceOf(to)),
               out + i * BytesOf(to));
}

void WClrConvert::ConvertColorSpec(CLR_COLORSPEC& out, uint16_t target, const CLR_COLORSPEC& in,
                                   const ColorContext& context) {
  const std::optional<Space> targetSpace = SpaceOf(target);
  if (!targetSpace || in.GetType() == target) {
    out = in;
    return;
  }
  if (in.IsSpot()) {
    const uint16_t density = in.GetDensity();
    // The defined colour is converted at full strength and the tint applied afterwards, in the
    // target model.
    ConvertColorSpec(out, target, in.GetDefinedColor(), context);
    ApplyTint(out, std::min(density, uint16_t{100}) / 100.0);
    return;
  }
  if (const WClrColorDeviceN* deviceN = in.GetDeviceN()) {
    // The overprinted colour is kCMYK255, so the inner call merely copies it for that target and
    // otherwise converts it like any CMYK colour.
    ConvertColorSpec(out, target, OverprintedPlates(*deviceN, context), context);
    return;
  }
  const Values values = ValuesOf(in);
  // Types that differ only in encoding, such as kCMYK255 and kCMYKPercent, are rescaled without a
  // profile, so the ink proportions are kept.
  if (values.space == *targetSpace) {
    out = ColorOf(target, values, in.GetDensity());
    return;
  }
  // Percentages are asked for in doubles so that they are rounded once, in ColorOf, and not first
  // to bytes.
  const bool bytes = target != CLR_COLORSPEC::kCMYKPercent;
  out = ColorOf(target, Transform(values, *targetSpace, bytes, context), in.GetDensity());
}

void WClrConvert::ConvertLAB255ToLAB(CLR_COLORSPEC& out, const CLR_COLORSPEC& in) {
  out = in;
  out.type = CLR_COLORSPEC::kLab;
  // The byte 118 becomes 246, which is -10 as a signed byte. L has the same scale in both
  // encodings and is kept.
  out.components[1] = static_cast<uint8_t>(in.components[1] - 128);
  out.components[2] = static_cast<uint8_t>(in.components[2] - 128);
}

double WClrConvert::GetBlackLevelForOverprintPurposes(const CLR_COLORSPEC& color,
                                                      const ColorSystem::ColorContext& context) {
  // A trace of colour under the black, within a percent, still counts as black.
  constexpr double kTrace = 1.0;
  const uint16_t type = color.GetType();
  if (type == CLR_COLORSPEC::kCMYKPercent || type == CLR_COLORSPEC::kCMYK255) {
    const double scale = type == CLR_COLORSPEC::kCMYK255 ? 100.0 / 255.0 : 1.0;
    // In kCMYK255 a component of 2 is 0.78 percent and passes as a trace; 3 is 1.18 percent, and
    // the colour then has no black level at all.
    for (int i = 0; i < 3; ++i)
      if (color.components[i] * scale > kTrace) return 0.0;
    return color.components[3] * scale;
  }
  // Gray is taken straight from its value without a profile: 51 is 20 percent light and gives 80.
  if (type == CLR_COLORSPEC::kGray) return 100.0 - color.GetGray() * 100.0 / 255.0;
  CLR_COLORSPEC cmyk;
  ConvertColorSpec(cmyk, CLR_COLORSPEC::kCMYKPercent, color, context);
  return cmyk.components[3];
}

}  // namespace pympdf
