/*
 * Builds a PRC container of two linked file structures in memory, reads it back and checks the
 * entities that come out. The bytes pass through primary::ReadFile, which inflates the sections,
 * then CreateStructures, and ReadObject turns the model section into a Model. The model's root
 * occurrence names the first structure, and FindFileStructure loads it on demand. The checks run
 * in a fixed order, because the second structure has to be seen unread before the search that
 * loads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "prc/io/span_stream.h"
#include "prc/primary/ReadFile.h"
#include "prc/secondary/Containment.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Structure.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/StructureEntities.h"
#include "prc/secondary/ViewEntities.h"
#include "support/prc/PrcContainer.h"
#include "support/prc/PrcEntityWriter.h"

namespace prc::secondary {
namespace {

using namespace pympdf::testing;

PrcBytes Section(const PrcWriter& w) { return ZlibCompress(w.Bytes()); }

// Two file structures: the first holds a part, an assembly of two
// occurrences (the second an instance of the second structure's product)
// and a view with scene, camera and clipping planes; the second one plain
// occurrence.
PrcContainer Assembly() {
  PrcPlaneFields plane;
  plane.behaviour = 0x01;
  plane.origin = {0, 0, 5};
  PrcViewFields view;
  view.name = "front";
  view.uniqueId = 20;
  view.plane = plane;
  view.scene = PrcScene(21);
  view.scene->camera =
      PrcCameraFields{22, false, {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, {0.8, 0.6, 1, 0.1, 100, 1}};
  view.scene->clippingPlanes = {plane, plane};
  view.linkedItems = {{204, std::nullopt, 30}};
  // The ids 10, 20, 21 and 22 differ because the test looks up the root, view, scene and camera by
  // them in one map of the first structure.
  PrcProductFields root = PrcOccurrence(10, 0, 0, {1});
  root.views = {view};
  const PrcProductFields instance = PrcOccurrence(11, 1, 1, {}, PrcId{2, 0, 0, 2});

  PrcContainer container;
  for (const auto& [id, products] :
       {std::pair{PrcId{1, 0, 0, 1}, std::vector{root, instance}},
        std::pair{PrcId{2, 0, 0, 2}, std::vector{PrcOccurrence(40)}}}) {
    PrcWriter globals, tree;
    WriteEmptyGlobals(globals.UnsignedInteger(0));  // no schema entries
    WriteTree(tree, id[0] == 1 ? std::vector<uint32_t>{31} : std::vector<uint32_t>{}, products);
    // The order matters: the reader takes the first section as globals and the second as the tree.
    container.structures.push_back({id, {Section(globals), Section(tree)}, {}});
  }
  PrcWriter model;
  WriteContentBase(model.UnsignedInteger(301), "model").Bit(false).Double(1).UnsignedInteger(1);
  // These four words are the id of the first structure. The 1 written next is an index plus one,
  // so it means product occurrence 0. The two indices after the bit have no count in front of
  // them.
  for (uint32_t word : {1u, 0u, 0u, 1u}) model.UnsignedInteger(word);
  model.UnsignedInteger(1).Bit(true).UnsignedInteger(0).UnsignedInteger(1);  // two indices
  WriteUserData(model);
  container.model = Section(model);
  return container;
}

// Gives the place of an entity in the order in which its structure took ownership. An entity that
// is not in the list gets the list's size, so it compares as later than any that is present.
size_t Position(const IO_Structure& structure, const PRCObject* entity) {
  const auto& list = structure.entities;
  return static_cast<size_t>(
      std::ranges::find_if(list, [entity](const auto& owned) { return owned.get() == entity; }) -
      list.begin());
}

TEST(FileStructureLoading, AWholeAssemblyReadsInStepFromItsContainer) {
  const PrcBytes bytes = Assembly().Assemble().bytes;
  io::span_stream in(bytes);
  IO_File file(primary::ReadFile(in));
  ASSERT_TRUE(CreateStructures(file));

  IO_Reader modelReader(*file.modelStructure, file.container->model);
  // The cast relies on the accepted list: ReadObject throws for a type code outside it, so what
  // returns here is a Model.
  const auto* model = static_cast<const Model*>(ReadObject(modelReader, {kModelType}));
  ASSERT_EQ(model->rootOccurrences.size(), 1u);
  EXPECT_EQ(model->indicesInModelFile, (std::vector<uint32_t>{0, 1}));
  // Holds only when fewer than 8 bits remain, the padding of the last byte. With 5 bits left 5
  // equals 5 % 8, but with 13 left 13 differs from 5, which would show an unread field.
  EXPECT_EQ(modelReader.bits.BitsLeft(), modelReader.bits.BitsLeft() % 8);

  IO_Structure* first = FindFileStructure(file, model->rootOccurrences[0].fileStructureId);
  ASSERT_NE(first, nullptr);
  const auto& tree = *static_cast<const Tree*>(first->tree);
  ASSERT_EQ(tree.productOccurrences.size(), 2u);
  // The stored index counts from one: the 1 written by Assembly() gives element 0, the root.
  const Product& root = *tree.productOccurrences[model->rootOccurrences[0].indexPlusOne - 1];
  ASSERT_EQ(root.views.size(), 1u);
  const auto& view = *static_cast<const MarkupView*>(root.views[0]);
  EXPECT_EQ(view.name, "front");
  EXPECT_EQ(view.annotationPlane->origin, (Vector3{0, 0, 5}));
  const SceneDisplayParameters& scene = *view.sceneDisplayParameters;
  ASSERT_NE(scene.camera, nullptr);
  EXPECT_EQ(scene.camera->position, (Vector3{0, 0, 10}));
  // Compared without a tolerance, so the double has to survive writing and reading bit for bit.
  EXPECT_EQ(scene.camera->fieldOfViewY, 0.6);
  EXPECT_EQ(scene.clippingPlanes.size(), 2u);
  EXPECT_EQ(view.linkedItems.size(), 1u);

  // Inner entities complete before those that hold them; the globals
  // section is read before the tree.
  const PRCObject* order[] = {first->globals,
                              view.annotationPlane,
                              scene.camera,
                              scene.clippingPlanes[1],
                              &scene,
                              &view,
                              &root,
                              tree.productOccurrences[1],
                              tree.internalData,
                              &tree};
  // Strict order between neighbours orders the whole chain. A missing entity fails as the left
  // side of a pair, and the check of the last element below covers the tree.
  for (size_t i = 1; i < std::size(order); ++i)
    EXPECT_LT(Position(*first, order[i - 1]), Position(*first, order[i])) << i;
  EXPECT_EQ(first->entities.back().get(), &tree);

  const auto& byId = first->entitiesByUniqueId;
  EXPECT_EQ(byId.at(10), &root);
  EXPECT_EQ(byId.at(20), &view);
  EXPECT_EQ(byId.at(21), &scene);
  EXPECT_EQ(byId.at(22), scene.camera);
  EXPECT_EQ(byId.at(900), tree.partDefinitions[0]);
  EXPECT_EQ(byId.count(40), 0u);  // the other structure's

  // The instance's prototype lives in the second structure, read only now.
  IO_Structure& second = *file.structures[1];
  // Has to come before the next FindFileStructure, which fills in this pointer. It shows that
  // reading an instance does not load its prototype's structure.
  EXPECT_EQ(second.tree, nullptr);
  const Product& instance = *tree.productOccurrences[1];
  const auto& otherTree = *static_cast<const Tree*>(FindFileStructure(file, {2, 0, 0, 2})->tree);
  EXPECT_TRUE(root.References(otherTree.productOccurrences[0]));
  // The search starts from an occurrence of the other structure but gives back the son that stands
  // for it here, the instance, and not the prototype itself.
  EXPECT_EQ(FindSonOccurrence(root, otherTree.productOccurrences[0]), &instance);
  EXPECT_TRUE(root.References(tree.partDefinitions[0]->representationItems[0]));
  EXPECT_EQ(second.entitiesByUniqueId.at(40), otherTree.productOccurrences[0]);
}

}  // namespace
}  // namespace prc::secondary
