/*
 * Checks how entities are read from a bit stream: which type codes are accepted, what each common
 * block consumes, how unique ids are registered and where reading stops. Most tests write bits
 * with PrcWriter and read them through Context::Reader, so new entities land in the model's
 * structure, where the test looks for them. Failures are compared by exception name through
 * Outcome(). Several tests write a marker character after the data, which reads back intact only
 * if the reader consumed exactly the bits before it.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prc/Errors.h"
#include "prc/primary/File.h"
#include "prc/secondary/Attribute.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/ContentBase.h"
#include "prc/secondary/EntityRegistry.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/IO_Structure.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/Schema.h"
#include "support/prc/PrcWriter.h"

namespace prc::secondary {
namespace {

using pympdf::testing::PrcWriter;

constexpr uint32_t kView = 501;  // referenceable
constexpr uint32_t kFileStructure = 302;  // not referenceable

// A reading context over a container that holds one file structure of id
// {7, 7, 7, 7} with the given sections.
struct Context {
  // The container is filled before IO_File takes it, and CreateStructures runs last, since the
  // structures it makes stand for those of the container. The tree section stays empty, and the
  // globals are empty unless a test passes bytes.
  explicit Context(uint32_t authoring = 8137, std::vector<uint8_t> globals = {}) {
    auto container = std::make_shared<primary::File>();
    container->header.authoringVersion = authoring;
    auto structure = std::make_shared<primary::FileStructure>();
    structure->header.fileId = {7, 7, 7, 7};
    structure->globals = std::make_shared<const std::vector<uint8_t>>(std::move(globals));
    structure->tree = std::make_shared<const std::vector<uint8_t>>();
    container->structures.push_back(structure);
    file = std::make_unique<IO_File>(container);
    CreateStructures(*file);
  }
  // Each reader starts at the first bit of its own copy of the bytes. Readers of one Context share
  // the model's structure, and with it the entity list and the id map.
  IO_Reader Reader(const PrcWriter& writer) {
    return IO_Reader(*file->modelStructure,
                     std::make_shared<const std::vector<uint8_t>>(writer.Bytes()));
  }
  IO_Structure& model() { return *file->modelStructure; }

  // Readers and entities refer to structures held in here, so the Context has to outlive them.
  std::unique_ptr<IO_File> file;
};

// A content entity of any type code, made here since the reader's own
// classes for such codes come with the entities that use them.
class Content final : public ContentBase {
 public:
  // Tests call this directly instead of going through ReadObject, so the constructor itself fills
  // in the owner and type that the reading functions work with.
  Content(IO_Reader& reader, uint32_t code) {
    file = reader.file;
    structure = reader.structure;
    type = code;
  }
  uint32_t Type() const override { return type; }
};

// Turns the result into text: an empty string for success, otherwise what(), which for the errors
// of this library is the class name. Anything not derived from std::exception passes through and
// fails the test.
std::string Outcome(const std::function<void()>& read) {
  try {
    read();
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

// An attribute with a numbered title and one key of the value type given.
PrcWriter& WriteAttribute(PrcWriter& writer, uint32_t valueType) {
  writer.UnsignedInteger(201).Bit(true).UnsignedInteger(3).UnsignedInteger(1);
  writer.Bit(false).String("key").UnsignedInteger(valueType);
  // A value type outside 1 to 4 writes no value at all, so a reader has to refuse it on the type
  // alone. The writer is returned so that callers can append a marker.
  switch (valueType) {
    case 1:
      return writer.Integer(-5);
    case 2:
      return writer.Double(2.5);
    case 3:
      return writer.UnsignedInteger(1700000000);
    case 4:
      return writer.String("value");
    default:
      return writer;
  }
}

TEST(ObjectReader, ExceptionsCarryTheirClassNames) {
  const std::pair<std::string, std::function<void()>> cases[] = {
      {"file_error", [] { throw file_error(); }},
      {"invalid_file_error", [] { throw invalid_file_error(); }},
      {"zlib_error", [] { throw zlib_error(); }},
      {"schema_error", [] { throw schema_error(); }},
      {"read_object_error", [] { throw read_object_error(); }},
      {"entity_type_error", [] { throw entity_type_error(); }},
  };
  for (const auto& [name, raise] : cases) {
    EXPECT_EQ(Outcome(raise), name);
    try {
      raise();
    } catch (const std::runtime_error& error) {
      // The copy slices the error down to its base class. The name survives only if it is stored
      // in std::runtime_error itself; a what() overridden in the derived class would be lost here.
      const std::runtime_error copy = error;
      EXPECT_STREQ(copy.what(), name.c_str());
    }
  }
}

TEST(ObjectReader, SchemaEntriesNeedTheKnownAuthoringVersion) {
  struct Case {
    uint32_t authoring;
    std::vector<uint32_t> words;
    const char* outcome;
  };
  // The first word is the count of entries. A count of 0 passes under both versions, while a count
  // of 1 passes under 8137 and is refused under 7094.
  const Case cases[] = {
      {7094, {0}, ""},
      {8137, {0}, ""},
      {8137, {1, 310, 2, 40, 41}, ""},
      {7094, {1, 310, 2, 40, 41}, "schema_error"},
  };
  for (const Case& c : cases) {
    Context context(c.authoring);
    PrcWriter writer;
    for (uint32_t word : c.words) writer.UnsignedInteger(word);
    IO_Reader reader = context.Reader(writer);
    std::shared_ptr<Schema> schema;
    EXPECT_EQ(Outcome([&] { schema = ReadSchema(reader); }), c.outcome) << c.authoring;
    if (*c.outcome) {
      // Refused right after the count, before any entry.
      EXPECT_EQ(reader.bits.BitsLeft(), writer.Bytes().size() * 8 - 10) << c.authoring;
      continue;
    }
    // The schema keeps the words as they were read, with the count still in front.
    EXPECT_EQ(schema->words, c.words);
  }
}

TEST(ObjectReader, ReadObjectAcceptsOnlyCodesAskedForThatHaveAClass) {
  struct Case {
    std::initializer_list<uint32_t> accepted;
    uint32_t code;
    const char* outcome;
  };
  const Case cases[] = {
      {{201}, 201, ""},
      {{301}, 303, "entity_type_error"},
      {{722}, 722, "entity_type_error"},  // accepted, but no class
      {{201, 206}, 206, "entity_type_error"},
      {{201}, 0, "entity_type_error"},
  };
  for (const Case& c : cases) {
    Context context;
    PrcWriter writer;
    // Codes other than 201 are followed by 40 zero bits, so a refusal comes from the code and not
    // from running out of data.
    if (c.code == 201) WriteAttribute(writer, 4);
    else writer.UnsignedInteger(c.code).Bits(0, 40);
    IO_Reader reader = context.Reader(writer);
    PRCObject* entity = nullptr;
    EXPECT_EQ(Outcome([&] { entity = ReadObject(reader, c.accepted); }), c.outcome) << c.code;
    if (*c.outcome) {
      // A refused code must leave no entity behind in the structure.
      EXPECT_TRUE(context.model().entities.empty()) << c.code;
      continue;
    }
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->Type(), c.code);
    EXPECT_EQ(entity->type, c.code);
    EXPECT_EQ(entity->structure, &context.model());
    // The structure owns the new entity and ReadObject hands out a plain pointer to it, which is
    // valid only as long as the structure.
    EXPECT_EQ(context.model().entities.back().get(), entity);
  }
}

TEST(ObjectReader, AttributeValuesOfAnUnknownTypeMakeTheFileInvalid) {
  // The range covers the four known types and the nearest value on each side, 0 and 5.
  for (uint32_t valueType : {0u, 1u, 2u, 3u, 4u, 5u}) {
    Context context;
    PrcWriter writer;
    WriteAttribute(writer, valueType).Character(0xA5);
    IO_Reader reader = context.Reader(writer);
    const bool known = valueType >= 1 && valueType <= 4;
    EXPECT_EQ(Outcome([&] { ReadObject(reader, {201}); }), known ? "" : "invalid_file_error")
        << valueType;
    // An attribute that fails halfway is not kept, so the list holds one entity for types 1 to 4
    // and none for 0 and 5.
    EXPECT_EQ(context.model().entities.size(), known ? 1u : 0u) << valueType;
    if (known) {
      EXPECT_EQ(reader.bits.ReadCharacter(), 0xA5) << valueType;
    }
  }
}

TEST(ObjectReader, ContentBaseReadsIdentifiersOnlyForReferenceableTypes) {
  struct Case {
    uint32_t code;
    bool reuseName;
    uint32_t uniqueId;
    std::string name;
  };
  // A reused name comes out empty here, because no earlier content entity in the fresh Context has
  // set one; the attribute keys do not count as names.
  const Case cases[] = {
      {kView, false, 42, "front"},
      {kView, true, 43, ""},
      {kFileStructure, false, 0, "part"},
      {kFileStructure, true, 0, ""},
  };
  for (const Case& c : cases) {
    Context context;
    PrcWriter writer;
    writer.UnsignedInteger(2);
    WriteAttribute(writer, 1);
    WriteAttribute(writer, 2);
    writer.Bit(c.reuseName);
    if (!c.reuseName) writer.String(c.name);
    // Three numbers follow the name only for the referenceable code, and the third, such as 42,
    // becomes the unique id. For kFileStructure the marker comes straight after the name, so a
    // reader that still expected identifiers would swallow it.
    if (c.code == kView)
      writer.UnsignedInteger(1000).UnsignedInteger(2000).UnsignedInteger(c.uniqueId);
    writer.Character(0x5A);
    IO_Reader reader = context.Reader(writer);
    Content entity(reader, c.code);
    EXPECT_TRUE(ReadContentPRCBase(entity, reader));
    EXPECT_EQ(reader.bits.ReadCharacter(), 0x5A) << c.code << " " << c.reuseName;
    EXPECT_EQ(entity.name, c.name);
    EXPECT_EQ(entity.uniqueId, c.uniqueId);
    ASSERT_EQ(entity.attributes.size(), 2u);
    // The attributes are held as pointers to entities owned by the structure, in the order in
    // which they were written.
    EXPECT_EQ(entity.attributes[0], context.model().entities[0].get());
    EXPECT_EQ(entity.attributes[1], context.model().entities[1].get());
    const auto& byId = context.model().entitiesByUniqueId;
    EXPECT_EQ(byId.size(), c.code == kView ? 1u : 0u);
    if (c.code == kView) {
      EXPECT_EQ(byId.at(c.uniqueId), &entity);
    }
  }
}

TEST(ObjectReader, ReferenceableTypesAreThoseWithIdentifiers) {
  const uint32_t referenceable[] = {203, 204, 232, 236, 240, 310, 311, 320, 501, 506, 701,
                                    702, 711, 712, 721, 723, 726, 731, 734, 741, 742};
  // Many of these codes sit right beside referenceable ones, such as 202 and 205 around 203 and
  // 204, so a range drawn too wide fails.
  const uint32_t plain[] = {0,   86,  176, 201, 202, 205, 206, 207, 231, 241, 301, 302, 303,
                            304, 312, 321, 500, 507, 703, 713, 722, 727, 735, 740, 743};
  for (uint32_t code : referenceable) EXPECT_TRUE(IsReferenceableType(code)) << code;
  for (uint32_t code : plain) EXPECT_FALSE(IsReferenceableType(code)) << code;
}

TEST(ObjectReader, TheLastEntityReadUnderAUniqueIdWins) {
  Context context;
  PrcWriter writer;
  // Both entities get no attributes, a reused name and the unique id 9, the last number written.
  for (int i = 0; i < 2; ++i)
    writer.UnsignedInteger(0).Bit(true).UnsignedInteger(1).UnsignedInteger(2).UnsignedInteger(9);
  IO_Reader reader = context.Reader(writer);
  Content first(reader, kView), second(reader, kView);
  ReadContentPRCBase(first, reader);
  ReadContentPRCBase(second, reader);
  // The later entry replaces the earlier one, so a map insertion that keeps an existing key would
  // fail here. The first entity still exists but can no longer be found by its id.
  EXPECT_EQ(context.model().entitiesByUniqueId.at(9), &second);
}

TEST(ObjectReader, GraphicsAndGeometryBlocksReadOnlyWhatTheirBitSays) {
  Context context;
  PrcWriter writer;
  writer.Bit(true);  // same graphics
  // A clear bit means that the full block follows: two numbers and two characters. The set bit
  // above stands alone, so the first call to ReadGraphicsBlock consumes one bit.
  writer.Bit(false).UnsignedInteger(3).UnsignedInteger(4).Character(1).Character(2);
  writer.Bit(false);  // no geometry base
  writer.Bit(true).UnsignedInteger(0).Bit(false).String("plane").UnsignedInteger(77);
  // User data is a length in bits followed by that many bits: 12 and then twelve ones. Reading it
  // has to step over exactly those to reach the marker 0x3C.
  writer.UnsignedInteger(12).Bits(0xFFF, 12).Character(0x3C);
  IO_Reader reader = context.Reader(writer);
  ReadGraphicsBlock(reader);
  ReadGraphicsBlock(reader);
  class Geometry final : public GeometryBase {
    uint32_t Type() const override { return 86; }
  } empty, named;
  ReadBaseGeometry(empty, reader);
  ReadBaseGeometry(named, reader);
  EXPECT_EQ(empty.uniqueId, 0u);
  EXPECT_EQ(named.name, "plane");
  EXPECT_EQ(named.uniqueId, 77u);
  // ReadBaseGeometry stores the id 77 in the entity but does not register it, unlike
  // ReadContentPRCBase for a referenceable type.
  EXPECT_TRUE(context.model().entitiesByUniqueId.empty());
  ReadUserData(reader);
  EXPECT_EQ(reader.bits.ReadCharacter(), 0x3C);
}

// Nesting and the number of entities are bounded, whatever the data says.
TEST(ObjectReader, DepthAndEntityCountAreBounded) {
  {
    Context context;
    PrcWriter writer;
    WriteAttribute(writer, 4);
    IO_Reader reader = context.Reader(writer);
    // The attribute itself is well formed, so the error can only come from starting at the depth
    // limit.
    reader.depth = kMaxEntityDepth;
    EXPECT_EQ(Outcome([&] { ReadObject(reader, {201}); }), "read_object_error");
  }
  {
    Context context;
    PrcWriter writer;
    WriteAttribute(writer, 4);
    WriteAttribute(writer, 4);
    IO_Reader reader = context.Reader(writer);
    // Leaves room for exactly one more entity: the first read takes it and the second, with
    // equally good data, is refused. The counter belongs to the file, so the bound spans its
    // structures.
    context.file->entitiesMade = IO_File::kMaxEntities - 1;
    EXPECT_EQ(Outcome([&] { ReadObject(reader, {201}); }), "");
    EXPECT_EQ(Outcome([&] { ReadObject(reader, {201}); }), "read_object_error");
  }
}

TEST(ObjectReader, LoadingReadsAStructureOnceAndFindingMatchesTheWholeId) {
  Context context(8137, {0xFF});  // globals that would not read
  IO_Structure& structure = *context.file->structures[0];
  // The two ids differ only in the last word, so a comparison that stopped early would find the
  // structure and try to load its broken globals.
  EXPECT_EQ(FindFileStructure(*context.file, {7, 7, 7, 8}), nullptr);
  EXPECT_EQ(structure.globals, nullptr);  // nothing loaded by a failed search
  EXPECT_FALSE(LoadFileStructure(context.model()));

  IO_Reader nothing = context.Reader(PrcWriter());
  Content globals(nothing, 303), tree(nothing, 304);
  structure.schema = std::make_shared<Schema>();
  // With schema, globals and tree all set, the structure counts as loaded. The calls below return
  // it without touching the 0xFF section, which would not read.
  structure.globals = &globals;
  structure.tree = &tree;
  EXPECT_TRUE(LoadFileStructure(structure));
  EXPECT_EQ(FindFileStructure(*context.file, {7, 7, 7, 7}), &structure);
  EXPECT_EQ(structure.globals, &globals);
  // Schema and globals without a tree mark a load that broke off. The answer is false, with no
  // second attempt.
  structure.tree = nullptr;  // a tree that failed: not read again
  EXPECT_FALSE(LoadFileStructure(structure));
}

}  // namespace
}  // namespace prc::secondary
