#include "support/PdfInspect.h"

#include <regex>
#include <sstream>

#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf::testing {

std::vector<std::string> PageContents(const std::filesystem::path& pdf) {
  std::vector<std::string> contents;
  const CommandResult pages = RunCommand("qpdf --show-pages " + Quote(pdf));
  // Each page line is followed by "content:" and its streams, one a line.
  const std::regex content(R"(\n    (\d+) \d+ R)");
  for (std::sregex_iterator it(pages.output.begin(), pages.output.end(), content), end; it != end;
       ++it) {
    contents.push_back(DecodedStreamData(pdf, static_cast<uint32_t>(std::stoul((*it)[1].str()))));
  }
  return contents;
}

::testing::AssertionResult Balanced(const std::string& content) {
  std::istringstream tokens(content);
  std::string token;
  int depth = 0;
  while (tokens >> token) {
    if (token == "q") ++depth;
    if (token == "Q" && --depth < 0)
      return ::testing::AssertionFailure() << "unmatched Q:\n" << content;
  }
  if (depth != 0) return ::testing::AssertionFailure() << depth << " q left open:\n" << content;
  return ::testing::AssertionSuccess();
}

std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

}  // namespace pympdf::testing
