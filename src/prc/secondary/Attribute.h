#pragma once
// An attribute of a content entity: a title and keyed values, all read and
// dropped. A value of a type the format does not define makes the file
// invalid (prc::invalid_file_error).

#include "prc/secondary/PRCObject.h"

namespace prc::secondary {

class Attribute final : public PRCObject {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override;
};

}  // namespace prc::secondary
