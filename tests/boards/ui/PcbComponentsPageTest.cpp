// The placement page of the parametric board, hosted in a plain sheet: the list and its power
// unit, the fields and their refusals, Add, Update, Remove and Remove All, Clone with its dialog,
// the gap fields that keep what was typed, Override following typed power, the library in select
// mode, and a page without a document.
#include "common/ArchiveBytes.h" // failures print texts as text
#include "dialogs/DialogTestSupport.h"
#include "document/DocTestSupport.h"

#include "boards/PcbCompsContainer.h"
#include "boards/PcbLayout.h"
#include "boards/ui/PcbCloneDlg.h"
#include "boards/ui/PcbCompLibDlg.h"
#include "boards/ui/PcbComponentsPage.h"
#include "common/TestPrompt.h"
#include "dialogs/PropertySheet.h"
#include "dialogs/UpDownArrows.h"
#include "document/NamePromptDouble.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/looks/VisualProps.h"
#include "platform/StringTable.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace fxtest;

namespace {

using Page = CPcbComponentsPage;

// Fixture that puts the page on top of a real document and layout, with doubles for the message
// prompt, the modal dialogs and the name conflict question. A test fills the project and the
// layout, calls Open, drives the controls as a user would, then compares the list with
// layout.components. Answers and dialog scripts have to be queued before the click that needs
// them, because the click runs the whole modal exchange before it returns.
class PcbComponentsPageTest : public ::testing::Test
{
protected:
    PcbComponentsPageTest() : m_namesScope(&names)
    {
        // The units chosen below fix how lengths, powers and conductivities are typed and shown,
        // so expected texts such as "12.5" rely on them while the model holds metres and watts.
        // The modified flag is cleared so that a test which later finds the document modified
        // knows its own actions did it.
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        doc.SetModifiedFlag(false);
        SelectUnit(CUnitsTable::qLength, "mm");
        SelectUnit(CUnitsTable::qPower, "W");
        SelectUnit(CUnitsTable::qThermalConductivity, "W/m*K");
        layout.SetDefaults(&doc);
    }
    ~PcbComponentsPageTest() override
    {
        // Without this reset the sheet would go with the members, after the destructor body, when
        // no document is active any more. Here the page is taken down while its document is still
        // the active one.
        m_sheet.reset();
        CDocFacade::SetActive(nullptr);
    }

    CPcbCompsContainer& Project() { return *dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer()); }
    // Puts a box component into the project and returns a plain pointer. The local reference ends
    // with the function, so the container's reference is what keeps the component alive, and it
    // accounts for one in the reference counts the tests check. The colour is the one later
    // expected in the page's look and in new placements.
    CPcbComp_Box* AddComponent(const char* name, double power)
    {
        const auto c = fx::MakeRef<CPcbComp_Box>();
        c->name = QString::fromUtf8(name);
        c->power = power;
        c->SetVisualProps(new CVisualProps(0x112233));
        Project().Insert(c.Get(), nullptr, false);
        return c.Get();
    }
    // Appends a placement straight to the layout, past the page, so an open page doesn't list it
    // until the next Open. Positions are given in mm and stored in metres: 12.5 becomes 0.0125.
    // The returned reference survives later calls, since the vector holds pointers to the
    // placements and not the placements themselves.
    CPcbCompInstance& Place(const char* refDes, CPcbComp_Box* component, double xMm = 0, double yMm = 0)
    {
        auto p = std::make_unique<CPcbCompInstance>();
        p->Reset(component);
        p->refDes = QString::fromUtf8(refDes);
        p->position = {xMm / 1000, yMm / 1000};
        layout.components.push_back(std::move(p));
        return *layout.components.back();
    }

