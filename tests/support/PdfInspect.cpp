/*
 * Checks and takes apart written PDF files, mostly by running qpdf and searching its text output.
 * Some functions judge content streams: they split them into tokens and follow the nesting of
 * saved states, marked content and paths. Others return objects, their order in the file or the
 * keys of a dictionary as written. The searches rely on the layout of qpdf's output, such as its
 * indentation and the comments of its QDF form.
 */
#include "support/PdfInspect.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf::testing {

std::vector<std::string> PageContents(const std::filesystem::path& pdf) {
  std::vector<std::string> contents;
  const CommandResult pages = RunCommand("qpdf --show-pages " + Quote(pdf));
  // Each page line is followed by "content:" and its streams, one a line.
  const std::regex content(R"(\n    (\d+) \d+ R)");
  // The four blanks after the newline keep the page's own reference on the "page" line from
  // matching. A page with two content streams adds two entries, so positions in the result count
  // streams, not pages.
  for (std::sregex_iterator it(pages.output.begin(), pages.output.end(), content), end; it != end;
       ++it) {
    contents.push_back(DecodedStreamData(pdf, static_cast<uint32_t>(std::stoul((*it)[1].str()))));
  }
  return contents;
}

::testing::AssertionResult Balanced(const std::string& content) {
  // Tokens are split at white space alone, so this suits content without a lone q or Q inside a
  // string.
  std::istringstream tokens(content);
  std::string token;
  int depth = 0;
  while (tokens >> token) {
    if (token == "q") ++depth;
    // Checking at each Q makes the order count: "Q q" fails although its numbers match.
    if (token == "Q" && --depth < 0)
      return ::testing::AssertionFailure() << "unmatched Q:\n" << content;
  }
  if (depth != 0) return ::testing::AssertionFailure() << depth << " q left open:\n" << content;
  return ::testing::AssertionSuccess();
}

namespace {

// The next token of a content stream: a literal string as one token, so
// that the blanks inside it split nothing.
bool NextToken(std::istream& in, std::string& token) {
  // Skipping blanks up to the end need not fail the stream, so peek tells whether a token follows.
  if (!(in >> std::ws) || in.peek() == EOF) return false;
  token.clear();
  // A string is taken whole only where it starts a token; anything else runs to the next blank.
  if (in.peek() != '(') return static_cast<bool>(in >> token);
  int depth = 0;
  // For "(a (b) \) c)Tj" the depth goes 1, 2, 1, passes over the escaped parenthesis and reaches 0
  // at the last one, which leaves "Tj" for the next call.
  for (char c; in.get(c);) {
    token += c;
    if (c == '\\') {
      if (in.get(c)) token += c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      break;
    }
  }
  // A string with no closing parenthesis comes back as far as the stream goes.
  return true;
}

// Operators are the keywords that begin with a letter or a quote; the
// rest are operands.
bool IsOperator(const std::string& token) {
  // The token must not be empty, which NextToken ensures. The cast is needed because isalpha is
  // undefined for negative char values.
  const auto first = static_cast<unsigned char>(token[0]);
  return (std::isalpha(first) || first == '\'' || first == '"') && token != "true" &&
         token != "false" && token != "null";
}

}  // namespace

