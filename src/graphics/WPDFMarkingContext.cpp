/*
 * Keeps a content stream's saved states, text object and layers balanced, and wraps the host's
 * page drawing in a prologue and an epilogue. PrepareData comes first, since a stream that owns
 * its resources has none until then. BeginPageContent then opens the bleed clip and makes the
 * marks, and EndPageContent closes what is open and draws them. Results are gathered with "&=" so
 * that a failed write does not skip the closing operators and bookkeeping after it.
 */
#include "graphics/WPDFMarkingContext.h"

#include <cmath>

#include "fonts/WPDFFontResource.h"
#include "fonts/WPDFTextLayout.h"
#include "graphics/WPDFExtGStateResource.h"
#include "graphics/WPDFPrepressMarks.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "host/files/SystemIOPath.h"
#include "host/fonts/WugFace.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "host/system/DateTime.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

using ZuvMath::ToPoints;

}  // namespace

// ownsResources_ records that null was passed, because resources_ itself is filled in later. The
// origin starts as the box and moves apart from it only through SetOrigin.
WPDFMarkingContext::WPDFMarkingContext(WPDFContentContext* document, uint32_t objectNumber,
                                       uint32_t generation, WPDFResources* resources,
                                       const tagRECT& box, std::string_view classLabel)
    : WPDFStream(document, objectNumber, generation, classLabel),
      document_(document),
      resources_(resources),
      ownsResources_(resources == nullptr),
      box_(box),
      origin_(box) {
  const IPDFSettings& settings = document->Settings();
  if (settings.GetCompressText()) SetCompression(Compression::Flate);
  if (settings.GetPortability() == 0) SetAsciiStage(AsciiStage::ASCII85);
}

WPDFMarkingContext::~WPDFMarkingContext() = default;

bool WPDFMarkingContext::PrepareData() {
  if (!WPDFStream::PrepareData()) return false;
  // A repeated call keeps the collection already made, and with it the names that written
  // operators use.
  if (ownsResources_ && !ownedResources_) {
    ownedResources_ = std::make_unique<WPDFResources>(Document(), Document()->DocumentResources());
    resources_ = ownedResources_.get();
  }
  return true;
}

bool WPDFMarkingContext::CloseTextObject() {
  if (textLayout == nullptr || !textLayout->textObjectOpen) return true;
  // Cleared before the write, so a failed "ET" is not tried again by the next operator that closes
  // text.
  textLayout->textObjectOpen = 0;
  return operators_.EndText();
}

bool WPDFMarkingContext::SaveState() {
  bool ok = CloseTextObject();
  // The layout's text state is saved along with the "q"; otherwise it would no longer match the
  // reader's state after the "Q".
  if (textLayout != nullptr) textLayout->SaveState();
  ok &= operators_.SaveState();
  return ok;
}

bool WPDFMarkingContext::RestoreState() {
  bool ok = CloseTextObject();
  if (textLayout != nullptr) textLayout->RestoreState();
  ok &= operators_.RestoreState();
  return ok;
}

bool WPDFMarkingContext::ConcatMatrix(const MATRIX& matrix) {
  // "nan" and "inf" are no PDF numbers; a reader drops what follows them.
  if (!ZuvMath::IsFinite(matrix)) return false;
  // The matrix is checked before this, so a rejected one leaves an open text object open.
  bool ok = CloseTextObject();
  ok &= operators_.ConcatMatrix(matrix);
  return ok;
}

int32_t WPDFMarkingContext::EndText() { return PortCode(CloseTextObject()); }

int32_t WPDFMarkingContext::BeginLayer(const WPDFLayerDescription* layer) {
  if (layer == nullptr || resources_ == nullptr) return kFailed;
  WPDFPage* page = Document()->CurrentPage();
  if (page == nullptr) return kFailed;
  const std::u16string name = page->AddLayer(layer, *resources_);
  // Tested before any operator is written, so a refused layer leaves openLayers_ unchanged and
  // needs no EndLayer.
  if (name.empty()) return kFailed;
  bool ok = CloseTextObject();
  ok &= operators_.BeginMarkedContent("/OC", ZuvPlatform::ToUtf8(name));
  // Counted even when the write failed: the file has latched the failure
  // and the export fails, whatever follows.
  ++openLayers_;
  return PortCode(ok);
}

int32_t WPDFMarkingContext::EndLayer() {
  // An "EMC" without its "BDC" in the same stream is one no reader takes.
  if (openLayers_ == 0) return kNotBegun;
  bool ok = CloseTextObject();
  ok &= operators_.EndMarkedContent();
  --openLayers_;
  if (WPDFPage* page = Document()->CurrentPage()) ok &= page->EndLayer();
  return PortCode(ok);
}

