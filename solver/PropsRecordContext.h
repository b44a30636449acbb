// What a kind's solver property record reads besides its properties: the run's settings, the
// element's plate axes, its object's frame in the package and its own sizes. Shared by the
// writers of the kinds, which register through the functions at the end.
#pragma once

#include "solver/SolverLines.h"

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"

#include <QtCore/QString>

#include <cstdint>
#include <string>

class CDependentPropImpl;
class CDocFacade;
class CNodeObj;
class CPreprocObj;
class CSolvElem;
struct TSolverInputArgs;

class CPropsRecord
{
public:
    explicit CPropsRecord(const TSolverInputArgs& args);

    // A time table: only the constant in a steady run.
    void TimeTable(const CDependentPropImpl& prop, std::string_view prefix, const char* y, double offset);
    // One point (0, value).
    void ConstantTable(double value, std::string_view prefix, const char* x, const char* y, double offset);
    // The curve whenever it is one, whatever the run kind.
    void Curve(const CDependentPropImpl& prop, std::string_view prefix, const char* x, const char* y);
    // "<prefix>X", "<prefix>Y" or "<prefix>Z".
    static std::string AxisKeyword(const char* prefix, int axis);
    QString PathOf(const CNodeObj* node) const;
    // The value for the selected turbulence model.
    double Turbulence(double intensity, double viscosity) const { return turbulenceModel1 ? intensity : viscosity; }

    // The element's component, its preprocessed object (both null without an element).
    const CNodeObj* ModelNode() const;
    const CPreprocObj* Object() const;
    // The component's own sizes; (1, 1, 1) without an element, so areas stay those of a unit.
    TPoint3d OwnSize() const;
    // The package axis along which the component's own axis lies (-1 for an axis outside 0-2),
    // and that axis numbered from 1 and signed as the two point (0 when there is none). Without
    // an element the component stands unturned.
    int PackageAxis(int ownAxis) const { return Frame().GetLocalAxis(ownAxis); }
    int32_t SignedPackageAxis(int ownAxis) const;

    CSolverLines lines;
    const CSolvElem* element;
    CDocFacade* doc;
    double tLevel = 0.0;
    bool turbulenceModel1 = false;
    bool transient = false;
    // The plate normal and its tangents; without an element, or for a box element, the record
    // lies flat in z.
    int n = 2, t1 = 0, t2 = 1;

private:
    // The component's frame in the package, found when a record first asks for an axis.
    const NodeFrame& Frame() const;

    mutable NodeFrame m_frame;
    mutable bool m_frameFound = false;
};

// Stored types 0, 1, 2 as the solver's 1, 2, 3; any other -1.
int32_t TypeCode(int32_t type);
// The dependent value is a curve with at least one point.
bool UsesTable(const CDependentPropImpl& prop);
// The dependent value is a curve (it may have no points).
bool IsCurve(const CDependentPropImpl& prop);

// The writers of each group of kinds.
void RegisterResistanceRecordWriters();
void RegisterSourceRecordWriters();
