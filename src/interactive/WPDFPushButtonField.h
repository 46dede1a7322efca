#pragma once
// A push button: a terminal field drawn as a bevelled grey button with
// its caption, raised in its normal appearance and pressed in its down
// one, optionally running a form action (reset or submit) when the mouse
// button goes down on it. It owns both appearance streams and the action
// and writes them right after itself, unless the export is linearized.

#include <cstdint>
#include <memory>
#include <string>

#include "interactive/WPDFAppearance.h"
#include "interactive/WPDFFormAction.h"
#include "interactive/WPDFWidgetAnnot.h"

namespace pympdf {

class WPDFPushButtonField : public WPDFWidgetAnnot {
 public:
  // action: null for a button that only shows its caption.
  WPDFPushButtonField(WPDFContentContext* document, uint32_t objectNumber, uint32_t generation,
                      const tagRECT& rect, std::u16string name, std::u16string caption,
                      std::unique_ptr<WPDFFormAction> action);
  ~WPDFPushButtonField() override;

  // Makes the appearances still missing; the down one only when the normal
  // one succeeded. False when one could not be made.
  bool BuildAppearances();

  // /AP names only the streams that exist.
  bool BeginObject(WPDFFile* file) override;
  bool WriteBody(WPDFFile* file) override;
  // The dictionary's end is the answer; the streams and the action follow
  // it unless the export is linearized.
  bool EndObject(WPDFFile* file) override;

  const std::u16string& Caption() const { return caption_; }
  WPDFAppearance* NormalAppearance() const { return normal_.get(); }
  WPDFAppearance* DownAppearance() const { return down_.get(); }
  const WPDFFormAction* Action() const { return action_.get(); }

 private:
  WPDFContentContext* context_;
  std::u16string caption_;
  std::unique_ptr<WPDFAppearance> normal_;
  std::unique_ptr<WPDFAppearance> down_;
  std::unique_ptr<WPDFFormAction> action_;
};

}  // namespace pympdf
