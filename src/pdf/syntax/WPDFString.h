#pragma once
// A string value of the output: byte strings as literal strings with
// escapes, text as UTF-16BE with the byte-order mark in hexadecimal form.
// It is not an indirect object: a writer makes one on the stack with its
// own document and object identity, which key the string's encryption.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pympdf {

class WPDFFile;
class WPDFFileContext;

class WPDFString {
 public:
  WPDFString(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation);
  virtual ~WPDFString() = default;

  // Bytes, written as a literal string.
  void SetBytes(const void* bytes, uint32_t count);
  void SetBytes(std::string_view bytes) {
    SetBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
  // Text: FE FF and each unit high byte first, written in hexadecimal form.
  void SetUnicodeBuffer(const char16_t* units, uint32_t count);
  void SetUnicode(std::u16string_view text);

  // Encrypts with the object's key when the document encrypts and the
  // string is not exempt, then writes it; false when any step failed.
  bool Write(WPDFFile* file);
  // The text between the delimiters.
  static std::string Escape(const uint8_t* bytes, uint32_t count, bool hex);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint32_t Length() const { return static_cast<uint32_t>(bytes_.size()); }

  // The bytes are UTF-16 text.
  bool unicode = false;
  // The bytes begin with FE FF and hold big-endian units; with unicode
  // clear, the stored units are little-endian and written behind a mark.
  bool marked = false;
  // Never encrypted: values the format keeps in the clear (the file
  // identifier, the password values of the encryption dictionary).
  bool exempt = false;
  bool hex = false;

 private:
  bool ChooseBytes(std::vector<uint8_t>& out) const;

  std::vector<uint8_t> bytes_;
  WPDFFileContext* document_;
  uint32_t objectNumber_;
  uint32_t generation_;
};

}  // namespace pympdf
