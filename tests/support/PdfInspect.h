#pragma once
// What poppler and qpdf read back from a written file.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pympdf::testing {

// The decoded content stream of every page, in page order, as qpdf reads it.
std::vector<std::string> PageContents(const std::filesystem::path& pdf);

// Every "Q" closes a "q" and none stays open.
::testing::AssertionResult Balanced(const std::string& content);

// The path operators of a content stream as PDF defines them: each with
// its number of operands, "l", "c", "v", "y" and "h" only after a current
// point, a painting operator only with a path to paint, nothing but a clip
// inside a path, and no operands left without an operator.
::testing::AssertionResult PathsWellFormed(const std::string& content);

// Runs of blanks folded to one, for comparing pdfinfo's aligned columns.
std::string Squeezed(const std::string& text);

}  // namespace pympdf::testing