::testing::AssertionResult PathsWellFormed(const std::string& content) {
  // Operand counts of the path construction operators, and whether they
  // continue a subpath from the current point.
  struct Construction {
    const char* name;
    size_t operands;
    bool needsCurrentPoint;
  };
  static const Construction kConstruction[] = {{"m", 2, false}, {"l", 2, true}, {"c", 6, true},
                                               {"v", 4, true},  {"y", 4, true}, {"re", 4, false},
                                               {"h", 0, true}};
  static const std::set<std::string> kPainting = {"S", "s",  "f", "F",  "f*",
                                                  "B", "B*", "b", "b*", "n"};
  std::istringstream in(content);
  std::string token;
  std::vector<std::string> operands;
  bool currentPoint = false;  // a subpath is open
  bool path = false;  // a path is being built
  bool clip = false;  // "W" or "W*" waits for its painting operator
  // Token is captured by reference, so the message names the one being read. At the end of the
  // stream it still holds the last token, as NextToken clears it only when another follows.
  const auto fail = [&](const std::string& why) {
    return ::testing::AssertionFailure() << why << " (at \"" << token << "\"):\n" << content;
  };
  // In "0 0 m 10 0 l W n", m takes two operands and opens the path, l finds a current point, W
  // sets clip, and n ends the path and resets all three flags.
  while (NextToken(in, token)) {
    if (!IsOperator(token)) {
      operands.push_back(token);
      continue;
    }
    const auto construction = std::find_if(std::begin(kConstruction), std::end(kConstruction),
                                           [&](const Construction& c) { return token == c.name; });
    if (construction != std::end(kConstruction)) {
      // After W or W* the path can only be painted: construction stops here, and other operators
      // fail in the last branch because path is still set.
      if (clip) return fail("path construction after a clip operator");
      if (operands.size() != construction->operands) return fail("wrong number of operands");
      if (construction->needsCurrentPoint && !currentPoint) return fail("no current point");
      currentPoint = true;
      path = true;
    } else if (token == "W" || token == "W*") {
      if (!operands.empty()) return fail("operands before a clip operator");
      if (!path) return fail("clip without a path");
      clip = true;
    } else if (kPainting.count(token) != 0) {
      if (!operands.empty()) return fail("operands before a painting operator");
      if (!path) return fail("painting without a path");
      // Painting uses up the path, so a following l or h needs a new m or re first.
      currentPoint = path = clip = false;
    } else if (path) {
      // Such as a colour or state change between m and S. Outside a path these operators pass,
      // with whatever operands they have.
      return fail("operator inside a path");
    }
    operands.clear();
  }
  if (!operands.empty()) return fail("operands without an operator");
  if (path) return fail("path never painted");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ContentStreamsBalanced(const std::filesystem::path& pdf,
                                                  const std::string& password) {
  // The expanded copy is written beside the PDF, so that folder must be writable. Turning object
  // streams off gives each object its own "N 0 obj" line to search for.
  const std::filesystem::path qdf = pdf.string() + ".qdf";
  const CommandResult run =
      RunCommand("qpdf --qdf --object-streams=disable --decrypt --password=" + Quote(password) +
                 " " + Quote(pdf) + " " + Quote(qdf));
  // 3: qpdf wrote the file but warned; the warnings are qpdf --check's to judge.
  if (run.exitCode != 0 && run.exitCode != 3)
    return ::testing::AssertionFailure() << "qpdf --qdf failed: " << run.output;
  const std::string text = ReadFileBytes(qdf);
  // Removed as soon as it is read, so none of the returns below leaves it behind.
  std::filesystem::remove(qdf);
  // Group 1 is the page number, present only when qpdf's comment precedes the object; group 2 is
  // the object number. "%% Contents for page 2", another %% line and "9 0 obj" give 2 and 9.
  const std::regex header(R"((?:%% Contents for page (\d+)\n(?:%%[^\n]*\n)*)?(\d+) 0 obj\n)");
  int streams = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), header), end; it != end; ++it) {
    const size_t from = static_cast<size_t>(it->position() + it->length());
    const size_t endobj = text.find("\nendobj", from);
    const size_t stream = text.find("\nstream\n", from);
    // A stream found beyond this object's endobj belongs to a later object, so this one has none.
    if (endobj == std::string::npos || stream == std::string::npos || stream > endobj) continue;
    const std::string dictionary = text.substr(from, stream - from);
    const bool page = (*it)[1].matched;
    // Leaves out streams that hold no drawing operators of their own, such as images and fonts.
    if (!page && dictionary.find("/Subtype /Form") == std::string::npos) continue;
    // Eight is the length of "\nstream\n".
    const size_t data = stream + 8;
    const size_t endstream = text.find("endstream", data);
    const std::string content = text.substr(data, endstream - data);
    ++streams;
    std::istringstream in(content);
    std::string token;
    int saved = 0, marked = 0;
    const std::string what = (page ? "page " + (*it)[1].str() + " contents" : "form") +
                             " (object " + (*it)[2].str() + ")";
    while (NextToken(in, token)) {
      // The two counts are kept apart: each must never go below zero and must end at zero, but "q
      // BDC Q EMC" passes.
      saved += token == "q" ? 1 : token == "Q" ? -1 : 0;
      marked += token == "BDC" || token == "BMC" ? 1 : token == "EMC" ? -1 : 0;
      if (saved < 0) return ::testing::AssertionFailure() << what << ": unmatched Q:\n" << content;
      if (marked < 0)
        return ::testing::AssertionFailure() << what << ": unmatched EMC:\n" << content;
    }
    if (saved != 0 || marked != 0)
      return ::testing::AssertionFailure()
             << what << ": " << saved << " q and " << marked << " marked content left open:\n"
             << content;
  }
  // Finding nothing to check counts as a failure, so a search that matches no object cannot pass
  // for a balanced file.
  if (streams == 0) return ::testing::AssertionFailure() << "no content stream in " << pdf;
  return ::testing::AssertionSuccess();
}

