// What the report records of the properties classes share: the writer with its brief flag, the
// document's settings that decide which rows appear, and one call per kind of row.
#pragma once

#include "document/ReportWriter.h"
#include "model/services/PropsWriters.h"
#include "platform/RuntimeClass.h"

#include <cstdint>

class CCustomFilterValues;
class CModelProps;
class CProps_HSx;
class IDependentPropConst;
struct TPoint3d;
struct TReportArgs;

class CPropsReportRecord
{
public:
    explicit CPropsReportRecord(const TReportArgs& args);

    CReportWriter& Writer() const { return m_writer; }
    // The short selection of the object information panel.
    bool IsBrief() const { return m_writer.IsBrief(); }
    bool IsFull() const { return !m_writer.IsBrief(); }
    // Rows of heat transfer appear in full records, and in brief ones while heat transfer is on.
    bool IsFullOrHeat() const { return !m_writer.IsBrief() || m_heatTransfer; }
    bool IsTransient() const { return m_transient; }
    // The written document's reference temperature; none without its global settings.
    bool GetReferenceTemperature(double& temperature) const;
    // Of the owning component's size: the face of a flat component (z, then x, then y zero),
    // else the two largest sizes; 0 without a component.
    double FaceArea() const;
    // x·y of the component's size; 0 without a component.
    double AreaXY() const;
    // The size of the owning component; zero without one.
    TPoint3d ComponentSize() const;
    const TReportArgs& Args() const { return m_args; }

    void Double(int32_t id, double value);
    void Int(int32_t id, int32_t value);
    void Bool(int32_t id, bool value);
    void Enum(int32_t id, int32_t value);
    void Text(int32_t id, const QString& value);
    void Vector(int32_t id, double x, double y, double z, bool lowerCase = true);
    void Vector(int32_t id, const TPoint3d& value, bool lowerCase = true);
    // A fraction as percent.
    void Percent(int32_t id, double fraction);
    // The value's constant, or its curve as the table.
    void Dependent(int32_t id, int32_t tableId, const IDependentPropConst& value, double scale = 0.0);
    // The same, but only the constant in a steady run.
    void SteadyDependent(int32_t id, int32_t tableId, const IDependentPropConst& value, double scale = 0.0);

private:
    const TReportArgs& m_args;
    CReportWriter& m_writer;
    bool m_heatTransfer = false;
    bool m_transient = false;
};

// The group that a record's rows go into, for a scope.
class CReportGroupScope
{
public:
    CReportGroupScope(CReportWriter& writer, int32_t groupId) : m_writer(writer) { m_writer.BeginGroup(groupId); }
    ~CReportGroupScope() { m_writer.EndGroup(); }
    CReportGroupScope(const CReportGroupScope&) = delete;
    CReportGroupScope& operator=(const CReportGroupScope&) = delete;

private:
    CReportWriter& m_writer;
};

// The group of every properties record.
inline constexpr int32_t kGroupProperties = 36;

// 1 / area, or 0 (no scaled column) for an area that is not positive.
double InverseOrZero(double area);

// The rows of a heat source (its own kinds and the heat-source parts of others): no group.
void WriteHeatSourceRows(const CProps_HSx& source, CPropsReportRecord& record);
// A custom filter's measured point: its flow (constant or the curve as the table, with a velocity
// column of flow x scale) and pressure drop, or its approach velocity and pressure drop.
void WriteCustomFilterFlow(const CCustomFilterValues& filter, int32_t tableId, double scale, CPropsReportRecord& record);

// The record of one properties class (and the classes derived from it without one of their own).
template <class Props>
void RegisterRecord(void (*write)(const Props& props, CPropsReportRecord& record))
{
    CPropsWriters::RegisterReport(Props::GetThisClass(), [write](const CModelProps& props, const TReportArgs& args) {
        if (!args.writer)
            return;
        CPropsReportRecord record(args);
        write(static_cast<const Props&>(props), record);
    });
}

// The records of the parametric layouts (CLayoutReportWriters).
void RegisterLayoutReportRecords();
// The records of the IC package layouts.
void RegisterPackageReportRecords();
void RegisterSolidReportRecords();
void RegisterFlowReportRecords();