int32_t WPDFMarkingContext::BeginPageContent() {
  bool ok = ConcatMatrix(MATRIX{});
  const IPDFSettings& settings = Document()->Settings();
  if (BleedApplies(settings)) {
    const WPDFPage* page = Document()->CurrentPage();
    // Sizes are rounded up to whole points so the clip never cuts into the bleed. A bleed of 8.5
    // points gives b = 9, and a page 595.2 points wide gives w = 596 + 18 = 614, reaching from -9
    // to 605.
    const double b = std::ceil(ToPoints(settings.GetBleed()));
    const double w = std::ceil(ToPoints(page != nullptr ? page->Width() : 0)) + 2 * b;
    const double h = std::ceil(ToPoints(page != nullptr ? page->Height() : 0)) + 2 * b;
    // The bleed clip is the stream's own: its "q" saves no text state.
    ok &= operators_.SaveState();
    // This "q" is not in levels_, so CloseOpenLevels leaves it for EndPageContent to end. The clip
    // operator must stand between the rectangle and the path's end, which paints nothing.
    ok &= operators_.Rectangle(-b, -b, w, h);
    ok &= operators_.Clip(FillRule::kEvenOdd);
    ok &= operators_.Paint(PathPaint::kEndPath, FillRule::kEvenOdd);
  }
  ok &= MakePrepressMarks();
  ok &= SelectRenderingIntent();
  return PortCode(ok);
}

bool WPDFMarkingContext::MakePrepressMarks() {
  const IPDFSettings& settings = Document()->Settings();
  const WPDFPage* page = Document()->CurrentPage();
  if (!PrepressMarksRequested(settings) || page == nullptr) return true;
  // The marks are only set up here; EndPageContent draws them after the host's content.
  marks_ = std::make_unique<WPDFPrepressMarks>(settings, page->Width(), page->Height());
  if (resources_ == nullptr) return true;
  if (marks_->NeedsFont()) {
    const int32_t face =
        QivIsFarEastWindow() ? WugGetDefaultFarEastFontNum() : WugGetDefaultFontNum();
    // Without a font the marks go without their texts.
    if (face >= 0) marks_->SetFont(resources_->AddFont(face, 64));
    marks_->fileName = SystemIO::Path::GetFileNameWithoutExtension(settings.GetOutputFile());
    using ZuvUtils::DateTime;
    marks_->dateAndTime =
        DateTime::LongDateAndTime(DateTime::SystemTimeToLocalTime(DateTime::GetSystemTime()));
  }
  if (marks_->NeedsRegistrationSpace()) {
    // When no separation can be added, the marks are kept without a registration space and the
    // page goes on.
    WPDFColorSpaceSepResource* space =
        WPDFSpotColorSpaces::AddSeparation(*resources_, *document_, CLR_COLORSPEC::MakeREGCOLOR());
    if (space != nullptr) {
      // Registration marks every plate in full; the tint gives the density.
      space->SetAlternate(CLR_COLORSPEC::MakeCMYK(100, 100, 100, 100), *resources_);
      marks_->SetRegistrationSpace(space);
    }
  }
  return true;
}

bool WPDFMarkingContext::SelectRenderingIntent() {
  WPDFResources* collection = Resources();
  if (collection == nullptr) return true;
  ExtGStateValues values;
  // The flag names the one value this state sets.
  values.flags = ExtGStateFlags::kRenderingIntent;
  values.renderingIntent = GetColorContext(*Document()).GetRenderingIntent();
  WPDFExtGStateResource* state = collection->AddExtGState(values, nullptr);
  // A state that cannot be added leaves the page without an explicit intent and does not fail it.
  if (state == nullptr) return true;
  return operators_.SetGraphicsState(ZuvPlatform::ToUtf8(state->Name()));
}

bool WPDFMarkingContext::CloseOpenLevels() {
  bool ok = CloseTextObject();
  return ok & CloseLevelsAbove(0);
}

bool WPDFMarkingContext::CloseLevelsAbove(size_t depth) {
  // A depth at or above the current one has nothing to close. With five levels open, depth 2 ends
  // the upper three and keeps two.
  if (depth >= levels_.size()) return true;
  const bool ok = CloseLevelsFrom(depth);
  // The levels are dropped after CloseLevelsFrom, which needs their entries, and even when its
  // write failed.
  levels_.resize(depth);
  return ok;
}

int32_t WPDFMarkingContext::EndPageContent() {
  // Clips and transforms the host left open would otherwise take the bleed
  // clip's "Q", and leave "q" open at the end of the page.
  bool ok = CloseOpenLevels();
  for (; openLayers_ > 0; --openLayers_) ok &= operators_.EndMarkedContent();
  // This must give the same answer as in BeginPageContent, so the settings may not change between
  // the two calls; otherwise a "q" or a "Q" is left without its partner. It also lifts the bleed
  // clip before the marks are drawn outside the trim.
  if (BleedApplies(Document()->Settings())) ok &= operators_.RestoreState();
  if (marks_) {
    // The marks stand in the page's own coordinates, whatever the host did.
    ok &= ConcatMatrix(MATRIX{});
    ok &= marks_->Draw(*this);
  }
  return PortCode(ok);
}

// The subtraction is done in double because 2000000000 less -2000000000 would overflow 32 bits.
double WPDFMarkingContext::PointsX(int32_t x) const {
  return ToPoints(static_cast<double>(x) - origin_.left);
}

// Measured from the bottom without flipping the axis: a y equal to origin_.bottom gives 0 and
// larger values give positive points.
double WPDFMarkingContext::PointsY(int32_t y) const {
  return ToPoints(static_cast<double>(y) - origin_.bottom);
}

}  // namespace pympdf
