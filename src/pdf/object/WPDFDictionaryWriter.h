#pragma once
// The entries of one dictionary, each written in one call: its key, its
// value and its line end. The writer keeps the conjunction of every write
// it made, so a caller asks once, at the end, whether the dictionary is
// out; every part of every entry is still attempted, and the output file,
// which latches its first failure, refuses what follows it.
//
// The file spells a few entries more tightly than "/Key value": some put
// nothing between key and value ("/OCProperties<< ..."), and the entries of
// a dictionary written as a value share the line of the entry that holds
// it. The writer keeps each spelling as it is: a layout for the whole
// dictionary and a gap for the entry.

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFFile;
class WPDFObject;
class WPDFString;

class WPDFDictionaryWriter {
 public:
  // Each entry on its own line (an object's dictionary, the trailer), or
  // all entries on the line of the entry whose value the dictionary is.
  enum class Layout : uint8_t { kLines, kInline };
  // What stands between a key and its value: one blank, or nothing.
  enum class Gap : uint8_t { kBlank, kNone };

  explicit WPDFDictionaryWriter(WPDFFile* file, Layout layout = Layout::kLines)
      : file_(file), layout_(layout) {}

  // "<<" and ">>", each with the layout's line end. A writer that only adds
  // entries to a dictionary opened by someone else uses neither.
  WPDFDictionaryWriter& Open();
  // Answers whether every write of the dictionary succeeded.
  bool Close();

  // A value spelled out: a name, a number, an array or a whole inline
  // dictionary of constants. The value is written as given, blanks and all.
  WPDFDictionaryWriter& Entry(std::string_view key, std::string_view value, Gap gap = Gap::kBlank);
  // A value its caller writes onto the file: an array of references, the
  // names of resources. The value is not followed by a blank.
  template <typename WriteValue>
  requires std::is_invocable_r_v<bool, WriteValue, WPDFFile*> WPDFDictionaryWriter& Entry(
      std::string_view key, WriteValue&& writeValue, Gap gap = Gap::kBlank) {
    WriteKey(key, gap);
    Combine(writeValue(file_));
    return EndEntry();
  }
  WPDFDictionaryWriter& Integer(std::string_view key, int64_t value);
  WPDFDictionaryWriter& Reference(std::string_view key, const WPDFObject& object);
  // The string is encrypted with the key of the object it was made for.
  WPDFDictionaryWriter& String(std::string_view key, WPDFString& value);
  // Four numbers in an array: left, bottom, right, top.
  WPDFDictionaryWriter& Rectangle(std::string_view key, const double (&box)[4]);
  // Six numbers in an array: the four linear coefficients, then the
  // translations, in PDF's order.
  WPDFDictionaryWriter& Matrix(std::string_view key, const MATRIX& matrix);
  // A dictionary as the value, laid out inline; fill adds its entries.
  template <typename Fill>
  requires std::invocable<Fill, WPDFDictionaryWriter&> WPDFDictionaryWriter& InlineDictionary(
      std::string_view key, Fill&& fill, Gap gap = Gap::kBlank) {
    WriteKey(key, gap);
    WPDFDictionaryWriter inner(file_, Layout::kInline);
    inner.Open();
    fill(inner);
    Combine(inner.Close());
    return EndEntry();
  }
  // A dictionary as the value, laid out in lines and written by its
  // caller: its closing ">>" and line end end this entry's line.
  template <typename WriteDictionary>
  requires std::is_invocable_r_v<bool, WriteDictionary, WPDFFile*> WPDFDictionaryWriter& Dictionary(
      std::string_view key, WriteDictionary&& writeDictionary) {
    WriteKey(key, Gap::kBlank);
    Combine(writeDictionary(file_));
    return *this;
  }
  // Entries of constant text spelled out whole, with the layout's line end:
  // for the few that share one line in a dictionary laid out in lines.
  WPDFDictionaryWriter& Entries(std::string_view text);

  bool Result() const { return ok_; }

 private:
  void Combine(bool ok) { ok_ = ok_ && ok; }
  void WriteKey(std::string_view key, Gap gap);
  WPDFDictionaryWriter& EndEntry();
  bool Write(std::string_view text);

  WPDFFile* file_;
  Layout layout_;
  bool ok_ = true;
};

}  // namespace pympdf