    // The page in a plain sheet of this test, shown.
    Page& Open(CFernixDoc* document)
    {
        // A second Open in the same test replaces the sheet, and m_page then means the new page.
        // References taken from the earlier page or its list must not be used after that.
        m_sheet = std::make_unique<CPropertySheet>(QStringLiteral("PCB Layout"));
        m_page = new Page(layout, document);
        m_sheet->AddPage(m_page);
        EXPECT_TRUE(m_sheet->CreateWindowModeless());
        // Qt gives keyboard focus to widgets of the active window, so the checks for the focused
        // field after a refusal depend on this wait.
        QApplication::setActiveWindow(m_sheet.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_sheet.get()));
        return *m_page;
    }
    Page& Open() { return Open(&doc); }
    Page& P() { return *m_page; }
    QTreeWidget& List() { return *m_page->GetList(); }
    QString Field(int id) { return P().GetDlgItemText(id); }
    QComboBox& Combo(int id) { return *P().GetDlgItemAs<QComboBox>(id); }
    QCheckBox& Override() { return *P().GetDlgItemAs<QCheckBox>(Page::kOverride); }

    // Reads one list row across all columns. The row has to exist, because topLevelItem gives null
    // for an index outside the list.
    QStringList RowTexts(int row)
    {
        QStringList texts;
        for (int column = 0; column < List().columnCount(); ++column)
            texts << List().topLevelItem(row)->text(column);
        return texts;
    }
    QStringList Column(int column)
    {
        QStringList texts;
        for (int row = 0; row < List().topLevelItemCount(); ++row)
            texts << List().topLevelItem(row)->text(column);
        return texts;
    }
    // The names in layout order. Compared with Column(0), they prove that the list and the layout
    // were changed at the same place.
    QStringList RefDes()
    {
        QStringList names;
        for (const auto& p : layout.components)
            names << p->refDes;
        return names;
    }
    // Making the row current is what loads its placement into the fields, so tests select first
    // and type afterwards; the other way round the typed text would be replaced. A failed
    // assertion here leaves this helper but not the calling test.
    void SelectRow(int row)
    {
        List().setCurrentItem(List().topLevelItem(row));
        ASSERT_EQ(List().indexOfTopLevelItem(List().currentItem()), row);
    }
    // A valid placement typed in: the reference designator at (x, y) mm.
    void Type(const char* refDes, const char* x = "0", const char* y = "0")
    {
        // Writes these three fields and leaves component, rotation, side, power and gap as they
        // stand, so a test can set those before or after.
        TypeText(P(), Page::kRefDes, QString::fromUtf8(refDes));
        TypeText(P(), Page::kX, QString::fromUtf8(x));
        TypeText(P(), Page::kY, QString::fromUtf8(y));
    }
    // The clone dialog's script: counts and pitches (mm) typed, then OK.
    void QueueClone(const char* countX, const char* countY, const char* pitchX, const char* pitchY)
    {
        // The script runs later, when the page opens its dialog, so the lambda copies the
        // pointers. They must still be valid then, which string literals are.
        runner.QueueDialog([=](CDialogBase& d) {
            TypeText(d, CPcbCloneDlg::kCountX, QString::fromUtf8(countX));
            TypeText(d, CPcbCloneDlg::kCountY, QString::fromUtf8(countY));
            TypeText(d, CPcbCloneDlg::kPitchX, QString::fromUtf8(pitchX));
            TypeText(d, CPcbCloneDlg::kPitchY, QString::fromUtf8(pitchY));
            d.OnOK();
        });
    }
    // Looks up the text by its id, so the tests expect the same wording as the string table holds.
    static QString Message(uint32_t id) { return LoadString(id); }
    // In the library: a new project component "Chip" of 0.75 W, 2 mm high, chosen for the page.
    static void AddChipAndSelectIt(CPcbCompLibDlg& library)
    {
        // Makes the project root current first, so that the new component goes into the project.
        // OnSelect follows Add directly, with no selection between them, and so relies on Add
        // leaving the new component as the selected one.
        library.GetTree()->setCurrentItem(library.GetProjectRoot());
        TypeText(library, CPcbCompLibDlg::kName, "Chip");
        TypeText(library, CPcbCompLibDlg::kHeight, "2");
        TypeText(library, CPcbCompLibDlg::kPower, "0.75");
        Click(library, CPcbCompLibDlg::kAdd);
        library.OnSelect();
    }

    // Members are built from top to bottom and destroyed in reverse. The application comes first
    // because Qt widgets need it during their whole life, and the layout comes after the document,
    // so placements let go of their components while the document still exists.
    CDialogTestApp app;
    CTestPrompt prompt;
    CScriptedModalRunner runner;
    CNamePromptDouble names;
    CGridPipelineDoubleScope gridScope;
    CModelDataDoubleScope dataScope;
    CActiveFernixDoc doc;
    CPcbLayout layout;

private:
    // Declared after names, which it points to, so the registration ends before the double is
    // destroyed.
    TServiceScope<INameConflictPrompt> m_namesScope;
    std::unique_ptr<CPropertySheet> m_sheet;
    Page* m_page = nullptr;
};

} // namespace

