/*
 * Copies, stores and restores a board as a tree of owned parts, and works out the conductivities
 * of its layer stack. The board owns its geometry and its material; the geometry owns an outline
 * and cutouts, the material its layers. Copying goes down this tree, so no part is shared between
 * two boards. Serialize hands each owned part to the archive in a fixed order, and reading drops
 * the old parts before it takes in the new ones.
 */
#include "boards/PcbBoard.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"

#include <cmath>

// The kSchema registered here is also the one each Serialize gives to CheckArchiveSchema. A change
// to the stored fields needs a new number there and a branch for files written before it.
FX_IMPLEMENT_SERIAL(CPcbBoardLayer, CObject, VERSIONABLE_SCHEMA | CPcbBoardLayer::kSchema)
FX_IMPLEMENT_SERIAL(CPcbBoardProps, CObject, VERSIONABLE_SCHEMA | CPcbBoardProps::kSchema)
FX_IMPLEMENT_SERIAL(CPcbBoardOutline_Rect, CObject, VERSIONABLE_SCHEMA | CPcbBoardOutline_Rect::kSchema)
FX_IMPLEMENT_SERIAL(CPcbBoardCutout_Rect, CObject, VERSIONABLE_SCHEMA | CPcbBoardCutout_Rect::kSchema)
FX_IMPLEMENT_SERIAL(CPcbBoardGeom, CObject, VERSIONABLE_SCHEMA | CPcbBoardGeom::kSchema)
FX_IMPLEMENT_SERIAL(CPcbBoard, CObject, VERSIONABLE_SCHEMA | CPcbBoard::kSchema)

namespace {

// The order of the corners is part of the file format and must match ReadRect.
void WriteRect(CArchive& ar, const TPcbRect& r)
{
    ar << r.xMin << r.yMin << r.xMax << r.yMax;
}

void ReadRect(CArchive& ar, TPcbRect& r)
{
    ar >> r.xMin >> r.yMin >> r.xMax >> r.yMax;
}

CVisualProps* DefaultBoardLook(const CVisualProps* from)
{
    return CreateDefaultVisualProps(kShapeBox, kKindSBL, from);
}

} // namespace

// ---- Layer ------------------------------------------------------------------------------------

void CPcbBoardLayer::Serialize(CArchive& ar)
{
    // Both the inputs of the conductivity and the resulting kLayer are stored, so reading restores
    // the value as it was and computes nothing.
    if (ar.IsStoring()) {
        ar << thickness << conductivityMethod << kLayer << metalFraction << kMetal << kNonMetal;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ar >> thickness >> conductivityMethod >> kLayer >> metalFraction >> kMetal >> kNonMetal;
}

// ---- Material ---------------------------------------------------------------------------------

CPcbBoardProps::CPcbBoardProps()
{
    SetDefaults();
}

// The look is cloned so that a change to one board's look leaves the other alone. m_storedLook is
// not copied, as it matters only to the archive being read.
CPcbBoardProps::CPcbBoardProps(const CPcbBoardProps& other)
    : CPcbOwnedPart(other), conductivityMethod(other.conductivityMethod), kThroughPlane(other.kThroughPlane),
      kInPlane(other.kInPlane), layers(CopyOwnedParts(other.layers)), power(other.power),
      emissivity(other.emissivity), emissivityEnabled(other.emissivityEnabled)
{
    if (other.m_visualProps)
        m_visualProps = other.m_visualProps->Clone();
}

// Defined here, where CVisualProps is a complete type; the header only declares it.
CPcbBoardProps::~CPcbBoardProps() = default;

void CPcbBoardProps::SetDefaults()
{
    layers.clear();
    conductivityMethod = kEntered;
    power = 0.0;
    m_visualProps.Store(DefaultBoardLook(nullptr));
    emissivityEnabled = 1;
    // Both directions start from one value, so a new board conducts alike through and along its
    // plane.
    kThroughPlane = kInPlane = GetAppFacade().GetDefaultValues().conductivity;
    emissivity = 0.9;
}

// Through the stack the thicknesses over their conductivities add up; along it the layers count by
// thickness. Two layers of 0.001 m with 400 and 0.5 W/(m K) give 0.002 / 0.0020025, about 1.0,
// through the stack and 0.4005 / 0.002 = 200.25 along it.
bool CPcbBoardProps::ComputeLayerConductivities(double& throughPlane, double& inPlane) const
{
    if (layers.empty())
        return false;
    double sumT = 0.0, sumTOverK = 0.0, sumKT = 0.0;
    for (const auto& layer : layers) {
        sumT += layer->thickness;
        sumTOverK += layer->thickness / layer->kLayer;
        sumKT += layer->kLayer * layer->thickness;
    }
    // A stack of no thickness has no conductivity (0/0); a value that is not finite would reach the
    // solver as the board's.
    if (!(sumT > 0.0))
        return false;
    // Both results stay in locals until they pass the test, so a failure cannot leave the caller
    // with one new and one old value. A layer with neither thickness nor conductivity gives 0/0 in
    // the sum and is caught here.
    const double through = sumT / sumTOverK, along = sumKT / sumT;
    if (!std::isfinite(through) || !std::isfinite(along))
        return false;
    throughPlane = through;
    inPlane = along;
    return true;
}

double CPcbBoardProps::GetTotalLayerThickness() const
{
    double total = 0.0;
    for (const auto& layer : layers)
        total += layer->thickness;
    return total;
}

void CPcbBoardProps::SetVisualProps(CVisualProps* look)
{
    m_visualProps.Store(look);
}

void CPcbBoardProps::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << conductivityMethod << kThroughPlane << kInPlane;
        WriteOwnedParts(ar, layers);
        ar << power;
        ar.WriteObject(m_visualProps.Get());
        ar << emissivity << emissivityEnabled;
        return;
    }
    // The schema decides two things below: whether the look is stored as it is (from 4), as a
    // source for the default look (2 and 3) or not at all (1), and whether the emissivity is
    // stored (from 3). A file of schema 2 thus gets a look built from its stored one and an
    // emissivity of 0.9, switched on.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    layers.clear();
    ar >> conductivityMethod >> kThroughPlane >> kInPlane;
    ReadOwnedParts(ar, layers);
    ar >> power;
    if (schema >= 4) {
        fx::ReadObjRef(ar, m_visualProps);
    } else {
        // Cleared first, so that a look left from an earlier read cannot shape the default for a
        // schema 1 file.
        m_storedLook.Reset();
        if (schema >= 2)
            fx::ReadObjRef(ar, m_storedLook);
        m_visualProps.Store(DefaultBoardLook(m_storedLook.Get()));
    }
    // Every board has a look; one stored as null gets the default too.
    if (!m_visualProps)
        m_visualProps.Store(DefaultBoardLook(nullptr));
    if (schema >= 3) {
        ar >> emissivity >> emissivityEnabled;
    } else {
        emissivity = 0.9;
        emissivityEnabled = 1;
    }
}

