// Board-layout texts: the tokens, the units, the board and its components placed in SI, and a
// table of damaged files each with its message and line.
#include "common/RandomDamage.h"
#include "common/TestPrompt.h"
#include "exchange/BoardLayoutImport.h"
#include "exchange/ImportFixtures.h"
#include "exchange/PcbLayoutFile.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

using fxtest::CImportProject;

namespace {

QByteArray Layout(const char* units, const char* body)
{
    return QByteArray("FERNIX-PCB-LAYOUT(1.0)\nUNITS(") + units + ")\n" + body;
}

constexpr const char* kMm = "\"Length\"=\"mm\", \"Power\"=\"W\", \"Thermal Conductivity\"=\"W/m*K\"";

// An import adds its group as the last child of the components root. Null means that the root is
// empty or that its last child is not a group.
CGroupObj* Imported(const CImportProject& project)
{
    CGroupObj* root = project.Components();
    return root->GetChildCount() ? root->GetChildAt(root->GetChildCount() - 1)->AsGroupObj() : nullptr;
}

// Compares the node's own frame and size, in metres. A failed ASSERT leaves only this helper, not
// the calling test, so later checks still run; the text in what tells the calls apart.
void ExpectPlaced(const CNodeObj* node, TPoint3d at, TPoint3d size, const char* what)
{
    ASSERT_TRUE(node) << what;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(node->GetFrame().translation[k], at[k], 1e-12) << what << " at " << k;
        EXPECT_NEAR(node->GetSize()[k], size[k], 1e-12) << what << " size " << k;
    }
}

} // namespace

