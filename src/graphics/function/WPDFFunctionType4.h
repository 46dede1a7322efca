#pragma once
// A PostScript calculator function: its domain and range pairs and its
// program, a list of text lines. The program is open until it is closed,
// which wraps it in braces; a closed program takes no more lines. It is
// written as a stream of its own, the plain object begin and end around
// it, and, when the document encrypts, encrypted in one piece with this
// object's key (the /Length then counts the AES initialisation vector and
// padding).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/function/WPDFFunction.h"

namespace pympdf {

class WPDFFunctionType4 : public WPDFFunction {
 public:
  WPDFFunctionType4(WPDFFileContext* document, uint32_t objectNumber,
                    std::string_view classLabel = "WPDFDeviceNTintTransform")
      : WPDFFunction(document, objectNumber, classLabel, 4) {}

  bool WriteBody(WPDFFile* file) override;
  // Fills the program; subclasses that make theirs know how. Answers
  // whether the program is whole.
  virtual bool BuildProgram() { return true; }

  // The line with its CR LF; false, dropping the line, once closed.
  bool AddProgramLine(std::string_view line);
  void CloseProgram();
  bool IsClosed() const { return closed_; }
  // "stream", the program (encrypted when the document encrypts), "endstream".
  bool WriteProgram(WPDFFile* file);
  // The program's bytes, CR LF included.
  uint32_t ProgramLength() const;
  const std::vector<std::string>& ProgramLines() const { return program_; }

  void AddDomain(double low, double high) { domains_.emplace_back(low, high); }
  void AddRange(double low, double high) { ranges_.emplace_back(low, high); }

 private:
  std::vector<std::pair<double, double>> domains_;
  std::vector<std::pair<double, double>> ranges_;
  std::vector<std::string> program_;
  bool closed_ = false;
};

}  // namespace pympdf