// ---- Outline and cutouts ------------------------------------------------------------------------

void CPcbBoardOutline_Rect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteRect(ar, *this);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadRect(ar, *this);
}

void CPcbBoardCutout_Rect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The name comes before the corners in the file, and the reading branch depends on that.
        ar << name;
        WriteRect(ar, *this);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ar >> name;
    ReadRect(ar, *this);
}

// ---- Geometry -----------------------------------------------------------------------------------

CPcbBoardGeom::CPcbBoardGeom(const CPcbBoardGeom& other)
    : CPcbOwnedPart(other), thickness(other.thickness), cutouts(CopyOwnedParts(other.cutouts))
{
    // A geometry without an outline is a valid state, as Clear leaves one, and its copy has none
    // either.
    if (other.outline)
        outline = std::make_unique<CPcbBoardOutline_Rect>(*other.outline);
}

void CPcbBoardGeom::SetDefaults(double size)
{
    Clear();
    outline = std::make_unique<CPcbBoardOutline_Rect>();
    outline->SetSquare(size);
    thickness = 0.002;
}

// The thickness is left alone; SetDefaults and Serialize set it themselves afterwards.
void CPcbBoardGeom::Clear()
{
    outline.reset();
    cutouts.clear();
}

void CPcbBoardGeom::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << thickness;
        ar.WriteObject(outline.get());
        WriteOwnedParts(ar, cutouts);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    Clear();
    ar >> thickness;
    ReadOwnedPart(ar, outline);
    ReadOwnedParts(ar, cutouts);
}

// ---- Board --------------------------------------------------------------------------------------

CPcbBoard::CPcbBoard(const CPcbBoard& other) : CPcbOwnedPart(other)
{
    if (other.geometry)
        geometry = std::make_unique<CPcbBoardGeom>(*other.geometry);
    if (other.properties)
        properties = std::make_unique<CPcbBoardProps>(*other.properties);
}

void CPcbBoard::SetDefaults(double size)
{
    geometry = std::make_unique<CPcbBoardGeom>();
    geometry->SetDefaults(size);
    // The constructor of the material already fills in its defaults, so no further call is needed.
    properties = std::make_unique<CPcbBoardProps>();
}

void CPcbBoard::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(geometry.get());
        ar.WriteObject(properties.get());
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // Both parts are dropped before reading, so nothing of the former board remains beside the
    // parts the file holds.
    geometry.reset();
    properties.reset();
    ReadOwnedPart(ar, geometry);
    ReadOwnedPart(ar, properties);
}
