/*
 * Turns the views of a PRC container into plain records and builds the names that tie those
 * records to entities. Extract reads the container and the model, then hands the usable root
 * occurrences one by one to a single Extraction, whose view list and totals run on across them.
 * AddOccurrence first makes the hidden nodes of an occurrence, then builds its views, sharing
 * those nodes and asking LinkedNode for the linked ones. Errors travel as exceptions up to
 * ExtractViews, which turns them into an empty result.
 */
#include "prc/pdf/ExtractViews.h"

#include <cmath>
#include <span>

#include "prc/Errors.h"
#include "prc/primary/ReadFile.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/Containment.h"
#include "prc/secondary/GraphicsEntities.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/IO_Structure.h"
#include "prc/secondary/MarkupEntities.h"
#include "prc/secondary/ReadObject.h"
#include "prc/secondary/Schema.h"
#include "prc/secondary/StructureEntities.h"
#include "prc/secondary/ViewEntities.h"

namespace prc::PDF {
namespace {

using namespace secondary;

// Bits of the behaviour byte of planes and Cartesian transformations; a part whose bits are clear
// keeps its identity value, whatever its fields hold.
constexpr uint8_t kTranslate = 0x01;
constexpr uint8_t kRotate = 0x02;
constexpr uint8_t kScale = 0x08;
constexpr uint8_t kNonUniformScale = 0x10;
constexpr uint8_t kNonOrthogonal = 0x20;

bool Finite(std::span<const double> values) {
  for (double value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

// Every number the builder writes of the view comes from these.
bool AllFinite(const View& view) {
  if (const Camera* c = view.camera.get()) {
    const double lens[] = {c->fieldOfViewX, c->fieldOfViewY, c->aspectRatio,
                           c->nearDistance, c->farDistance,  c->zoomFactor};
    if (!Finite(c->position) || !Finite(c->lookAt) || !Finite(c->up) || !Finite(lens)) return false;
  }
  for (const auto& section : view.crossSections) {
    const double angles[] = {section->angleA, section->angleB};
    if (!Finite(section->centre) || !Finite(angles)) return false;
  }
  for (const auto& node : view.nodes)
    if (!Finite(node->matrix)) return false;
  return true;
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Without a transformation the section keeps its zero centre and angles, and it does so for each
// part whose bit is clear.
std::shared_ptr<CrossSection> CrossSectionOf(const Plane& plane) {
  auto section = std::make_shared<CrossSection>();
  if (!plane.transformationPresent) return section;
  if (plane.behaviour & kTranslate)
    for (int i = 0; i < 3; ++i) section->centre[i] = plane.origin[i];
  if (plane.behaviour & kRotate) {
    // The two angles, first about X and then about Y, turn the Z axis onto the normal. Axes
    // (0,1,0) and (0,0,1) give the normal (1,0,0), so angleB is pi/2 and angleA zero; a normal of
    // (0,1,0) gives angleB 0 and angleA -pi/2. The length of the normal does not matter, as atan2
    // depends on ratios.
    const Vector3 n = Cross(plane.xAxis, plane.yAxis);
    section->angleB = std::atan2(n[0], n[2]);
    section->angleA = -std::atan2(n[1], std::sqrt(n[0] * n[0] + n[2] * n[2]));
  }
  return section;
}

std::shared_ptr<Camera> CameraOf(const secondary::Camera& source) {
  auto camera = std::make_shared<Camera>();
  camera->orthographic = source.orthographic;
  for (int i = 0; i < 3; ++i) {
    camera->position[i] = source.position[i];
    camera->lookAt[i] = source.lookAt[i];
    camera->up[i] = source.up[i];
  }
  camera->fieldOfViewX = source.fieldOfViewX;
  camera->fieldOfViewY = source.fieldOfViewY;
  camera->aspectRatio = source.aspectRatio;
  camera->nearDistance = source.nearDistance;
  camera->farDistance = source.farDistance;
  camera->zoomFactor = source.zoomFactor;
  return camera;
}

// Scale, then rotation, then translation. A non-uniform scale was read as
// three values with or without the uniform bit, so either bit scales.
Matrix4x4 PlacementOf(const CartesianTransform& t) {
  const uint8_t b = t.behaviour;
  Matrix4x4 translation = kIdentity4x4;
  if (b & kTranslate)
    for (int i = 0; i < 3; ++i) translation[12 + i] = t.origin[i];
  Matrix4x4 rotation = kIdentity4x4;
  if (b & (kNonOrthogonal | kRotate)) {
    // The Z axis is taken as given only under the non-orthogonal bit; otherwise it is derived from
    // X and Y.
    const Vector3 z = (b & kNonOrthogonal) ? t.zAxis : Cross(t.xAxis, t.yAxis);
    const Vector3* rows[] = {&t.xAxis, &t.yAxis, &z};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) rotation[r * 4 + c] = (*rows[r])[c];
  }
  Matrix4x4 scale = kIdentity4x4;
  if (b & (kScale | kNonUniformScale))
    for (int i = 0; i < 3; ++i) scale[i * 5] = t.scale[i];
  // With row vectors the leftmost factor acts first. A scale of 2 and an origin of (5,0,0),
  // without rotation, take x = 1 to 1 * 2 + 5 = 7; translating first would give 12.
  return Multiply4x4(Multiply4x4(scale, rotation), translation);
}

// The general transformation row by row; its fourth column is no part of
// a placement.
Matrix4x4 PlacementOf(const GeneralTransform& t) {
  Matrix4x4 m = t.coefficients;
  m[3] = m[7] = m[11] = 0;
  m[15] = 1;
  return m;
}

// An entity that is not a ContentBase gives 0, so EntityHexId tells such entities apart by
// structure and type alone.
uint32_t UniqueIdOf(const PRCObject& entity) {
  if (const auto* content = dynamic_cast<const ContentBase*>(&entity)) return content->uniqueId;
  return 0;
}

// An entity tied to no structure gives four zero words.
StructureId StructureIdOf(const PRCObject& entity) {
  if (!entity.structure || !entity.structure->fileStructure) return {};
  return entity.structure->fileStructure->header.fileId;
}

std::string NameOf(const PRCObject& entity) {
  if (const auto* content = dynamic_cast<const ContentBase*>(&entity)) return content->name;
  return {};
}

// Gathers the views of one file. Each check compares the addition with the room left before making
// it, so a total never passes its limit and the subtraction never wraps below zero. The IO_File is
// held by reference and must outlive this object.
class Extraction {
 public:
  explicit Extraction(IO_File& file) : file_(file) {}

  void AddOccurrence(const Product& occurrence);

  std::vector<std::shared_ptr<View>> views;

 private:
  std::string Named(const PRCObject* entity, const PRCObject* parent);
  void ChargeName(size_t bytes);
  void CountNodes(size_t count);
  PRCObject* Registered(const ReferenceUID& reference);
  std::shared_ptr<Node> LinkedNode(const Product& occurrence, const ReferenceUID& reference);
  Matrix4x4 CoordinateSystemPlacement(const MarkupLinkedItem& item);

  IO_File& file_;
  // Entries in the node lists of the views; a hidden node shared by several views counts once for
  // each.
  size_t nodes_ = 0;
  size_t nameBytes_ = 0;
};

std::string Extraction::Named(const PRCObject* entity, const PRCObject* parent) {
  std::string name = NodeName(entity, parent);
  ChargeName(name.size());
  return name;
}

// One linked entity may be named by any number of linked items, each node
// holding a copy of its name.
void Extraction::ChargeName(size_t bytes) {
  if (bytes > kMaxNameBytes - nameBytes_) throw invalid_file_error();
  nameBytes_ += bytes;
}

// Hidden nodes grow with the square of the views: one occurrence with 316 views of distinct node
// names enters 316 * 315 = 99540 of them and passes, while 317 views give 100172 and fail.
void Extraction::CountNodes(size_t count) {
  if (count > kMaxNodes - nodes_) throw invalid_file_error();
  nodes_ += count;
}

// The entity a reference names; a structure or unique id the file does not
// hold fails the whole reading.
PRCObject* Extraction::Registered(const ReferenceUID& reference) {
  IO_Structure* structure = FindFileStructure(file_, reference.fileStructureId);
  if (!structure) throw invalid_file_error();
  const auto found = structure->entitiesByUniqueId.find(reference.uniqueId);
  if (found == structure->entitiesByUniqueId.end()) throw invalid_file_error();
  return found->second;
}

Matrix4x4 Extraction::CoordinateSystemPlacement(const MarkupLinkedItem& item) {
  const uint32_t index = item.localCoordinateSystemIndex;
  if (index == 0) return kIdentity4x4;
  const auto* globals =
      item.structure ? static_cast<const Globals*>(item.structure->globals) : nullptr;
  // The index counts from 1 within the item's own structure, so an index equal to the size of the
  // list names its last entry.
  if (!globals || index > globals->referenceCoordinateSystems.size()) throw invalid_file_error();
  const auto& system =
      static_cast<const RI_CoordinateSystem&>(*globals->referenceCoordinateSystems[index - 1]);
  const Transform* t = system.transformation;
  if (t->Type() == kCartesianTransformType)
    return PlacementOf(static_cast<const CartesianTransform&>(*t));
  if (t->Type() == kGeneralTransformType)
    return PlacementOf(static_cast<const GeneralTransform&>(*t));
  // A transformation of another type leaves the node unplaced.
  return kIdentity4x4;
}

// Follows two references: from the view to the linked item, then from the item to its target. The
// target gives the node its name, the item its placement. Null means this reference yields no node
// and the caller goes on; an unregistered id throws from Registered instead.
std::shared_ptr<Node> Extraction::LinkedNode(const Product& occurrence,
                                             const ReferenceUID& reference) {
  const PRCObject* linked = Registered(reference);
  if (!linked || linked->Type() != kMarkupLinkedItemType) return nullptr;
  const auto& item = static_cast<const MarkupLinkedItem&>(*linked);
  if (!item.reference) return nullptr;
  const PRCObject* target = Registered(*item.reference);
  if (!target) return nullptr;
  // A product is named by its own id alone. Another target also gets the id of the occurrence
  // FindSonOccurrence returns, or no second id when that is null.
  const PRCObject* parent =
      target->Type() == kProductType ? nullptr : FindSonOccurrence(occurrence, target);
  auto node = std::make_shared<Node>();
  node->name = Named(target, parent);
  node->visible = true;
  node->matrix = CoordinateSystemPlacement(item);
  return node;
}

void Extraction::AddOccurrence(const Product& occurrence) {
  const auto& entities = occurrence.views;
  // Checked before a node is built or a name charged, so the list bounds the work of both loops.
  if (entities.size() > kMaxViews - views.size()) throw invalid_file_error();
  // Built once for the occurrence and shared by pointer, so a change made through one view shows
  // in the others.
  std::vector<std::shared_ptr<Node>> hidden;
  for (const PRCObject* entity : entities) {
    auto node = std::make_shared<Node>();
    // Must use the same parent as nodeName below, because a view leaves out its own hidden node by
    // comparing these names.
    node->name = Named(entity, &occurrence);
    node->visible = false;
    hidden.push_back(std::move(node));
  }
  for (const PRCObject* entity : entities) {
    // The cast is unchecked, so occurrence.views must hold MarkupView entities.
    const auto& markup = static_cast<const MarkupView&>(*entity);
    auto view = std::make_shared<View>();
    ChargeName(markup.name.size());
    view->name = markup.name;
    view->nodeName = Named(entity, &occurrence);
    if (const SceneDisplayParameters* scene = markup.sceneDisplayParameters) {
      if (scene->camera) view->camera = CameraOf(*scene->camera);
      for (const Plane* plane : scene->clippingPlanes)
        view->crossSections.push_back(CrossSectionOf(*plane));
    }
    for (const auto& node : hidden) {
      if (node->name == view->nodeName) continue;
      CountNodes(1);
      view->nodes.push_back(node);
    }
    for (const PRCObject* reference : markup.linkedItems) {
      auto node = LinkedNode(occurrence, static_cast<const ReferenceUID&>(*reference));
      if (!node) continue;
      CountNodes(1);
      view->nodes.push_back(std::move(node));
    }
    // Tested on the finished record, since finite input can overflow on the way: an axis component
    // of 1e200 under a scale of 1e200 gives infinity. Throwing here also drops the views gathered
    // before.
    if (!AllFinite(*view)) throw invalid_file_error();
    views.push_back(std::move(view));
  }
}

std::vector<std::shared_ptr<View>> Extract(io::stream& data) {
  const std::shared_ptr<const primary::File> container = primary::ReadFile(data);
  IO_File file(container);
  CreateStructures(file);
  const Model* model = nullptr;
  {
    IO_Reader reader(*file.modelStructure, container->model);
    // The schema lies ahead of the model object in the section, so reading it brings the reader to
    // the model.
    ReadSchema(reader);
    model = static_cast<const Model*>(ReadObject(reader, {kModelType}));
  }
  Extraction extraction(file);
  for (const RootOccurrence& root : model->rootOccurrences) {
    // Leaving out index 0 also keeps indexPlusOne - 1 below from wrapping.
    if (root.active == 0 || root.indexPlusOne == 0) continue;
    // A root in a structure the container lacks is left out, not an error.
    const IO_Structure* structure = FindFileStructure(file, root.fileStructureId);
    if (!structure) continue;
    const auto* tree = static_cast<const Tree*>(structure->tree);
    // Once the structure is present, an occurrence it cannot supply is an error and ends the
    // extraction.
    if (!tree || root.indexPlusOne > tree->productOccurrences.size()) throw invalid_file_error();
    extraction.AddOccurrence(*tree->productOccurrences[root.indexPlusOne - 1]);
  }
  return std::move(extraction.views);
}

}  // namespace

std::vector<std::shared_ptr<View>> ExtractViews(io::stream& data) noexcept {
  // Whatever fails, exhausted memory included, the host's cameras serve.
  try {
    return Extract(data);
  } catch (...) {
    return {};
  }
}

std::string EntityHexId(const PRCObject* entity) {
  if (!entity) return {};
  BitWriter writer;
  writer.Reserve(1024);
  // The order of these writes fixes the id, and with it the node names built from it.
  for (uint32_t word : StructureIdOf(*entity)) WriteUnsignedInteger(writer, word);
  WriteUnsignedInteger(writer, entity->Type());
  WriteUnsignedInteger(writer, UniqueIdOf(*entity));
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(writer.Bytes().size() * 2);
  for (uint8_t byte : writer.Bytes()) {
    // The high half goes first, so the byte 0x2C becomes 2c.
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

std::string NodeName(const PRCObject* entity, const PRCObject* parent) {
  if (!entity) return {};
  std::string name = NameOf(*entity);
  if (name.empty()) name = "node";
  name += '.';
  name += EntityHexId(entity);
  // The parent's id tells apart nodes for one entity found under different occurrences.
  if (parent) name += EntityHexId(parent);
  return name;
}

}  // namespace prc::PDF
