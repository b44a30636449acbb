// The project report: sections and selection, its HTML and XML against golden files, escaping,
// and a report that cannot be written.
#include "checks/CheckTestSupport.h"
#include "checks/ProjectReport.h"
#include "checks/ReportTestSupport.h"
#include "checks/ReportWriterToStrArray.h"
#include "common/ChildProcess.h"
#include "common/TestPrompt.h"
#include "document/DocProperties.h"
#include "document/ProjectReportServices.h"
#include "document/ProjectSettings.h"
#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "document/ReportFileSettings.h"
#include "grid/ObjectGrid.h"
#include "grid/SolverGrid.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/services/ServiceSlot.h"
#include "model/tree/EnclosureObj.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

const QDateTime kNow(QDate(2024, 5, 17), QTime(14, 30, 5));

CReportFileSettings& ReportSettings(CCheckDoc& doc)
{
    return *doc.GetProjectSettings()->GetReportFileSettings();
}

// A room with a block, a fan, a vent, its wall patches, a heat source whose power follows a
// curve of the temperature difference and a grid zone; grids of their anchor lines only.
void BuildReportModel(CCheckDoc& doc, const QString& blockName = "Block")
{
    doc.SetPathName("/projects/Report Case.hqd");
    CDocProperties* notes = doc.GetDocProperties();
    notes->m_strTitle = "Cooling study";
    notes->m_strAuthor = "R. Quist";
    doc.GridSettings(doc.GetPackage()).m_bAutomatic = 0;
    AddComp(doc.Interior(), kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2})->SetName(blockName);
    CCompObj* fan = AddComp(doc.Interior(), kKindFAN, "Fan", {0.5, 0.5, 0.8}, {0.1, 0.1, 0});
    dynamic_cast<CProps_FANx*>(fan->GetProps())->GetFlowRate().SetValue(0.01);
    AddComp(doc.GetPackage()->GetEnclosure()->GetSide(2, 0), kKindEVT, "Vent", {0.6, 0.1, 0}, {0.2, 0.2, 0});
    CCompObj* source = AddComp(doc.Interior(), kKindHS3, "Chip", {0.6, 0.6, 0.1}, {0.05, 0.05, 0.01});
    auto* heat = dynamic_cast<CProps_HSx*>(source->GetProps());
    heat->SetPowerMode(CProps_HSx::kPowerTemperatureDependent);
    heat->GetTemperaturePower().SetMode(CProps_HSx::kT2Constant);
    heat->GetTemperaturePower().SetExtraValue(300.0);
    heat->GetTemperaturePower().SetFunction(new CPieceLinearFunc({{0.0, 1.0}, {20.0, 3.0}}));
    CGroupObj* zone = AddZone(doc, doc.Interior(), "Zone");
    doc.GridSettings(zone).m_bAutomatic = 0;
    AddComp(zone, kKindSBL, "Inner", {0.3, 0.6, 0.3}, {0.1, 0.1, 0.1});
    doc.Changed();
}

QByteArray WriteReport(CCheckDoc& doc, const QString& path, int32_t format)
{
    CProjectReport report(doc);
    report.SetClock(kNow, QLocale::c());
    QString error;
    EXPECT_TRUE(report.Write(path, format, &error)) << error.toStdString();
    return ReadFileBytes(path);
}

QStringList Strings(const QJsonObject& summary, const char* key)
{
    QStringList texts;
    for (const QJsonValue& v : summary.value(QLatin1String(key)).toArray())
        texts << v.toString();
    return texts;
}

class ProjectReport : public ::testing::Test
{
protected:
    // The label and value pairs of the grid statistics of the zone tree.
    void WriteGridPairs(const CSolverGrid* zone, bool skipSelf, CFernixDoc& doc, CReportWriterToStrArray& pairs)
    {
        pairs.SetBrief(false);
        const CProjReportElementsInfo catalogue;
        pairs.Begin(catalogue, *app.GetUnitsTable());
        WriteGridReport(zone, pairs, skipSelf, doc);
        pairs.End();
    }

