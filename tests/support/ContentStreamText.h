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

// A content stream of the document with its data phase open.
std::unique_ptr<WPDFMarkingContext> OpenContentStream(WPDFDocument& document, tagRECT box = {});

}  // namespace pympdf::testing
