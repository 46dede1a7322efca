/*
 * These tests write single PRC entities bit by bit with PrcWriter, read them back through
 * ReadObject and compare the fields, the reader's position and what the context's structure has
 * registered. A sentinel byte behind the entity shows whether too few or too many bits were taken.
 * Small helpers write the parts that several classes share, and a case appends its own fields in
 * stream order. ReadOne wraps the sequence of sentinel, reading and check for the later tests and
 * turns failures into text. The context owns the entities, so it must outlive the pointers the
 * tests look at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "prc/secondary/AnnotationEntities.h"
#include "prc/secondary/GraphicsEntities.h"
#include "prc/secondary/MarkupEntities.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/StructureEntities.h"
#include "prc/secondary/ViewEntities.h"
#include "support/prc/PrcEntityWriter.h"
#include "support/prc/PrcReadingContext.h"

namespace prc::secondary {
namespace {

using namespace pympdf::testing;

// The bits 10100101 match no copy of themselves shifted by one place: a reader one bit short would
// see 0x52 or 0xD2 here, one that took a bit too many 0x4A or 0x4B. An error of a single bit is
// therefore noticed.
constexpr uint8_t kSentinel = 0xA5;

// Turns a base pointer into the class a check expects. A null pointer fails the cast too, so it
// ends in the exception and not in a dereference.
template <typename Entity>
const Entity& As(const PRCObject* entity) {
  const auto* typed = dynamic_cast<const Entity*>(entity);
  if (!typed) throw std::runtime_error("entity of another class");
  return *typed;
}

// The common part of a representation item: content base, graphics, no
// coordinate system, tessellation index 4.
PrcWriter& Item(PrcWriter& w, uint32_t code, uint32_t uniqueId) {
  // The code comes first because it tells the reader which class follows. The returned writer
  // stands just behind the tessellation index, so a caller goes on with the fields of its own
  // class and closes with user data.
  WriteSameGraphics(WriteContentBase(w.UnsignedInteger(code), "item", uniqueId));
  return w.UnsignedInteger(0).UnsignedInteger(4);
}

// Code and content base without a graphics part. A caller whose class does have one must write it
// itself, as the coordinate system in the globals case does.
PrcWriter& Graphics(PrcWriter& w, uint32_t code, uint32_t uniqueId) {
  return WriteContentBase(w.UnsignedInteger(code), "graphics", uniqueId);
}

// Writes what the four light classes share: three numbers, of which the last is read as
// specularColour, and the user data that closes this level. Classes with more fields put them
// behind it and close with user data again. The unique id is fixed at 70.
PrcWriter& Light(PrcWriter& w, uint32_t code) {
  WriteContentBase(w.UnsignedInteger(code), "light", 70).UnsignedInteger(1).UnsignedInteger(2);
  return WriteUserData(w.UnsignedInteger(3), 2);
}

// Like Item up to the graphics part, but with neither coordinate system nor tessellation index. A
// class that has a tessellation index writes it later among its own fields, as the leader does.
PrcWriter& Annotation(PrcWriter& w, uint32_t code, uint32_t uniqueId) {
  return WriteSameGraphics(WriteContentBase(w.UnsignedInteger(code), "annotation", uniqueId));
}

// Begins with its own code 176, so the same bits serve as a separate entity and as the one
// embedded in a picture pattern. The 2 counts the doubles behind it. No content base is written,
// hence there is no unique id to register.
PrcWriter& TessMarkupBits(PrcWriter& w) {
  w.UnsignedInteger(176).Bit(true).UnsignedInteger(2).Double(1).Double(2);
  return w.UnsignedInteger(1)
      .Integer(-3)
      .UnsignedInteger(1)
      .UnsignedInteger(9)
      .String("x")
      .Character(7);
}

// One entity to write, read back and check. The code must be the one that write puts first,
// because the loop asks ReadObject for that code alone.
struct Case {
  const char* name;
  uint32_t code;
  uint32_t uniqueId;  // 0: not registered
  std::function<void(PrcWriter&)> write;
  // Looks at the fields once the bit position has been compared; null where taking the right
  // number of bits is all the case asks.
  std::function<void(const PRCObject*)> check;
};

// Every class reads exactly its own bits: the sentinel written after it is
// the next thing the reader sees.
TEST(EntityReading, EachClassStopsWhereItsFieldsEnd) {
  // Behaviour 0x03 announces an origin and two axes but no scale, so uniformScale has to come out
  // as 1.0 without a value on the stream. The eight parameters follow in any case, and
  // parameters[7] shows that the last one arrived.
  const PrcPlaneFields plane{0x03, {1, 2, 3}, {1, 0, 0}, {0, 1, 0}, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
  const Case cases[] = {
      {"plane", 86, 0, [&](PrcWriter& w) { WritePlane(w, plane); },
       [](const PRCObject* e) {
         const auto& p = As<Plane>(e);
         EXPECT_EQ(p.origin, (Vector3{1, 2, 3}));
         EXPECT_EQ(p.yAxis, (Vector3{0, 1, 0}));
         EXPECT_EQ(p.uniformScale, 1.0);
         EXPECT_TRUE(p.transformationPresent);
         EXPECT_EQ(p.parameters[7], 8);
       }},
      {"markup tessellation", 176, 0, TessMarkupBits, nullptr},
      {"entity reference", 203, 30,
       [](PrcWriter& w) {
         WriteSameGraphics(WriteContentBase(w.UnsignedInteger(203), "ref", 30)).UnsignedInteger(2);
         // The set bit announces the reference. It is given no structure, so the one being read
         // applies; 55 is the id of the target, not of this entity.
         WriteReferenceUid(w.Bit(true), {310, std::nullopt, 55});
         WriteUserData(w);
       },
       [](const PRCObject* e) {
         const auto& r = As<ReferenceToBase>(e);
         EXPECT_EQ(r.localCoordinateSystemIndex, 2u);
         // A fatal assertion leaves just this lambda: it guards the dereference below, while the
         // loop goes on with the next case.
         ASSERT_NE(r.reference, nullptr);
         EXPECT_EQ(r.reference->uniqueId, 55u);
       }},
      {"linked item", 204, 31,
       [](PrcWriter& w) {
         WriteSameGraphics(WriteContentBase(w.UnsignedInteger(204), "link", 31)).UnsignedInteger(0);
         w.Bit(false);  // no reference
         // Two presence bits stand one behind the other. The first is false and brings nothing;
         // the second is true and brings a reference into another structure, so the four words of
         // that structure's id are on the stream too.
         WriteReferenceUid(w.Bit(true), {502, PrcId{1, 2, 3, 4}, 56});
         WriteUserData(w.Bit(true).Bit(false).Bit(true).Bit(true), 5);
       },
       [](const PRCObject* e) {
         const auto& l = As<MarkupLinkedItem>(e);
         EXPECT_EQ(l.reference, nullptr);
         ASSERT_NE(l.markupReference, nullptr);
         EXPECT_FALSE(l.markupReference->sameFileStructure);
         EXPECT_EQ(l.markupReference->fileStructureId, (PrcId{1, 2, 3, 4}));
         EXPECT_EQ(l.flags, (std::array<uint8_t, 4>{1, 0, 1, 1}));
       }},
      {"general transformation", 207, 0,
       [](PrcWriter& w) {
         w.UnsignedInteger(207);
         // Multiples of one half are exact in binary, so the last coefficient, 15 * 0.5 = 7.5, can
         // be compared for equality.
         for (int i = 0; i < 16; ++i) w.Double(i * 0.5);
       },
       [](const PRCObject* e) { EXPECT_EQ(As<GeneralTransform>(e).coefficients[15], 7.5); }},
      {"brep model", 232, 32,
       [](PrcWriter& w) {
         // The first bit says that two numbers follow; the last bit is a field of its own. The
         // curve case writes its bit as false and goes straight to the user data.
         WriteUserData(Item(w, 232, 32).Bit(true).UnsignedInteger(1).UnsignedInteger(2).Bit(true));
       },
       [](const PRCObject* e) { EXPECT_EQ(As<RI_BrepModel>(e).tessellationIndex, 4u); }},
      {"curve", 233, 33, [](PrcWriter& w) { WriteUserData(Item(w, 233, 33).Bit(false), 1); },
       nullptr},
      {"direction", 234, 34,
       [](PrcWriter& w) {
         WriteVector(WriteVector(Item(w, 234, 34).Bit(true), {1, 2, 3}), {0, 0, 1});
         WriteUserData(w);
       },
       nullptr},
      {"representation plane", 235, 35,
       [](PrcWriter& w) {
         WriteUserData(Item(w, 235, 35).Bit(true).UnsignedInteger(8).UnsignedInteger(9));
       },
       nullptr},
      {"point set", 236, 36,
       [](PrcWriter& w) {
         // The 2 counts the points. They are bare coordinates without codes, unlike the items of a
         // set.
         WriteVector(WriteVector(Item(w, 236, 36).UnsignedInteger(2), {1, 1, 1}), {2, 2, 2});
         WriteUserData(w);
       },
       nullptr},
      {"poly brep model", 237, 37, [](PrcWriter& w) { WriteUserData(Item(w, 237, 37).Bit(true)); },
       nullptr},
      {"poly wire", 238, 38, [](PrcWriter& w) { WriteUserData(Item(w, 238, 38), 4); }, nullptr},
      {"set", 239, 39,
       [](PrcWriter& w) {
         // The items are whole entities with codes, ids and user data of their own, and they stand
         // between the count and the user data of the outer set. An item that stopped at the wrong
         // bit would spoil everything behind it.
         Item(w, 239, 39).UnsignedInteger(2);
         WriteUserData(Item(w, 238, 40));
         WriteUserData(Item(w, 239, 41).UnsignedInteger(0));  // an empty set
         WriteUserData(w);
       },
       [](const PRCObject* e) {
         const auto& s = As<RI_Set>(e);
         ASSERT_EQ(s.items.size(), 2u);
         EXPECT_EQ(s.items[0]->Type(), 238u);
         EXPECT_EQ(s.items[1]->Type(), 239u);
       }},
      {"coordinate system", 240, 42,
       [](PrcWriter& w) {
         // The transformation is an entity inside the system, so its code 207 stands before the
         // sixteen values. The globals case puts a Cartesian one in the same place.
         Item(w, 240, 42).UnsignedInteger(207);
         for (int i = 0; i < 16; ++i) w.Double(1);
         WriteUserData(w);
       },
       [](const PRCObject* e) {
         EXPECT_EQ(As<RI_CoordinateSystem>(e).transformation->Type(), 207u);
       }},
      {"model", 301, 0,
       [](PrcWriter& w) {
         WriteContentBase(w.UnsignedInteger(301), "model").Bit(true).Double(0.1);
         w.UnsignedInteger(1);
         // These four words are the value of kPrcStructureId, which the check compares. The index
         // 3 behind them is stored as it stands on the stream; taking off the one is left to its
         // users.
         for (uint32_t word : {7u, 7u, 7u, 7u}) w.UnsignedInteger(word);
         w.UnsignedInteger(3).Bit(true);
         // One index per structure of the container, which holds one.
         WriteUserData(w.UnsignedInteger(6));
       },
       [](const PRCObject* e) {
         const auto& m = As<Model>(e);
         EXPECT_TRUE(m.unitFromCad);
         EXPECT_EQ(m.unit, 0.1);
         ASSERT_EQ(m.rootOccurrences.size(), 1u);
         EXPECT_EQ(m.rootOccurrences[0].fileStructureId, kPrcStructureId);
         EXPECT_EQ(m.rootOccurrences[0].indexPlusOne, 3u);
         EXPECT_EQ(m.rootOccurrences[0].active, 1u);
         EXPECT_EQ(m.indicesInModelFile, std::vector<uint32_t>{6});
       }},
      {"internal data", 302, 0,
       [](PrcWriter& w) {
         // This class ends right after its two numbers, with no user data; the second is the root
         // occurrence.
         WriteContentBase(w.UnsignedInteger(302), "fs").UnsignedInteger(9).UnsignedInteger(2);
       },
       [](const PRCObject* e) { EXPECT_EQ(As<FileStructure>(e).rootOccurrenceIndex, 2u); }},
      {"globals", 303, 0,
       [](PrcWriter& w) {
         // The parts have fixed places: referenced structures, two doubles and a string, fonts,
         // colours, pictures, textures, materials, line patterns, styles, fill patterns,
         // coordinate systems. A list needs its count even when it is empty, or the reader would
         // take the next count for it.
         WriteContentBase(w.UnsignedInteger(303), "globals").UnsignedInteger(1);
         for (uint32_t word : {1u, 2u, 3u, 4u}) w.UnsignedInteger(word);
         w.Double(0.5).Double(30).String("Sans");
         w.UnsignedInteger(1).String("Serif").UnsignedInteger(0).UnsignedInteger(1);
         w.UnsignedInteger(12).Character(1);
         WriteVector(w.UnsignedInteger(1), {0.25, 0.5, 1});
         // A picture, then a texture of no mapping, function or transformation.
         WriteContentBase(w.UnsignedInteger(1).UnsignedInteger(703), "pic").Integer(1);
         w.UnsignedInteger(1).UnsignedInteger(64).UnsignedInteger(32);
         WriteContentBase(w.UnsignedInteger(1).UnsignedInteger(712), "tex", 50).UnsignedInteger(1);
         w.Character(2).Integer(0).UnsignedInteger(0).UnsignedInteger(0).UnsignedInteger(0);
         // A source of 0 brings no destination, which is why fewer numbers stand here than in the
         // texture test. Dimension 2 asks for two wrapping modes, and the last bit leaves out the
         // transformation.
         w.Integer(0).Integer(0).Integer(0).Character(0).Integer(1).Integer(1).Bit(false);
         // A material and a texture application share their list.
         Graphics(w.UnsignedInteger(2), 702, 51).UnsignedInteger(1).UnsignedInteger(2);
         w.UnsignedInteger(3).UnsignedInteger(4);
         for (int i = 0; i < 5; ++i) w.Double(1);
         Graphics(w, 711, 52)
             .UnsignedInteger(1)
             .UnsignedInteger(2)
             .UnsignedInteger(3)
             .UnsignedInteger(4);
         Graphics(w.UnsignedInteger(1), 721, 53).UnsignedInteger(2).Double(1).Double(2);
         w.Double(0.5).Bit(true);
         // A line style whose four optional bytes are all absent.
         Graphics(w.UnsignedInteger(1), 701, 54).Double(0.35).Bit(false).UnsignedInteger(1);
         w.Bit(true).UnsignedInteger(2).Bit(false).Bit(false).Bit(false).Bit(false);
         Graphics(w.UnsignedInteger(1), 723, 55).Double(2).Bit(true).Integer(-2);
         // Code 240 needs the graphics part that the helper leaves out: the set bit stands where
         // Item calls WriteSameGraphics, and the two zeros are the coordinate system and the
         // tessellation index.
         Graphics(w.UnsignedInteger(1), 240, 56).Bit(true).UnsignedInteger(0).UnsignedInteger(0);
         // Inner user data comes first: this one closes the coordinate system, the next the
         // globals around it.
         WriteUserData(WriteCartesianTransform(w, {0x01, {5, 6, 7}}));
         WriteUserData(w);
       },
       [](const PRCObject* e) {
         const auto& g = As<Globals>(e);
         EXPECT_EQ(g.referencedFileStructures, (std::vector<StructureId>{{1, 2, 3, 4}}));
         EXPECT_EQ(g.colours, (std::vector<Vector3>{{0.25, 0.5, 1}}));
         ASSERT_EQ(g.materials.size(), 2u);
         EXPECT_EQ(g.materials[1]->Type(), 711u);
         EXPECT_EQ(g.linePatterns.size(), 1u);
         EXPECT_EQ(g.styles.size(), 1u);
         EXPECT_EQ(g.fillPatterns.size(), 1u);
         ASSERT_EQ(g.referenceCoordinateSystems.size(), 1u);
         const auto& system = As<RI_CoordinateSystem>(g.referenceCoordinateSystems[0]);
         EXPECT_EQ(As<CartesianTransform>(system.transformation).origin, (Vector3{5, 6, 7}));
         // Pictures and textures are read but kept by no member.
         EXPECT_EQ(g.structure->entitiesByUniqueId.count(50), 1u);
       }},
      {"tree", 304, 0,
       [](PrcWriter& w) {
         WriteTree(w, {60}, {PrcOccurrence(61), PrcOccurrence(62)});
       },
       [](const PRCObject* e) {
         const auto& t = As<Tree>(e);
         ASSERT_EQ(t.partDefinitions.size(), 1u);
         EXPECT_EQ(t.partDefinitions[0]->representationItems.size(), 1u);
         ASSERT_EQ(t.productOccurrences.size(), 2u);
         EXPECT_EQ(t.productOccurrences[1]->uniqueId, 62u);
         ASSERT_NE(t.internalData, nullptr);
         EXPECT_EQ(t.internalData->rootOccurrenceIndex, 1u);
       }},
      {"product with a prototype here", 310, 63,
       [](PrcWriter& w) {
         // Part 1, prototype 2 and sons 0 and 4 are different numbers, so two fields that changed
         // places would show. No other structure is given for the prototype, and the check
         // therefore expects the id of the structure being read.
         WriteProduct(w, PrcOccurrence(63, 1, 2, {0, 4}));
       },
       [](const PRCObject* e) {
         const auto& p = As<Product>(e);
         EXPECT_EQ(p.partIndex, 1u);
         EXPECT_EQ(p.prototypeIndex, 2u);
         EXPECT_EQ(p.prototypeFileStructure, kPrcStructureId);
         EXPECT_EQ(p.sons, (std::vector<uint32_t>{0, 4}));
         EXPECT_EQ(p.productBehaviour, 1u);
         EXPECT_EQ(p.unit, 25.4);
         EXPECT_EQ(p.productInformationFlags, 2u);
         EXPECT_EQ(p.productLoadStatus, 0xFFu);
         EXPECT_EQ(p.location, nullptr);
       }},
      {"product with a prototype elsewhere", 310, 64,
       [](PrcWriter& w) {
         WriteProduct(w, PrcOccurrence(64, 0, 1, {}, PrcId{9, 8, 7, 6}));
       },
       [](const PRCObject* e) {
         EXPECT_EQ(As<Product>(e).prototypeFileStructure, (PrcId{9, 8, 7, 6}));
       }},
      {"product with external data here", 310, 84,
       [](PrcWriter& w) {
         // The external data is judged by its bits alone. This case and the next differ in whether
         // a structure id is on the stream, and a reader that misjudged it would miss the
         // sentinel.
         PrcProductFields f = PrcOccurrence(84);
         f.externalDataIndex = 2;
         WriteProduct(w, f);
       },
       nullptr},
      {"product with external data elsewhere", 310, 85,
       [](PrcWriter& w) {
         PrcProductFields f = PrcOccurrence(85);
         f.externalDataIndex = 1;
         f.externalStructure = PrcId{5, 5, 5, 5};
         WriteProduct(w, f);
       },
       nullptr},
      {"part", 311, 65,
       [](PrcWriter& w) {
         WritePart(w, 65, {66, 67});
       },
       [](const PRCObject* e) { EXPECT_EQ(As<Part>(e).representationItems.size(), 2u); }},
      {"filter", 320, 68,
       [](PrcWriter& w) {
         WriteContentBase(w.UnsignedInteger(320), "filter", 68).Bit(true).Bit(false);
         // Two layer indices, 5 and 0, then the inclusive bit for entities and a count of one
         // reference. That bit is true while the one for layers above is false, so the two cannot
         // be mistaken for each other.
         w.UnsignedInteger(2).UnsignedInteger(5).UnsignedInteger(0).Bit(true).UnsignedInteger(1);
         WriteSameGraphics(WriteContentBase(w.UnsignedInteger(203), "ref", 69)).UnsignedInteger(0);
         // The false bit says that the inner entity refers to nothing. The inner user data closes
         // that entity, the outer one the filter.
         WriteUserData(WriteUserData(w.Bit(false)));
       },
       [](const PRCObject* e) {
         const auto& f = As<Filter>(e);
         EXPECT_TRUE(f.isActive);
         EXPECT_EQ(f.layerIndices, (std::vector<uint32_t>{5, 0}));
         EXPECT_TRUE(f.entityFilterInclusive);
         EXPECT_EQ(f.entityReferences.size(), 1u);
       }},
      {"view", 501, 71,
       [&](PrcWriter& w) {
         WriteView(w, {"front", 71, plane, PrcScene(72), {{504, std::nullopt, 3}}});
       },
       [](const PRCObject* e) {
         const auto& v = As<MarkupView>(e);
         EXPECT_EQ(v.name, "front");
         ASSERT_NE(v.annotationPlane, nullptr);
         EXPECT_EQ(v.annotationPlane->origin, (Vector3{1, 2, 3}));
         ASSERT_NE(v.sceneDisplayParameters, nullptr);
         EXPECT_EQ(v.sceneDisplayParameters->camera, nullptr);
         EXPECT_EQ(v.flags, (std::array<uint8_t, 3>{1, 0, 1}));
         EXPECT_EQ(v.linkedItems.size(), 1u);
       }},
      {"markup", 502, 73,
       [](PrcWriter& w) {
         // The 1 counts the linked items and the 0 on the next line the leaders, whose list stays
         // empty. The 9 is the tessellation index, the last field before the user data.
         Annotation(w, 502, 73).UnsignedInteger(3).UnsignedInteger(4).UnsignedInteger(1);
         WriteReferenceUid(w, {204, std::nullopt, 8}).UnsignedInteger(0).UnsignedInteger(9);
         WriteUserData(w);
       },
       [](const PRCObject* e) {
         const auto& m = As<Markup>(e);
         EXPECT_EQ(m.markupType, 3u);
         EXPECT_EQ(m.subType, 4u);
         EXPECT_EQ(m.linkedItems.size(), 1u);
         EXPECT_TRUE(m.leaders.empty());
         EXPECT_EQ(m.tessellationIndex, 9u);
       }},
      {"leader of no references", 503, 74,
       [](PrcWriter& w) {
         WriteUserData(Annotation(w, 503, 74).Bit(false).Bit(false).UnsignedInteger(7));
       },
       [](const PRCObject* e) {
         const auto& l = As<MarkupLeader>(e);
         EXPECT_EQ(l.markupReference, nullptr);
         EXPECT_EQ(l.nextLeaderReference, nullptr);
         EXPECT_EQ(l.tessellationIndex, 7u);
       }},
      {"annotation item", 504, 75,
       [](PrcWriter& w) {
         // No markup with id 73 exists in this context. The item keeps the id it read, and reading
         // succeeds without looking up the target.
         WriteUserData(WriteReferenceUid(Annotation(w, 504, 75), {502, {}, 73}));
       },
       [](const PRCObject* e) { EXPECT_EQ(As<AnnotationItem>(e).markup->uniqueId, 73u); }},
      {"annotation set of nothing", 505, 76,
       [](PrcWriter& w) { WriteUserData(Annotation(w, 505, 76).UnsignedInteger(0), 2); },
       [](const PRCObject* e) { EXPECT_TRUE(As<AnnotationSet>(e).entities.empty()); }},
      {"annotation reference", 506, 77,
       [](PrcWriter& w) {
         Annotation(w, 506, 77).UnsignedInteger(2);
         WriteReferenceUid(WriteReferenceUid(w, {502, {}, 1}), {502, {}, 2});
         WriteUserData(w);
       },
       [](const PRCObject* e) { EXPECT_EQ(As<AnnotationReference>(e).references.size(), 2u); }},
      {"hatching pattern", 724, 78,
       [](PrcWriter& w) {
         // The 1 counts the hatching lines, and one line takes five doubles, here 0 to 4. The
         // number behind them belongs to the pattern itself.
         Graphics(w, 724, 78).UnsignedInteger(1);
         for (int i = 0; i < 5; ++i) w.Double(i);
         w.UnsignedInteger(3);
       },
       nullptr},
      {"solid pattern", 725, 79,
       [](PrcWriter& w) { Graphics(w, 725, 79).Bit(true).UnsignedInteger(2); }, nullptr},
      {"picture pattern", 726, 80,
       [](PrcWriter& w) { TessMarkupBits(Graphics(w, 726, 80).Double(1).Double(2)); }, nullptr},
      {"ambient light", 731, 70, [](PrcWriter& w) { Light(w, 731); },
       [](const PRCObject* e) { EXPECT_EQ(As<AmbientLight>(e).specularColour, 3u); }},
      {"point light", 732, 70,
       [](PrcWriter& w) {
         // The point light's fields follow the user data that Light has already written. The three
         // attenuations differ, so 0.25 can only come from the last one.
         WriteVector(Light(w, 732), {1, 2, 3}).Double(1).Double(0.5).Double(0.25);
         WriteUserData(w, 1);
       },
       [](const PRCObject* e) {
         const auto& p = As<PointLight>(e);
         EXPECT_EQ(p.location, (Vector3{1, 2, 3}));
         EXPECT_EQ(p.quadraticAttenuation, 0.25);
       }},
      {"direction light", 733, 70,
       [](PrcWriter& w) {
         WriteUserData(WriteVector(Light(w, 733), {0, 0, -1}).Double(0.8));
       },
       [](const PRCObject* e) { EXPECT_EQ(As<DirectionLight>(e).intensity, 0.8); }},
      {"spot light", 734, 70,
       [](PrcWriter& w) {
         // A spot light is a point light with more behind it, so user data occurs three times:
         // after the common light, after the attenuations and after the fall-off. Without the
         // middle one the direction would be read from the wrong bits.
         WriteUserData(WriteVector(Light(w, 734), {1, 2, 3}).Double(1).Double(0).Double(0));
         WriteVector(w, {0, -1, 0}).Double(0.5).Double(2);
         WriteUserData(w, 3);
       },
       [](const PRCObject* e) {
         const auto& s = As<SpotLight>(e);
         EXPECT_EQ(s.location, (Vector3{1, 2, 3}));
         EXPECT_EQ(s.direction, (Vector3{0, -1, 0}));
         EXPECT_EQ(s.fallOffExponent, 2);
       }},
      {"scene", 741, 81,
       [&](PrcWriter& w) {
         // A pair is a style and then a type. {1, 10} and {3, 10} both concern type 10, so the
         // map, keyed by type, comes back as 10 with style 3 and 20 with style 2.
         WriteScene(w, {81, PrcCameraFields{82}, {plane, plane}, {{1, 10}, {2, 20}, {3, 10}}});
       },
       [](const PRCObject* e) {
         const auto& s = As<SceneDisplayParameters>(e);
         EXPECT_TRUE(s.isActive);
         ASSERT_NE(s.camera, nullptr);
         EXPECT_EQ(s.clippingPlanes.size(), 2u);
         EXPECT_EQ(s.backgroundStyleIndex, 3u);
         // A type given twice keeps its later style.
         EXPECT_EQ(s.defaultStylePerType, (std::map<uint32_t, uint32_t>{{10, 3}, {20, 2}}));
         EXPECT_TRUE(s.finalFlag);
       }},
      {"camera", 742, 83,
       [](PrcWriter& w) {
         // The last six values are field of view in x and y, aspect ratio, near and far distance,
         // and zoom. All six differ, so a swapped pair fails the check.
         WriteCamera(w, {83, true, {1, 2, 3}, {0, 0, 0}, {0, 0, 1}, {0.5, 0.25, 2, 0.1, 100, 3}});
       },
       [](const PRCObject* e) {
         const auto& c = As<Camera>(e);
         EXPECT_TRUE(c.orthographic);
         EXPECT_EQ(c.position, (Vector3{1, 2, 3}));
         EXPECT_EQ(c.up, (Vector3{0, 0, 1}));
         EXPECT_EQ(c.fieldOfViewX, 0.5);
         EXPECT_EQ(c.fieldOfViewY, 0.25);
         EXPECT_EQ(c.aspectRatio, 2);
         EXPECT_EQ(c.nearDistance, 0.1);
         EXPECT_EQ(c.farDistance, 100);
         EXPECT_EQ(c.zoomFactor, 3);
       }},
  };
  // Each case gets a context and a writer of its own. Unique ids recur between cases, as 70 does
  // for the lights, and leftovers would blur the checks on the last entity and on the id.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrcReadingContext context;
    PrcWriter w;
    c.write(w);
    w.Character(kSentinel);
    IO_Reader reader = context.Reader(w);
    PRCObject* entity = nullptr;
    // On failure entity may still be null, so the whole test ends here before the lines below
    // dereference it.
    ASSERT_EQ(PrcOutcome([&] { entity = ReadObject(reader, {c.code}); }), "");
    EXPECT_EQ(entity->Type(), c.code);
    EXPECT_EQ(reader.bits.ReadCharacter(), kSentinel);
    // Just the padding of the last byte may be left: 77 written bits, for example, fill 10 bytes
    // and leave 80 - 77 = 3.
    EXPECT_EQ(reader.bits.BitsLeft(), w.Bytes().size() * 8 - w.BitCount());
    // Entities are appended as they complete, so the outermost comes last, behind those inside it.
    EXPECT_EQ(context.structure().entities.back().get(), entity);
    if (c.uniqueId != 0) {
      EXPECT_EQ(context.structure().entitiesByUniqueId.at(c.uniqueId), entity);
    }
    if (c.check) c.check(entity);
  }
}

// Reads one entity of code from w followed by the sentinel; "" or the
// exception's message.
std::string ReadOne(PrcReadingContext& context, PrcWriter& w, uint32_t code,
                    PRCObject** entity = nullptr) {
  // Each call adds a sentinel to w, so a writer serves for one call. On success the pointer handed
  // out belongs to the context's structure.
  w.Character(kSentinel);
  IO_Reader reader = context.Reader(w);
  const std::string outcome = PrcOutcome([&] {
    PRCObject* read = ReadObject(reader, {code});
    // Set before the sentinel is examined: the caller gets the entity even when the result is "out
    // of step", while its pointer stays as it was when ReadObject throws.
    if (entity) *entity = read;
    // Thrown inside the lambda, so that a wrong position comes back as text in the same way as a
    // reading error.
    if (reader.bits.ReadCharacter() != kSentinel) throw std::runtime_error("out of step");
  });
  return outcome;
}

PrcWriter& Doubles(PrcWriter& w, const std::vector<double>& values) {
  for (double v : values) w.Double(v);
  return w;
}

TEST(EntityReading, CartesianBehaviourDecidesWhatFollows) {
  struct Case {
    uint8_t behaviour;
    // Written directly behind the behaviour byte. The vectors below are what should come of them;
    // empty braces stand for a default Vector3, so an absent scale is not turned into 1, 1, 1.
    std::vector<double> doubles;
    Vector3 origin, xAxis, zAxis, scale;
    double homogeneous;
  };
  const std::vector<double> nine = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Bit 0x01 brings three doubles for the origin, 0x02 six for two axes, 0x20 three more for the
  // third, and 0x40 four homogeneous values. With 0x08 a single 2 becomes the scale 2, 2, 2,
  // whereas 0x18 reads 2, 3, 4 as three factors.
  const Case cases[] = {
      {0x00, {}, {}, {}, {}, {}, 1},
      {0x01, {4, 5, 6}, {4, 5, 6}, {}, {}, {}, 1},
      {0x08, {2}, {}, {}, {}, {2, 2, 2}, 1},
      {0x18, {2, 3, 4}, {}, {}, {}, {2, 3, 4}, 1},
      // Writers give a non-uniform scale its three factors without bit 0x08.
      {0x10, {2, 3, 4}, {}, {}, {}, {2, 3, 4}, 1},
      {0x02, {1, 0, 0, 0, 1, 0}, {}, {1, 0, 0}, {}, {}, 1},
      {0x22, nine, {}, {1, 0, 0}, {0, 0, 1}, {}, 1},
      {0x40, {0.5, 0.5, 0.5, 2}, {}, {}, {}, {}, 0.5},
  };
  for (const Case& c : cases) {
    // The int makes the trace show a number; a uint8_t could be printed as a character.
    SCOPED_TRACE(int{c.behaviour});
    PrcReadingContext context;
    PrcWriter w;
    Doubles(w.UnsignedInteger(202).Character(c.behaviour), c.doubles);
    PRCObject* entity = nullptr;
    ASSERT_EQ(ReadOne(context, w, 202, &entity), "");
    const auto& t = As<CartesianTransform>(entity);
    EXPECT_EQ(t.origin, c.origin);
    EXPECT_EQ(t.xAxis, c.xAxis);
    EXPECT_EQ(t.zAxis, c.zAxis);
    EXPECT_EQ(t.scale, c.scale);
    EXPECT_EQ(t.homogeneous[0], c.homogeneous);
    EXPECT_FALSE(t.References(&t));
  }
}

TEST(EntityReading, PlaneBehaviourReadsOnlyItsOwnBits) {
  struct Case {
    uint8_t behaviour;
    std::vector<double> doubles;  // before the eight parameters
    double scale;
    Vector3 xAxis;
  };
  // A plane reads this byte differently from a transformation: 0x20 brings no third axis, and 0x10
  // without 0x08 no factors. So 0x12 takes six doubles for two axes and leaves the scale at 1.
  const Case cases[] = {
      {0x08, {3}, 3, {}},
      {0x20, {}, 1, {}},  // not an axis bit for a plane
      {0x12, {1, 0, 0, 0, 1, 0}, 1, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.behaviour});
    PrcReadingContext context;
    PrcWriter w;
    Doubles(w.UnsignedInteger(86).Bit(false).UnsignedInteger(0).Character(c.behaviour), c.doubles);
    Doubles(w, {1, 2, 3, 4, 5, 6, 7, 8});
    PRCObject* entity = nullptr;
    ASSERT_EQ(ReadOne(context, w, 86, &entity), "");
    const auto& p = As<Plane>(entity);
    EXPECT_EQ(p.uniformScale, c.scale);
    EXPECT_EQ(p.xAxis, c.xAxis);
    // Had three doubles too many been taken for an axis, this would be 4.
    EXPECT_EQ(p.parameters[0], 1);
    EXPECT_FALSE(p.References(&p));
  }
}

TEST(EntityReading, TextureFieldsFollowDimensionFunctionAndMode) {
  struct Case {
    uint8_t dimension;
    int32_t function;
    uint8_t mode;
    int32_t mapping;
    unsigned wraps;  // how many wrapping modes the dimension asks for
  };
  // Dimensions 0 and 1 ask for one wrapping mode, 2 for two, 3 and 4 for three. The last row
  // repeats dimension 3 and function 3 with another mode and mapping.
  const Case cases[] = {
      {0, 0, 0, 0, 1}, {1, 1, 1, 0, 1}, {2, 2, 2, 1, 2},
      {3, 3, 3, 2, 3}, {4, 4, 4, 0, 3}, {3, 3, 6, 1, 3},
  };
  for (const Case& c : cases) {
    // Packs the row into one number for the trace: {2, 2, 2, 1, 2} shows as 2221.
    SCOPED_TRACE(int{c.dimension} * 1000 + c.function * 100 + c.mode * 10 + c.mapping);
    PrcReadingContext context;
    PrcWriter w;
    WriteContentBase(w.UnsignedInteger(712), "texture", 5)
        .UnsignedInteger(1)
        .Character(c.dimension);
    w.Integer(c.mapping);
    if (c.mapping != 0) {
      // A mapping other than 0 brings two more numbers, and a transformation only if the second is
      // not 0. Mapping 1 thus writes 7 and 0; mapping 2 writes 7, 1 and a transformation.
      w.Integer(7).Integer(c.mapping - 1);
      if (c.mapping - 1 != 0) WriteCartesianTransform(w, {0x01, {1, 1, 1}});
    }
    w.UnsignedInteger(2);
    Doubles(w.UnsignedInteger(2), {0.5, 1}).UnsignedInteger(1).Character(9);
    w.Integer(c.function);
    if (c.function == 3) Doubles(w, {1, 0, 0, 1});
    w.Integer(1).Integer(2).Integer(0);  // RGB source and destination; no alpha source
    w.Character(c.mode);
    // Bit 0x02 brings a number and a double, so modes 2, 3 and 6 have them while 0, 1 and 4 do
    // not.
    if (c.mode & 0x02) w.Integer(4).Double(0.5);
    for (unsigned i = 0; i < c.wraps; ++i) w.Integer(1);
    // A texture transformation whose 0x10 counts for nothing without 0x08.
    w.Bit(true).UnsignedInteger(713).Bit(false).Bit(false).Bit(false).Character(0x10);
    EXPECT_EQ(ReadOne(context, w, 712), "");
  }
}

TEST(EntityReading, ReferenceOnBaseTakesTheStructureBeingRead) {
  PrcReadingContext context;
  // Both rounds can share the context because a reference registers no id: 12 belongs to its
  // target, and the map is still empty after each round.
  for (bool same : {true, false}) {
    SCOPED_TRACE(same);
    PrcWriter w;
    std::optional<PrcId> other;
    if (!same) other = PrcId{1, 2, 3, 4};
    WriteReferenceUid(w, {310, other, 12});
    PRCObject* entity = nullptr;
    ASSERT_EQ(ReadOne(context, w, 205, &entity), "");
    const auto& r = As<ReferenceUID>(entity);
    EXPECT_EQ(r.sameFileStructure, same);
    // Without an id on the stream the reader fills in the structure it is reading, so users of the
    // entity find a usable id in both forms.
    EXPECT_EQ(r.fileStructureId, (same ? kPrcStructureId : PrcId{1, 2, 3, 4}));
    EXPECT_EQ(r.uniqueId, 12u);
    EXPECT_FALSE(r.References(&r));
    EXPECT_TRUE(context.structure().entitiesByUniqueId.empty());
  }
}

// Files of the older layout lack the view's flags and lists, the scene's
// final flag and the direction light's last value.
TEST(EntityReading, OlderLayoutLacksTheLaterFields) {
  const PrcPlaneFields plane{};
  struct Case {
    const char* name;
    uint32_t code;
    // The layout written for newer has to agree with the context's version, since the reader goes
    // by the version alone.
    std::function<void(PrcWriter&, bool newer)> write;
  };
  const Case cases[] = {
      {"view", 501,
       [&](PrcWriter& w, bool newer) {
         PrcViewFields view;
         view.name = "v";
         view.uniqueId = 1;
         view.plane = plane;
         view.scene = PrcScene(2);
         // The scene lies inside the view and is read under the same version, so both flags are
         // set together.
         view.scene->newerLayout = newer;
         view.newerLayout = newer;
         WriteView(w, view);
       }},
      {"direction light", 733,
       [](PrcWriter& w, bool newer) {
         WriteContentBase(w.UnsignedInteger(733), "light", 3).UnsignedInteger(0).UnsignedInteger(0);
         WriteVector(WriteUserData(w.UnsignedInteger(0)), {0, 0, 1});
         if (newer) w.Double(0.75);
         WriteUserData(w);
       }},
  };
  for (const Case& c : cases) {
    // 8136 and 8137 stand on either side of the change, which pins the boundary to a single
    // version.
    for (uint32_t version : {7094u, 8136u, 8137u, 9000u}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(version));
      PrcReadingContext context(version);
      PrcWriter w;
      c.write(w, version >= 8137);
      PRCObject* entity = nullptr;
      ASSERT_EQ(ReadOne(context, w, c.code, &entity), "");
      if (c.code == 501) {
        const auto& v = As<MarkupView>(entity);
        // In the older layout the members keep their defaults: flag 0 and final flag false here,
        // intensity 0 for the light below.
        EXPECT_EQ(v.flags[0], version >= 8137 ? 1 : 0);
        EXPECT_EQ(v.sceneDisplayParameters->finalFlag, version >= 8137);
      } else {
        EXPECT_EQ(As<DirectionLight>(entity).intensity, version >= 8137 ? 0.75 : 0);
      }
    }
  }
}

TEST(EntityReading, CodesOutsideTheirPlaceEndTheReading) {
  struct Case {
    const char* name;
    uint32_t code;
    std::function<void(PrcWriter&)> write;
  };
  const Case cases[] = {
      {"reference announced on a vertex", 203,
       [](PrcWriter& w) {
         WriteSameGraphics(WriteContentBase(w.UnsignedInteger(203), "r", 1)).UnsignedInteger(0);
         // The zero bits keep the stream from running dry, so the reading ends because of code 143
         // and not with the file_error that missing data gives.
         w.Bit(true).UnsignedInteger(143).Bits(0, 64);
       }},
      {"markup reference announced on a connex", 204,
       [](PrcWriter& w) {
         WriteSameGraphics(WriteContentBase(w.UnsignedInteger(204), "l", 1)).UnsignedInteger(0);
         w.Bit(false).Bit(true).UnsignedInteger(151).Bits(0, 64);
       }},
      {"light list holding a camera", 741,
       [](PrcWriter& w) {
         WriteContentBase(w.UnsignedInteger(741), "s", 1).Bit(true).UnsignedInteger(1);
         WriteCamera(w, {});
       }},
      {"fill pattern of code 722", 303,
       [](PrcWriter& w) {
         WriteContentBase(w.UnsignedInteger(303), "g").UnsignedInteger(0).Double(0).Double(0);
         w.String("").UnsignedInteger(0).UnsignedInteger(0);
         // Five empty lists lead up to the fill patterns: pictures, textures, materials, line
         // patterns and styles. Code 722 then stands where the globals case has 723.
         for (int list = 0; list < 5; ++list) w.UnsignedInteger(0);
         w.UnsignedInteger(1).UnsignedInteger(722).Bits(0, 64);
       }},
      {"annotation item naming a leader", 504,
       [](PrcWriter& w) {
         Annotation(w, 504, 1).UnsignedInteger(503);
         WriteUserData(Annotation(w, 0, 2).Bit(false).Bit(false).UnsignedInteger(0));
       }},
      {"set holding a transformation", 239,
       [](PrcWriter& w) { WriteCartesianTransform(Item(w, 239, 1).UnsignedInteger(1), {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrcReadingContext context;
    PrcWriter w;
    c.write(w);
    EXPECT_EQ(ReadOne(context, w, c.code), "entity_type_error");
    // Nothing of the failed entity stays registered.
    EXPECT_EQ(context.structure().entitiesByUniqueId.count(1), 0u);
  }
}

// A count of 2^32 - 1 with a few bits behind it ends at once, whatever the
// list holds.
TEST(EntityReading, HugeCountsEndAtOnceInEveryListKind) {
  constexpr uint32_t kHuge = 0xFFFFFFFF;
  struct Case {
    const char* name;
    uint32_t code;
    std::function<void(PrcWriter&)> prefix;  // up to the count
  };
  const Case cases[] = {
      {"entities", 505, [](PrcWriter& w) { Annotation(w, 505, 1); }},
      {"attributes", 505, [](PrcWriter& w) { w.UnsignedInteger(505); }},
      {"sons", 310,
       [](PrcWriter& w) {
         WriteSameGraphics(WriteContentBase(w.UnsignedInteger(310), "p", 1));
         // The three zeros leave out part, prototype and external data, and with them the
         // structure ids that the last two could bring, so the count of sons is next.
         w.UnsignedInteger(0).UnsignedInteger(0).UnsignedInteger(0);
       }},
      {"doubles", 176, [](PrcWriter& w) { w.UnsignedInteger(176).Bit(false); }},
      {"characters", 712,
       [](PrcWriter& w) {
         WriteContentBase(w.UnsignedInteger(712), "t", 1).UnsignedInteger(0).Character(1);
         w.Integer(0).UnsignedInteger(0).UnsignedInteger(0);
       }},
      {"points", 236, [](PrcWriter& w) { Item(w, 236, 1); }},
      {"hatching lines", 724, [](PrcWriter& w) { Graphics(w, 724, 1); }},
      {"root occurrences", 301,
       [](PrcWriter& w) { WriteContentBase(w.UnsignedInteger(301), "m").Bit(false).Double(1); }},
      {"structure ids", 303, [](PrcWriter& w) { WriteContentBase(w.UnsignedInteger(303), "g"); }},
      {"font keys", 303,
       [](PrcWriter& w) {
         WriteContentBase(w.UnsignedInteger(303), "g").UnsignedInteger(0).Double(0).Double(0);
         w.String("").UnsignedInteger(1).String("f").UnsignedInteger(0);
       }},
      {"style pairs", 741,
       [](PrcWriter& w) {
         WriteContentBase(w.UnsignedInteger(741), "s", 1).Bit(false).UnsignedInteger(0);
         w.Bit(false).Bit(false).UnsignedInteger(0).UnsignedInteger(0).UnsignedInteger(0);
       }},
      {"layer indices", 320,
       [](PrcWriter& w) { WriteContentBase(w.UnsignedInteger(320), "f", 1).Bit(true).Bit(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrcReadingContext context;
    PrcWriter w;
    c.prefix(w);
    // Behind the count lie 256 bits, enough for a few items but not for 4294967295. Setting aside
    // space for the count beforehand would take about 34 GB for the doubles alone.
    w.UnsignedInteger(kHuge).Bits(0, 64).Bits(0, 64).Bits(0, 64).Bits(0, 64);
    EXPECT_EQ(ReadOne(context, w, c.code), "file_error");
  }
}

// Sets inside sets cost a few bytes a level; the nesting ends long before
// the stack does.
TEST(EntityReading, DeepNestingEndsInAReadError) {
  constexpr int kLevels = 200000;
  for (uint32_t code : {239u, 505u}) {
    SCOPED_TRACE(code);
    PrcReadingContext context;
    PrcWriter w;
    // Each level announces one item, which is the next level, and nothing closes any of them. They
    // all carry id 1, which does not matter because none of them completes.
    for (int level = 0; level < kLevels; ++level) {
      if (code == 239) Item(w, 239, 1).UnsignedInteger(1);
      else Annotation(w, 505, 1).UnsignedInteger(1);
    }
    // The message differs from the file_error that running out of data gives: the reading stops at
    // a limit of depth on the way down.
    EXPECT_EQ(ReadOne(context, w, code), "read_object_error");
    EXPECT_TRUE(context.structure().entities.empty());
    EXPECT_TRUE(context.structure().entitiesByUniqueId.empty());
  }
}

// Inner entities complete, and register, before the entity that holds
// them; a failed entity leaves its own id behind nowhere but keeps the
// entities completed inside it.
TEST(EntityReading, NestedEntitiesCompleteFirstAndAFailedOneForgetsItsId) {
  PrcReadingContext context;
  PrcWriter w;
  // The set with id 5 announces two items. The first, id 6, completes together with the reference
  // inside it. The second, id 7, meets a 0 where its reference should begin, and its failure ends
  // the set as well.
  Annotation(w, 505, 5).UnsignedInteger(2);
  WriteUserData(WriteReferenceUid(Annotation(w, 504, 6), {502, {}, 1}));
  Annotation(w, 504, 7).UnsignedInteger(0);  // no code of a reference
  EXPECT_EQ(ReadOne(context, w, 505), "entity_type_error");
  const auto& entities = context.structure().entities;
  // What remains is in order of completion: the reference, then the item that holds it. Neither 5
  // nor 7 is in the map.
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(entities[0]->Type(), 205u);
  EXPECT_EQ(entities[1]->Type(), 504u);
  const auto& byId = context.structure().entitiesByUniqueId;
  ASSERT_EQ(byId.size(), 1u);
  EXPECT_EQ(byId.at(6), entities[1].get());
}

}  // namespace
}  // namespace prc::secondary