TEST(BoardLayout, DamagedFilesSayWhatAndWhereAndAddNothing)
{
    const struct
    {
        const char* what;
        QByteArray text;
        const char* message;
    } cases[] = {
        {"a / alone", Layout(kMm, "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1) / \n"),
         "Invalid PCB layout file\nline 3: \"/\" that starts no comment"},
        {"a string across a line end", Layout(kMm, "BOARD(\"b\nx\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)"),
         "Invalid PCB layout file\nline 3: a string does not end on its line"},
        {"UNITS empty", Layout("", "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)"),
         "Invalid PCB layout file\nline 2: UNITS lists no unit"},
        {"no BOARD", Layout(kMm, "COMPONENT(\"c\", 1, 2, 1, 2, 1, 0, 1, 1, 1, 0)\n"),
         "Invalid PCB layout file\nline 4: no BOARD"},
        {"an unknown statement", Layout(kMm, "\nBORD(\"b\")"),
         "Invalid PCB layout file\nline 4: BOARD or COMPONENT expected, found \"BORD\""},
        {"a missing comma", Layout(kMm, "BOARD(\"b\", SOLID, 10 10, 1.6, 0, 1, 1, 1)"),
         "Invalid PCB layout file\nline 3: \",\" expected, found the number 10"},
        {"no header", "UNITS(\"Length\"=\"mm\")", "Invalid PCB layout file\nline 1: FERNIX-PCB-LAYOUT expected, found \"UNITS\""},
        {"an infinite number", Layout(kMm, "BOARD(\"b\", SOLID, 1e999, 10, 1.6, 0, 1, 1, 1)"),
         "Invalid PCB layout file\nline 3: 1e999 is not a finite number"},
        {"a Length that is no length unit",
         Layout("\"Length\"=\"W\", \"Power\"=\"W\", \"Thermal Conductivity\"=\"W/m*K\"",
                "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)"),
         "Invalid units specification\nline 2: UNITS names no known unit of Length"},
        {"no power unit", Layout("\"Length\"=\"mm\", \"Thermal Conductivity\"=\"W/m*K\"",
                                 "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)"),
         "Invalid units specification\nline 2: UNITS names no known unit of Power"},
        {"a reversed footprint",
         Layout(kMm, "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)\nCOMPONENT(\"ok\", 1, 2, 1, 2, 1, 0, 1, 1, 1, 0)\n"
                     "COMPONENT(\"c\", 5, 4, 1, 2, 1, 0, 1, 1, 1, 0)"),
         "Invalid component position\nline 5: X2 must exceed X1"},
        {"an empty footprint", Layout(kMm, "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)\nCOMPONENT(\"c\", 1, 2, 3, 3, 1, 0, 1, 1, 1, 0)"),
         "Invalid component position\nline 4: Y2 must exceed Y1"},
        {"a negative board size", Layout(kMm, "BOARD(\"b\", SOLID, -10, 10, 1.6, 0, 1, 1, 1)"),
         "Invalid PCB layout file\nline 3: the board's SizeX and SizeY must be above 0"},
        {"a solid board of thickness 0", Layout(kMm, "BOARD(\"b\", SOLID, 10, 10, 0, 0, 1, 1, 1)"),
         "Invalid PCB layout file\nline 3: a SOLID board's Thickness must be above 0"},
        {"a negative plate thickness", Layout(kMm, "BOARD(\"b\", PLATE, 10, 10, -1, 0, 1, 1, 1)"),
         "Invalid PCB layout file\nline 3: a PLATE board's Thickness must not be below 0"},
        {"a negative conductivity", Layout(kMm, "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, -1, 1)"),
         "Invalid PCB layout file\nline 3: ConductivityY must be above 0"},
        {"a component of conductivity 0",
         Layout(kMm, "BOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)\nCOMPONENT(\"c\", 1, 2, 1, 2, 1, 0, 0, 1, 1, 0)"),
         "Invalid PCB layout file\nline 4: ConductivityX must be above 0"},
    };
    for (const auto& c : cases) {
        // A new project for each case, so that children or undo steps left by one damaged file
        // cannot hide or cause a failure in the next.
        CImportProject project;
        const QString path = project.Write(QStringLiteral("bad.pcbl"), c.text);
        CTestPrompt prompt;
        // The queued answer carries the full expected text, so the wording and the line number are
        // checked together with the refusal.
        prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        EXPECT_FALSE(ImportBoardLayout(project.doc, path)) << c.what;
        // A file may be refused after valid statements, as with the reversed footprint that
        // follows a good board and component; even then no part of it may reach the project or the
        // undo stack.
        EXPECT_EQ(project.Components()->GetChildCount(), 0) << c.what;
        EXPECT_FALSE(project.doc.CanUndo()) << c.what;
    }
    CImportProject project;
    CTestPrompt prompt;
    // Queued without a text because the message for a file that does not exist contains the path
    // of the temporary folder. Only its beginning is compared, up to the slash that opens the
    // absolute path.
    prompt.QueueAnswer(IDOK);
    EXPECT_FALSE(ImportBoardLayout(project.doc, project.folder.filePath(QStringLiteral("none.pcbl"))));
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_TRUE(prompt.Shown()[0].text.startsWith(QStringLiteral("Invalid PCB layout file\n/")));
}