TEST_F(PcbComponentsPageTest, OpensOnANewPlacementOfTheFirstComponentWithTheBoardListed)
{
    // Replaces the fixture's W before the page is built, so the column title, the label and the
    // values are all in kW: 1500 W reads 1.5 and an override of 20 W reads 0.02.
    SelectUnit(CUnitsTable::qPower, "kW");
    CPcbComp_Box* r1 = AddComponent("R1", 1500);
    CPcbComp_Box* r2 = AddComponent("R2", 250);
    Place("U1", r1).GetGap()->gapType = CPcbCompInterface::kSolidBlock;
    CPcbCompInstance& u2 = Place("U2", r2);
    // With the override set, the row must show the placement's own 20 W and not the 250 W of R2,
    // which would read 0.25.
    u2.overridePower = 1;
    u2.power = 20;
    u2.GetGap()->gapType = 7; // a damaged file's: no text
    Open();

    EXPECT_EQ(P().GetTitle(), "Components Placement");
    QStringList titles;
    for (int column = 0; column < List().columnCount(); ++column)
        titles << List().headerItem()->text(column);
    // The values are in kW, and the title says so.
    EXPECT_EQ(titles, QStringList({"Ref.Des.", "Power (kW)", "Component", "Gap Type"}));
    EXPECT_EQ(RowTexts(0), QStringList({"U1", "1.5", "R1", "Solid Block"}));
    EXPECT_EQ(RowTexts(1), QStringList({"U2", "0.02", "R2", ""}));
    // No row is selected on opening, so the fields describe a new placement: no name, position 0,
    // and the first component with its power of 1.5 kW. The gap fields are empty and disabled
    // because the gap type is None.
    EXPECT_EQ(List().selectedItems().size(), 0);

    ASSERT_EQ(Combo(Page::kComponent).count(), 2);
    EXPECT_EQ(Combo(Page::kComponent).currentText(), "R1");
    EXPECT_EQ(Combo(Page::kComponent).itemText(1), "R2");
    const QStringList fields = {Field(Page::kRefDes), Field(Page::kX),     Field(Page::kY),
                                Field(Page::kPower),  Field(Page::kGapHeight), Field(Page::kGapK)};
    EXPECT_EQ(fields, QStringList({"", "0", "0", "1.5", "", ""}));
    EXPECT_EQ(Combo(Page::kRotation).currentText(), "0\u00B0");
    EXPECT_EQ(Combo(Page::kSide).currentText(), "Top");
    EXPECT_EQ(Combo(Page::kGapType).currentText(), "None");
    EXPECT_FALSE(Override().isChecked());
    for (int id : {Page::kGapHeight, Page::kGapK, Page::kMaterials}) {
        EXPECT_FALSE(IsDlgItemEnabled(&P(), id)) << id;
    }
    EXPECT_TRUE(IsDlgItemEnabled(&P(), Page::kLibrary));
    EXPECT_EQ(Field(Page::kPowerLabel), "&Power (kW)");
    EXPECT_EQ(Field(Page::kPositionGroup), "Position (mm)");
    EXPECT_EQ(P().GetLook()->GetColor(), 0x112233u);

    // Choosing a row shows its placement.
    SelectRow(1);
    EXPECT_EQ(Field(Page::kRefDes), "U2");
    EXPECT_EQ(Combo(Page::kComponent).currentText(), "R2");
    EXPECT_EQ(Field(Page::kPower), "0.02");
    EXPECT_TRUE(Override().isChecked());
    // Gap type 7 matches no entry, so the combo shows no choice instead of a wrong one, just as
    // the list cell stays empty.
    EXPECT_EQ(Combo(Page::kGapType).currentIndex(), -1);
}

TEST_F(PcbComponentsPageTest, AddInsertsAfterTheSelectedRowAndReadsEveryField)
{
    CPcbComp_Box* r1 = AddComponent("R1", 1.0);
    CPcbComp_Box* r2 = AddComponent("R2", 2.0);
    Place("U1", r1);
    Place("U2", r1);
    Open();
    // Selected before typing, because the selection fills the fields from U1. It also sets the
    // place of the new row: after index 0, so Q7 lands at index 1 and U2 moves to 2.
    SelectRow(0);
    Type("Q7", "12.5", "-3");
    ChooseComboRow(Combo(Page::kComponent), 1);
    ChooseComboRow(Combo(Page::kRotation), 3);
    ChooseComboRow(Combo(Page::kSide), 1);
    // The gap type is chosen before its values are typed, since it decides which gap fields are
    // enabled. Plate has both height and conductivity.
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kPlate);
    TypeText(P(), Page::kGapHeight, "0.5");
    TypeText(P(), Page::kGapK, "200");
    Click(P(), Page::kAdd);

    EXPECT_EQ(RefDes(), QStringList({"U1", "Q7", "U2"}));
    EXPECT_EQ(Column(0), QStringList({"U1", "Q7", "U2"}));
    EXPECT_EQ(List().indexOfTopLevelItem(List().selectedItems().value(0)), 1);
    EXPECT_TRUE(P().IsModified());
    const CPcbCompInstance& q7 = *layout.components[1];
    EXPECT_EQ(q7.GetComponent(), r2);
    EXPECT_DOUBLE_EQ(q7.position.x, 0.0125);
    EXPECT_DOUBLE_EQ(q7.position.y, -0.003);
    EXPECT_EQ(q7.rotation, 3);
    EXPECT_EQ(q7.side, CPcbCompInstance::kBottom);
    // The power field was filled from R2 and not typed, so the placement stores no override and
    // its 2.0 W comes from the component.
    EXPECT_EQ(q7.overridePower, 0);
    EXPECT_EQ(q7.GetPower(), 2.0);
    EXPECT_EQ(q7.GetGap()->gapType, CPcbCompInterface::kPlate);
    EXPECT_DOUBLE_EQ(q7.GetGap()->height, 0.0005);
    EXPECT_DOUBLE_EQ(q7.GetGap()->kGap, 200.0);
    ASSERT_NE(q7.GetVisualProps(), nullptr);
    // The placement gets an object of its own with the same colour. If it shared the page's look,
    // a later change of that look would recolour placements already added.
    EXPECT_NE(q7.GetVisualProps(), P().GetLook());
    EXPECT_EQ(q7.GetVisualProps()->GetColor(), 0x112233u);
    EXPECT_EQ(r2->GetRefCount(), 2); // the container's and the placement's

    // Without a selection: at the end. A taken name asks for another (Cancel: nothing added).
    List().clearSelection();
    Type("U2");
    Click(P(), Page::kAdd);
    // The double has no answer set yet, which counts as Cancel. The fields keep "U2", so the
    // second click asks again and takes "U3", placed at the end because nothing is selected.
    EXPECT_EQ(names.asked, QStringList({"U2"}));
    names.answer = "U3";
    Click(P(), Page::kAdd);
    EXPECT_EQ(RefDes(), QStringList({"U1", "Q7", "U2", "U3"}));
}

