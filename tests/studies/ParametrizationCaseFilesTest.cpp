// The parametric study's files: each case file is the document saved with the case's values and
// automatic grids, the live model and its file come back whole, the batch file and the case map
// page against exact bytes, and the cases that are not written (refused or unreadable values,
// names that leave the folder or repeat, read-only files, stored parts that vary nothing).
#include "studies/StudyTestSupport.h"

#include "common/ArchiveBytes.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

#include <vector>

using namespace fxtest;

namespace {

// Runs WriteCaseFiles of the parametric study in a temporary folder and compares what lands on
// disk with what the live model holds before and after. Cases come either from rows expanded by
// BuildCases or from parts stored by hand. The writer goes through the selected cases, applies
// each one's values to the live model, saves a copy and puts the values back, then leaves a batch
// file and a map page. A case it can't write is deselected and adds a line to the problems, while
// the others go on. The byte comparisons go through Hex, so a mismatch prints readably.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// Members are initialised in the order they stand, which matters here: folder needs temp, and the
// two blocks and study need doc. The cases folder lies inside temp, so a test can also look for
// files that escaped one level up.
struct CaseFilesFixture : ::testing::Test
{
    CTestAppFacade app;
    CStudyDoc doc{app};
    QTemporaryDir temp;
    QString folder = temp.filePath("cases");
    CCompObj* board = AddComp(doc.Interior(), kKindSBL, "Board", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    CCompObj* chip = AddComp(doc.Interior(), kKindSBL, "Chip", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
    CParametrizationCenter& study = doc.Study();

    CaseFilesFixture()
    {
        QDir().mkpath(folder);
        doc.SetPathName(folder + "/Board.hqd");
    }
    QString Path(const QString& name) const { return folder + u'/' + name; }
    QString BatchPath() const { return Path("Board-batch.kbf"); }
    // Saves beside the cases folder, not in it, so that the listing of Files() stays free of this
    // copy.
    QByteArray Saved()
    {
        const QString path = temp.filePath("live.hqd");
        EXPECT_TRUE(doc.SaveToFile(path));
        return ReadAll(path);
    }
    // Directories are listed too, so a stray one fails the comparisons; sorting by name fixes the
    // order they expect.
    QStringList Files() const { return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
    // A case of stored parts, as a project file may hold it.
    COptCenterCase* AddStoredCase(const QString& name, std::vector<std::pair<CNodeObj*, int32_t>> parts)
    {
        auto* c = new COptCenterCase;
        c->name = name;
        for (const auto& [object, type] : parts) {
            auto* part = new COptCenterCasePart;
            part->object = object;
            part->paramType = type;
            // The state is left at its default, which counts as selected: good.hqd is written
            // below without anything setting it.
            part->value = 3;
            c->caseParts.emplace_back(part);
        }
        study.AddCase(c);
        return c;
    }
};

// Appends a text as one length byte followed by its Latin-1 characters, which holds for texts of
// up to 255 characters. Returns the same buffer for chaining.
Bytes& Str(Bytes& b, const QString& text)
{
    const QByteArray latin = text.toLatin1();
    return b.u8(unsigned(latin.size())).raw(latin);
}

} // namespace

TEST_F(CaseFilesFixture, EachCaseFileIsTheDocumentWithTheCaseAppliedAndAutomaticGrids)
{
    CGridGenSettings& grid = CStudyDoc::GridSettings(doc.GetPackage());
    // Both grids start as manual with values of their own, so that the switch to automatic in the
    // case files, and the way back in the live model, can be seen. The zone shows that grids below
    // the package are switched as well.
    grid.m_bAutomatic = 0;
    grid.m_nMinCellsInSolids = 3;
    grid.m_dAnchorTolerance[1] = 0.004;
    grid.m_bAnchorToleranceIsotropic = 0;
    CGroupObj* zone = AddGroup(doc.Interior(), "Zone");
    ASSERT_TRUE(zone->CreateObjectGrid(0));
    CGridGenSettings& zoneGrid = CStudyDoc::GridSettings(zone);
    zoneGrid.m_bAutomatic = 0;
    zoneGrid.m_dAnchorTolerance[2] = 0.02;
    // Two powers times one position give two cases: (10, 0.4) and (20, 0.4).
    doc.AddRow(board, kParamPower, {10, 20});
    doc.AddRow(chip, kParamPositionX, {0.4});
    ASSERT_TRUE(study.BuildCases());
    doc.SetModifiedFlag(true);
    const QString livePath = doc.GetPathName();
    // The zone's stored box comes from the model data, as it would have after the zone was made.
    doc.ResetModelData();
    doc.GetModelData();
    const QByteArray before = Saved();

    QStringList problems;
    // The result counts case files only; the batch file and the map page come on top, hence four
    // names in the folder.
    ASSERT_EQ(study.WriteCaseFiles(BatchPath(), &problems), 2);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(Files(), (QStringList{"Board-1.hqd", "Board-2.hqd", "Board-batch.kbf", "Board-map.htm"}));

    // The live model, its grid settings, its file and its flags are as they were.
    EXPECT_BYTES(Saved(), before);
    EXPECT_EQ(grid.m_bAutomatic, 0);
    EXPECT_EQ(grid.m_nMinCellsInSolids, 3);
    EXPECT_EQ(grid.m_bAnchorToleranceIsotropic, 0);
    EXPECT_EQ(zoneGrid.m_bAutomatic, 0);
    EXPECT_EQ(zoneGrid.m_dAnchorTolerance[2], 0.02);
    EXPECT_EQ(doc.GetPathName(), livePath);
    EXPECT_TRUE(doc.IsModified());
    // The values kept for the way back are dropped once they have been put back.
    EXPECT_TRUE(study.GetModelState().GetValues().empty());

    // Each file is what a save by hand of the same change gives.
    const double powers[] = {10, 20};
    // Repeats by hand what the writer does for case k + 1, saves outside the cases folder and
    // compares the bytes. For k = 1 the power is 20 and the file is Board-2.hqd.
    for (int k = 0; k < 2; ++k) {
        double power = 0, x = 0;
        ASSERT_TRUE(board->GetParam(kParamPower, power));
        ASSERT_TRUE(chip->GetParam(kParamPositionX, x));
        ASSERT_TRUE(board->SetParam(kParamPower, powers[k]));
        ASSERT_TRUE(chip->SetParam(kParamPositionX, 0.4));
        grid.m_bAutomatic = 1;
        zoneGrid.m_bAutomatic = 1;
        // The model data must be rebuilt after the values are set and before the save, since boxes
        // derived from the model go into the file and the chip has moved from 0.5 to 0.4.
        doc.ResetModelData();
        doc.GetModelData();
        const QString expected = temp.filePath(QStringLiteral("expected-%1.hqd").arg(k));
        ASSERT_TRUE(doc.SaveToFile(expected));
        EXPECT_BYTES(ReadAll(Path(QStringLiteral("Board-%1.hqd").arg(k + 1))), ReadAll(expected)) << k;
        // Back to the live values, so that the next round reads and changes the same starting
        // model.
        board->SetParam(kParamPower, power);
        chip->SetParam(kParamPositionX, x);
        grid.m_bAutomatic = 0;
        zoneGrid.m_bAutomatic = 0;
    }

    // A case file opens as a project of its own, with the case's value.
    CStudyDoc reopened{app};
    ASSERT_TRUE(reopened.LoadFromFile(Path("Board-2.hqd")));
    double power = 0;
    // The board was the first child added to the interior, so it is read back at index 0.
    CNodeObj* readBoard = reopened.Interior()->GetChildAt(0);
    ASSERT_TRUE(readBoard->GetParam(kParamPower, power));
    EXPECT_EQ(power, 20);
    EXPECT_EQ(CStudyDoc::GridSettings(reopened.GetPackage()).m_bAutomatic, 1);
    // The reopened document ends with this test body, before the fixture's, so the fixture's
    // document is made the active one again.
    CDocFacade::SetActive(&doc);
}

TEST_F(CaseFilesFixture, BatchFileListsTheCaseFilesWritten)
{
    doc.AddRow(board, kParamPower, {10, 20});
    ASSERT_TRUE(study.BuildCases());
    ASSERT_EQ(study.WriteCaseFiles(BatchPath()), 2);
    Bytes expected = Bytes().i32(2).i32(-1);
    for (const char* name : {"Board-1.hqd", "Board-2.hqd"}) {
        // The zero goes in before the path, as Str appends to the buffer that i32 returns. Paths
        // are listed in full, folder included.
        Str(expected.i32(0), Path(QString::fromLatin1(name))).i32(0);
        Str(expected, ".fld");
        Str(expected, "");
    }
    EXPECT_BYTES(ReadAll(BatchPath()), expected);
}

TEST_F(CaseFilesFixture, CaseMapPageOfATwoRowStudy)
{
    CUnitsTable* units = app.GetUnitsTable();
    ASSERT_TRUE(units);
    const QString powerUnit = units->GetCurrentUnitName(GetParamTypeInfo(kParamPower)->quantity);
    // The expected page has its numbers in kW, so the test stops here if the current unit is
    // another one. 10000 is then shown as 10 and 2.5e-4 as 2.5e-07.
    ASSERT_EQ(powerUnit, "kW");
    doc.AddRow(board, kParamPower, {10000, 2.5e-4}); // shown in kW
    // With no quantity there is no unit in the column title, and the value is shown as stored.
    doc.AddRow(chip, kParamActive, {1}); // a type without quantity
    ASSERT_TRUE(study.BuildCases());
    ASSERT_EQ(study.WriteCaseFiles(BatchPath()), 2);
    const QByteArray expected =
        "<html>\r\n<head>\r\n<title>List of Files</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
        "<style type=\"text/css\"><!--\r\n"
        "body { font-family: \"Courier New\", Courier, mono; font-size: 10pt; font-style: normal }\r\n"
        "h1 { font-size: 16pt; text-align: center }\r\n"
        ".h2 { background-color: #EEEEDD; font-size: 12pt; font-weight: bold; }\r\n"
        "h3 { font-size: 10pt; font-weight: bold; margin-top: 5pt; margin-bottom: 5pt}\r\n"
        "p { margin-top: 0pt; margin-bottom: 0pt }\r\n"
        ".pcb { font-size: 11px; font-family: \"Verdana\" }\r\n"
        ".indent { margin-left: 26px; margin-top: 5pt; margin-bottom: 5pt }\r\n"
        ".value { color: #990000; }\r\n"
        "--></style>\r\n"
        "</head>\r\n"
        "<body bgcolor=\"#FFFFFF\">\r\n"
        "<h1>List of Files</h1>\r\n"
        "<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\r\n"
        "<tr bgcolor=\"#EEEEDD\" align=center><td width=\"200\">File Name</td>"
        "<td width=\"120\">Board<br>Power(kW)</td><td width=\"120\">Chip<br>Enable/Disable Object</td></tr>\r\n"
        "<tr bgcolor=\"#FFFFFF\"><td>Board-1.hqd</td><td align=center> <span class=\"value\">10</span></td>"
        "<td align=center> <span class=\"value\">1</span></td></tr>\r\n"
        "<tr bgcolor=\"#FFFFFF\"><td>Board-2.hqd</td><td align=center> <span class=\"value\">2.5e-07</span></td>"
        "<td align=center> <span class=\"value\">1</span></td></tr>\r\n"
        "</table>\r\n</body>\r\n</html>\r\n";
    EXPECT_BYTES(ReadAll(Path("Board-map.htm")), expected);
    // The bytes given without writing are the same as those of the file, so the checks below can
    // do without another write.
    EXPECT_BYTES(study.GetCaseMapBytes(), expected);

    // Names are text, not markup; characters beyond Latin-1 become references.
    board->SetName(QString::fromUtf8("<b>&Größe→"));
    study.GetCase(0)->name = "a\"b.hqd";
    const QByteArray page = study.GetCaseMapBytes();
    // The o and s characters of the name are single Latin-1 bytes, f6 and df, while the arrow
    // U+2192 becomes its decimal reference 8594. The literal is split after df because the e that
    // follows would otherwise be read as part of the hex escape.
    EXPECT_TRUE(page.contains("<td width=\"120\">&lt;b&gt;&amp;Gr\xf6\xdf" "e&#8594;<br>Power(kW)</td>")) << page.constData();
    EXPECT_TRUE(page.contains("<td>a&quot;b.hqd</td>"));
}

TEST_F(CaseFilesFixture, ARefusedValueIsNeitherWrittenNorListed)
{
    doc.AddRow(board, kParamConductivityX, {1, -1, 2}); // a negative conductivity is refused
    ASSERT_TRUE(study.BuildCases());
    double k = 0;
    ASSERT_TRUE(board->GetParam(kParamConductivityX, k));
    QStringList problems;
    EXPECT_EQ(study.WriteCaseFiles(BatchPath(), &problems), 2);
    // The refused case is deselected but stays in the list, so the others keep their numbers: the
    // files are Board-1 and Board-3.
    EXPECT_EQ(study.GetCase(1)->state, CParametrizationCenter::kCaseNotSelected);
    EXPECT_EQ(study.CountSelectedCases(), 2);
    EXPECT_EQ(Files(), (QStringList{"Board-1.hqd", "Board-3.hqd", "Board-batch.kbf", "Board-map.htm"}));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("Board-2.hqd") && problems[0].contains("refused")) << problems[0].toStdString();
    const QByteArray batch = ReadAll(BatchPath());
    EXPECT_FALSE(batch.contains("Board-2.hqd"));
    EXPECT_TRUE(batch.contains("Board-3.hqd"));
    const QByteArray page = ReadAll(Path("Board-map.htm"));
    EXPECT_FALSE(page.contains("Board-2.hqd"));
    EXPECT_TRUE(page.contains("Board-3.hqd"));
    double after = 0;
    ASSERT_TRUE(board->GetParam(kParamConductivityX, after));
    // A refusal in the middle of the run must not keep the live value from coming back.
    EXPECT_EQ(after, k);
}

TEST_F(CaseFilesFixture, NamesThatLeaveTheFolderRepeatOrNameTheProjectAreNotWritten)
{
    doc.AddRow(board, kParamPower, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(study.BuildCases());
    // A project file with known content shows whether a case named Board.hqd overwrote it.
    ASSERT_TRUE(WriteAll(doc.GetPathName(), "the project"));
    // In order: leaves the folder, first use of a name, its repeat, empty, the parent folder, the
    // project's file, the batch file, a plain name. Only the second and the last can be written,
    // which leaves six problems.
    const QStringList names = {"../x.hqd", "dup.hqd", "dup.hqd", "", "..", "Board.hqd", "Board-batch.kbf", "ok.hqd"};
    for (int i = 0; i < names.size(); ++i)
        study.GetCase(i)->name = names[i];
    // Taken before the write: had ../x.hqd been written, it would show up in this folder.
    const QStringList outside = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QStringList problems;
    EXPECT_EQ(study.WriteCaseFiles(BatchPath(), &problems), 2);
    EXPECT_EQ(problems.size(), 6) << problems.join('\n').toStdString();
    EXPECT_EQ(Files(), (QStringList{"Board-batch.kbf", "Board-map.htm", "Board.hqd", "dup.hqd", "ok.hqd"}));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside);
    EXPECT_EQ(ReadAll(doc.GetPathName()), "the project");
    // 1 is selected, 0 is not. The first dup.hqd keeps its place and only the repeat loses it.
    const int32_t expectedStates[] = {0, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(study.GetCase(i)->state, expectedStates[i]) << i;
    }
}

TEST_F(CaseFilesFixture, AReadOnlyCaseFileStaysAndAnUnwritablePageIsReported)
{
    doc.AddRow(board, kParamPower, {1, 2});
    ASSERT_TRUE(study.BuildCases());
    ASSERT_TRUE(WriteAll(Path("Board-1.hqd"), "keep"));
    ASSERT_EQ(::chmod(QFile::encodeName(Path("Board-1.hqd")).constData(), 0444), 0);
    ASSERT_TRUE(QDir(folder).mkdir("Board-map.htm")); // no file can take its place

    QStringList problems;
    // One case file is written. Neither the read-only file nor the page that can't be written
    // stops the rest: Board-2.hqd and the batch file are still made.
    EXPECT_EQ(study.WriteCaseFiles(BatchPath(), &problems), 1);
    EXPECT_EQ(ReadAll(Path("Board-1.hqd")), "keep");
    EXPECT_EQ(study.GetCase(0)->state, 0);
    EXPECT_TRUE(QFileInfo(Path("Board-2.hqd")).isFile());
    // Problems stand in the order they were met, the case first and the page after it, and the
    // indexes below rely on that.
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains("Board-1.hqd") && problems[0].contains("read-only"));
    EXPECT_TRUE(problems[1].contains("case map page"));
    EXPECT_TRUE(QFileInfo(BatchPath()).isFile());
}

TEST_F(CaseFilesFixture, StoredCasesWhosePartsVaryNothingAreNotWritten)
{
    auto outside = fx::MakeRef<CCompObj>(); // in no tree: it has no position to give
    // One part without an object is enough to drop the whole case, although its first part alone
    // would be valid.
    AddStoredCase("null.hqd", {{board, kParamPower}, {nullptr, kParamPower}});
    AddStoredCase("swirl.hqd", {{board, kParamSwirl}});
    AddStoredCase("untyped.hqd", {{board, -1}});
    AddStoredCase("unread.hqd", {{outside.Get(), kParamPositionX}});
    AddStoredCase("good.hqd", {{board, kParamPower}});
    double power = 0;
    ASSERT_TRUE(board->GetParam(kParamPower, power));

    QStringList problems;
    EXPECT_EQ(study.WriteCaseFiles(BatchPath(), &problems), 1);
    EXPECT_EQ(problems.size(), 4) << problems.join('\n').toStdString();
    EXPECT_EQ(Files(), (QStringList{"Board-batch.kbf", "Board-map.htm", "good.hqd"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(study.GetCase(i)->state, 0) << i;
    }
    // The first case also holds a valid power part of 3, so this shows that a dropped case leaves
    // nothing behind in the model.
    double after = 0;
    ASSERT_TRUE(board->GetParam(kParamPower, after));
    EXPECT_EQ(after, power);
    // The page takes its titles from the case written.
    EXPECT_TRUE(ReadAll(Path("Board-map.htm")).contains("<td width=\"200\">File Name</td><td width=\"120\">Board<br>Power(kW)</td></tr>"));
}

TEST_F(CaseFilesFixture, NothingSelectedWritesNothing)
{
    doc.AddRow(board, kParamPower, {1});
    ASSERT_TRUE(study.BuildCases());
    // Deselecting the only case leaves nothing to do, and then neither the batch file nor the map
    // page is made.
    study.GetCase(0)->state = 0;
    EXPECT_EQ(study.WriteCaseFiles(BatchPath()), 0);
    EXPECT_TRUE(Files().isEmpty());
}

namespace {
// A group that stops offering its parameter once a value is set, and says so as a property change.
class CFickleGroup : public CGroupObj
{
public:
    // True until the first SetParam and false from then on, as set is never cleared; putting the
    // old value back does not bring the parameter back.
    bool HasParam(int32_t type) const override { return type == kParamPower && !set; }
    bool GetParam(int32_t, double& value) const override
    {
        value = 1;
        return true;
    }
    bool SetParam(int32_t, double) override
    {
        // Set before the notice goes out, so that whoever asks HasParam in answer to it already
        // gets false.
        set = true;
        CDocFacade::GetActive()->NotifyUpdate(nullptr, 0x800, 0, nullptr);
        return true;
    }
    bool set = false;
};
} // namespace

TEST_F(CaseFilesFixture, CasesMadeStaleWhileTheyAreWrittenGoOnlyAfterTheWrite)
{
    auto* fickle = new CFickleGroup;
    fickle->SetName("Fickle");
    doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(fickle));
    doc.AddRow(fickle, kParamPower, {2, 3});
    ASSERT_TRUE(study.BuildCases());
    ASSERT_EQ(study.GetCaseCount(), 2);
    QStringList problems;
    // The first case sets 2 and Board-1.hqd is written; by the second the group no longer offers
    // the parameter, so Board-2.hqd is reported as changed.
    EXPECT_EQ(study.WriteCaseFiles(BatchPath(), &problems), 1);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("Board-2.hqd") && problems[0].contains("changed")) << problems[0].toStdString();
    // The notice arrives in the middle of the write, while the cases are still in use. They and
    // the definitions are gone once the call returns, yet the page still lists Board-1.hqd.
    EXPECT_EQ(study.GetCaseCount(), 0);
    EXPECT_EQ(study.GetDefinitionCount(), 0);
    EXPECT_TRUE(ReadAll(Path("Board-map.htm")).contains("Board-1.hqd"));
}
