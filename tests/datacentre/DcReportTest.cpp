// The equipment's report rows in their brief form (the object information panel): the summary
// rows of the thermal models, one row for a unit that is off, and the rack's and tile's rows.
#include "DcTestSupport.h"

#include "checks/ProjReportElementsInfo.h"
#include "checks/ReportWriterToStrArray.h"
#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "foundation/UnitsTable.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

QStringList BriefLabels(const CCoolMdl& unit)
{
    CUnitsTable units;
    units.LoadDefaults();
    CProjReportElementsInfo catalogue;
    CReportWriterToStrArray writer;
    writer.Begin(catalogue, units);
    unit.WriteReport(writer);
    writer.End();
    QStringList rows;
    for (int i = 0; i < writer.GetCount(); ++i)
        rows << writer.GetLabel(i).section(u' ', 0, 0).remove(u':') + u'=' + writer.GetValue(i);
    return rows;
}

QStringList Labels(const QStringList& rows)
{
    QStringList labels;
    for (const QString& row : rows)
        labels << row.section(u'=', 0, 0);
    return labels;
}

} // namespace

TEST(DcReport, BriefRowsOfEachUnit)
{
    CCRAC crac;
    const QStringList operating = BriefLabels(crac);
    EXPECT_EQ(Labels(operating), QStringList({"Flow", "Thermal", "Operating", "Thermostatic"}));
    EXPECT_TRUE(operating[2].contains("Return") && operating[2].contains("/ Supply") && operating[2].contains("Rise 3.3"))
        << operating[2].toStdString();

    CCoolDevice device; // preset 0: two points
    const QStringList twoPoints = BriefLabels(device);
    EXPECT_EQ(Labels(twoPoints), QStringList({"Flow", "Thermal", "Two", "Thermostatic"}));

    crac.LayoutForWriteAs<CCRACLayout>()->IsOff = true;
    EXPECT_EQ(Labels(BriefLabels(crac)), QStringList({"State"}));

    CRack rack;
    rack.LayoutForWriteAs<CRackLayout>()->HasCableCutout = true;
    EXPECT_EQ(Labels(BriefLabels(rack)), QStringList({"Flow", "Maximum", "Cable", "Exhaust"}));
    rack.LayoutForWriteAs<CRackLayout>()->IsOff = true;
    EXPECT_EQ(Labels(BriefLabels(rack)), QStringList({"State"}));

    // The brief tile leaves out whether it has a damper.
    CTile tile;
    EXPECT_EQ(Labels(BriefLabels(tile)), QStringList({"Tile", "Placement", "Percent"}));
}
