/*
 * Maps type codes to behaviour in two independent ways. CreateEntity turns a code into a
 * default-constructed object through a table of factory functions, and the object's own Read fills
 * it later. IsReferenceableType decides from the number alone whether the content base reads three
 * identifiers more. A new type therefore needs a row in the table and, if it carries identifiers,
 * a place in the ranges as well.
 */
#include "prc/secondary/EntityRegistry.h"

#include "prc/secondary/AnnotationEntities.h"
#include "prc/secondary/Attribute.h"
#include "prc/secondary/GraphicsEntities.h"
#include "prc/secondary/MarkupEntities.h"
#include "prc/secondary/StructureEntities.h"
#include "prc/secondary/ViewEntities.h"

namespace prc::secondary {
namespace {

// Gives every class the same function signature, so a plain pointer to it fits in a table row. The
// class must derive from PRCObject and need no constructor arguments.
template <typename Entity>
std::unique_ptr<PRCObject> Make() {
  return std::make_unique<Entity>();
}

struct Row {
  uint32_t code;
  std::unique_ptr<PRCObject> (*make)();
};

// Each class starts with the defaults its members declare.
constexpr Row kRows[] = {
    {kPlaneType, Make<Plane>},
    {kTessMarkupType, Make<TessMarkup>},
    {kAttributeType, Make<Attribute>},
    {kCartesianTransformType, Make<CartesianTransform>},
    {kEntityReferenceType, Make<ReferenceToBase>},
    {kMarkupLinkedItemType, Make<MarkupLinkedItem>},
    {kReferenceUidType, Make<ReferenceUID>},
    {kGeneralTransformType, Make<GeneralTransform>},
    {kRiBrepModelType, Make<RI_BrepModel>},
    {kRiCurveType, Make<RI_Curve>},
    {kRiDirectionType, Make<RI_Direction>},
    {kRiPlaneType, Make<RI_Plane>},
    {kRiPointSetType, Make<RI_PointSet>},
    {kRiPolyBrepModelType, Make<RI_PolyBrepModel>},
    {kRiPolyWireType, Make<RI_PolyWire>},
    {kRiSetType, Make<RI_Set>},
    {kRiCoordinateSystemType, Make<RI_CoordinateSystem>},
    {kModelType, Make<Model>},
    {kFileStructureType, Make<FileStructure>},
    {kGlobalsType, Make<Globals>},
    {kTreeType, Make<Tree>},
    {kProductType, Make<Product>},
    {kPartType, Make<Part>},
    {kFilterType, Make<Filter>},
    {kMarkupViewType, Make<MarkupView>},
    {kMarkupType, Make<Markup>},
    {kMarkupLeaderType, Make<MarkupLeader>},
    {kAnnotationItemType, Make<AnnotationItem>},
    {kAnnotationSetType, Make<AnnotationSet>},
    {kAnnotationReferenceType, Make<AnnotationReference>},
    {kLineStyleType, Make<LineStyle>},
    {kMaterialType, Make<Material>},
    {kPictureType, Make<Picture>},
    {kTextureApplicationType, Make<TextureApplication>},
    {kTextureType, Make<Texture>},
    {kTextureTransformationType, Make<TextureTransformation>},
    {kLinePatternType, Make<LinePattern>},
    {kDottingPatternType, Make<DottingPattern>},
    {kHatchingPatternType, Make<HatchingPattern>},
    {kSolidPatternType, Make<SolidPattern>},
    {kVPicturePatternType, Make<VPicturePattern>},
    {kAmbientLightType, Make<AmbientLight>},
    {kPointLightType, Make<PointLight>},
    {kDirectionLightType, Make<DirectionLight>},
    {kSpotLightType, Make<SpotLight>},
    {kSceneDisplayParametersType, Make<SceneDisplayParameters>},
    {kCameraType, Make<Camera>},
};

}  // namespace

std::unique_ptr<PRCObject> CreateEntity(uint32_t code) {
  // The first matching row wins, so a code should appear once; the order of the rows has no other
  // effect.
  for (const Row& row : kRows)
    if (row.code == code) return row.make();
  return nullptr;
}

// The answer fixes how many bits ReadContentPRCBase consumes: a wrong one shifts every field after
// the name. The gaps in the ranges matter: 723 to 726 are accepted and 722 is not.
bool IsReferenceableType(uint32_t code) {
  return code == 203 || code == 204 || (code >= 232 && code <= 240) || code == 310 || code == 311 ||
         code == 320 || (code >= 501 && code <= 506) || code == 701 || code == 702 || code == 711 ||
         code == 712 || code == 721 || (code >= 723 && code <= 726) ||
         (code >= 731 && code <= 734) || code == 741 || code == 742;
}

}  // namespace prc::secondary
