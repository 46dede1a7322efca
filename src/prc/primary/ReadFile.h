#pragma once
// Reads the container of a PRC file from a byte source. Every count, size
// and offset it reads is checked against the data before it is used: a
// count that cannot fit in what remains, offsets that run backwards or past
// the end, or a model file that ends before it starts throw
// prc::invalid_file_error, as does a signature other than "PRC" (the case
// of U3D data); sections that do not inflate, or inflate to more than one
// read allows, throw prc::zlib_error.

#include <memory>

#include "prc/io/stream.h"
#include "prc/primary/File.h"
#include "prc/secondary/InflateSection.h"

namespace prc::primary {

std::shared_ptr<File> ReadFile(io::stream& in);
void ReadFileBody(io::stream& in, File& file, secondary::InflateBudget& budget);

// The parts, in the order the body reads them.
void ReadFileHeader(io::stream& in, File& file);
void ReadHeader(io::stream& in, Header& header);
std::shared_ptr<FileStructureInfo> ReadFileStructureInfo(io::stream& in);
void SkipUncompressedFiles(io::stream& in);
// Each section runs to the next offset of the file, the last one of the
// last structure to the model file; offsets that run backwards or past the
// data, or a model file ending before its start or past the data, describe
// no layout at all.
void AssignSectionSizes(File& file, uint64_t dataSize);
std::shared_ptr<FileStructure> ReadFileStructure(io::stream& in, const FileStructureInfo& info,
                                                 secondary::InflateBudget& budget);

}  // namespace prc::primary
