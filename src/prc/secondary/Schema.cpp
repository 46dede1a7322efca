#include "prc/secondary/Schema.h"

#include "prc/Errors.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Reader.h"

namespace prc::secondary {
namespace {

// The only layout the reader knows.
constexpr uint32_t kAuthoringVersion = 8137;
// Far beyond any real schema; a hostile one of one-bit tokens would
// otherwise hold four bytes for every bit of its section.
constexpr size_t kMaxWords = size_t{1} << 20;

void Store(Schema& schema, uint32_t word) {
  if (schema.words.size() >= kMaxWords) throw schema_error();
  schema.words.push_back(word);
}

}  // namespace

std::shared_ptr<Schema> ReadSchema(IO_Reader& reader) {
  auto schema = std::make_shared<Schema>();
  const uint32_t entries = ReadUnsignedInteger(reader.bits);
  if (entries != 0 && reader.file->container->header.authoringVersion != kAuthoringVersion)
    throw schema_error();
  Store(*schema, entries);
  // The counts pre-size nothing: the bits of the section end the loops.
  for (uint32_t entry = 0; entry < entries; ++entry) {
    Store(*schema, ReadUnsignedInteger(reader.bits));
    const uint32_t tokens = ReadUnsignedInteger(reader.bits);
    Store(*schema, tokens);
    for (uint32_t token = 0; token < tokens; ++token)
      Store(*schema, ReadUnsignedInteger(reader.bits));
  }
  return schema;
}

}  // namespace prc::secondary