TEST_F(PcbComponentsPageTest, RefusedFieldsNameTheirFaultFocusTheFieldAndAddNothing)
{
    // One refusal: the gap type that enables the field, the field, the faulty text and the message
    // expected for it.
    struct Case
    {
        int gapType;
        int field;
        const char* text;
        uint32_t message;
    };
    // The table covers empty and forbidden characters in the name, text that is no number, a value
    // beyond the range of a double (1e400), and zero or negative gap values, which are refused
    // although they are numbers.
    const Case cases[] = {
        {CPcbCompInterface::kNone, Page::kRefDes, "", 4321},
        {CPcbCompInterface::kNone, Page::kRefDes, "[U1", 4321},
        {CPcbCompInterface::kNone, Page::kRefDes, "U/1", 4321},
        {CPcbCompInterface::kNone, Page::kX, "left", 4318},
        {CPcbCompInterface::kNone, Page::kY, "", 4318},
        {CPcbCompInterface::kNone, Page::kPower, "1e400", 4318},
        {CPcbCompInterface::kAir, Page::kGapHeight, "0", 4312},
        {CPcbCompInterface::kPlate, Page::kGapHeight, "-1", 4312},
        {CPcbCompInterface::kSolidBlock, Page::kGapK, "0", 4322},
        {CPcbCompInterface::kPlate, Page::kGapK, "k", 4322},
    };
    AddComponent("R1", 1.0);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each round first makes all fields valid again and then spoils one, so the message can
        // come from that field alone. As nothing is added in any round, the name U1 stays free for
        // the next.
        Type("U1", "1", "2");
        TypeText(P(), Page::kPower, "1");
        ChooseComboRow(Combo(Page::kGapType), c.gapType);
        // Which gap fields can be typed in depends on the type: None has neither and Air has the
        // height alone.
        for (int gapField : {Page::kGapHeight, Page::kGapK})
            if (IsDlgItemEnabled(&P(), gapField))
                TypeText(P(), gapField, "1");
        TypeText(P(), c.field, QString::fromUtf8(c.text));
        prompt.QueueAnswer(IDOK, Message(c.message));
        Click(P(), Page::kAdd);
        EXPECT_TRUE(layout.components.empty());
        EXPECT_TRUE(IsFocusOnDlgItem(&P(), c.field));
        EXPECT_FALSE(P().IsModified());
    }
}

TEST_F(PcbComponentsPageTest, WithoutAnyComponentAddIsRefused)
{
    Open();
    EXPECT_EQ(Combo(Page::kComponent).count(), 0);
    // The name and position are valid, so the lack of a component is all that is left to refuse.
    Type("U1");
    prompt.QueueAnswer(IDOK, Message(4310));
    Click(P(), Page::kAdd);
    EXPECT_TRUE(layout.components.empty());
    EXPECT_TRUE(IsFocusOnDlgItem(&P(), Page::kComponent));
}