TEST(BoardLayout, SizesAndPlacesConvertFromTheFilesUnits)
{
    // Metres in one unit of each name. The MM entry expects the same factor as mm, since unit
    // names are matched without regard to case.
    const struct
    {
        const char* unit;
        double metres;
    } units[] = {{"mm", 0.001}, {"in", 0.0254}, {"thou", 0.0000254}, {"MM", 0.001}};
    for (const auto& u : units) {
        CImportProject project;
        // The quantity names are in mixed case as well, and power is given in kW, so its
        // conversion is tested separately from that of the lengths.
        const std::string unitList = std::string("\"length\"=\"") + u.unit +
                                     "\", \"POWER\"=\"kW\", \"thermal conductivity\"=\"w/m*k\"";
        const QString path = project.Write(
            QStringLiteral("Board.pcbl"),
            Layout(unitList.c_str(), "board(\"Main\", solid, 100, 80, 2, 0.5, 10, 20, 0.3)\n"
                                     "component(\"U1\", 10, 30, 20, 25, 4, 0.002, 5, 5, 5, 0)\n"
                                     "component(\"U2\", 50, 60, 10, 20, -3, 0, 1, 1, 1, 0)\n"
                                     "component(\"Flat\", 70, 75, 10, 12, 0, 0, 1, 1, 1, 0)\n"));
        ASSERT_TRUE(ImportBoardLayout(project.doc, path)) << u.unit;
        const CGroupObj* group = Imported(project);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->GetName(), QStringLiteral("Board.pcbl"));
        // The board comes first, followed by the three components in the order of the file.
        ASSERT_EQ(group->GetChildCount(), 4);
        const double m = u.metres;
        ExpectPlaced(group->GetChildAt(0), {0, 0, 0}, {100 * m, 80 * m, 2 * m}, "board");
        // X runs from 10 to 30 and Y from 20 to 25, which gives a size of 20 by 5. The height of 4
        // is positive, so the block stands on the board's top face at z = 2, the board's
        // thickness.
        ExpectPlaced(group->GetChildAt(1), {10 * m, 20 * m, 2 * m}, {20 * m, 5 * m, 4 * m}, "top");
        // A height of -3 hangs the block under the board: it starts at z = -3 and its size is the
        // positive 3, so it ends at the underside, z = 0.
        ExpectPlaced(group->GetChildAt(2), {50 * m, 10 * m, -3 * m}, {10 * m, 10 * m, 3 * m}, "bottom");
        // A component of height 0 is flat and lies at z = 0, not on the top face at z = 2.
        ExpectPlaced(group->GetChildAt(3), {70 * m, 10 * m, 0}, {5 * m, 2 * m, 0}, "height 0");
        const auto* board = dynamic_cast<const CProps_SBL*>(group->GetChildAt(0)->AsCompObj()->GetProps());
        ASSERT_TRUE(board);
        // 0.5 kW becomes 500 W, and likewise U1's 0.002 kW becomes 2 W below.
        EXPECT_DOUBLE_EQ(board->GetHeatSource().GetPower().GetValue(), 500);
        // The conductivity is already in W/(m*K), so the number passes through unchanged whatever
        // the length unit.
        EXPECT_EQ(board->GetConductivity()[1], 20);
        const auto* u1 = dynamic_cast<const CProps_SBL*>(group->GetChildAt(1)->AsCompObj()->GetProps());
        EXPECT_DOUBLE_EQ(u1->GetHeatSource().GetPower().GetValue(), 2);
        EXPECT_EQ(group->GetChildAt(1)->GetName(), QStringLiteral("U1"));
        // One undo has to remove the whole group, board and components together.
        project.doc.OnEditUndo();
        EXPECT_EQ(project.Components()->GetChildCount(), 0);
    }
}

