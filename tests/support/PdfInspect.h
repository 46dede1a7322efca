#pragma once
// What poppler and qpdf read back from a written file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pympdf::testing {

// The decoded content stream of every page, in page order, as qpdf reads it.
std::vector<std::string> PageContents(const std::filesystem::path& pdf);

// Every "Q" closes a "q" and none stays open.
::testing::AssertionResult Balanced(const std::string& content);

// Every content stream of a file, the pages' and the form XObjects', read
// from qpdf's uncompressed QDF form: each "Q" closes a "q" and each "EMC" a
// "BDC" (or "BMC") of the same stream, and none stays open. The password
// opens an encrypted file.
::testing::AssertionResult ContentStreamsBalanced(const std::filesystem::path& pdf,
                                                  const std::string& password = "");

// The path operators of a content stream as PDF defines them: each with
// its number of operands, "l", "c", "v", "y" and "h" only after a current
// point, a painting operator only with a path to paint, nothing but a clip
// inside a path, and no operands left without an operator.
::testing::AssertionResult PathsWellFormed(const std::string& content);

// Every object of a file as qpdf reads it ("qpdf --json=2"): the JSON text
// of each object, by object number. The password opens an encrypted file;
// strings then read decrypted.
std::map<uint32_t, std::string> QpdfObjects(const std::filesystem::path& pdf,
                                            const std::string& password = "");

// The object numbers in the order their objects lie in the file, from the
// offsets of qpdf's cross-reference table.
std::vector<uint32_t> ObjectsInFileOrder(const std::filesystem::path& pdf,
                                         const std::string& password = "");

// The keys of the outermost dictionary of an object as written, in their
// order: what no reader keeps, since they file keys sorted.
std::vector<std::string> WrittenDictionaryKeys(const std::string& fileBytes, uint32_t objectNumber);

// qpdf's decrypted copy of an encrypted file, written to out; whether qpdf
// made it.
bool DecryptedCopy(const std::filesystem::path& pdf, const std::string& password,
                   const std::filesystem::path& out);

// Runs of blanks folded to one, for comparing pdfinfo's aligned columns.
std::string Squeezed(const std::string& text);

}  // namespace pympdf::testing
