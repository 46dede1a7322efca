#pragma once
// The codes a host passes through the device port: result codes of the
// drawing and escape entries, the escape codes, and the query codes a host
// is likely to ask by name.

#include <cstdint>

namespace pympdf {

namespace PortResult {
inline constexpr int32_t kDone = 0;
inline constexpr int32_t kFailed = 100;  // also: the export was cancelled
inline constexpr int32_t kGroupNotBegun = 101;
inline constexpr int32_t kMissingArgument = 200;
inline constexpr int32_t k3DFailed = 201;
inline constexpr int32_t kNotHandled = 202;  // the host falls back to simpler drawing
inline constexpr int32_t kSymbolDefined = 203;
}  // namespace PortResult

namespace PortEscapeCode {
inline constexpr int32_t kBeginSymbol = 1;
inline constexpr int32_t kEndSymbol = 2;
inline constexpr int32_t kPlaceSymbol = 3;
inline constexpr int32_t kEndPlacement = 4;
inline constexpr int32_t kBeginLayer = 14;
inline constexpr int32_t kEndLayer = 15;
inline constexpr int32_t kBeginGroup = 69;
inline constexpr int32_t kEndGroup = 70;
inline constexpr int32_t kObjectProperties = 71;
inline constexpr int32_t kEndOfObject = 72;
inline constexpr int32_t kUsesTransparency = 96;
inline constexpr int32_t kCurrentObject = 101;
inline constexpr int32_t kDrawCollectedText = 102;
inline constexpr int32_t kProgress = 103;
inline constexpr int32_t kProgressEndText = 104;
inline constexpr int32_t kPushClip = 105;  // data: ClipEscapeData
inline constexpr int32_t kPopClip = 106;
inline constexpr int32_t kPopAllClips = 107;
inline constexpr int32_t kViewport = 108;
inline constexpr int32_t kEndViewport = 109;
inline constexpr int32_t kTextStyle = 113;
inline constexpr int32_t kAddText = 114;
inline constexpr int32_t kThumbnail = 122;
inline constexpr int32_t kHostCallbacks = 133;
inline constexpr int32_t kTransparencyGroup = 144;
inline constexpr int32_t k3DObject = 145;
inline constexpr int32_t kNote = 149;
inline constexpr int32_t kInk = 150;
}  // namespace PortEscapeCode

namespace PortCapability {
inline constexpr int32_t kFill = 4;  // data: RUV_FILL
inline constexpr int32_t kOutline = 17;  // data: RUV_OUTLINE
inline constexpr int32_t kTransparencyLens = 28;  // data: RUV_LENS
inline constexpr int32_t kBlendMode = 55;  // data: the blend-mode number
inline constexpr int32_t k3DData = 70;  // data: the format's name as UTF-16 text
}  // namespace PortCapability

namespace PortDeviceInfo {
inline constexpr int32_t kFountainSteps = 1;
inline constexpr int32_t kRasterSize = 10;  // in: tagRECT, out: two int32_t
inline constexpr int32_t kImageResolution = 19;  // in: UDIIMG
inline constexpr int32_t kHostCallbacks = 38;  // out: WPDFHostCallbacks
inline constexpr int32_t kTopLevel = 43;
}  // namespace PortDeviceInfo

}  // namespace pympdf
