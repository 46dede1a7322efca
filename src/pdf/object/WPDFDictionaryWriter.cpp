/*
 * Builds a dictionary as a chain of calls, each of which writes a key, a value and the layout's
 * ending, then returns the writer. Every result is folded into one flag that never recovers once
 * false, and Close reports it. Values that are objects or strings write themselves onto the same
 * file.
 */
#include "pdf/object/WPDFDictionaryWriter.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFObject.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

namespace {

// Page boxes and other rectangles of a dictionary.
constexpr std::string_view kRectangleFormat = "[%.4f %.4f %.4f %.4f]";
// Form matrices: the linear coefficients finer than the translations.
constexpr std::string_view kMatrixFormat = "[%.5f %.5f %.5f %.5f %.4f %.4f]";

}  // namespace

bool WPDFDictionaryWriter::Write(std::string_view text) {
  // A null file counts as a failed write, so a chain on one runs through and Close answers false.
  return file_ != nullptr && file_->Write(text);
}

void WPDFDictionaryWriter::WriteKey(std::string_view key, Gap gap) {
  Combine(Write(key));
  if (gap == Gap::kBlank) Combine(Write(" "));
}

WPDFDictionaryWriter& WPDFDictionaryWriter::EndEntry() {
  // Inline entries need no separator, because the slash of the next key ends the value before it,
  // as in "/N 3/T 5".
  if (layout_ == Layout::kLines) Combine(Write("\r\n"));
  return *this;
}

WPDFDictionaryWriter& WPDFDictionaryWriter::Open() {
  Combine(Write(layout_ == Layout::kLines ? "<<\r\n" : "<< "));
  return *this;
}

bool WPDFDictionaryWriter::Close() {
  // The inline form adds no line end, since the entry holding this dictionary ends the line
  // itself.
  Combine(Write(layout_ == Layout::kLines ? ">>\r\n" : ">>"));
  return ok_;
}

WPDFDictionaryWriter& WPDFDictionaryWriter::Entry(std::string_view key, std::string_view value,
                                                  Gap gap) {
  WriteKey(key, gap);
  Combine(Write(value));
  return EndEntry();
}

WPDFDictionaryWriter& WPDFDictionaryWriter::Integer(std::string_view key, int64_t value) {
  WriteKey(key, Gap::kBlank);
  Combine(file_ != nullptr && file_->Printf("%i", value));
  return EndEntry();
}

WPDFDictionaryWriter& WPDFDictionaryWriter::Reference(std::string_view key,
                                                      const WPDFObject& object) {
  WriteKey(key, Gap::kBlank);
  // No null check is needed here: WriteReference answers false for a null file.
  Combine(object.WriteReference(file_));
  return EndEntry();
}

WPDFDictionaryWriter& WPDFDictionaryWriter::String(std::string_view key, WPDFString& value) {
  WriteKey(key, Gap::kBlank);
  Combine(value.Write(file_));
  return EndEntry();
}

WPDFDictionaryWriter& WPDFDictionaryWriter::Rectangle(std::string_view key,
                                                      const double (&box)[4]) {
  WriteKey(key, Gap::kBlank);
  Combine(file_ != nullptr && file_->Printf(kRectangleFormat, box[0], box[1], box[2], box[3]));
  return EndEntry();
}

WPDFDictionaryWriter& WPDFDictionaryWriter::Matrix(std::string_view key, const MATRIX& matrix) {
  const double* m = matrix.m;
  WriteKey(key, Gap::kBlank);
  // The array m is stored by rows, with the translations at 2 and 5, while PDF wants them last. A
  // shift by 72 and 144, stored as 1 0 72 0 1 144, comes out as 1 0 0 1 72 144.
  Combine(file_ != nullptr && file_->Printf(kMatrixFormat, m[0], m[3], m[1], m[4], m[2], m[5]));
  return EndEntry();
}

WPDFDictionaryWriter& WPDFDictionaryWriter::Entries(std::string_view text) {
  // The text carries its own keys and blanks; only the layout's line end is added.
  Combine(Write(text));
  return EndEntry();
}

}  // namespace pympdf