    CCheckTestApp app;
    CTestPrompt prompt;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ProjectReport, WholeReportsMatchTheirGoldenFiles)
{
    struct TCase
    {
        const char* name;
        int32_t sections;
        bool allItems;
    };
    const TCase cases[] = {{"full", 55, true}, {"sections-off", 0, false}};
    for (const TCase& c : cases) {
        CCheckDoc doc(app);
        BuildReportModel(doc);
        ReportSettings(doc).m_nSections = c.sections;
        ReportSettings(doc).m_bAllItems = c.allItems;
        const QString html = dir.filePath(QString(c.name) + ".htm");
        const QString xml = dir.filePath(QString(c.name) + ".xml");
        ExpectGolden(WriteReport(doc, html, 0), QString(c.name) + ".htm");
        ExpectGolden(WriteReport(doc, xml, 1), QString(c.name) + ".xml");
        EXPECT_EQ(ValidateXmlReport(xml), "") << c.name;
        const QJsonObject page = ParseHtmlReport(html);
        EXPECT_EQ(page.value("error").toString(), "") << c.name;
        EXPECT_EQ(page.value("title").toString(), "FernixDC Project Report");
        if (c.allItems) {
            EXPECT_EQ(Strings(page, "sections"),
                      QStringList({"Summary", "Global Settings", "Model Statistics", "Room Objects", "Interior Objects",
                                   "Solver Settings", "Grid", "3D Screenshot", "Section Screenshot"}));
            EXPECT_TRUE(Strings(page, "groups").contains("Component Object"));
            EXPECT_TRUE(Strings(page, "values").contains("\"/Interior/Block\""));
            EXPECT_TRUE(Strings(page, "comments").contains("BEGIN FERNIX COMPONENT [/Interior/Zone/Inner]"));
            EXPECT_GT(page.value("cells").toInt(), 0);
        } else {
            // Only the summary and the two screenshots.
            EXPECT_EQ(Strings(page, "sections"), QStringList({"Summary", "3D Screenshot", "Section Screenshot"}));
        }
        EXPECT_EQ(Strings(page, "images"), QStringList({"report-3d.png", "report-2d.png"}));
    }
}

TEST_F(ProjectReport, NamesAreEscapedInBothFormatsAndInTheMarkers)
{
    CCheckDoc doc(app);
    const QString name = QString::fromUtf8("A&B <c> \"d\" [e] \xE2\x82\xAC");
    BuildReportModel(doc, name);
    ReportSettings(doc).m_bAllItems = true;
    const QString html = dir.filePath("escaped.htm");
    const QString xml = dir.filePath("escaped.xml");
    const QByteArray page = WriteReport(doc, html, 0);
    WriteReport(doc, xml, 1);
    EXPECT_EQ(ValidateXmlReport(xml), "");
    EXPECT_TRUE(page.contains("<!--BEGIN FERNIX COMPONENT [/Interior/A&38;B &60;c&62; \"d\" &91;e&93; &#8364;]-->"));
    EXPECT_TRUE(page.contains("\"/Interior/A&amp;B &lt;c&gt; &quot;d&quot; [e] &#8364;\""));
    const QJsonObject summary = ParseHtmlReport(html);
    EXPECT_TRUE(Strings(summary, "values").contains("\"/Interior/" + name + "\""));
}

