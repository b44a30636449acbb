/*
 * Holds the data of one board part, supplies its defaults and moves it to and from an archive. The
 * type decides the shape and kind indices, and those pick the default look, so the type has to be
 * set or read before a look is created. Saving and loading walk the same field order, and the
 * schema tells loading which fields an older file lacks.
 */
#include "boards/PcbComp_Box.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ObjRefArchive.h"
#include "model/looks/VisualProps.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CPcbComp_Box, CObjBase, VERSIONABLE_SCHEMA | CPcbComp_Box::kSchema)

CPcbComp_Box::CPcbComp_Box()
{
    SetDefaults();
}

// The look is cloned, so changing the copy's look leaves the source's alone. A look kept from an
// older file is not carried over.
CPcbComp_Box::CPcbComp_Box(const CPcbComp_Box& other)
    : CObjBase(other), name(other.name), type(other.type), box(other.box), power(other.power),
      kChip(other.kChip), isotropic(other.isotropic), rJunctionCase(other.rJunctionCase),
      rCaseBoard(other.rCaseBoard), emissivity(other.emissivity), emissivityEnabled(other.emissivityEnabled)
{
    if (other.m_visualProps)
        m_visualProps = other.m_visualProps->Clone();
}

CPcbComp_Box::~CPcbComp_Box() = default;

fx::RefPtr<CPcbComp_Box> CPcbComp_Box::Clone() const
{
    return fx::RefPtr<CPcbComp_Box>(new CPcbComp_Box(*this));
}

void CPcbComp_Box::SetDefaults()
{
    name.clear();
    type = kSolidBlock;
    box = {0, 0, 0, 0.005, 0.005, 0.005};
    power = 0.0;
    rJunctionCase = 0.0;
    rCaseBoard = 0.0;
    const double k = GetAppFacade().GetDefaultValues().conductivity;
    kChip = {k, k, k};
    isotropic = 1;
    // Needs the type set above: a solid block gives the box shape and the SBL kind.
    m_visualProps.Store(CreateDefaultVisualProps(GetShapeIndex(), GetKindIndex(), nullptr));
    emissivity = 0.9;
    emissivityEnabled = 1;
}

// Values are compared exactly, without a tolerance. A NaN in a compared field makes a component
// unequal even to itself.
bool CPcbComp_Box::IsEqual(const CPcbComp_Box& other) const
{
    return name == other.name && type == other.type && box.xmin == other.box.xmin &&
           box.ymin == other.box.ymin && box.zmin == other.box.zmin && box.xmax == other.box.xmax &&
           box.ymax == other.box.ymax && box.zmax == other.box.zmax && power == other.power &&
           kChip.x == other.kChip.x && kChip.y == other.kChip.y && kChip.z == other.kChip.z &&
           rJunctionCase == other.rJunctionCase && rCaseBoard == other.rCaseBoard &&
           emissivity == other.emissivity && emissivityEnabled == other.emissivityEnabled;
}

int32_t CPcbComp_Box::GetShapeIndex() const
{
    switch (type) {
    case kPlate:
        return kShapeRect;
    case kHeatSource:
        return kShapeBox;
    case 3:
    case 4:
    case 5:
        // Types 4 and 5 get a cylinder look too, although the layout generates a part only for
        // types 0 to 3.
        return kShapeCylinder;
    default:
        return kShapeBox;
    }
}

int32_t CPcbComp_Box::GetKindIndex() const
{
    switch (type) {
    case kPlate:
        return kKindPLT;
    case kHeatSource:
        return kKindHS3;
    default:
        return kKindSBL;
    }
}

void CPcbComp_Box::SetVisualProps(CVisualProps* look)
{
    m_visualProps.Store(look);
}

void CPcbComp_Box::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << name << type;
        WriteBox3d(ar, box);
        ar << power << isotropic << kChip.x;
        if (isotropic == 0)
            ar << kChip.y << kChip.z;
        ar << rJunctionCase << rCaseBoard;
        fx::WriteObjRef(ar, m_visualProps);
        ar << emissivity << emissivityEnabled;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ar >> name >> type;
    ReadBox3d(ar, box);
    ar >> power >> isotropic >> kChip.x;
    if (isotropic == 0) {
        ar >> kChip.y >> kChip.z;
    } else {
        // An isotropic component stores x alone. With 20 stored, y and z become 20 as well;
        // otherwise they would keep their earlier values and upset IsEqual.
        kChip.y = kChip.z = kChip.x;
    }
    ar >> rJunctionCase >> rCaseBoard;
    if (schema >= 3) {
        fx::ReadObjRef(ar, m_visualProps);
    } else if (schema >= 1) {
        // The look of these files is not taken over: the type's default replaces it below.
        fx::ReadObjRef(ar, m_storedLook);
        // Drops the look the object had before loading, so the null test below creates one for the
        // type just read.
        m_visualProps.Reset();
    } else {
        m_visualProps.Reset();
    }
    // Every component has a look; one stored as null gets the default too.
    if (!m_visualProps)
        m_visualProps.Store(CreateDefaultVisualProps(GetShapeIndex(), GetKindIndex(), nullptr));
    if (schema >= 2) {
        ar >> emissivity >> emissivityEnabled;
    } else {
        emissivity = 0.9;
        emissivityEnabled = 1;
    }
}
