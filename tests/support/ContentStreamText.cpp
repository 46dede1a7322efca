/*
 * Helpers that open a document's port and a content stream on it, and read back the stream's data.
 */
#include "support/ContentStreamText.h"

#include <gtest/gtest.h>

#include "support/TestPdfDocument.h"

namespace pympdf::testing {

std::string ContentStreamText(WPDFMarkingContext& context) {
  return StreamData(WriteObject(context).bytes);
}

void OpenPort(WPDFDocument& document) {
  // The table comes first because the port receives a raw pointer to it; the document keeps it
  // alive.
  document.portCallbacks = WPDFDocument::BuildPortCallbackTable(&document);
  document.port = UDICreatePort(13, document.portCallbacks.get(), udi::PortColorContext{});
}

std::unique_ptr<WPDFMarkingContext> OpenContentStream(WPDFContentContext& document,
                                                      WPDFTextLayout& layout, tagRECT box) {
  auto context = std::make_unique<WPDFMarkingContext>(&document, document.NextObjectNumber(), 0,
                                                      nullptr, box, "PageContents");
  // A failure is recorded but the context is still returned. It holds plain pointers to document
  // and layout, so both must outlive it.
  EXPECT_TRUE(context->PrepareData());
  context->textLayout = &layout;
  return context;
}

}  // namespace pympdf::testing