TEST_F(ProjectReport, SelectionOfObjects)
{
    CCheckDoc doc(app);
    CGroupObj* assembly = AddGroup(doc.Interior(), "Assembly");
    AddComp(assembly, kKindSBL, "Chosen", {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1});
    AddComp(assembly, kKindSBL, "Other", {0.5, 0.1, 0.1}, {0.1, 0.1, 0.1});
    AddGroup(doc.Interior(), "Empty");
    CReportFileSettings& settings = ReportSettings(doc);
    settings.m_nSections = 0x01;
    settings.m_selectedItems.Add("/Interior/Assembly/Chosen");
    settings.m_selectedItems.Add("/Interior/Empty");
    CReportWriterToStrArray pairs;
    pairs.SetBrief(false);
    const CProjReportElementsInfo catalogue;
    pairs.Begin(catalogue, *app.GetUnitsTable());
    CProjectReport(doc).WriteSections(pairs);
    pairs.End();
    QStringList names;
    for (int i = 0; i < pairs.GetCount(); ++i)
        if (pairs.GetLabel(i) == "Object Name:")
            names << pairs.GetValue(i);
    // An unselected assembly lets its selected child through; a group without power reports 0,
    // its record's last row.
    EXPECT_EQ(names, QStringList({"/Interior/Assembly/Chosen", "/Interior/Empty"}));
    ASSERT_GT(pairs.GetCount(), 0);
    EXPECT_EQ(pairs.GetLabel(pairs.GetCount() - 1) + pairs.GetValue(pairs.GetCount() - 1), "Power (kW):0");
}

// Data-centre equipment writes its own record, without an object type row: its layout's rows and
// then the unit's own, in full.
TEST_F(ProjectReport, DataCentreEquipmentWritesItsOwnRecord)
{
    CCheckDoc doc(app, {4, 3, 4});
    fx::RefPtr<CRack> rack(new CRack);
    rack->SetName("R1");
    rack->GetFrame().translation = {1, 0, 2};
    doc.Interior()->AddChild(rack);
    rack->Rebuild();
    CReportFileSettings& settings = ReportSettings(doc);
    settings.m_nSections = 0x01;
    settings.m_selectedItems.Add("/Interior/R1");
    CReportWriterToStrArray pairs;
    pairs.SetBrief(false);
    const CProjReportElementsInfo catalogue;
    pairs.Begin(catalogue, *app.GetUnitsTable());
    CProjectReport(doc).WriteSections(pairs);
    pairs.End();
    QStringList labels;
    for (int i = 0; i < pairs.GetCount(); ++i)
        labels << pairs.GetLabel(i);
    ASSERT_TRUE(labels.contains("Object Name:")) << labels.join(" | ").toStdString();
    EXPECT_FALSE(labels.contains("Object Type:"));
    EXPECT_TRUE(labels.contains("State:"));
    EXPECT_TRUE(labels.contains("Rear Door Heat Exchanger:"));
}

TEST_F(ProjectReport, DataCentreEquipmentReportMatchesItsGoldenFile)
{
    // One unit of each model type, each in its own record group, and a CRAC that is off.
    CCheckDoc doc(app, {6, 3, 6});
    doc.SetPathName("/projects/Room.hqd");
    CReportFileSettings& settings = ReportSettings(doc);
    settings.m_nSections = 0x01;
    auto place = [&](CCoolMdl* unit, const char* name, TPoint3d at) {
        const fx::RefPtr<CCoolMdl> held(unit);
        unit->SetName(name);
        unit->GetFrame().translation = at;
        doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(unit));
        unit->Rebuild();
        settings.m_selectedItems.Add(QStringLiteral("/Interior/") + name);
    };
    place(new CCRAC, "CRAC-A", {0.5, 0, 4});
    auto* off = new CCRAC;
    off->LayoutForWriteAs<CCRACLayout>()->IsOff = true;
    place(off, "CRAC-Off", {3, 0, 4});
    place(new CCoolDevice, "Device", {0.5, 0, 2});
    place(new CRack, "Rack", {2, 0, 1});
    place(new CTile, "Tile", {3.6576, 0, 1.8288});
    doc.Changed();

    const QString html = dir.filePath("datacentre.htm");
    ExpectGolden(WriteReport(doc, html, 0), "datacentre.htm");
    const QJsonObject page = ParseHtmlReport(html);
    EXPECT_EQ(page.value("error").toString(), "");
    const QStringList groups = Strings(page, "groups");
    EXPECT_EQ(groups.count("CRAC"), 2);
    for (const char* group : {"Cooling Device", "Rack", "Tile"}) {
        EXPECT_EQ(groups.count(group), 1) << group;
    }
    // The equipment names no object type; the unit that is off reports its state alone.
    EXPECT_FALSE(Strings(page, "values").contains("\"Rack\""));
    const QByteArray bytes = ReadFileBytes(html);
    const qsizetype offAt = bytes.indexOf("/Interior/CRAC-Off");
    ASSERT_GE(offAt, 0);
    const QByteArray offRecord = bytes.mid(offAt, bytes.indexOf("END FERNIX", offAt) - offAt);
    EXPECT_TRUE(offRecord.contains("Turned off")) << offRecord.toStdString();
    const qsizetype onAt = bytes.indexOf("/Interior/CRAC-A");
    const QByteArray onRecord = bytes.mid(onAt, bytes.indexOf("END FERNIX", onAt) - onAt);
    EXPECT_TRUE(onRecord.contains("Normal operated"));
    for (const char* summary : {"Flow Rate", "Thermal Model", "Thermostatic Control"}) {
        EXPECT_TRUE(onRecord.contains(summary)) << summary;
        EXPECT_FALSE(offRecord.contains(summary)) << summary;
    }
}

