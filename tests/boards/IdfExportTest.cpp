// The layered boards written as IDF board and library files: golden files of a three-part board,
// the unit choice, designators, sides and turns, and the export's folder, names and failures.
#include "boards/IdfExport.h"

#include "boards/NewPcbObj.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Fixed, so the expected texts do not depend on the clock. The time prints without leading zeros,
// as 9:5:3.
const TIdfStamp kStamp{17, 12, 2026, 9, 5, 3};

// Gives -1 for an unknown name. SetUnit passes the result straight on, so the tests name units
// that LoadDefaults provides.
int UnitNamed(const CUnitsTable& units, const char* name)
{
    const CUnitsQuantity* length = units.GetQuantity(CUnitsTable::qLength);
    for (int i = 0; i < length->GetUnitCount(); ++i)
        if (length->GetUnit(i)->m_name == QLatin1String(name))
            return i;
    return -1;
}

// Each test starts with its own units table, set to millimetres, and its own new document. Boards
// and parts added through the helpers hang in the document's tree, so the raw pointers returned
// are meant for use while doc lives.
class IdfExport : public ::testing::Test
{
protected:
    IdfExport()
    {
        units.LoadDefaults();
        SetUnit("mm");
        doc.InitNewDocument();
    }

    void SetUnit(const char* name) { units.GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(UnitNamed(units, name)); }

    // A 100 x 80 x 1.6 mm board whose board group lies at (5, 6) mm in it.
    CNewPcbObj* AddBoard(const char* name)
    {
        fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName(QString::fromUtf8(name));
        CNewPcbBoardGrp* group = board->GetBoardGroup();
        group->SetSize(0.1, 0.08, 0.0016);
        // This offset moves the outline: with the 100 x 80 mm size, opposite corners print as 5 6
        // and 105 86. Part positions are not shifted by it.
        NodeFrame frame;
        frame.translation = {0.005, 0.006, 0.0};
        group->SetFrame(frame);
        static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior()->AddChild(board);
        return board.Get();
    }

    // A resistor-model part on the board at (x, y) mm, turned by the frame's map.
    CCompObj* AddPart(CNewPcbObj& board, const char* name, double x, double y, const AxisMap& map = {},
                      double power = 1.5)
    {
        // The kind decides the type of the properties: the cast to CProps_RES below relies on
        // kKindRES.
        fx::RefPtr<CCompObj> comp = CreateCompObj(kKindRES, kShapeBox);
        comp->SetName(QString::fromUtf8(name));
        comp->SetSize(0.004, 0.002, 0.001);
        NodeFrame frame;
        // x and y come in millimetres and the frame is in metres, so 10 becomes 0.01. The z value
        // is the thickness AddBoard gives, which puts the part's origin on the top face.
        frame.translation = {x / 1000, y / 1000, 0.0016};
        frame.map = map;
        comp->SetFrame(frame);
        auto* res = dynamic_cast<CProps_RES*>(comp->GetProps());
        res->SetBodyConductivity(2.5);
        res->SetJunctionBoardResistance(12);
        res->SetJunctionCaseResistance(30);
        // Exported in milliwatts: 1.5 W gives POWER_MAX 1500.
        res->GetHeatSource().SetPower(power);
        board.AddChild(comp);
        return comp.Get();
    }

    CUnitsTable units;
    CFernixDoc doc;
};

AxisMap QuarterTurnZ()
{
    return QuarterTurnMap(2, 1);
}

// Two quarter turns about x (axis 0) point the part's z axis down, which the export takes as the
// bottom side.
AxisMap UpsideDown()
{
    return QuarterTurnMap(0, 2);
}