TEST_F(PcbComponentsPageTest, WithoutADocumentNoComponentIsOfferedAndTheLibraryStaysClosed)
{
    CPcbComp_Box* r1 = AddComponent("R1", 1.0);
    Place("U1", r1);
    // The fixture's document is still the active one, so the empty combo shows that the page goes
    // by the document passed to it. The row still reads R1 because the placement itself refers to
    // its component.
    Open(nullptr);
    EXPECT_EQ(RowTexts(0), QStringList({"U1", "1", "R1", "None"}));
    EXPECT_EQ(Combo(Page::kComponent).count(), 0);
    EXPECT_FALSE(IsDlgItemEnabled(&P(), Page::kLibrary));
    P().OnLibrary(); // a double click in the list comes here too: nothing opens
    EXPECT_EQ(runner.DialogsRun(), 0);
    Type("U2");
    prompt.QueueAnswer(IDOK, Message(4310));
    Click(P(), Page::kAdd);
    EXPECT_EQ(layout.components.size(), 1u);
}

TEST_F(PcbComponentsPageTest, CloneTwoByThreeGoesXOuterYInnerAfterTheSelectionAndKeepsItSelected)
{
    CPcbComp_Box* r1 = AddComponent("R1", 1.0);
    Open();
    Type("U1");
    QueueClone("2", "3", "10", "5");
    Click(P(), Page::kClone);
    // Two by three makes six placements, the first with the plain name and the others numbered
    // from 1. With y running fastest, the placement at x step 1 and y step 1 is number 1*3+1, so
    // U1-4 stands at (10,5) mm.
    EXPECT_EQ(RefDes(), QStringList({"U1", "U1-1", "U1-2", "U1-3", "U1-4", "U1-5"}));
    EXPECT_EQ(Column(0), RefDes());
    QStringList positions;
    for (const auto& p : layout.components)
        positions << QStringLiteral("(%1,%2)").arg(p->position.x * 1000).arg(p->position.y * 1000);
    EXPECT_EQ(positions, QStringList({"(0,0)", "(0,5)", "(0,10)", "(10,0)", "(10,5)", "(10,10)"}));
    // One reference from the container and one from each of the six placements.
    EXPECT_EQ(r1->GetRefCount(), 7);
    EXPECT_TRUE(P().IsModified());
    // None was selected: the row last before the copies is none either.
    EXPECT_TRUE(List().selectedItems().isEmpty());

    // U1-2 placed already: passed over. The copies follow the selected row, which stays selected.
    layout.components.clear();
    // These go into the layout directly, so the page has to be opened again to list them.
    Place("A", r1);
    Place("U1-2", r1);
    Open();
    SelectRow(0);
    Type("U1");
    QueueClone("2", "3", "10", "5");
    Click(P(), Page::kClone);
    // The taken name U1-2 is left out of the numbering, not out of the count: six placements are
    // still made and the numbers run on to U1-6. They stand between A and the old U1-2.
    EXPECT_EQ(RefDes(), QStringList({"A", "U1", "U1-1", "U1-3", "U1-4", "U1-5", "U1-6", "U1-2"}));
    EXPECT_EQ(Column(0), RefDes());
    EXPECT_EQ(List().indexOfTopLevelItem(List().selectedItems().value(0)), 0);
    // The typed "U1" is gone, since the fields again show the selected row.
    EXPECT_EQ(Field(Page::kRefDes), "A");

    // Cancel in the clone dialog, or a refused field, clones nothing.
    runner.QueueDialog([](CDialogBase& d) { d.OnCancel(); });
    Type("V1");
    Click(P(), Page::kClone);
    TypeText(P(), Page::kX, "x");
    prompt.QueueAnswer(IDOK, Message(4318));
    Click(P(), Page::kClone);
    EXPECT_EQ(layout.components.size(), 8u);
    // Two grids and one cancelled dialog make three. The click with "x" as position adds none, so
    // the placement's fields are checked before the dialog opens.
    EXPECT_EQ(runner.DialogsRun(), 3);
}

