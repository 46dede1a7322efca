#pragma once
// What a content stream may ask of the document writer beyond what every
// object may: the page being drawn, the fill rule the host set on the
// port, the host document's colour context, the lens effect in force, and
// the document-wide colour spaces of the default colour models. The document writer implements it;
// tests bring a small one of their own. Like the object's context, it is never null. A content
// context makes the content of a page as a content-stream writer of its
// own.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/WPDFLensState.h"
#include "pdf/object/WPDFFileContext.h"
#include "pympdf/ColorContext.h"
#include "pympdf/HostFill.h"

namespace pympdf {

class WPDFMarkingContext;
class WPDFPage;
class WPDFResource;

// The colour models that have a document-wide colour space.
enum class DefaultColorSpace : size_t { kRGB, kCMYK, kGray, kLab };

class WPDFContentContext : public WPDFFileContext {
 public:
  // A WPDFMarkingContext of this context.
  std::unique_ptr<WPDFStream> MakeContentStream(uint32_t objectNumber, uint32_t generation,
                                                WPDFResources* resources, const tagRECT& box,
                                                std::string_view classLabel) final;

  // The page the host draws now; null between pages.
  virtual WPDFPage* CurrentPage() const = 0;
  // The port's fill rule for the shapes drawn now: kFillModeEvenOdd or
  // kFillModeNonzero; 0 while no port is open.
  virtual int32_t FillMode() const = 0;
  // The host document's own colour context: where a profile comes from
  // when the export's colour context has none of the model. Empty unless
  // the document writer has one.
  virtual const ColorSystem::ColorContext& DocumentColorContext() const;
  // The lens effect that colours are written under now: none unless the
  // document writer is drawing a lens.
  virtual const WPDFLensState& LensState() const;
  // Reports the export's progress to the host and reads back its answer:
  // true when the user cancelled at this call. A long writer (an image's
  // rows) calls it now and then and stops at true.
  virtual bool ReportProgress() { return false; }
  // A writer that draws under a lens effect makes it the one in force
  // until its pop, which brings back the one in force before. A context
  // that keeps no lens state ignores both.
  virtual void PushLensState(const WPDFLensState&) {}
  virtual void PopLensState() {}
  // Has the host draw a vector pattern's tile into the pattern, which is
  // the content stream the port draws into for the call's length. Answers
  // whether the host drew it; true when there is no host to ask.
  virtual bool DrawPatternTile(WPDFMarkingContext&, const RUV_TILE&) { return true; }
  // The settings' ObjectColors, switched by a writer for the length of one
  // drawing and switched back by it (ScopedObjectColors). A context whose
  // settings cannot change ignores it.
  virtual void SetObjectColors(int32_t) {}

  // The document's ICC-based spaces and its Lab space, once a collection
  // made them; the collection that made each owns it, every other only
  // lists it. They go when the resource collections go.
  std::array<WPDFResource*, 4> defaultColorSpaces{};
  WPDFResource*& DefaultSpace(DefaultColorSpace kind) {
    return defaultColorSpaces[static_cast<size_t>(kind)];
  }
};

// A lens effect in force for the scope's length, on every way out.
class ScopedLensState {
 public:
  ScopedLensState(WPDFContentContext& document, const WPDFLensState& state)
      : document_(document) {
    document_.PushLensState(state);
  }
  ~ScopedLensState() { document_.PopLensState(); }
  ScopedLensState(const ScopedLensState&) = delete;
  ScopedLensState& operator=(const ScopedLensState&) = delete;

 private:
  WPDFContentContext& document_;
};

// ObjectColors switched for the scope's length and back on every way out.
class ScopedObjectColors {
 public:
  ScopedObjectColors(WPDFContentContext& document, int32_t objectColors);
  ~ScopedObjectColors() { document_.SetObjectColors(previous_); }
  ScopedObjectColors(const ScopedObjectColors&) = delete;
  ScopedObjectColors& operator=(const ScopedObjectColors&) = delete;

 private:
  WPDFContentContext& document_;
  int32_t previous_;
};

}  // namespace pympdf
