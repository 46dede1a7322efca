#pragma once
// A document writer in the middle of drawing a page through its port, as
// the port's tests drive it: binary content without compression, the
// page's content stream current and the text layout's target, and the
// document's resource collection that symbols belong to.

#include <memory>
#include <string>

#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/PortDriver.h"
#include "support/ContentStreamText.h"
#include "support/SettingsDocument.h"

namespace pympdf::testing {

struct DrawingPort {
  DrawingPort() {
    fixture.settings().SetPortability(1);
    fixture.settings().SetCompressText(false);
    // Colours as drawn, in their device spaces.
    fixture.settings().SetObjectColors(3);
    fixture.settings().SetEmbedColorProfile(false);
    document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
    OpenPort(document);
    content = OpenContentStream(document, document.textLayout);
    document.currentContext = content.get();
    document.textLayout.target = content.get();
  }
  PortDriver Driver() { return PortDriver(document.port); }
  // What the page's content stream holds so far.
  std::string Text() { return ContentStreamText(*content); }

  SettingsDocument fixture;
  WPDFDocument& document = fixture.document;
  std::unique_ptr<WPDFMarkingContext> content;
};

}  // namespace pympdf::testing