TEST_F(PcbComponentsPageTest, TheCloneDialogShowsTheTotalStepsItsCountsAndRefusesCountsOutOfRange)
{
    CPcbCloneDlg dialog;
    // The script is queued here but runs inside DoModal below, so its checks come before those on
    // the returned grid.
    runner.QueueDialog([&](CDialogBase& d) {
        const QStringList opened = {d.GetDlgItemText(CPcbCloneDlg::kCountX), d.GetDlgItemText(CPcbCloneDlg::kCountY),
                                    d.GetDlgItemText(CPcbCloneDlg::kPitchX), d.GetDlgItemText(CPcbCloneDlg::kPitchY),
                                    d.GetDlgItemText(CPcbCloneDlg::kTotal)};
        EXPECT_EQ(opened, QStringList({"1", "1", "0", "0", "1"}));
        EXPECT_EQ(d.windowTitle(), "PCB Clone");
        EXPECT_EQ(d.GetDlgItemText(CPcbCloneDlg::kPitchLabel), "Pitch (mm)");
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        TypeText(d, CPcbCloneDlg::kCountX, "7");
        TypeText(d, CPcbCloneDlg::kCountY, "300");
        // The total follows the typing: 7 times 300. A count that can't be read leaves the last
        // total in place.
        EXPECT_EQ(d.GetDlgItemText(CPcbCloneDlg::kTotal), "2100");
        QTest::keyClick(d.GetDlgItem(CPcbCloneDlg::kCountY), Qt::Key_X); // "300x": the total stays
        EXPECT_EQ(d.GetDlgItemText(CPcbCloneDlg::kTotal), "2100");

        // The arrows stay within 1 to 1000.
        auto* arrows = dynamic_cast<CUpDownArrows*>(d.GetDlgItem(CPcbCloneDlg::kCountYSpin));
        TypeText(d, CPcbCloneDlg::kCountY, "1000");
        ASSERT_NE(arrows, nullptr);
        // At the upper limit a step up changes nothing. The step down then gives 999, and 7 times
        // 999 is 6993.
        arrows->Increment()->click();
        EXPECT_EQ(d.GetDlgItemText(CPcbCloneDlg::kCountY), "1000");
        arrows->Decrement()->click();
        EXPECT_EQ(d.GetDlgItemText(CPcbCloneDlg::kTotal), "6993");

        struct Case
        {
            int field;
            const char* text;
            QString message;
        };
        const Case refused[] = {
            {CPcbCloneDlg::kCountX, "0", "Please enter a number greater than or equal to 1."},
            {CPcbCloneDlg::kCountX, "1001", "Please enter a number less than or equal to 1000."},
            {CPcbCloneDlg::kCountY, "2.5", "Please enter an integer."},
            {CPcbCloneDlg::kPitchY, "near", Message(515)},
        };
        for (const Case& c : refused) {
            // The counts are made valid before each case, but the pitch is not. "near" therefore
            // has to come last, or it would still be there to be refused in the rounds after it.
            TypeText(d, CPcbCloneDlg::kCountX, "2");
            TypeText(d, CPcbCloneDlg::kCountY, "3");
            TypeText(d, c.field, QString::fromUtf8(c.text));
            prompt.QueueAnswer(IDOK, c.message);
            d.OnOK();
            // A refused OK keeps the dialog open, which lets the same script go on with the next
            // case.
            EXPECT_TRUE(d.isVisible()) << c.text;
            EXPECT_TRUE(IsFocusOnDlgItem(&d, c.field)) << c.text;
        }
        // Replaces the "near" left by the last case, so this OK is accepted and 2.5 mm comes back
        // as 0.0025 m.
        TypeText(d, CPcbCloneDlg::kPitchY, "2.5");
        d.OnOK();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetGrid().countX, 2);
    EXPECT_EQ(dialog.GetGrid().countY, 3);
    EXPECT_DOUBLE_EQ(dialog.GetGrid().pitchY, 0.0025);
}

TEST_F(PcbComponentsPageTest, GapTypesKeepTheValuesTypedForThemWhileTheirFieldsAreHidden)
{
    AddComponent("R1", 1.0);
    Open();
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kAir);
    // The height Air starts with before anything is typed. Air has no conductivity field, so that
    // one stays disabled.
    EXPECT_EQ(Field(Page::kGapHeight), "1");
    EXPECT_TRUE(IsDlgItemEnabled(&P(), Page::kGapHeight));
    EXPECT_FALSE(IsDlgItemEnabled(&P(), Page::kGapK));
    TypeText(P(), Page::kGapHeight, "2.5");
    // The text is cleared from the field but its value is kept, which is why Air shows 2.5 again
    // below and not its starting 1.
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kNone);
    EXPECT_EQ(Field(Page::kGapHeight), "");
    EXPECT_FALSE(IsDlgItemEnabled(&P(), Page::kGapHeight));
    EXPECT_EQ(Field(Page::kGapHeightLabel), "Height (mm)");
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kAir);
    EXPECT_EQ(Field(Page::kGapHeight), "2.5");

    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kSolidBlock);
    EXPECT_EQ(Field(Page::kGapK), "38.7");
    TypeText(P(), Page::kGapK, "5");
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kAir);
    EXPECT_EQ(Field(Page::kGapK), "");
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kPlate);
    // Height and conductivity are remembered per field and not per gap type: Plate takes over the
    // 5 typed for Solid Block and the 2.5 typed for Air.
    EXPECT_EQ(Field(Page::kGapK), "5");
    EXPECT_EQ(Field(Page::kGapHeight), "2.5");

    // A gap without fields still stores what was typed last.
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kNone);
    Type("U1");
    Click(P(), Page::kAdd);
    ASSERT_EQ(layout.components.size(), 1u);
    const CPcbCompInterface& gap = *layout.components[0]->GetGap();
    EXPECT_EQ(gap.gapType, CPcbCompInterface::kNone);
    EXPECT_DOUBLE_EQ(gap.height, 0.0025);
    EXPECT_DOUBLE_EQ(gap.kGap, 5.0);
}

