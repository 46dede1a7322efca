#pragma once
// The host's proof colour settings: the colour context a proof export
// converts through instead of the document's own.

#include "pympdf/ColorContext.h"
#include "pympdf/Export.h"

namespace pympdf::ColorSystem {

class PYMPDF_API ProofColorSettings {
 public:
  const ColorContext& GetColorContext() const { return colorContext_; }
  void SetColorContext(const ColorContext& context) { colorContext_ = context; }

  bool operator==(const ProofColorSettings&) const = default;

 private:
  ColorContext colorContext_;
};

}  // namespace pympdf::ColorSystem