// The golden library of the three-part board with the lengths of the unit: the part's height
// and its outline's far corner, the bottom part's outline negated.
std::string GoldenLibrary(const char* unit, const std::string& height, const std::string& sx, const std::string& sy)
{
    const std::string stamp = "LIBRARY_FILE 3.0 \"Fernix\" 17/12/2026.9:5:3 1\n";
    // The outline is a closed loop: four corners and then the first again, so five points.
    const auto outline = [](const std::string& x, const std::string& y) {
        return "0 0 0 0.000\n"
               "0 " + x + " 0 0.000\n"
               "0 " + x + " " + y + " 0.000\n"
               "0 0 " + y + " 0.000\n"
               "0 0 0 0.000\n";
    };
    // The name built from i is the one the board file's placement uses, which ties a placed part
    // to its library entry. The numbers 2.5, 12 and 30 are those AddPart sets.
    const auto part = [&](int i, const std::string& body, const char* power) {
        const std::string name = "COMPONENT" + std::to_string(i);
        return ".ELECTRICAL\n" + name + " " + name + " " + unit + " " + height + "\n" + body +
               "PROP THERM_COND 2.5\n"
               "PROP POWER_MAX " + power + "\n"
               "PROP THETA_JB 12\n"
               "PROP THETA_JC 30\n"
               ".END_ELECTRICAL\n";
    };
    // The third part is the upside-down one: both coordinates of its outline are negated, and its
    // 0.25 W print as 250.
    return ".HEADER\n" + stamp + ".END_HEADER\n" + part(0, outline(sx, sy), "1500") + part(1, outline(sx, sy), "1500") +
           part(2, outline("-" + sx, "-" + sy), "250");
}

TEST_F(IdfExport, AThreePartBoardGivesTheGoldenFilesInMillimetresAndThou)
{
    CNewPcbObj& board = *AddBoard("Main Board");
    // The names also test the designators: U1234 is cut to three characters, U12, and the blank in
    // "R 5" becomes an underscore. The board's name gets the underscore too but keeps its length.
    AddPart(board, "R1", 10, 20);
    AddPart(board, "U1234", 30, 40, QuarterTurnZ());
    AddPart(board, "R 5", 50, 60, UpsideDown(), 0.25);
    // The thou texts are the same lengths divided by 0.0254 and kept to six significant digits:
    // 1.6 mm gives 62.9921, 105 mm gives 4133.86 and 30 mm gives 1181.1.
    const struct
    {
        const char* unit;
        std::string board, library;
    } cases[] = {
        {"mm",
         ".HEADER\n"
         "BOARD_FILE 3.0 \"Fernix\" 17/12/2026.9:5:3 1\n"
         "Main_Board MM\n"
         ".END_HEADER\n"
         ".BOARD_OUTLINE ECAD\n"
         "1.6\n"
         "0 5 6 0.000\n"
         "0 105 6 0.000\n"
         "0 105 86 0.000\n"
         "0 5 86 0.000\n"
         "0 5 6 0.000\n"
         ".END_BOARD_OUTLINE\n"
         ".PLACEMENT\n"
         "COMPONENT0 COMPONENT0 R1\n"
         "10 20 0 0 TOP PLACED\n"
         "COMPONENT1 COMPONENT1 U12\n"
         "30 40 0 90 TOP PLACED\n"
         "COMPONENT2 COMPONENT2 R_5\n"
         "50 60 0 0 BOTTOM PLACED\n"
         ".END_PLACEMENT\n",
         GoldenLibrary("MM", "1", "4", "2")},
        {"thou",
         ".HEADER\n"
         "BOARD_FILE 3.0 \"Fernix\" 17/12/2026.9:5:3 1\n"
         "Main_Board THOU\n"
         ".END_HEADER\n"
         ".BOARD_OUTLINE ECAD\n"
         "62.9921\n"
         "0 196.85 236.22 0.000\n"
         "0 4133.86 236.22 0.000\n"
         "0 4133.86 3385.83 0.000\n"
         "0 196.85 3385.83 0.000\n"
         "0 196.85 236.22 0.000\n"
         ".END_BOARD_OUTLINE\n"
         ".PLACEMENT\n"
         "COMPONENT0 COMPONENT0 R1\n"
         "393.701 787.402 0 0 TOP PLACED\n"
         "COMPONENT1 COMPONENT1 U12\n"
         "1181.1 1574.8 0 90 TOP PLACED\n"
         "COMPONENT2 COMPONENT2 R_5\n"
         "1968.5 2362.2 0 0 BOTTOM PLACED\n"
         ".END_PLACEMENT\n",
         GoldenLibrary("THOU", "39.3701", "157.48", "78.7402")},
    };
    for (const auto& c : cases)
    {
        SetUnit(c.unit);
        const TIdfFileTexts texts = FormatIdfBoard(board, units, kStamp);
        EXPECT_EQ(texts.board.toStdString(), c.board) << c.unit;
        EXPECT_EQ(texts.library.toStdString(), c.library) << c.unit;
    }
}

