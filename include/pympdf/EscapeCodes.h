#pragma once
// The codes a host passes through the device port: result codes of the
// drawing and escape entries, the escape codes, and the capability and
// device-information codes the export answers.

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

// The features the port's capability entry is asked about: 1 when the
// export takes the feature as the host describes it, 0 when the host is to
// simplify. Codes outside kFirst to kLast, and those not named here, answer
// 0. Where only the host's library knows what a code stands for, the name
// says what decides the answer, followed by the code.
namespace PortCapability {
inline constexpr int32_t kFirst = 2;
inline constexpr int32_t kLast = 70;
inline constexpr int32_t kFill = 4;  // data: RUV_FILL, or null
inline constexpr int32_t kFillsAsBitmaps = 11;  // 1 while fills are rasterised
inline constexpr int32_t kOutline = 17;  // data: RUV_OUTLINE, or null
inline constexpr int32_t kKind = 19;  // data: a 32-bit kind; kinds 3 and 10 are taken
inline constexpr int32_t kTransparencyLens = 28;  // data: RUV_LENS
inline constexpr int32_t kSpotColors = 52;  // taken while spot colours are kept
// data: a blend-mode number, or null; 0 for a mode the export writes itself
inline constexpr int32_t kBlendMode = 55;
inline constexpr int32_t kLens = 69;  // data: RUV_LENS, or null
inline constexpr int32_t k3DData = 70;  // data: the format's name as UTF-16 text

// Taken at every setting.
inline constexpr int32_t kAlwaysTaken2 = 2;
inline constexpr int32_t kAlwaysTaken5 = 5;
inline constexpr int32_t kAlwaysTaken9 = 9;
inline constexpr int32_t kAlwaysTaken15 = 15;
inline constexpr int32_t kAlwaysTaken20 = 20;
inline constexpr int32_t kAlwaysTaken24 = 24;
inline constexpr int32_t kAlwaysTaken26 = 26;
inline constexpr int32_t kAlwaysTaken27 = 27;
inline constexpr int32_t kAlwaysTaken29 = 29;
inline constexpr int32_t kAlwaysTaken32 = 32;
inline constexpr int32_t kAlwaysTaken33 = 33;
inline constexpr int32_t kAlwaysTaken34 = 34;
// Taken while text is exported as text, not as curves.
inline constexpr int32_t kText6 = 6;
inline constexpr int32_t kText7 = 7;
inline constexpr int32_t kText8 = 8;
inline constexpr int32_t kText49 = 49;
// Taken where the PDF version allows transparency.
inline constexpr int32_t kTransparency18 = 18;
inline constexpr int32_t kTransparency25 = 25;
inline constexpr int32_t kTransparency35 = 35;
inline constexpr int32_t kTransparency51 = 51;
inline constexpr int32_t kTransparency53 = 53;
// Taken while fills are not rasterised.
inline constexpr int32_t kVectorFill31 = 31;
}  // namespace PortCapability

// What the port's device-information entry is asked: numbers, and objects
// written through the output pointer. Codes outside kFirst to kLast, and
// those not named here, answer 0. A name kFixed with a code is a value that
// no setting changes.
namespace PortDeviceInfo {
inline constexpr int32_t kFirst = 1;
inline constexpr int32_t kLast = 53;
inline constexpr int32_t kFountainSteps = 1;
inline constexpr int32_t kFixed2 = 2;  // answers 2
inline constexpr int32_t kFixed3 = 3;  // answers 6
inline constexpr int32_t kFillsAsBitmaps = 4;
inline constexpr int32_t kFixed7 = 7;  // answers 2
inline constexpr int32_t kFixed8 = 8;  // answers 1
inline constexpr int32_t kRasterSize = 10;  // in: tagRECT, out: two int32_t
inline constexpr int32_t kFixed13 = 13;  // answers 1
inline constexpr int32_t kFixed15 = 15;  // answers 1
inline constexpr int32_t kCMYKOutput = 16;
inline constexpr int32_t kImageResolution = 19;  // in: UDIIMG
inline constexpr int32_t kFixed20 = 20;  // answers 1
inline constexpr int32_t kPreserveDocument = 23;
inline constexpr int32_t kAlwaysOverprintBlack = 24;
inline constexpr int32_t kOverprintBlackLimit = 25;  // out: int32_t percent
inline constexpr int32_t kOutputColorContext = 31;  // out: const ColorSystem::ColorContext*
inline constexpr int32_t kColorConverter = 32;  // out: std::shared_ptr<ColorSystem::ColorConverter>
inline constexpr int32_t kProofColorSettings = 33;  // out: const ColorSystem::ProofColorSettings*
inline constexpr int32_t kHostCallbacks = 38;  // out: WPDFHostCallbacks
inline constexpr int32_t kTopLevel = 43;  // 1 unless a host callback is running
inline constexpr int32_t kProtectedTextAsCurves = 53;  // 1 when protected fonts become curves
}  // namespace PortDeviceInfo

}  // namespace pympdf