TEST_F(PcbComponentsPageTest, TypedPowerOverridesAndAPlacementWithoutOverrideFollowsItsComponent)
{
    AddComponent("R1", 1.0);
    CPcbComp_Box* r2 = AddComponent("R2", 4.0);
    Open();
    // The page's own writes leave Override alone.
    ChooseComboRow(Combo(Page::kComponent), 1);
    // Choosing R2 writes 4 into the same field a user types in. If that write counted as typing,
    // Override would be checked and the placement would stop following its component.
    EXPECT_EQ(Field(Page::kPower), "4");
    EXPECT_FALSE(Override().isChecked());
    Type("U1");
    Click(P(), Page::kAdd);
    SelectRow(0);
    EXPECT_FALSE(Override().isChecked());

    // A component's later change reaches the placement that does not override.
    r2->power = 6.5;
    // GetPower reads the component at the time of the call, so no update of the placement is
    // needed.
    EXPECT_EQ(layout.components[0]->GetPower(), 6.5);

    TypeText(P(), Page::kPower, "9");
    EXPECT_TRUE(Override().isChecked());
    Type("U2");
    Click(P(), Page::kAdd);
    ASSERT_EQ(layout.components.size(), 2u);
    EXPECT_EQ(layout.components[1]->overridePower, 1);
    // The second placement holds its own 9 W, so this change of R2 must not reach it.
    r2->power = 7.0;
    EXPECT_EQ(layout.components[1]->GetPower(), 9.0);

    // Unchecking shows the component's power again; choosing another component follows it.
    Click(P(), Page::kOverride);
    // The value is read from R2 now: 7, not the 4 shown when it was chosen nor the 9 typed since.
    EXPECT_EQ(Field(Page::kPower), "7");
    ChooseComboRow(Combo(Page::kComponent), 0);
    EXPECT_EQ(Field(Page::kPower), "1");
    EXPECT_FALSE(Override().isChecked());
}

TEST_F(PcbComponentsPageTest, UpdateRewritesTheSelectedPlacementAndNeedsOne)
{
    CPcbComp_Box* r1 = AddComponent("R1", 1.0);
    Place("U1", r1);
    Place("U2", r1);
    Open();
    // Nothing is selected after opening, so Update has no placement to write to and must say so
    // without marking the page modified.
    prompt.QueueAnswer(IDOK, Message(4313));
    Click(P(), Page::kUpdate);
    EXPECT_FALSE(P().IsModified());

    SelectRow(1);
    TypeText(P(), Page::kRefDes, "U2"); // its own name is free to it
    TypeText(P(), Page::kPower, "3");
    ChooseComboRow(Combo(Page::kGapType), CPcbCompInterface::kAir);
    Click(P(), Page::kUpdate);
    EXPECT_TRUE(names.asked.isEmpty());
    EXPECT_EQ(RowTexts(1), QStringList({"U2", "3", "R1", "Air"}));
    // Typing 3 set the override, so the placement no longer takes the 1 W of R1.
    EXPECT_EQ(layout.components[1]->GetPower(), 3.0);
    EXPECT_TRUE(P().IsModified());

    // Another placement's name asks for a new one.
    TypeText(P(), Page::kRefDes, "U1");
    Click(P(), Page::kUpdate);
    // Again no answer is set, so the question counts as cancelled and U2 keeps its name.
    EXPECT_EQ(names.asked, QStringList({"U1"}));
    EXPECT_EQ(RefDes(), QStringList({"U1", "U2"}));
}

