/*
 * Holds a calculator program as lines, wraps it in braces and writes it as a stream with its own
 * dictionary. WriteBody states the stream length before WriteProgram produces the bytes, so the
 * two must agree on the encrypted size. WriteBody neither builds nor closes the program; it writes
 * the lines as they stand.
 */
#include "graphics/function/WPDFFunctionType4.h"

#include <stdexcept>

#include "pdf/file/WPDFFile.h"
#include "pdf/security/WPDFCipherHooks.h"

namespace pympdf {

namespace {

bool WritePairs(WPDFFile* file, std::string_view key,
                const std::vector<std::pair<double, double>>& pairs) {
  bool ok = file->Write(key);
  ok &= file->Write("[");
  for (const auto& [low, high] : pairs) {
    ok &= file->Write(" ");
    ok &= file->Printf("%.3f", low);
    ok &= file->Write(" ");
    ok &= file->Printf("%.3f", high);
    ok &= file->Write(" ");
  }
  ok &= file->Write("]");
  return ok & file->Write("\r\n");
}

}  // namespace

bool WPDFFunctionType4::AddProgramLine(std::string_view line) {
  if (closed_) return false;
  program_.push_back(std::string(line) + "\r\n");
  return true;
}

void WPDFFunctionType4::CloseProgram() {
  if (closed_) return;
  program_.insert(program_.begin(), "{\r\n");
  program_.push_back("}\r\n");
  closed_ = true;
}

uint32_t WPDFFunctionType4::ProgramLength() const {
  size_t length = 0;
  for (const std::string& line : program_) length += line.size();
  return static_cast<uint32_t>(length);
}

bool WPDFFunctionType4::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = file->Write("<< ");
  ok &= file->Printf("/FunctionType %i", FunctionType());
  ok &= file->Write("\r\n");
  ok &= WritePairs(file, "/Domain ", domains_);
  ok &= WritePairs(file, "/Range ", ranges_);
  uint32_t length = ProgramLength();
  if (Document()->IsEncrypting() && EncryptsWithAes(*Document()))
    length = length - length % 16 + 32;
  ok &= file->Printf("/Length %i", length);
  ok &= file->Write("\r\n");
  ok &= file->Write(">>\r\n");
  return ok & WriteProgram(file);
}

bool WPDFFunctionType4::WriteProgram(WPDFFile* file) {
  bool ok = file->Write("stream\r\n");
  std::string text;
  for (const std::string& line : program_) text += line;
  if (Document()->IsEncrypting()) {
    const WPDFEncryptor* handler = Document()->SecurityHandler();
    if (handler == nullptr) throw std::invalid_argument("");
    // A copy takes the object key, so the document's own handler is not rekeyed.
    WPDFEncryptorCopy cipher = CloneEncryptor(*handler);
    if (!cipher) throw std::invalid_argument("");
    SetEncryptorObjectKey(*cipher, ObjectNumber(), Generation());
    std::vector<uint8_t> encrypted;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // Empty output for a non-empty program also counts as failure. The stream keyword is already
    // written by then, so the caller must heed the false answer.
    if (!EncryptBytes(*cipher, std::span<const uint8_t>(bytes, text.size()), encrypted) ||
        (encrypted.empty() && !text.empty()))
      return false;
    ok &= file->Write(encrypted.data(), static_cast<uint32_t>(encrypted.size()));
  } else {
    ok &= file->Write(text);
  }
  // The line break before endstream is not counted in /Length.
  return ok & file->Write("\r\nendstream\r\n");
}

}  // namespace pympdf
