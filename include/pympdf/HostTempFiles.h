#pragma once
// The host's numbered temporary files, shared by the host and the engine:
// the host keeps data such as the EPS program of a placed graphic in one
// and hands the engine its number (HostImage.h). Numbers start at 1 and
// are never reused within a process; 0 names no file. The files lie in a
// private temporary directory, removed with anything left in it when the
// process ends; deleting a number removes its file at once.

#include <cstddef>
#include <cstdint>

#include "pympdf/Export.h"

namespace pympdf {

// A new empty file; 0 when none could be made.
PYMPDF_API uint32_t TMPCreateTmpFile();
// Adds the bytes at the file's end; false for a number that names no file
// or when the bytes could not all be written.
PYMPDF_API bool TMPAppendTmpFile(uint32_t number, const void* data, size_t size);
// False for a number that names no file.
PYMPDF_API bool TMPDeleteTmpFile(uint32_t number);

}  // namespace pympdf
