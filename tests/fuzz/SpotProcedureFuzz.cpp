// The custom spot-function file's reader on any text: the procedure it
// finds is lines of the file, each ended CR LF, with no empty line in it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "graphics/WPDFSpotFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::u16string_view name : {u"S/MyDot", u"S/", u"Dot"}) {
    const std::string procedure = pympdf::FindSpotProcedure(text, name);
    if (procedure.size() > size + size) std::abort();
    if (!procedure.empty() && !procedure.ends_with("\r\n")) std::abort();
    if (procedure.starts_with("\r\n") || procedure.find("\r\n\r\n") != std::string::npos)
      std::abort();
  }
  return 0;
}
