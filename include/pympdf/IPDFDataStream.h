#pragma once
// A read-only byte stream of the host's, such as the data of a 3D object:
// a size, a position, absolute seeking, reading and copying. The engine
// only reads it and treats every byte as untrusted. A copy reads the same
// bytes with a position of its own, so two readers of one stream do not
// move each other.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pympdf/Export.h"

namespace pympdf {

class PYMPDF_API IPDFDataStream {
 public:
  virtual ~IPDFDataStream() = default;
  virtual uint64_t GetSize() const = 0;
  virtual uint64_t GetPosition() const = 0;
  // Moves to position bytes from the start; false when the host cannot.
  virtual bool Seek(uint64_t position) = 0;
  // Reads up to count bytes; bytesRead is 0 at the end of the data. False
  // when the read failed.
  virtual bool Read(void* data, size_t count, size_t& bytesRead) = 0;
  // Another reader of the same bytes, at the start; null when the host
  // cannot make one.
  virtual std::unique_ptr<IPDFDataStream> Copy() const = 0;
};

}  // namespace pympdf
