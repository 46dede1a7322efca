/*
 * Encodes each DICT as operands followed by their operator. GetSize encodes with zeros for the
 * offsets, and the first Write encodes again with the real ones, so every piece a DICT refers to
 * must be laid out before the DICT is written.
 */
#include "fonts/WPDFCFFDict.h"

namespace pympdf {

void EncodeCFFDictInteger(std::vector<uint8_t>& out, int32_t value, bool forceFiveBytes) {
  if (!forceFiveBytes && EncodeCFFShortInteger(out, value)) return;
  const auto u = static_cast<uint32_t>(value);
  // 29 announces a four-byte big-endian integer: 1000 becomes 29 0 0 3 232.
  out.insert(out.end(), {29, static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                         static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)});
}

uint32_t WPDFCFFDict::GetSize() {
  if (!frozen_) Build(false);
  return static_cast<uint32_t>(encoded_.size());
}

bool WPDFCFFDict::Write(CFFOutput& out) {
  if (!frozen_) {
    Build(true);
    frozen_ = true;
  }
  return encoded_.empty() || out.Write(encoded_);
}

void WPDFCFFDict::OffsetOperand(const WPDFCFFObject* piece, bool final) {
  EncodeCFFDictInteger(encoded_, final && piece ? static_cast<int32_t>(piece->offset) : 0, true);
}

void WPDFCFFTopDict::Build(bool final) {
  // Build runs again for each size query and for the write, so it must start from nothing.
  encoded_.clear();
  Operand(registrySid);
  Operand(orderingSid);
  Operand(supplement);
  // ROS has to be the first operator, as it marks the font as CID-keyed.
  EscapedOperator(30);  // ROS
  Operand(fullNameSid);
  Operator(2);
  Operand(familyNameSid);
  Operator(3);
  Operand(weightSid);
  Operator(4);
  Operand(italicAngle);
  EscapedOperator(2);
  for (int32_t value : fontBBox) Operand(value);
  Operator(5);
  EncodeCFFDictInteger(encoded_, cidCount, true);
  EscapedOperator(34);  // CIDCount
  OffsetOperand(charset, final);
  Operator(15);
  OffsetOperand(charStrings, final);
  Operator(17);
  OffsetOperand(fdSelect, final);
  EscapedOperator(37);
  OffsetOperand(fdArray, final);
  EscapedOperator(36);
}

void WPDFCFFFontDict::Build(bool final) {
  encoded_.clear();
  Operand(fontNameSid);
  EscapedOperator(38);  // FontName
  // Private takes two operands, the size first and then the offset.
  Operand(privateDict ? static_cast<int32_t>(privateDict->GetSize()) : 0);
  OffsetOperand(privateDict, final);
  Operator(18);  // Private
}

}  // namespace pympdf
