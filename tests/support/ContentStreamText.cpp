#include "support/ContentStreamText.h"

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace pympdf::testing {

std::string ContentStreamText(WPDFMarkingContext& context) {
  ScratchDir dir;
  {
    WPDFFile file;
    if (!file.Create(dir.Wide("content.bin"))) return "<file not created>";
    context.WriteIndirectObject(&file);
    if (!file.Close()) return "<file not closed>";
  }
  const std::string bytes = ReadFileBytes(dir / "content.bin");
  const size_t start = bytes.find("stream\r\n");
  const size_t end = bytes.rfind("\r\nendstream");
  if (start == std::string::npos || end == std::string::npos) return "<no stream>: " + bytes;
  return bytes.substr(start + 8, end - start - 8);
}

void OpenPort(WPDFDocument& document) {
  document.portCallbacks = WPDFDocument::BuildPortCallbackTable(&document);
  document.port = UDICreatePort(13, document.portCallbacks.get(), udi::PortColorContext{});
}

std::unique_ptr<WPDFMarkingContext> OpenContentStream(WPDFDocument& document, tagRECT box) {
  auto context = std::make_unique<WPDFMarkingContext>(&document, document.NextObjectNumber(), 0,
                                                      nullptr, box, "PageContents");
  EXPECT_TRUE(context->PrepareData());
  context->textLayout = &document.textLayout;
  return context;
}

}  // namespace pympdf::testing