std::map<uint32_t, std::string> QpdfObjects(const std::filesystem::path& pdf,
                                            const std::string& password) {
  const CommandResult json =
      RunCommand("qpdf --json=2 --json-key=qpdf --password=" + Quote(password) + " " + Quote(pdf));
  std::map<uint32_t, std::string> objects;
  // Matches only keys of objects with generation 0.
  const std::regex header(R"re("obj:(\d+) 0 R": )re");
  const std::string& text = json.output;
  std::sregex_iterator it(text.begin(), text.end(), header), end;
  while (it != end) {
    const auto number = static_cast<uint32_t>(std::stoul((*it)[1].str()));
    const size_t from = static_cast<size_t>(it->position() + it->length());
    const auto next = std::next(it);
    // An object's text runs up to the next key, and the last one's to the end of the output, so it
    // also carries the JSON punctuation in between.
    const size_t to = next != end ? static_cast<size_t>(next->position()) : text.size();
    objects[number] = text.substr(from, to - from);
    it = next;
  }
  return objects;
}

std::vector<uint32_t> ObjectsInFileOrder(const std::filesystem::path& pdf,
                                         const std::string& password) {
  const CommandResult xref =
      RunCommand("qpdf --show-xref --password=" + Quote(password) + " " + Quote(pdf));
  // The offset comes first in the pair so that sorting orders by place in the file: object 1 at
  // 900 and object 4 at 15 give 4, 1.
  std::vector<std::pair<long, uint32_t>> offsets;
  // Objects kept inside object streams are listed without an offset of their own and do not match.
  const std::regex line(R"((\d+)/0: uncompressed; offset = (\d+))");
  for (std::sregex_iterator it(xref.output.begin(), xref.output.end(), line), end; it != end; ++it)
    offsets.emplace_back(std::stol((*it)[2].str()),
                         static_cast<uint32_t>(std::stoul((*it)[1].str())));
  std::sort(offsets.begin(), offsets.end());
  std::vector<uint32_t> numbers;
  for (const auto& entry : offsets) numbers.push_back(entry.second);
  return numbers;
}

std::vector<std::string> WrittenDictionaryKeys(const std::string& fileBytes,
                                               uint32_t objectNumber) {
  // The leading newline keeps a search for object 1 from stopping at "11 0 obj".
  const size_t object = fileBytes.find("\n" + std::to_string(objectNumber) + " 0 obj");
  if (object == std::string::npos) return {};
  const size_t end = fileBytes.find("endobj", object);
  constexpr std::string_view kDelimiters = "/[]<>() \t\r\n";
  std::vector<std::string> keys;
  int depth = 0;  // of dictionaries and arrays
  bool expectKey = true;
  for (size_t i = fileBytes.find("<<", object); i < end;) {
    const char c = fileBytes[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // Taken before depth changes, so an opening bracket at the top counts as a value there, while
    // its closing one does not. In "<< /Type /Page /Kids [1 0 R] /N 5 >>" the keys are /Type,
    // /Kids and /N: /Page follows a key, and the array's contents lie at depth 2.
    const bool top = depth == 1;  // the token is an entry of the outermost dictionary
    bool key = false;
    // Starting past the first character keeps a name's own '/' from ending it at once.
    size_t next = i + 1;
    if (fileBytes.compare(i, 2, "<<") == 0 || fileBytes.compare(i, 2, ">>") == 0) {
      depth += c == '<' ? 1 : -1;
      // The outermost dictionary has closed; a stream after it is not scanned.
      if (depth == 0) break;
      next = i + 2;
    } else if (c == '[' || c == ']') {
      depth += c == '[' ? 1 : -1;
    } else if (c == '(') {  // a literal string, with its nested parentheses
      for (int nesting = 1; next < end && nesting > 0; ++next) {
        // Steps over the escaped character so that an escaped parenthesis does not change the
        // nesting.
        if (fileBytes[next] == '\\') ++next;
        else if (fileBytes[next] == '(') ++nesting;
        else if (fileBytes[next] == ')') --nesting;
      }
    } else if (c == '<') {  // a hexadecimal string
      next = std::min(fileBytes.find('>', i), end) + 1;
    } else {  // a name, a number or a keyword
      while (next < end && kDelimiters.find(fileBytes[next]) == std::string_view::npos) ++next;
      // A name is a key only where one is due; otherwise it is the value of the key before it. The
      // three tokens of a reference each leave a key due, which does no harm as none begins with
      // '/'.
      key = top && c == '/' && expectKey;
      if (key) keys.push_back(fileBytes.substr(i, next - i));
    }
    // After a key its value; after any value at the top, the next key.
    if (top) expectKey = !key;
    i = next;
  }
  return keys;
}

bool DecryptedCopy(const std::filesystem::path& pdf, const std::string& password,
                   const std::filesystem::path& out) {
  // Only exit code 0 counts, so a copy qpdf wrote with warnings (3) answers false here, unlike in
  // ContentStreamsBalanced.
  return RunCommand("qpdf --password=" + Quote(password) + " --decrypt " + Quote(pdf) + " " +
                    Quote(out))
             .exitCode == 0;
}

// Shortens each run of blanks to one, also at the start and end, and leaves newlines and tabs
// alone: "a   b" becomes "a b". Testing for an empty result first keeps back() from being called
// on an empty string.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

}  // namespace pympdf::testing