TEST(BoardLayout, AContactPlateGoesUnderAComponentOfASolidBoardOnly)
{
    // The %1 takes the kind of the last board, so the same text serves both halves of the test.
    // The two boards have thicknesses 9 and 2, and the heights expected below hold only if the
    // last one is used. The closing 7 of each component is what calls for a contact plate.
    const char* body = "COMPONENT(\"U1\", 1, 3, 1, 2, 1, 0, 1, 1, 1, 7) // before the board, as the file may\n"
                       "COMPONENT(\"U2\", 4, 6, 1, 2, -1, 0, 1, 1, 1, 7)\n"
                       "BOARD(\"first\", SOLID, 9, 9, 9, 0, 1, 1, 1)\n"
                       "BOARD(\"b\", %1, 10, 10, 2, 0, 1, 1, 1) // the last board wins";
    {
        CImportProject project;
        const QString path = project.Write(QStringLiteral("c.pcbl"),
                                           Layout(kMm, QString::fromLatin1(body).arg(QStringLiteral("SOLID")).toLatin1()));
        ASSERT_TRUE(ImportBoardLayout(project.doc, path));
        const CGroupObj* group = Imported(project);
        // The board and one entry for each component. A component with a contact plate becomes a
        // group that bears its name and holds the block and the plate.
        ASSERT_EQ(group->GetChildCount(), 3);
        EXPECT_EQ(group->GetChildAt(0)->GetName(), QStringLiteral("b"));
        const CGroupObj* top = group->GetChildAt(1)->AsGroupObj();
        ASSERT_TRUE(top);
        EXPECT_EQ(top->GetName(), QStringLiteral("U1"));
        ASSERT_EQ(top->GetChildCount(), 2);
        EXPECT_EQ(top->GetChildAt(0)->GetName(), QStringLiteral("Component"));
        EXPECT_EQ(top->GetChildAt(1)->GetName(), QStringLiteral("Plate"));
        // The plate lies at z = 0.002, the top face of the 2 mm board, and has the footprint of
        // its component: X from 1 to 3 and Y from 1 to 2 mm.
        ExpectPlaced(top->GetChildAt(1), {0.001, 0.001, 0.002}, {0.002, 0.001, 0}, "top plate");
        const auto* plate = dynamic_cast<const CProps_PLT*>(top->GetChildAt(1)->AsCompObj()->GetProps());
        ASSERT_TRUE(plate);
        // The 7 from the file ends up in the third conductivity value of the plate.
        EXPECT_EQ(plate->GetConductivity()[2], 7);
        const CGroupObj* bottom = group->GetChildAt(2)->AsGroupObj();
        ASSERT_TRUE(bottom);
        // Under the board the contact face is the underside, z = 0. The block of height -1 fills
        // the space from z = -0.001 up to that plate.
        ExpectPlaced(bottom->GetChildAt(1), {0.004, 0.001, 0}, {0.002, 0.001, 0}, "bottom plate");
        ExpectPlaced(bottom->GetChildAt(0), {0.004, 0.001, -0.001}, {0.002, 0.001, 0.001}, "bottom block");
    }
    {
        CImportProject project;
        // The same text again with PLATE as the kind of the last board; the first board is still
        // SOLID and must not influence the result.
        const QString path = project.Write(QStringLiteral("p.pcbl"),
                                           Layout(kMm, QString::fromLatin1(body).arg(QStringLiteral("PLATE")).toLatin1()));
        ASSERT_TRUE(ImportBoardLayout(project.doc, path));
        const CGroupObj* group = Imported(project);
        ASSERT_EQ(group->GetChildCount(), 3);
        const CCompObj* board = group->GetChildAt(0)->AsCompObj();
        ASSERT_TRUE(board);
        const auto* plate = dynamic_cast<const CProps_PLT*>(board->GetProps());
        ASSERT_TRUE(plate);
        // A plate board is flat in the model: its 2 mm are kept as a property, while its size in z
        // is 0.
        EXPECT_EQ(plate->GetThickness(), 0.002);
        ExpectPlaced(board, {0, 0, 0}, {0.01, 0.01, 0}, "plate board");
        // On a plate the top is z = 0 and no contact plate is made.
        ExpectPlaced(group->GetChildAt(1), {0.001, 0.001, 0}, {0.002, 0.001, 0.001}, "component on a plate");
        // Without a contact plate no group is needed, so the entry is the component itself, even
        // though the file gives it a 7.
        EXPECT_TRUE(group->GetChildAt(1)->AsCompObj());
    }
}

