// The views of whole PRC files as the 3D annotation builder gets them:
// names of nodes, the views of each root occurrence with their cameras,
// cross sections, hidden and linked nodes, and the files that give none.

#include "prc/pdf/ExtractViews.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "prc/io/span_stream.h"
#include "prc/primary/File.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/StructureEntities.h"
#include "prc/secondary/ViewEntities.h"
#include "support/prc/PrcFileWriter.h"

namespace prc::PDF {
namespace {

using namespace pympdf::testing;

// The hex id spelled out with the test writer's own bit packing.
std::string Hex(const PrcId& structure, uint32_t type, uint32_t uniqueId) {
  // The numbers follow each other without gaps, and just the last byte is padded. For {1, 2, 3,
  // 4}, 501 and 7 that is 40 + 19 + 10 = 69 bits, so nine bytes and eighteen digits; the length
  // varies with the numbers.
  PrcWriter w;
  for (uint32_t word : structure) w.UnsignedInteger(word);
  w.UnsignedInteger(type).UnsignedInteger(uniqueId);
  std::string hex;
  char digits[3];
  for (uint8_t byte : w.Bytes()) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  return hex;
}

TEST(EntityHexId, VectorsAndTheNameOfAnUnnamedView) {
  auto container = std::make_shared<primary::File>();
  for (const PrcId& id : {PrcId{1, 2, 3, 4}, PrcId{0, 0, 0, 0}}) {
    auto structure = std::make_shared<primary::FileStructure>();
    structure->header.fileId = id;
    container->structures.push_back(structure);
  }
  secondary::IO_File file(container);
  secondary::CreateStructures(file);
  // The entities below hold plain pointers to structures owned by file, so file has to outlive
  // them.
  secondary::MarkupView view;
  view.structure = file.structures[0].get();
  view.uniqueId = 7;
  secondary::Product sameStructure, zeroStructure;
  sameStructure.structure = file.structures[0].get();
  sameStructure.uniqueId = 1;
  zeroStructure.structure = file.structures[1].get();
  zeroStructure.uniqueId = 1;

  EXPECT_EQ(EntityHexId(&view), "80a0481a08fac05070");
  // A zero word takes a single bit, so this id needs 4 + 19 + 10 = 33 bits and fills five bytes.
  EXPECT_EQ(EntityHexId(&zeroStructure), "09b4050100");
  EXPECT_EQ(EntityHexId(nullptr), "");
  // A view without a name gets "node" in its place. Behind the dot come its own id and then the
  // occurrence's.
  EXPECT_EQ(NodeName(&view, &sameStructure), "node.80a0481a08fac0507080a0481a089b405010");
  view.name = "Front";
  EXPECT_EQ(NodeName(&view, nullptr), "Front.80a0481a08fac05070");
  EXPECT_EQ(NodeName(nullptr, &sameStructure), "");
}

std::vector<std::shared_ptr<View>> Extract(const PrcBytes& bytes) {
  io::span_stream in(bytes);
  return ExtractViews(in);
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Each view on a line of its own, its nodes and cross sections below it;
// a node's matrix only when it is not the identity, all sixteen values.
std::string Summary(const std::vector<std::shared_ptr<View>>& views) {
  std::string text;
  for (const auto& view : views) {
    text += view->name + " as " + view->nodeName + (view->camera ? " camera\n" : " no camera\n");
    for (const auto& section : view->crossSections) {
      char line[128];
      // The factor is 180 / pi and gives degrees. Five decimals hide rounding noise, but a
      // negative zero keeps its sign, as kCut expects for the first angle.
      std::snprintf(line, sizeof line, "  cut %g %g %g at %.5f %.5f\n", section->centre[0],
                    section->centre[1], section->centre[2], section->angleA * 57.29577951308232,
                    section->angleB * 57.29577951308232);
      text += line;
    }
    for (const auto& node : view->nodes) {
      text += std::string(node->visible ? "  shown " : "  hidden ") + node->name;
      if (node->matrix != kIdentity4x4) {
        text += " at";
        for (double value : node->matrix) text += " " + Number(value);
      }
      text += "\n";
    }
  }
  return text;
}

const PrcId kF{1, 2, 3, 4};

// A view's node name joins the view's id and that of the occurrence owning it: Front is 7, Top is
// 8, both in occurrence 1. These numbers have to agree with PrcViewsFixture.
std::string FrontName() { return "Front." + Hex(kF, 501, 7) + Hex(kF, 310, 1); }
std::string TopName() { return "Top." + Hex(kF, 501, 8) + Hex(kF, 310, 1); }
std::string Part1() { return "Part1." + Hex(kF, 310, 2); }
// The identity with 1, 2, 3 in elements 12 to 14: the matrix is listed column by column, with the
// translation in the last column.
const char* kMoved = " at 1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1";

std::string FrontWith(const std::string& cut, const std::string& nodes) {
  return "Front as " + FrontName() + " camera\n" + cut + nodes;
}
std::string TopAlone() { return "Top as " + TopName() + " camera\n  hidden " + FrontName() + "\n"; }
const char* kCut = "  cut 1 2 3 at -0.00000 -90.00000\n";

// This helper and the two below return references into the fields, so assigning through them
// changes the file to be written. They rely on the assembly being the first product and Front its
// first view.
PrcViewFields& FrontOf(PrcFileFields& f) { return f.structures[0].products[0].views[0]; }
PrcLinkedItemFields& ItemOf(PrcFileFields& f) { return f.structures[0].products[0].linkedItems[0]; }
PrcCoordinateSystemFields& SystemOf(PrcFileFields& f) {
  return f.structures[0].coordinateSystems[0];
}

TEST(ExtractViews, ViewsOfWholeFiles) {
  struct Case {
    const char* name;
    std::function<void(PrcFileFields&)> change;
    std::string expected;
  };
  const std::string fullFront =
      FrontWith(kCut, "  hidden " + TopName() + "\n  shown " + Part1() + kMoved + "\n");
  const std::string asWritten = fullFront + TopAlone();
  const Case cases[] = {
      {"as written", [](PrcFileFields&) {}, asWritten},
      {"one view has no hidden node",
       [](PrcFileFields& f) { f.structures[0].products[0].views.pop_back(); },
       FrontWith(kCut, "  shown " + Part1() + kMoved + "\n")},
      {"inactive root", [](PrcFileFields& f) { f.roots[0].active = false; }, ""},
      {"root without an index", [](PrcFileFields& f) { f.roots[0].indexPlusOne = 0; }, ""},
      {"root in a structure the file lacks, before one it has",
       [](PrcFileFields& f) {
         // A root that cannot be found is passed over and the next one still gives its views. A
         // linked item naming an unknown structure, further down, empties the whole result
         // instead.
         f.roots.insert(f.roots.begin(), {PrcId{9, 9, 9, 9}, 1, true});
       },
       asWritten},
      {"view without a scene", [](PrcFileFields& f) { FrontOf(f).scene.reset(); },
       "Front as " + FrontName() + " no camera\n  hidden " + TopName() + "\n  shown " + Part1() +
           kMoved + "\n" + TopAlone()},
      {"plane facing Z",
       [](PrcFileFields& f) {
         FrontOf(f).scene->clippingPlanes[0].xAxis = {1, 0, 0};
       },
       FrontWith("  cut 1 2 3 at -0.00000 0.00000\n",
                 "  hidden " + TopName() + "\n  shown " + Part1() + kMoved + "\n") +
           TopAlone()},
      {"plane of behaviour 0",
       [](PrcFileFields& f) { FrontOf(f).scene->clippingPlanes[0].behaviour = 0; },
       FrontWith("  cut 0 0 0 at 0.00000 0.00000\n",
                 "  hidden " + TopName() + "\n  shown " + Part1() + kMoved + "\n") +
           TopAlone()},
      {"target inside a son: its name ends with the son's id",
       [](PrcFileFields& f) {
         // The son takes part 1, which now holds system 31. The target is found under that son, so
         // the name carries the system's id and then the id of occurrence 2.
         f.structures[0].partSystems = {31};
         f.structures[0].products[1].partIndex = 1;
         ItemOf(f).target = PrcReferenceFields{240, std::nullopt, 31};
       },
       FrontWith(kCut, "  hidden " + TopName() + "\n  shown system." + Hex(kF, 240, 31) +
                           Hex(kF, 310, 2) + kMoved + "\n") +
           TopAlone()},
      {"target in a second structure",
       [](PrcFileFields& f) {
         // The son is copied with its id 2, so both structures hold an occurrence of that id and
         // only the structure id tells them apart. ItemOf is called after push_back, which can
         // move the structures.
         PrcStructureFields second;
         second.id = {5, 6, 7, 8};
         second.products = {f.structures[0].products[1]};
         f.structures.push_back(second);
         ItemOf(f).target = PrcReferenceFields{310, PrcId{5, 6, 7, 8}, 2};
       },
       FrontWith(kCut, "  hidden " + TopName() + "\n  shown Part1." + Hex({5, 6, 7, 8}, 310, 2) +
                           kMoved + "\n") +
           TopAlone()},
      {"general transformation: its fourth column is dropped",
       [](PrcFileFields& f) {
         // The last of each group of four, 5, 6, 7 and 9, gives way to 0, 0, 0 and 1; the other
         // values pass unchanged.
         SystemOf(f).general =
             std::array<double, 16>{1, 0, 0, 5, 0, 2, 0, 6, 0, 0, 3, 7, 1, 2, 3, 9};
       },
       FrontWith(kCut, "  hidden " + TopName() + "\n  shown " + Part1() +
                           " at 1 0 0 0 0 2 0 0 0 0 3 0 1 2 3 1\n") +
           TopAlone()},
      {"non-uniform scale without the uniform bit still scales",
       [](PrcFileFields& f) {
         SystemOf(f).cartesian.behaviour = 0x11;
         SystemOf(f).cartesian.scale = {2, 3, 4};
       },
       FrontWith(kCut, "  hidden " + TopName() + "\n  shown " + Part1() +
                           " at 2 0 0 0 0 3 0 0 0 0 4 0 1 2 3 1\n") +
           TopAlone()},
      {"uniform scale and a rotation: scaled, turned, then moved",
       [](PrcFileFields& f) {
         // 0x0B is 0x01 + 0x02 + 0x08. Twice the x axis gives the first column 0, 2, 0 and twice
         // the y axis the second, -2, 0, 0. No third axis is written; the column 0, 0, 2 is twice
         // the cross product of the two.
         SystemOf(f).cartesian.behaviour = 0x0B;
         SystemOf(f).cartesian.scale = {2, 2, 2};
         SystemOf(f).cartesian.xAxis = {0, 1, 0};
         SystemOf(f).cartesian.yAxis = {-1, 0, 0};
       },
       FrontWith(kCut, "  hidden " + TopName() + "\n  shown " + Part1() +
                           " at 0 2 0 0 -2 0 0 0 0 0 2 0 1 2 3 1\n") +
           TopAlone()},
      {"linked item without a coordinate system",
       [](PrcFileFields& f) { ItemOf(f).coordinateSystemIndex = 0; },
       FrontWith(kCut, "  hidden " + TopName() + "\n  shown " + Part1() + "\n") + TopAlone()},
      {"linked item without a target gives no node",
       [](PrcFileFields& f) { ItemOf(f).target.reset(); },
       FrontWith(kCut, "  hidden " + TopName() + "\n") + TopAlone()},
      {"view linking to an entity that is no linked item",
       [](PrcFileFields& f) {
         // The id exists but belongs to an occurrence. Such a link costs its node and nothing
         // else.
         FrontOf(f).linkedItems[0] = {310, std::nullopt, 2};
       },
       FrontWith(kCut, "  hidden " + TopName() + "\n") + TopAlone()},
      {"authoring version 7094: no linked items",
       [](PrcFileFields& f) {
         f.authoringVersion = 7094;
         // Views and scenes go over to the older layout together with the version, because the
         // reader decides by the version which fields to expect.
         for (PrcViewFields& view : f.structures[0].products[0].views) {
           view.newerLayout = false;
           view.scene->newerLayout = false;
         }
       },
       FrontWith(kCut, "  hidden " + TopName() + "\n") + TopAlone()},
      {"view linking to an unknown unique id",
       [](PrcFileFields& f) { FrontOf(f).linkedItems[0].uniqueId = 99; }, ""},
      {"linked item whose target is unknown",
       [](PrcFileFields& f) { ItemOf(f).target->uniqueId = 77; }, ""},
      {"linked item naming a structure the file lacks",
       [](PrcFileFields& f) {
         // Top does not use this reference, yet it is lost as well: one link that leads nowhere
         // leaves the file without views.
         ItemOf(f).target->otherStructure = PrcId{9, 9, 9, 9};
       },
       ""},
      {"coordinate system past the globals' list",
       [](PrcFileFields& f) { ItemOf(f).coordinateSystemIndex = 2; }, ""},
      {"root occurrence past the tree", [](PrcFileFields& f) { f.roots[0].indexPlusOne = 3; }, ""},
      {"camera not a number",
       [](PrcFileFields& f) { FrontOf(f).scene->camera->positionNotANumber = true; }, ""},
      {"a second root naming the same occurrence repeats its views",
       [](PrcFileFields& f) { f.roots.push_back(f.roots[0]); }, asWritten + asWritten},
  };
  for (const Case& c : cases) {
    PrcFileFields fields = PrcViewsFixture();
    c.change(fields);
    EXPECT_EQ(Summary(Extract(WritePrcFile(fields))), c.expected) << c.name;
  }
}

// An occurrence of the given number of plain views, named V0, V1 ...,
// named by the given number of roots.
PrcBytes ManyViews(size_t count, size_t roots = 1) {
  PrcFileFields f = PrcViewsFixture();
  f.roots.assign(roots, f.roots[0]);
  PrcProductFields& assembly = f.structures[0].products[0];
  // With the links gone just hidden nodes are left, so the number of views settles the number of
  // nodes: each view hides all the others.
  assembly.linkedItems.clear();
  assembly.views.clear();
  for (size_t i = 0; i < count; ++i) {
    PrcViewFields view;
    view.name = "V" + std::to_string(i);
    view.uniqueId = static_cast<uint32_t>(100 + i);
    assembly.views.push_back(view);
  }
  return WritePrcFile(f);
}

TEST(ExtractViews, MoreViewsOrNodesThanARealFileHasGiveNone) {
  // Views are counted over all roots, so one view named by many roots reaches the cap without a
  // large file. It hides nothing, which keeps nodes out of this check. Passing the cap gives an
  // empty result, not a shortened one.
  EXPECT_EQ(Extract(ManyViews(1, kMaxViews)).size(), kMaxViews);
  EXPECT_EQ(Extract(ManyViews(1, kMaxViews + 1)).size(), 0u);
  // 316 views hide 315 others each: 99540 nodes; one more view passes the cap.
  EXPECT_EQ(Extract(ManyViews(316)).size(), 316u);
  EXPECT_EQ(Extract(ManyViews(317)).size(), 0u);
}

// The search for the son that holds a linked target walks every son; an
// occurrence that lists itself as its son once is found at once, one that
// lists itself a hundred thousand times would take each walk through all
// of them.
TEST(ExtractViews, WalksThroughRepeatedSonsEndInNoViews) {
  const auto withSons = [](size_t count) {
    PrcFileFields f = PrcViewsFixture();
    PrcProductFields& assembly = f.structures[0].products[0];
    // Son 0 is the assembly itself, so every entry leads back to where the walk started.
    assembly.sons.assign(count, 0);
    assembly.linkedItems[0].target = PrcReferenceFields{240, std::nullopt, 40};
    return Extract(WritePrcFile(f));
  };
  const auto once = withSons(1);
  ASSERT_EQ(once.size(), 2u);
  // No son's id is appended, unlike a target found inside a son. The linked node is last because
  // hidden nodes precede it.
  EXPECT_EQ(once[0]->nodes.back()->name, "system." + Hex(kF, 240, 40));
  EXPECT_TRUE(withSons(100000).empty());
}

// A source that fails the way the machine can: out of memory.
class ExhaustedStream final : public io::stream {
 public:
  // Size and HasMore promise data, so the caller goes on to read and meets the exception here. It
  // is not a parsing error, which shows that ExtractViews catches more than those.
  std::vector<uint8_t> ReadBytes(uint64_t) override { throw std::bad_alloc(); }
  uint8_t ReadByte() override { throw std::bad_alloc(); }
  uint64_t Tell() override { return 0; }
  void Seek(uint64_t) override {}
  bool HasMore() override { return true; }
  uint64_t Size() override { return 1000; }
};

TEST(ExtractViews, EveryFailureGivesNoViews) {
  ExhaustedStream exhausted;
  EXPECT_TRUE(ExtractViews(exhausted).empty());
  // The length is given because the text contains zero bytes; without it the string would end
  // after "U3D".
  const std::string u3d("U3D\0\x18\0\0\0", 8);
  EXPECT_TRUE(Extract(PrcBytes(u3d.begin(), u3d.end())).empty());
  PrcBytes cut = WritePrcFile(PrcViewsFixture());
  // A file that lost its last ten bytes gives nothing, not the views that lie before the cut.
  cut.resize(cut.size() - 10);
  EXPECT_TRUE(Extract(cut).empty());
}

}  // namespace
}  // namespace prc::PDF
