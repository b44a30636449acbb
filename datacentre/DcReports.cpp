// The report rows of the data-centre equipment: the full form (groups and tables) for reports,
// the brief form (one line a row) for the object information panel.
#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "document/ReportWriter.h"
#include "foundation/UnitsTable.h"

namespace {

// The four duct rows take kRowDuctA and the three numbers after it, 315 to 318, so no other row
// may use 316, 317 or 318.
enum : int32_t {
    kGroupProperties = 36, kGroupTotal = 63,
    kRowFlowRate = 115, kRowPercentOpen = 147, kRowPressureDrop = 213, kRowDuctHeight = 288, kRowAlpha = 290,
    kRowThermalModel = 291, kRowOperatingPoint = 292, kRowTwoPoints = 293, kRowSupplyT = 294, kRowReturnT = 295,
    kRowRise = 296, kRowSensibleHeat = 297, kRowThermostat = 298, kRowThermostatT = 299,
    kRowTileType = 304, kRowPlacement = 305, kRowDamper = 307, kRowDamperPercent = 308, kRowArea = 309,
    kRowMaxInletT = 310, kRowRearDoor = 311, kRowHeatRemoval = 312, kRowExhaustDuct = 314, kRowDuctA = 315,
    kRowCableCutoutArea = 319, kRowState = 320, kRowHeatLoad = 321, kRowRearDoorThickness = 322,
    kTableServers = 354, kTableInlets = 355, kTableOutlets = 356,
};

// Writes one property a call: the comma operator runs BeginProperty first, so the value lands
// under its id. The writer is held by reference and must outlive this object.
class CRows
{
public:
    explicit CRows(CReportWriter& w) : m_w(w) {}
    void Double(int32_t id, double v) { m_w.BeginProperty(id), m_w.WriteDouble(v); }
    void Bool(int32_t id, bool v) { m_w.BeginProperty(id), m_w.WriteBool(v); }
    void Enum(int32_t id, int32_t v) { m_w.BeginProperty(id), m_w.WriteEnum(v); }
    void Text(int32_t id, const QString& v) { m_w.BeginProperty(id), m_w.WriteString(v); }
    // A value in the report's current unit of the quantity, for texts.
    double InUnit(int q, double v) const
    {
        // Without a units table the value stays as stored, and UnitName gives an empty text.
        return m_w.GetUnitsTable() ? m_w.GetUnitsTable()->FromSI(q, v) : v;
    }
    QString UnitName(int q) const { return m_w.GetUnitsTable() ? m_w.GetUnitsTable()->GetCurrentUnitName(q) : QString(); }
    CReportWriter& w() { return m_w; }

private:
    CReportWriter& m_w;
};

// One row per opening, in list order, including those CFlow::CanBuild would refuse. Size2 goes
// before Size1 and Offset2 before Offset1, so the columns do not follow the field order of CFlow.
void WriteFlowTable(CRows& r, int32_t id, const CFlowArray& list)
{
    CReportWriter& w = r.w();
    w.BeginTable(id);
    for (const CFlow& flow : list) {
        w.WriteEnum(flow.Face);
        w.WriteDouble(flow.Size2);
        w.WriteDouble(flow.Size1);
        w.WriteDouble(flow.Offset2);
        w.WriteDouble(flow.Offset1);
        w.NextRow();
    }
    w.EndTable();
}

// The thermal rows of the CRAC and the cooling device; the CRAC adds its outlet angle and tables.
void WriteThermalRows(CReportWriter& w, const CCoolMdlLayout& l, const CCRACLayout* crac)
{
    CRows r(w);
    using Q = CUnitsTable;
    if (w.IsBrief()) {
        // A unit that is off shows its state and nothing else; a running one shows no state row in
        // this form.
        if (l.IsOff) {
            r.Enum(kRowState, 1);
            return;
        }
        r.Double(kRowFlowRate, l.FlowRate);
        r.Enum(kRowThermalModel, l.ConstantSupply ? 0 : 1);
        // ConstantSupply is tested first and wins over UseOperatingPoint; with neither set the two
        // points apply. The full form below tests in the same order, and the two must agree.
        if (l.ConstantSupply) {
            r.Double(kRowSupplyT, l.ConstSupplyT);
        } else if (l.UseOperatingPoint) {
            r.Text(kRowOperatingPoint, QString::asprintf("Return %g / Supply %g / Rise %g",
                                                         r.InUnit(Q::qTemperature, l.ReturnT),
                                                         r.InUnit(Q::qTemperature, l.SupplyT), l.SupplyRise));
        } else {
            const QString power = r.UnitName(Q::qPower);
            // The toUtf8 temporaries live until the whole expression ends, so the pointers
            // asprintf gets stay valid; one kept for longer would dangle.
            r.Text(kRowTwoPoints,
                   QString::asprintf("%g - %g (%s) / %g - %g (%s)", r.InUnit(Q::qTemperature, l.ReturnT1),
                                     r.InUnit(Q::qPower, l.SensibleHeat1), power.toUtf8().constData(),
                                     r.InUnit(Q::qTemperature, l.ReturnT2), r.InUnit(Q::qPower, l.SensibleHeat2),
                                     power.toUtf8().constData()));
        }
        // A single row either way: the set temperature, or the flag as false.
        if (l.UseThermostat)
            r.Double(kRowThermostatT, l.ThermostatT);
        else
            r.Bool(kRowThermostat, false);
        return;
    }
    w.BeginGroup(kGroupProperties);
    r.Enum(kRowState, l.IsOff ? 1 : 0);
    // An off unit leaves out the figures, yet a CRAC still lists its openings further down and the
    // group still closes.
    if (!l.IsOff) {
        r.Double(kRowFlowRate, l.FlowRate);
        if (crac)
            r.Double(kRowAlpha, crac->OutletAngle);
        r.Enum(kRowThermalModel, l.ConstantSupply ? 0 : 1);
        if (l.ConstantSupply) {
            r.Double(kRowSupplyT, l.ConstSupplyT);
        } else if (l.UseOperatingPoint) {
            r.Double(kRowReturnT, l.ReturnT);
            r.Double(kRowSupplyT, l.SupplyT);
            r.Double(kRowRise, l.SupplyRise);
        } else {
            // The two points reuse the same row ids, so only the order of writing tells which
            // return temperature belongs to which heat.
            r.Double(kRowSensibleHeat, l.SensibleHeat1);
            r.Double(kRowReturnT, l.ReturnT1);
            r.Double(kRowSensibleHeat, l.SensibleHeat2);
            r.Double(kRowReturnT, l.ReturnT2);
        }
        r.Bool(kRowThermostat, l.UseThermostat);
        if (l.UseThermostat)
            r.Double(kRowThermostatT, l.ThermostatT);
    }
    if (crac) {
        WriteFlowTable(r, kTableInlets, crac->Inlets);
        WriteFlowTable(r, kTableOutlets, crac->Outlets);
    }
    w.EndGroup();
}

} // namespace