TEST(BoardLayout, TokensCommentsStringsAndTheLastLine)
{
    TPcbLayoutData data;
    QString where;
    // Covers spaces around brackets and equals signs, CR LF line ends, escaped quotes and
    // backslashes, and numbers with a sign, an exponent or a bare decimal point. The last line
    // ends in a comment without a line break.
    const char* text = "fernix-pcb-layout ( 2.5 ) // a header\r\nunits(\"LENGTH\" = \"in\", \"Length\"=\"mm\")\r\n"
                       "BOARD(\"say \\\"hi\\\" \\\\ now\", PLATE, 1, 2, 0, -1.5e-1, +1, 1., .5) // the end";
    // A result of 0 means parsed; otherwise where describes the problem, so it is printed when
    // this fails.
    ASSERT_EQ(ParsePcbLayout(text, data, where), 0) << where.toStdString();
    EXPECT_EQ(data.version, 2.5);
    ASSERT_TRUE(data.board);
    EXPECT_EQ(data.board->name, QStringLiteral("say \"hi\" \\ now"));
    EXPECT_EQ(data.board->kind, TPcbLayoutBoard::kPlate);
    EXPECT_EQ(data.board->power, -0.15);
    EXPECT_EQ(data.board->conductivityZ, 0.5);
    EXPECT_EQ(data.board->line, 3);
    // Both Length entries are kept by the parser; the choice between them is made later by
    // FindLayoutUnit.
    ASSERT_EQ(data.units.size(), 2u);
    // The first Length entry that matches wins.
    CTestAppFacade app;
    const CUnitsUnit* length = FindLayoutUnit(data, *app.GetUnitsTable(), CUnitsTable::qLength);
    ASSERT_TRUE(length);
    EXPECT_EQ(length->m_name, QStringLiteral("in"));
    // The text names no unit of power, and the lookup then gives null rather than a default unit.
    EXPECT_FALSE(FindLayoutUnit(data, *app.GetUnitsTable(), CUnitsTable::qPower));

    TPcbLayoutText in{"( ) , = x-1 \"s\" 3e2 4e", 0, 1};
    // Kind 4 is punctuation, 1 a word, 2 a string, 3 a number and 0 the end. The hyphen belongs to
    // the word, so x-1 is one token. 3e2 is one number, but in 4e no digits follow the e, so it
    // splits into the number 4 and the word e, making ten tokens in all.
    const int kinds[] = {4, 4, 4, 4, 1, 2, 3, 3, 1, 0};
    for (int expected : kinds) {
        TPcbLayoutToken token;
        ASSERT_TRUE(NextPcbLayoutToken(in, token, where));
        EXPECT_EQ(token.kind, expected) << token.text;
    }
}

// Every cut of a layout and seeded random damage of it: parsed, or refused saying where; never a
// crash or a hang (the sanitizer build runs this).
TEST(BoardLayout, CutAndDamagedTextsAreParsedOrRefused)
{
    const QByteArray whole = Layout(kMm, "// a board\nBOARD(\"b\", SOLID, 10, 10, 1.6, 0, 1, 1, 1)\n"
                                         "COMPONENT(\"c\", 1, 2, 1, 2, 1, 0, 1, 1, 1, 0)\n"
                                         "COMPONENT(\"d\", 3, 5, 3, 4, 2, 0.5, 1, 1, 1, 1)\n");
    // Passes on either outcome, as long as a refusal says where it happened. Whether a given
    // damaged text is still valid is left open on purpose, because some damage falls in comments
    // or names.
    const auto parseOrRefuse = [](const QByteArray& text, const std::string& what) {
        TPcbLayoutData data;
        QString where;
        // The view is built with an explicit size, so a zero byte within the damaged text does not
        // end it early.
        if (ParsePcbLayout(std::string_view(text.constData(), static_cast<size_t>(text.size())), data, where) != 0) {
            EXPECT_FALSE(where.isEmpty()) << what;
        }
    };
    // Starts with the empty text and stops one byte short of the whole, which cuts inside every
    // token, string and comment in turn.
    for (qsizetype n = 0; n < whole.size(); ++n)
        parseOrRefuse(whole.left(n), "cut at " + std::to_string(n));
    // The fixed seed repeats the same damage on each run, and the copy's number in the failure
    // text tells which one to reproduce. Every copy is made from the whole layout, so damage does
    // not pile up.
    CRandomDamage damage(76);
    for (int i = 0; i < 1000; ++i)
        parseOrRefuse(damage.Damage(whole), "damaged copy " + std::to_string(i));
}
