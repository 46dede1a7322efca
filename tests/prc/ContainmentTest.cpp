#include "prc/secondary/Containment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prc/secondary/EntityRegistry.h"
#include "prc/secondary/GraphicsEntities.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/Schema.h"
#include "prc/secondary/StructureEntities.h"
#include "support/prc/PrcEntityWriter.h"
#include "support/prc/PrcReadingContext.h"

namespace prc::secondary {
namespace {

using namespace pympdf::testing;

// A tree read into the context's structure, which then counts as loaded,
// so that prototypes in it are found without reading its sections.
struct LoadedTree {
  LoadedTree(const std::vector<uint32_t>& partSystems,
             const std::vector<PrcProductFields>& products) {
    PrcWriter w;
    WriteTree(w, partSystems, products);
    IO_Reader reader = context.Reader(w);
    IO_Structure& structure = context.structure();
    structure.tree = ReadObject(reader, {kTreeType});
    structure.globals = structure.tree;
    structure.schema = std::make_shared<Schema>();
  }
  const Tree& tree() { return *static_cast<const Tree*>(context.structure().tree); }
  const Product& product(size_t i) { return *tree().productOccurrences.at(i); }
  const PRCObject& system(size_t i) {
    return *tree().partDefinitions.at(0)->representationItems.at(i);
  }

  PrcReadingContext context;
};

TEST(Containment, OnlyEntitiesWithContentAnswerForThemselves) {
  const std::pair<uint32_t, bool> cases[] = {
      {86, false},  {176, false}, {201, false}, {202, false}, {205, false}, {207, false},
      {713, false}, {203, true},  {239, true},  {311, true},  {501, true},  {742, true},
  };
  for (const auto& [code, answer] : cases) {
    const auto entity = CreateEntity(code);
    ASSERT_NE(entity, nullptr) << code;
    EXPECT_EQ(entity->References(entity.get()), answer) << code;
  }
}

TEST(Containment, ProductsAskTheirPartPrototypeAndSons) {
  // 0: the part; 1: son 2; 2: nothing; 3: prototype 2 (index plus one 3);
  // 4: a son naming itself; 5 and 6: prototypes of each other.
  LoadedTree loaded({60, 61}, {
                                  PrcOccurrence(1, 1),
                                  PrcOccurrence(2, 0, 0, {2}),
                                  PrcOccurrence(3),
                                  PrcOccurrence(4, 0, 3),
                                  PrcOccurrence(5, 0, 0, {4}),
                                  PrcOccurrence(6, 0, 7),
                                  PrcOccurrence(7, 0, 6),
                              });
  const PRCObject& system = loaded.system(1);
  const Product& leaf = loaded.product(2);
  struct Case {
    size_t product;
    const PRCObject* other;
    bool answer;
    const Product* son;  // what FindSonOccurrence gives
  };
  const Case cases[] = {
      {0, &system, true, nullptr},  // through the part alone, which is no son
      {1, &leaf, true, &leaf},      {3, &leaf, true, nullptr},  // through the prototype alone
      {4, &system, false, nullptr}, {5, &system, false, nullptr},
      {6, &leaf, false, nullptr},   {2, &leaf, true, &leaf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    const Product& product = loaded.product(c.product);
    EXPECT_EQ(product.References(c.other), c.answer);
    EXPECT_EQ(FindSonOccurrence(product, c.other), c.son);
  }
}

// Occurrences that each name the next one twice as sons: without a record
// of what a walk has seen, the question would take 2^60 steps.
TEST(Containment, SharedSonsAreWalkedOnce) {
  std::vector<PrcProductFields> chain;
  for (uint32_t i = 0; i < 60; ++i) chain.push_back(PrcOccurrence(i + 1, 0, 0, {i + 1, i + 1}));
  chain.push_back(PrcOccurrence(100));
  LoadedTree loaded({}, chain);
  EXPECT_TRUE(loaded.product(0).References(&loaded.product(60)));
  EXPECT_FALSE(loaded.product(1).References(&loaded.product(0)));
}

TEST(Containment, IndicesPastTheirListsMakeTheFileInvalid) {
  const PrcProductFields cases[] = {
      PrcOccurrence(1, 2),  // one part only
      PrcOccurrence(1, 0, 5),
      PrcOccurrence(1, 0, 0, {1}),
      PrcOccurrence(1, 0, 0, {0xFFFFFFFF}),
  };
  for (const PrcProductFields& fields : cases) {
    LoadedTree loaded({60}, {fields});
    const Product& product = loaded.product(0);
    EXPECT_EQ(PrcOutcome([&] { product.References(nullptr); }), "invalid_file_error");
  }
}

TEST(Containment, APrototypeInNoStructureIsSkipped) {
  LoadedTree loaded({}, {PrcOccurrence(1, 0, 1, {1}, PrcId{9, 9, 9, 9}), PrcOccurrence(2)});
  EXPECT_TRUE(loaded.product(0).References(&loaded.product(1)));
}

}  // namespace
}  // namespace prc::secondary