TEST_F(IdfExport, TheUnitIsThouOrMillimetres)
{
    CNewPcbObj& board = *AddBoard("B");
    // 25.4 mm is exactly 1000 thou, so the unit used shows in a round number. Inches and metres
    // fall back to millimetres.
    AddPart(board, "R1", 25.4, 0);
    // The line feed that opens each placement ties the match to the start of a line, so 1000
    // cannot match the end of a longer number.
    const struct
    {
        const char* unit;
        const char* nameLine;
        const char* placement;
    } cases[] = {
        {"thou", "B THOU\n", "\n1000 0 0 0 TOP PLACED\n"},
        {"in", "B MM\n", "\n25.4 0 0 0 TOP PLACED\n"},
        {"m", "B MM\n", "\n25.4 0 0 0 TOP PLACED\n"},
    };
    for (const auto& c : cases)
    {
        SetUnit(c.unit);
        const TIdfFileTexts texts = FormatIdfBoard(board, units, kStamp);
        EXPECT_TRUE(texts.board.contains(c.nameLine)) << c.unit;
        EXPECT_TRUE(texts.board.contains(c.placement)) << c.unit << "\n" << texts.board.toStdString();
    }
}

TEST_F(IdfExport, SidesTurnsDesignatorsAndSkippedParts)
{
    CNewPcbObj& board = *AddBoard("B");
    AddPart(board, "Q\"7x", 1, 1, QuarterTurnMap(2, 2));     // 180 on top
    AddPart(board, "C\t9", 2, 2, QuarterTurnMap(2, 3));      // 270 on top
    CCompObj* off = AddPart(board, "OFF", 3, 3);
    // An inactive part is left out and uses up no number: T1, added next, is COMPONENT2.
    off->SetFlags(off->GetFlags() | kNodeInactive);
    AddPart(board, "T1", 4, 4, QuarterTurnMap(0, 1));        // tilted: its y axis on the normal
    // Half a turn about x and then a quarter about z, built in two steps on a frame. On the bottom
    // side the result prints as 270, not 90.
    AddPart(board, "B270", 5, 5, [] {
        AxisMap map = QuarterTurnMap(0, 2);
        NodeFrame frame;
        frame.map = map;
        frame.RotateQuarterTurns(2, 1);
        return frame.map;
    }());
    const QByteArray brd = FormatIdfBoard(board, units, kStamp).board;
    const QList<QByteArray> lines = brd.split('\n');
    // The placement is the line after the designator line. If there is none, "missing" is
    // returned, so the check fails with a readable text instead of reading past the list.
    const auto placementOf = [&](const char* designatorLine) {
        const int at = static_cast<int>(lines.indexOf(designatorLine));
        return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QByteArray("missing");
    };
    EXPECT_EQ(placementOf("COMPONENT0 COMPONENT0 Q_7"), "1 1 0 180 TOP PLACED");
    EXPECT_EQ(placementOf("COMPONENT1 COMPONENT1 C_9"), "2 2 0 270 TOP PLACED");
    // The side compares only the z axes' signs: the tilted part's z lies along -y.
    EXPECT_EQ(placementOf("COMPONENT2 COMPONENT2 T1"), "4 4 0 0 BOTTOM PLACED");
    EXPECT_TRUE(placementOf("COMPONENT3 COMPONENT3 B27").endsWith(" 270 BOTTOM PLACED")) << brd.toStdString();
    EXPECT_FALSE(brd.contains("OFF"));
}

TEST_F(IdfExport, ABoardWithoutPartsHasAnEmptyPlacement)
{
    CNewPcbObj& board = *AddBoard("Empty");
    const TIdfFileTexts texts = FormatIdfBoard(board, units, kStamp);
    // Both section marks are written even with nothing between them, and the library is left with
    // its header alone.
    EXPECT_TRUE(texts.board.endsWith(".END_BOARD_OUTLINE\n.PLACEMENT\n.END_PLACEMENT\n"));
    EXPECT_EQ(texts.library, ".HEADER\nLIBRARY_FILE 3.0 \"Fernix\" 17/12/2026.9:5:3 1\n.END_HEADER\n");
}

