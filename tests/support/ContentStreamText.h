#pragma once
// The text a content stream holds, written without filters, and a document
// writer with an open port for writers that ask the port's fill mode.

#include <memory>
#include <string>

#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"

namespace pympdf::testing {

std::string ContentStreamText(WPDFMarkingContext& context);

// Opens the document's port with its callback table, as an export does.
void OpenPort(WPDFDocument& document);

// A content stream of the context with its data phase open, keeping its
// text state in layout.
std::unique_ptr<WPDFMarkingContext> OpenContentStream(WPDFContentContext& document,
                                                      WPDFTextLayout& layout, tagRECT box = {});

}  // namespace pympdf::testing