void CCRAC::WriteReport(CReportWriter& w) const
{
    // The one layout goes in twice, as the shared cooling layout and as the CRAC's own, which
    // brings the outlet angle and the flow tables. Without a layout nothing is written.
    if (const CCRACLayout* layout = GetCRACLayout())
        WriteThermalRows(w, *layout, layout);
}

void CCoolDevice::WriteReport(CReportWriter& w) const
{
    if (const CCoolDeviceLayout* layout = GetDeviceLayout())
        WriteThermalRows(w, *layout, nullptr);
}

void CRack::WriteReport(CReportWriter& w) const
{
    const CRackLayout* l = GetRackLayout();
    if (!l)
        return;
    CRows r(w);
    // The sum over the items, not the layout's FlowRate field.
    const double V = l->GetTotalFlow();
    if (w.IsBrief()) {
        if (l->IsOff) {
            r.Enum(kRowState, 1);
            return;
        }
        r.Double(kRowFlowRate, V);
        r.Double(kRowMaxInletT, l->MaxInletTemperature);
        // An absent cutout has no row here, whereas the full form writes its area as 0.
        if (l->HasCableCutout)
            r.Double(kRowCableCutoutArea, l->CableCutoutArea);
        if (l->HasRearDoorHeatExchanger)
            r.Double(kRowHeatRemoval, l->RearDoorHeatRemoval);
        r.Bool(kRowExhaustDuct, l->HasTopExhaustDuct);
        return;
    }
    w.BeginGroup(kGroupProperties);
    r.Enum(kRowState, l->IsOff ? 1 : 0);
    if (!l->IsOff) {
        r.Double(kRowMaxInletT, l->MaxInletTemperature);
        r.Bool(kRowRearDoor, l->HasRearDoorHeatExchanger);
        if (l->HasRearDoorHeatExchanger) {
            r.Double(kRowHeatRemoval, l->RearDoorHeatRemoval);
            r.Double(kRowRearDoorThickness, l->RearDoorThickness);
        }
        r.Bool(kRowExhaustDuct, l->HasTopExhaustDuct);
        if (l->HasTopExhaustDuct) {
            const double duct[4] = {l->DuctA, l->DuctB, l->DuctC, l->DuctD};
            for (int32_t i = 0; i < 4; ++i)
                r.Double(kRowDuctA + i, duct[i]);
            r.Double(kRowDuctHeight, l->DuctHeight);
        }
        r.Double(kRowCableCutoutArea, l->HasCableCutout ? l->CableCutoutArea : 0.0);
        w.BeginTable(kTableServers);
        for (int32_t i = 0; i < l->Items.GetCount(); ++i) {
            const RackItem& item = l->Items[i];
            w.WriteEnum(item.Type);
            w.WriteDouble(item.Height);
            w.WriteDouble(item.FlowRate);
            w.WriteDouble(item.HeatLoad);
            w.NextRow();
        }
        w.EndTable();
        w.BeginGroup(kGroupTotal);
        r.Double(kRowFlowRate, V);
        // The heat is the sum of the items before the rear door takes its share: two servers of
        // 3000 W with 50 % removal still report 6000.
        r.Double(kRowHeatLoad, l->GetTotalHeat());
        w.EndGroup();
    }
    w.EndGroup();
}

void CTile::WriteReport(CReportWriter& w) const
{
    const CTileLayout* l = GetTileLayout();
    if (!l)
        return;
    CRows r(w);
    // Unlike the rack and the cooling units, the tile opens its group in the brief form too.
    w.BeginGroup(kGroupProperties);
    r.Enum(kRowTileType, l->TileType);
    r.Enum(kRowPlacement, l->Placement);
    switch (l->TileType) {
    case CTileLayout::kPerforated:
        r.Double(kRowPercentOpen, l->PercentOpen);
        // The brief form drops the yes-or-no row, because the damper's percentage appears only
        // when there is a damper.
        if (!w.IsBrief())
            r.Bool(kRowDamper, l->HasDamper);
        if (l->HasDamper)
            r.Double(kRowDamperPercent, l->DamperPercentOpen);
        break;
    case CTileLayout::kWithCutout: r.Double(kRowArea, l->CutoutArea); break;
    case CTileLayout::kCustom:
        r.Double(kRowFlowRate, l->TileFlow.GetValue());
        r.Double(kRowPressureDrop, l->PressureDrop);
        break;
    // Other types have no figures of their own and show just the type and placement.
    default: break;
    }
    w.EndGroup();
}
