// Turns a legacy project body (LegacyRecords) into a model: settings, package size, the six
// enclosure sides, the objects grouped as in the old file and the user grid lines. Values are
// converted from the display units current at loading time and rounded to 7 significant digits.
#pragma once

#include "foundation/Arrays.h"

#include <cstdint>

class CArchive;
class CGroupObj;
class CModelProps;
class CUnitsTable;
struct NodeFrame;
struct TLegacyModel;
struct TPoint3d;

// The global-settings values that a legacy settings record holds (SI).
struct TLegacyGlobalSettings
{
    int32_t fluidIndex = 0;
    double molecularMass = 0.0;
    double dynamicViscosity = 0.0;
    double fluidConductivity = 0.0;
    double fluidDensity = 0.0;
    double heatCapacity = 0.0; // goes into both heat-capacity fields
    double gravity[3] = {0.0, 0.0, 0.0};
    double ambientTemperature = 0.0;
    double ambientPressure = 0.0;
    bool flagFromBit1Inverted = false;
    bool flagFromBit0 = false;
    int32_t modelChoice = 0;       // legacy 2, 3, 4 -> 1, 2, 3; anything else 0
    bool modelChoiceWasSet = false; // the legacy value was not 0
    double plainNumbers[6] = {};    // offsets 128, 136, 144, 148, 152 and 344
};

// The document members a legacy body is converted into. The document implements it over its
// default contents; tests implement it over plain groups.
class ILegacyModelTarget
{
public:
    // Called once the whole body has been read, before anything is converted: the default
    // contents of a new document (history, package, components root, settings objects).
    virtual void CreateDefaultContents() = 0;
    virtual CGroupObj* GetComponentsRoot() = 0;
    virtual CGroupObj* GetPackageInterior() = 0;
    // The enclosure side of a face (axis * 2 + side: x min, x max, y min, y max, z min, z max)
    // and its frame in the package; false when the frame cannot be found.
    virtual CGroupObj* GetPackageSide(int face) = 0;
    virtual bool GetPackageSideFrame(int face, NodeFrame& frame) = 0;
    virtual void SetPackageSize(const TPoint3d& size) = 0;
    // The side's kept property set of a kind (CESideObj::FindStoredProps), filled before the
    // side switches to it; null when it has none.
    virtual CModelProps* GetSideStoredProps(int face, int32_t kind) = 0;
    // CESideObj::SetBoundaryKind: 7 wall patch, 10 opening, 11 symmetry side.
    virtual void SetSideBoundaryKind(int face, int32_t kind) = 0;
    virtual void SetGlobalSettings(const TLegacyGlobalSettings& settings) = 0;
    // The three integer lists of the body, appended to the solver settings' three lists.
    virtual void AppendSolverLists(const TIntArray& first, const TIntArray& second, const TIntArray& third) = 0;
    // The user grid lines of the three axes (m, in file order), for CGridAndElements::ApplyPersistentData.
    virtual void ApplyUserGridLines(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z) = 0;

protected:
    virtual ~ILegacyModelTarget() = default;
};

// CFernixDoc::LoadLegacyBody: reads the body of the legacy header version (0x02000000 plus the
// format index) completely, then converts it into the target. A damaged body throws before the
// target is touched.
void LoadLegacyBody(CArchive& ar, uint32_t headerVersion, const CUnitsTable& units, ILegacyModelTarget& target);

// The conversion alone, of a body already read.
void ConvertLegacyModel(const TLegacyModel& model, const CUnitsTable& units, ILegacyModelTarget& target);
