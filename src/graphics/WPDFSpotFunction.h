#pragma once
// The object a halftone's /SpotFunction refers to. Its value is a spot
// function PDF predefines, by name, or a procedure of the user's from the
// custom file "userproc.pdf", pasted as it stands; a name neither defines,
// an unreadable file, or a procedure in an encrypted file (whose streams
// would stay unencrypted) gives the round dot, so the object is never
// without a value.

#include <string>
#include <string_view>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFSpotFunction : public WPDFObject {
 public:
  WPDFSpotFunction(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                   std::u16string_view name);

  bool WriteBody(WPDFFile* file) override;

 private:
  std::u16string name_;
};

// The object's value for a host spot-function name ("S/Dot", "S/MyDot"):
// a predefined name, else the procedure the custom file holds under the
// name; empty when neither has it. allowProcedures false: predefined only.
std::string GetSpotFunctionBody(std::u16string_view name, bool allowProcedures);

// The procedure the text of a custom file holds under a name: the lines
// after its "%@Spot" marker up to the first empty line, each ended "\r\n".
std::string FindSpotProcedure(std::string_view fileText, std::u16string_view name);

}  // namespace pympdf