// Adds what an export to disk needs: a model built from the document, and a temporary folder for
// each test that is removed with the fixture.
class IdfExportFiles : public IdfExport
{
protected:
    TIdfExportReport Export()
    {
        // The model is built on each call, so boards and parts must be in the document before
        // Export is called.
        CPreprocModelData model(doc);
        model.Build(doc.GetPackageRoot());
        return ExportIdfBoards(model, folder.path(), units, kStamp);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir folder;
};

TEST_F(IdfExportFiles, EachBoardWritesItsPairAndSameNamesAreTold)
{
    // Two boards of one name share one pair of files, and the later board wins: the designator
    // found is LAS, cut from LAST. This is told once as a collision and not as a failure.
    AddPart(*AddBoard("Main Board"), "FIRST", 1, 1);
    AddPart(*AddBoard("Main Board"), "LAST", 1, 1);
    AddPart(*AddBoard("Other"), "R1", 1, 1);
    const TIdfExportReport report = Export();
    EXPECT_TRUE(report.notWritten.isEmpty()) << report.notWritten.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(report.collisions, QStringList{QStringLiteral("Main Board")});
    EXPECT_TRUE(Read(QStringLiteral("Main Board.brd")).contains("COMPONENT0 COMPONENT0 LAS"));
    EXPECT_TRUE(Read(QStringLiteral("Main Board.lib")).startsWith(".HEADER\nLIBRARY_FILE"));
    EXPECT_TRUE(Read(QStringLiteral("Other.brd")).contains("Other MM"));
    EXPECT_TRUE(DescribeIdfExport(report).contains(QStringLiteral("Main Board")));
}

TEST_F(IdfExportFiles, BoardsThatCannotBeWrittenAreNamedAndTheOthersWritten)
{
    // A name with a path in it would put the files outside the folder, so this board is refused.
    AddPart(*AddBoard("../x"), "R1", 1, 1);
    CNewPcbObj* broken = AddBoard("Broken");
    AddPart(*broken, "R1", 1, 1);
    // A width that is no number gives no usable outline, so this board is reported and the next
    // one is still written.
    broken->GetBoardGroup()->SetSize(std::numeric_limits<double>::quiet_NaN(), 0.08, 0.0016);
    AddPart(*AddBoard("Good"), "R1", 1, 1);
    const TIdfExportReport report = Export();
    ASSERT_EQ(report.notWritten.size(), 2) << report.notWritten.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.notWritten[0].contains(QStringLiteral("../x")));
    EXPECT_TRUE(report.notWritten[1].contains(QStringLiteral("Broken")));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).absoluteFilePath(QStringLiteral("../x.brd"))));
    EXPECT_TRUE(Read(QStringLiteral("Broken.brd")).isEmpty());
    EXPECT_FALSE(Read(QStringLiteral("Good.brd")).isEmpty());
    EXPECT_TRUE(DescribeIdfExport(report).startsWith(QStringLiteral("These IDF files were not written:")));
}

TEST_F(IdfExportFiles, ExistingFilesAreListedAndAReadOnlyFolderIsTold)
{
    std::vector<CNewPcbObj*> boards{AddBoard("A"), AddBoard("A"), AddBoard("../up")};
    AddPart(*boards[0], "R1", 1, 1);
    // Three boards, one planned pair: the second A adds no further entries, and neither does
    // ../up.
    EXPECT_EQ(PlannedIdfFiles(boards, folder.path()),
              (QStringList{folder.filePath(QStringLiteral("A.brd")), folder.filePath(QStringLiteral("A.lib"))}));

    // A folder that cannot take files: each file is named with the reason, nothing is written.
    const QString notAFolder = folder.filePath(QStringLiteral("plain"));
    // A plain file where a folder is expected makes the writes fail whatever rights the user has,
    // which a read-only folder would not ensure.
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Export would write into the temporary folder, so its steps are repeated here with the plain
    // file as the target.
    CPreprocModelData model(doc);
    model.Build(doc.GetPackageRoot());
    const TIdfExportReport report = ExportIdfBoards(model, notAFolder, units, kStamp);
    EXPECT_TRUE(report.written.isEmpty());
    EXPECT_GE(report.notWritten.size(), 2);
    EXPECT_TRUE(report.notWritten.join(QLatin1Char('\n')).contains(QStringLiteral("plain/A.brd: ")));
}

TEST_F(IdfExportFiles, AModelWithoutBoardsSaysSo)
{
    const TIdfExportReport report = Export();
    // A model without boards is neither a success nor a list of failures: it has its own flag and
    // its own message.
    EXPECT_TRUE(report.noBoard);
    EXPECT_EQ(DescribeIdfExport(report),
              QStringLiteral("The model has no layered board with a component on it: no IDF files were written."));
}

} // namespace
