/*
 * Gathers once per record what the property writers share, so each writes its lines from one
 * context. The constructor fixes run kind, reference temperature and plate axes; the table methods
 * then choose between a curve and a constant. The package frame waits until a writer asks for an
 * axis, and the element and document may both be null.
 */
#include "solver/PropsRecordContext.h"

#include "solver/SolverTables.h"

#include "document/DocSettingsAccess.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "grid/SolvElem.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/DocFacade.h"
#include "model/services/PropsWriters.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"

CPropsRecord::CPropsRecord(const TSolverInputArgs& args) : lines(*args.file), element(args.element), doc(args.doc)
{
    // Settings given in the arguments win over the document's own; with neither, tLevel stays 0
    // and the turbulence flag false.
    const IDocSettingsAccess* settings = args.settings ? args.settings : dynamic_cast<const IDocSettingsAccess*>(doc);
    const CGlobalSettings* global = settings ? settings->GetGlobalSettings() : nullptr;
    tLevel = global ? global->m_dRefTemperature : 0.0;
    turbulenceModel1 = global && global->m_nTurbulenceModel == CGlobalSettings::kTurbDifferential;
    transient = doc && doc->IsTransient();
    const int axis = element ? element->GetPlateAxis() : -1;
    n = axis >= 0 && axis <= 2 ? axis : 2;
    // The tangents follow the normal cyclically: n = 1 gives t1 = 2 and t2 = 0, so a Y plate lists
    // Z before X.
    t1 = (n + 1) % 3;
    t2 = (n + 2) % 3;
}

const NodeFrame& CPropsRecord::Frame() const
{
    // The search runs once, even when it finds nothing; without a node or document the default
    // frame stays.
    if (!m_frameFound) {
        if (const CNodeObj* node = ModelNode(); node && doc)
            GetNodeFrameInAncestor(m_frame, node, doc->GetPackageRoot());
        m_frameFound = true;
    }
    return m_frame;
}

void CPropsRecord::TimeTable(const CDependentPropImpl& prop, std::string_view prefix, const char* y, double offset)
{
    CSolverTableWriterImpl table = CSolverTableWriterImpl::Named(lines, prefix, "Time", y, offset);
    WriteDependentPropTable(prop, table, !transient);
}

void CPropsRecord::ConstantTable(double value, std::string_view prefix, const char* x, const char* y, double offset)
{
    CSolverTableWriterImpl table = CSolverTableWriterImpl::Named(lines, prefix, x, y, offset);
    table.BeginPoints(1);
    table.WritePoint(0, 0.0, value);
}

void CPropsRecord::Curve(const CDependentPropImpl& prop, std::string_view prefix, const char* x, const char* y)
{
    CSolverTableWriterImpl table = CSolverTableWriterImpl::Named(lines, prefix, x, y);
    // False keeps the curve in steady runs too, since its x need not be time.
    WriteDependentPropTable(prop, table, false);
}

std::string CPropsRecord::AxisKeyword(const char* prefix, int axis)
{
    // The axis must be 0 to 2, which n, t1 and t2 satisfy.
    static constexpr const char* kAxisLetters[3] = {"X", "Y", "Z"};
    return std::string(prefix) + kAxisLetters[axis];
}

QString CPropsRecord::PathOf(const CNodeObj* node) const
{
    return GetNodePath(node, doc ? doc->GetPackageRoot() : nullptr, false);
}

const CNodeObj* CPropsRecord::ModelNode() const
{
    return element ? element->GetModelNode() : nullptr;
}

const CPreprocObj* CPropsRecord::Object() const
{
    return element ? element->GetObject() : nullptr;
}

TPoint3d CPropsRecord::OwnSize() const
{
    // The preprocessed object's size takes precedence over the model node's.
    if (const CPreprocObj* object = Object())
        return object->m_size;
    if (const CNodeObj* node = ModelNode())
        return node->GetSize();
    return {1.0, 1.0, 1.0};
}

int32_t CPropsRecord::SignedPackageAxis(int ownAxis) const
{
    const int axis = PackageAxis(ownAxis);
    // Counting from 1 leaves 0 free for "none" and lets axis 0 carry a sign: axis 1 with sign -1
    // gives -2.
    return axis < 0 ? 0 : (axis + 1) * Frame().map.sign[axis];
}

int32_t TypeCode(int32_t type)
{
    return type >= 0 && type <= 2 ? type + 1 : -1;
}

bool UsesTable(const CDependentPropImpl& prop)
{
    // The curve pointer is tested before its count, as a function may have none.
    return prop.IsFunction() && prop.GetCurve() && prop.GetCurve()->GetCount() >= 1;
}

bool IsCurve(const CDependentPropImpl& prop)
{
    return prop.IsFunction() && prop.GetCurve();
}