TEST_F(PcbComponentsPageTest, RemoveAndRemoveAllAskFirstAndTheListKeysPostThem)
{
    CPcbComp_Box* r1 = AddComponent("R1", 1.0);
    for (const char* refDes : {"U1", "U2", "U3"})
        Place(refDes, r1);
    Open();
    SelectRow(1);
    // The answer No comes first to show that the question is asked before anything is removed.
    prompt.QueueAnswer(IDNO, Message(4340));
    Click(P(), Page::kRemove);
    EXPECT_EQ(RefDes(), QStringList({"U1", "U2", "U3"}));

    prompt.QueueAnswer(IDYES, Message(4340));
    Click(P(), Page::kRemove);
    EXPECT_EQ(RefDes(), QStringList({"U1", "U3"}));
    EXPECT_EQ(Column(0), RefDes());
    EXPECT_EQ(Field(Page::kRefDes), "U3"); // the row now at that place
    // The container and the two placements left. A removed placement has to give back its
    // reference.
    EXPECT_EQ(r1->GetRefCount(), 3);

    // The Delete key posts Remove: the last row goes, the one before it is selected.
    prompt.QueueAnswer(IDYES, Message(4340));
    QTest::keyClick(&List(), Qt::Key_Delete);
    // The key press by itself changes nothing yet. The removal, with its question, runs when the
    // posted command is handled in processEvents, so the answer must be queued before that call.
    EXPECT_EQ(RefDes(), QStringList({"U1", "U3"}));
    QApplication::processEvents();
    EXPECT_EQ(RefDes(), QStringList({"U1"}));
    EXPECT_EQ(Field(Page::kRefDes), "U1");

    // Insert posts Add.
    Type("U9");
    QTest::keyClick(&List(), Qt::Key_Insert);
    QApplication::processEvents();
    EXPECT_EQ(RefDes(), QStringList({"U1", "U9"}));

    prompt.QueueAnswer(IDNO, Message(4337));
    Click(P(), Page::kRemoveAll);
    EXPECT_EQ(layout.components.size(), 2u);
    prompt.QueueAnswer(IDYES, Message(4337));
    Click(P(), Page::kRemoveAll);
    EXPECT_TRUE(layout.components.empty());
    EXPECT_EQ(List().topLevelItemCount(), 0);
    // With all placements gone, only the container's reference remains.
    EXPECT_EQ(r1->GetRefCount(), 1);
}

TEST_F(PcbComponentsPageTest, TheLibraryInSelectModeRefillsTheComboOnItsChoice)
{
    CPcbComp_Box* r1 = AddComponent("R1", 1.0);
    Place("U1", r1);
    Open();
    runner.QueueDialog([&](CDialogBase& d) {
        auto& library = dynamic_cast<CPcbCompLibDlg&>(d);
        EXPECT_TRUE(library.IsSelectMode());
        // The library opens with the page's chosen component already selected.
        QTreeWidgetItem* r1Item = library.GetTree()->GetSelectedItem();
        EXPECT_EQ(CPcbCompLibDlg::ComponentOf(r1Item), r1);
        // R1 updated there: the row placing it shows its new power.
        library.GetTree()->setCurrentItem(library.GetProjectRoot());
        // Qt reports no change when the item that is already current is set again, so going to the
        // root first makes this a real change of item.
        library.GetTree()->setCurrentItem(r1Item);
        TypeText(d, CPcbCompLibDlg::kPower, "2");
        Click(d, CPcbCompLibDlg::kUpdate);
        AddChipAndSelectIt(library);
    });
    Click(P(), Page::kLibrary);
    // The click returns after the dialog has closed, and by then the row must show R1's new 2 W,
    // because U1 does not override its power.
    EXPECT_EQ(RowTexts(0), QStringList({"U1", "2", "R1", "None"}));
    ASSERT_EQ(Combo(Page::kComponent).count(), 2);
    EXPECT_EQ(Combo(Page::kComponent).currentText(), "Chip");
    EXPECT_EQ(Field(Page::kPower), "0.75");
    EXPECT_TRUE(doc.IsModified()); // project components are document data

    // Closed without a choice: the component chosen before stays.
    runner.QueueDialog([](CDialogBase& d) { d.OnCancel(); });
    Click(P(), Page::kLibrary);
    // The cancelled dialog must not put the combo back to its first entry, R1; the placement added
    // next proves that Chip is really the one used.
    EXPECT_EQ(Combo(Page::kComponent).currentText(), "Chip");
    Type("U2");
    Click(P(), Page::kAdd);
    ASSERT_EQ(layout.components.size(), 2u);
    EXPECT_EQ(layout.components[1]->GetComponent()->name, "Chip");
}

TEST_F(PcbComponentsPageTest, AComponentAddedAfterThePageOpenedWithoutAnyIsPlacedAtItsOwnPower)
{
    // With no component in the project the combo is empty, so the page starts with no power to
    // follow.
    Open();
    EXPECT_FALSE(Override().isChecked()) << "the new placement overrides nothing";
    runner.QueueDialog([&](CDialogBase& d) {
        auto& library = dynamic_cast<CPcbCompLibDlg&>(d);
        AddChipAndSelectIt(library);
    });
    Click(P(), Page::kLibrary);
    ASSERT_EQ(Combo(Page::kComponent).currentText(), "Chip");
    Type("U1");
    Click(P(), Page::kAdd);
    ASSERT_EQ(layout.components.size(), 1u);
    // Chip's 0.75 W reached the field through the library and not by typing. If it had been taken
    // as an override, the placement would show the right power now but ignore later changes of
    // Chip.
    EXPECT_EQ(layout.components[0]->overridePower, 0);
    EXPECT_EQ(layout.components[0]->GetPower(), 0.75);
}