TEST_F(ProjectReport, AReportThatCannotBeWrittenLeavesTheOldOne)
{
    CCheckDoc doc(app);
    BuildReportModel(doc);
    ReportSettings(doc).m_bAllItems = true;
    const QString path = dir.filePath("old.htm");
    WriteReport(doc, path, 0); // the model and its grid brought up to date before the child runs
    const QByteArray old("the report of yesterday");
    WriteFileBytes(path, old);
    // A file-size limit stops the writing half-way: the old report stays as it was.
    const TChildResult child = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        return doc.WriteReport(&path, 0) ? 1 : 0;
    });
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    // A folder that does not exist, and an unknown format, write nothing.
    const QString missing = dir.filePath("no such folder/report.htm");
    EXPECT_FALSE(doc.WriteReport(&missing, 0));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(doc.WriteReport(&path, 2));
    EXPECT_EQ(ReadFileBytes(path), old);
    // Without a path the report settings give it, and the format.
    doc.SetPathName(dir.filePath("case.hqd"));
    ReportSettings(doc).SetName("from-settings.htm");
    EXPECT_TRUE(doc.WriteReport());
    EXPECT_TRUE(ReadFileBytes(dir.filePath("from-settings.htm")).startsWith("<html>"));
}

TEST_F(ProjectReport, GridStatisticsOfAxesWithFewLines)
{
    struct TCase
    {
        const char* what;
        std::vector<double> lines[3];
        const char* expected; // nodes, cells, smallest and largest cell (mm)
    };
    // Cell sizes come from the inner lines only; an axis without lines has no cells.
    const TCase cases[] = {
        {"an axis without lines", {{0.3, 0.4}, {}, {0.3, 0.35, 0.4, 0.5}}, "0 0 50 75"},
        {"two lines on every axis", {{0.3, 0.4}, {0.6, 0.7}, {0.3, 0.4}}, "8 1 0 0"},
        {"three lines on one axis", {{0.3, 0.32, 0.4}, {0.6, 0.7}, {0.3, 0.4}}, "12 2 50 50"},
    };
    for (const TCase& c : cases) {
        CCheckDoc doc(app);
        CGroupObj* zone = AddZone(doc, doc.Interior(), "Zone");
        AddComp(zone, kKindSBL, "Inner", {0.3, 0.6, 0.3}, {0.1, 0.1, 0.1});
        doc.Changed();
        doc.Pipeline().GetSolverGrid(true);
        CSolverGrid* grid = nullptr;
        CSolverGrid::FindByObject(doc.Pipeline().GetGridTree(), dynamic_cast<CObjectGrid*>(zone->GetObjectGrid()), grid);
        ASSERT_NE(grid, nullptr) << c.what;
        for (int axis = 0; axis < 3; ++axis) {
            CGridNodesArray& array = grid->GetAxis(axis);
            array.Clear();
            for (double x : c.lines[axis])
                array.InsertEditable(x, 1e-9);
            array.Renumber();
        }
        CReportWriterToStrArray pairs;
        WriteGridPairs(grid, false, doc, pairs);
        QStringList figures;
        for (int i = 1; i <= 4 && i < pairs.GetCount(); ++i)
            figures << pairs.GetValue(i);
        EXPECT_EQ(figures.join(' '), c.expected) << c.what;
    }
}

