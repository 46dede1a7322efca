#pragma once
// The DICTs of a generated CID-keyed CFF program: the Top DICT, the one
// Font DICT of the FDArray and its empty Private DICT. A DICT is encoded
// twice: once for its size, before the pieces are laid out, and once with
// the real offsets of the pieces it refers to, after which it is frozen.
// Offsets always take the five-byte form so that both encodings have the
// same length.
//
// The Top DICT carries the CIDCount: readers take it from there only, and
// without it every CID from 8720 up would be out of range.

#include <array>
#include <cstdint>
#include <vector>

#include "fonts/WPDFCFFObject.h"

namespace pympdf {

// One integer operand in the shortest form, or the five-byte form when
// forced; the three-byte form is never written.
void EncodeCFFDictInteger(std::vector<uint8_t>& out, int32_t value, bool forceFiveBytes = false);

class WPDFCFFDict : public WPDFCFFObject {
 public:
  uint32_t GetSize() override;
  bool Write(CFFOutput& out) override;

 protected:
  // Encodes the whole DICT into encoded_; final: with the real offsets.
  virtual void Build(bool final) = 0;
  void Operand(int32_t value) { EncodeCFFDictInteger(encoded_, value); }
  void OffsetOperand(const WPDFCFFObject* piece, bool final);
  void Operator(uint8_t op) { encoded_.push_back(op); }
  void EscapedOperator(uint8_t op) { encoded_.insert(encoded_.end(), {12, op}); }

  std::vector<uint8_t> encoded_;

 private:
  bool frozen_ = false;
};

class WPDFCFFTopDict : public WPDFCFFDict {
 public:
  int32_t registrySid = 0;
  int32_t orderingSid = 0;
  int32_t supplement = 0;
  int32_t fullNameSid = 0;
  int32_t familyNameSid = 0;
  int32_t weightSid = 388;  // Regular
  int32_t italicAngle = 0;
  std::array<int32_t, 4> fontBBox{};  // left, bottom, right, top
  int32_t cidCount = 65535;
  const WPDFCFFObject* charset = nullptr;
  const WPDFCFFObject* charStrings = nullptr;
  const WPDFCFFObject* fdSelect = nullptr;
  const WPDFCFFObject* fdArray = nullptr;

 protected:
  void Build(bool final) override;
};

class WPDFCFFFontDict : public WPDFCFFDict {
 public:
  int32_t fontNameSid = 0;
  WPDFCFFObject* privateDict = nullptr;

 protected:
  void Build(bool final) override;
};

// No entries: the default and nominal widths stay 0, so every charstring's
// width operand is the advance itself; no local subroutines.
class WPDFCFFPrivateDict : public WPDFCFFDict {
 protected:
  void Build(bool) override { encoded_.clear(); }
};

}  // namespace pympdf
