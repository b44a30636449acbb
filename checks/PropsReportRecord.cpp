/*
 * Gives the record writers a small set of calls that turn a property into an id followed by a
 * value on the report writer. The constructor reads the document's heat transfer and transient
 * state once, and later calls rely on those flags. Size helpers supply the areas from which
 * callers derive scales for flow and power. Values that may depend on something else go through a
 * shared report function instead of being written directly.
 */
#include "checks/PropsReportRecord.h"

#include "document/DocSettingsAccess.h"
#include "document/GlobalSettings.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/ResistanceValues.h"
#include "model/services/DocFacade.h"
#include "model/services/PropsWriters.h"
#include "model/tree/NodeObj.h"

#include <algorithm>

namespace {

const CGlobalSettings* GlobalSettingsOf(CDocFacade* doc)
{
    const IDocSettingsAccess* access = GetDocSettingsAccess(doc);
    return access ? access->GetGlobalSettings() : nullptr;
}

} // namespace

CPropsReportRecord::CPropsReportRecord(const TReportArgs& args) : m_args(args), m_writer(*args.writer)
{
    // Without global settings the flag keeps the default from its declaration.
    if (const CGlobalSettings* global = GlobalSettingsOf(args.doc))
        m_heatTransfer = global->m_bHeatTransfer != 0;
    m_transient = args.doc && args.doc->IsTransient();
}

bool CPropsReportRecord::GetReferenceTemperature(double& temperature) const
{
    const CGlobalSettings* global = GlobalSettingsOf(m_args.doc);
    if (!global)
        return false;
    temperature = global->m_dRefTemperature;
    return true;
}

TPoint3d CPropsReportRecord::ComponentSize() const
{
    return m_args.component ? m_args.component->GetSize() : TPoint3d();
}

// A flat component has one zero size, and its area is the product of the other two. Without a
// component the area is 0, which InverseOrZero then turns into a scale of 0.
double CPropsReportRecord::FaceArea() const
{
    if (!m_args.component)
        return 0.0;
    const TPoint3d s = ComponentSize();
    if (s.y == 0.0)
        return s.x * s.z;
    if (s.x == 0.0)
        return s.y * s.z;
    if (s.z == 0.0)
        return s.x * s.y;
    // A volume: the face across its smallest size.
    const double smallest = std::min({s.x, s.y, s.z});
    // Zero sizes have returned above, so a zero divisor cannot occur. For 0.2 by 0.1 by 0.02 the
    // result is 0.0004 / 0.02 = 0.02, the same as 0.2 times 0.1.
    return s.x * s.y * s.z / smallest;
}

double CPropsReportRecord::AreaXY() const
{
    const TPoint3d s = ComponentSize();
    return s.x * s.y;
}

void CPropsReportRecord::Double(int32_t id, double value)
{
    m_writer.BeginProperty(id);
    m_writer.WriteDouble(value);
}

void CPropsReportRecord::Int(int32_t id, int32_t value)
{
    m_writer.BeginProperty(id);
    m_writer.WriteInt(value);
}

void CPropsReportRecord::Bool(int32_t id, bool value)
{
    m_writer.BeginProperty(id);
    m_writer.WriteBool(value);
}

void CPropsReportRecord::Enum(int32_t id, int32_t value)
{
    m_writer.BeginProperty(id);
    m_writer.WriteEnum(value);
}

void CPropsReportRecord::Text(int32_t id, const QString& value)
{
    m_writer.BeginProperty(id);
    m_writer.WriteString(value);
}

void CPropsReportRecord::Vector(int32_t id, double x, double y, double z, bool lowerCase)
{
    m_writer.BeginProperty(id);
    m_writer.WriteVector(x, y, z, lowerCase);
}

void CPropsReportRecord::Vector(int32_t id, const TPoint3d& value, bool lowerCase)
{
    Vector(id, value.x, value.y, value.z, lowerCase);
}

// Takes a fraction, so 0.35 is written as 35.
void CPropsReportRecord::Percent(int32_t id, double fraction)
{
    Double(id, fraction * 100.0);
}

void CPropsReportRecord::Dependent(int32_t id, int32_t tableId, const IDependentPropConst& value, double scale)
{
    ReportDependentProp(value, m_writer, id, tableId, false, scale);
}

void CPropsReportRecord::SteadyDependent(int32_t id, int32_t tableId, const IDependentPropConst& value, double scale)
{
    // Differs from Dependent in one argument: the flag is true when the document is not transient,
    // where Dependent passes false.
    ReportDependentProp(value, m_writer, id, tableId, !m_transient, scale);
}

double InverseOrZero(double area)
{
    // Callers can pass the area of a missing or degenerate component without dividing by zero.
    return area > 0.0 ? 1.0 / area : 0.0;
}

void WriteCustomFilterFlow(const CCustomFilterValues& filter, int32_t tableId, double scale, CPropsReportRecord& r)
{
    if (filter.GetMode() == CCustomFilterValues::kVelocity) {
        r.Double(212, filter.GetApproachVelocity());
        r.Double(213, filter.GetPressureDrop());
        return;
    }
    r.Dependent(115, tableId, filter.GetFlowRate(), scale);
    // When the flow rate is a function, a single pressure drop is not written beside it.
    if (!filter.GetFlowRate().IsFunction())
        r.Double(213, filter.GetPressureDrop());
}
