/*
 * Holds a string value as bytes plus flags and turns it into PDF string syntax. The setters store
 * the bytes and set the flags together; Write then picks the byte form from unicode and marked,
 * encrypts it unless exempt, escapes it and puts the delimiters around it. The flags are public,
 * so a caller may change them between a setter and Write, and ChooseBytes converts to match.
 */
#include "pdf/syntax/WPDFString.h"

#include <span>

#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/security/WPDFCipherHooks.h"

namespace pympdf {

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";
}

WPDFString::WPDFString(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
    : document_(document), objectNumber_(objectNumber), generation_(generation) {}

void WPDFString::SetBytes(const void* bytes, uint32_t count) {
  const auto* first = static_cast<const uint8_t*>(bytes);
  if (first == nullptr) count = 0;
  bytes_.assign(first, first + count);
  unicode = false;
  // A value reused for bytes after text must not keep the text's mark, or
  // the bytes would be written swapped behind one.
  marked = false;
  hex = false;
}

void WPDFString::SetUnicodeBuffer(const char16_t* units, uint32_t count) {
  if (units == nullptr) count = 0;
  bytes_.clear();
  // Two bytes per unit plus the mark, so U+20AC alone is stored as FE FF 20 AC; no units leaves
  // just the mark, which Write treats as empty.
  bytes_.reserve(2 * static_cast<size_t>(count) + 2);
  bytes_.push_back(0xFE);
  bytes_.push_back(0xFF);
  for (uint32_t i = 0; i < count; ++i) {
    bytes_.push_back(static_cast<uint8_t>(units[i] >> 8));
    bytes_.push_back(static_cast<uint8_t>(units[i] & 0xFF));
  }
  unicode = true;
  marked = true;
  hex = true;
}

void WPDFString::SetUnicode(std::u16string_view text) {
  SetUnicodeBuffer(text.data(), static_cast<uint32_t>(text.size()));
}

bool WPDFString::ChooseBytes(std::vector<uint8_t>& out) const {
  if (!marked && !unicode) {
    out = bytes_;
    return true;
  }
  if (!marked) {
    // Text stored behind its mark, wanted as 8-bit bytes of the host's
    // code page.
    std::u16string text;
    // Starts past the two mark bytes; a trailing odd byte is dropped.
    for (size_t i = 2; i + 1 < bytes_.size(); i += 2)
      text += static_cast<char16_t>(bytes_[i] << 8 | bytes_[i + 1]);
    std::string converted;
    if (!ZuvUtf::WideCharToMultiByteWrapped(ZuvUtf::kAnsiCodePage, text, converted)) return false;
    out.assign(converted.begin(), converted.end());
    return true;
  }
  // Little-endian units: each pair is swapped behind a new mark, so 41 00 becomes FE FF 00 41. An
  // odd last byte is kept as it is.
  if (!unicode) {
    out = {0xFE, 0xFF};
    for (size_t i = 0; i + 1 < bytes_.size(); i += 2) {
      out.push_back(bytes_[i + 1]);
      out.push_back(bytes_[i]);
    }
    if (bytes_.size() % 2) out.push_back(bytes_.back());
    return true;
  }
  out = bytes_;
  return true;
}

bool WPDFString::Write(WPDFFile* file) {
  if (file == nullptr) return false;
  if (bytes_.empty()) return file->Write(hex ? "<>" : "()");
  // Up to three bytes is the mark with no whole unit after it, so the text counts as empty.
  if (unicode && bytes_.size() <= 3) return file->Write(hex ? "<>" : "()");

  std::vector<uint8_t> chosen;
  if (!ChooseBytes(chosen)) return false;
  // exempt is tested first, so document_ is not used for an exempt string.
  if (!exempt && document_->IsEncrypting()) {
    // The shared handler is keyed and used back to back, so no other
    // string's key can come in between.
    std::vector<uint8_t> encrypted;
    WPDFEncryptor* handler = document_->SecurityHandler();
    bool ok = handler != nullptr;
    if (ok) {
      SetEncryptorObjectKey(*handler, objectNumber_, generation_);
      ok = EncryptBytes(*handler, chosen, encrypted);
    }
    if (!ok) {
      // Never in the clear; and a value left out breaks the object, so
      // the whole output must fail.
      file->LatchError();
      return false;
    }
    chosen = std::move(encrypted);
  }
  // Escaping comes after encryption because cipher bytes can hold parentheses or backslashes that
  // would break a literal string.
  const std::string text = Escape(chosen.data(), static_cast<uint32_t>(chosen.size()), hex);
  bool ok = file->Write(hex ? "<" : "(");
  ok &= file->Write(text);
  ok &= file->Write(hex ? ">" : ")");
  return ok;
}

std::string WPDFString::Escape(const uint8_t* bytes, uint32_t count, bool hex) {
  std::string text;
  if (bytes == nullptr) return text;
  // Two characters per byte is the most either form needs.
  text.reserve(2 * static_cast<size_t>(count));
  for (const uint8_t byte : std::span<const uint8_t>(bytes, count)) {
    if (hex) {
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0x0F];
      continue;
    }
    switch (byte) {
      case '\n':
        text += "\\n";
        break;
      // A raw carriage return in a literal string is read back as a line feed, so it must be
      // escaped.
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\f':
        text += "\\f";
        break;
      case '\b':
        text += "\\b";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '(':
        text += "\\(";
        break;
      case ')':
        text += "\\)";
        break;
      default:
        text += static_cast<char>(byte);
    }
  }
  return text;
}

}  // namespace pympdf