// The grid tree's root belongs to no object: written as a zone, it is skipped with every zone below
// it; skipped as the report's own root, its zones follow.
TEST_F(ProjectReport, AGridZoneWithoutAnObjectIsSkippedWithItsSubZones)
{
    CCheckDoc doc(app);
    CGroupObj* zone = AddZone(doc, doc.Interior(), "Zone");
    AddComp(zone, kKindSBL, "Inner", {0.3, 0.6, 0.3}, {0.1, 0.1, 0.1});
    doc.Changed();
    doc.Pipeline().GetSolverGrid(true);
    const CSolverGrid* root = doc.Pipeline().GetGridTree();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetZoneGroup(), nullptr);
    const auto gridObjectNames = [&](bool skipSelf) {
        CReportWriterToStrArray pairs;
        WriteGridPairs(root, skipSelf, doc, pairs);
        QStringList names;
        for (int i = 0; i < pairs.GetCount(); ++i)
            if (pairs.GetLabel(i) == "Grid Object Name:")
                names << pairs.GetValue(i);
        return names;
    };
    EXPECT_EQ(gridObjectNames(false), QStringList());
    EXPECT_EQ(gridObjectNames(true), QStringList({doc.GetPackage()->GetName(), "/Interior/Zone"}));
}

// The grid section writes the grid as it stands: generated when it is stale, and not again while
// it is current, nor after the elements pass of a run has brought it up to date.
TEST_F(ProjectReport, TheGridIsGeneratedForAReportOnlyWhenItIsStale)
{
    CCheckDoc doc(app);
    BuildReportModel(doc);
    ReportSettings(doc).m_bAllItems = true;
    const QString html = dir.filePath("grid.htm");
    const auto generations = [&] { return doc.Pipeline().GetPassCounts().gridGenerations; };
    const QByteArray first = WriteReport(doc, html, 0);
    const int32_t stale = generations();
    EXPECT_GT(stale, 0);
    EXPECT_EQ(WriteReport(doc, html, 0), first);
    EXPECT_EQ(generations(), stale);
    doc.Pipeline().GetSolverElements();
    const int32_t current = generations();
    WriteReport(doc, html, 0);
    EXPECT_EQ(generations(), current);
    // A new object makes the grid stale again.
    AddComp(doc.Interior(), kKindSBL, "Late block", {0.72, 0.72, 0.72}, {0.05, 0.05, 0.05});
    doc.Changed();
    WriteReport(doc, html, 0);
    EXPECT_GT(generations(), current);
}

// The pictures that the HTML page shows are asked for in the report's folder once it is written;
// an XML report shows none, and a report that could not be written asks for none.
TEST_F(ProjectReport, AnHtmlReportAsksForItsPicturesInItsFolder)
{
    struct CRecordingPictures : IReportPictures
    {
        void WriteReportPictures(CFernixDoc&, const QString& folder) override { folders << folder; }
        QStringList folders;
    } pictures;
    TServiceScope<IReportPictures> installed(&pictures);
    CCheckDoc doc(app);
    CProjectReportServices services;
    ASSERT_TRUE(services.WriteProjectReport(doc, dir.filePath("case.htm"), CReportFileSettings::kFormatHtml));
    EXPECT_EQ(pictures.folders, QStringList{QDir(dir.path()).absolutePath()});
    ASSERT_TRUE(services.WriteProjectReport(doc, dir.filePath("case.xml"), CReportFileSettings::kFormatXml));
    EXPECT_FALSE(services.WriteProjectReport(doc, dir.filePath("no/such/folder/case.htm"),
                                             CReportFileSettings::kFormatHtml));
    EXPECT_EQ(pictures.folders.size(), 1);
}
