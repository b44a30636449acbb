// The parameters pane: which mode bar shows, the grid mode bar over a grid-editing double, and
// the package mode bar over a real document.
#include "PanesTestSupport.h"

#include "app/GridModeBar.h"
#include "app/ParametersBar.h"
#include "app/PckgModeBar.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/Rack.h"
#include "document/DocViewState.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgItems.h"
#include "document/ObjLib.h"
#include "grid/GridEditing.h"
#include "grid/GridInsSettings.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <cmath>

using namespace fxtest;

namespace {

class CGridEditingDouble : public IGridEditing
{
public:
    // Every id is recorded, but only 32816 to 32821 are reported as handled.
    bool OnCommand(uint32_t id) override
    {
        commands.push_back(id);
        return id >= 32816 && id <= 32821;
    }
    bool OnUpdateCommand(uint32_t, TCommandState&) override { return false; }
    bool IsMainGridAutomatic() const override { return automatic; }
    void SetAutomaticGrid(bool on) override { automatic = on; }
    void GetSelectedLine(int32_t& a, int32_t& i) const override
    {
        a = axis;
        i = index;
    }
    // Only the selected axis has lines. The size is cast to a signed type so that an index of -1,
    // meaning no selection, compares properly and gives no value; with four lines, index 4 gives
    // none either.
    std::optional<double> GetLineCoordinate(int32_t a, int32_t i) const override
    {
        if (a != axis || i < 0 || i >= static_cast<int32_t>(lines.size()))
            return std::nullopt;
        return lines[static_cast<size_t>(i)];
    }
    bool HitTestLine(int32_t, const TPoint3d&, int32_t& a, int32_t& i) override
    {
        a = i = -1;
        return false;
    }
    void SelectLine(int32_t a, int32_t i) override
    {
        axis = a;
        index = i;
    }
    std::optional<double> GetLineStep(int32_t) const override { return std::nullopt; }
    void RefreshIfCellsShown() override {}
    bool IsLineEditable(int32_t, int32_t i) const override { return i > 0; }
    // The value is recorded even when it is refused, so moves counts the attempts. Only positions
    // strictly between 0 and 1 are accepted: 0.75 succeeds and 3.0 fails. The lines themselves
    // stay as they are.
    bool MoveSelectedLine(double x) override
    {
        moves.push_back(x);
        return x > 0.0 && x < 1.0;
    }
    // Stops at the last line, index 3 here, instead of wrapping round. SelectPrevLine stops at 0
    // in the same way.
    void SelectNextLine() override
    {
        if (index + 1 < static_cast<int32_t>(lines.size()))
            ++index;
    }
    void SelectPrevLine() override
    {
        if (index > 0)
            --index;
    }
    CGridInsSettings& GetInsSettings() override { return settings; }
    bool GetAxisFlag(int32_t a) const override { return flags[a]; }
    void SetAxisFlag(int32_t a, bool on) override { flags[a] = on; }

    bool automatic = false;
    int32_t axis = 0;
    int32_t index = 1;
    std::vector<double> lines{0.0, 0.25, 0.5, 1.0};
    std::vector<double> moves;
    std::vector<uint32_t> commands;
    CGridInsSettings settings;
    bool flags[3] = {true, true, true};
};

class GridModeBarTest : public PanesTest
{
protected:
    // The grid target and the command route are set before the panel is created, so both are there
    // from its first update. The bar is declared after host and is therefore destroyed before the
    // widget it was created on.
    GridModeBarTest()
    {
        doc.SetGridEditingTarget(&grid);
        bar.SetCommandRoute(&route);
        bar.CreatePanel(CGridModeBar::kTemplateId, &host);
        host.show();
    }
    // The document belongs to the base fixture and outlives the grid member, so it must not keep
    // the pointer.
    ~GridModeBarTest() override { doc.SetGridEditingTarget(nullptr); }
    // The mode is set first and the update is then handed to the bar directly, so the bar reads
    // the new mode when it refreshes. Anything a test changes in the grid beforehand is picked up
    // by the same refresh.
    void EnterGridMode()
    {
        doc.SetModeValue(CFernixDoc::kModeGrid);
        bar.OnDocUpdate(nullptr, 0x50066, 0, nullptr);
    }
    bool Enabled(int id) const { return IsDlgItemEnabled(&bar, id); }

    CGridEditingDouble grid;
    QWidget host;
    CGridModeBar bar;
};

TEST_F(GridModeBarTest, OutsideGridModeEveryControlIsDisabledAndTheLineFieldsEmpty)
{
    EnterGridMode();
    // The field must hold something first, or finding it empty after the mode change would prove
    // nothing.
    EXPECT_FALSE(bar.GetDlgItemText(CGridModeBar::kPosition).isEmpty());
    doc.SetModeValue(CFernixDoc::kModePackage);
    bar.OnDocUpdate(nullptr, 0x40, 0, nullptr);
    for (QWidget* control : bar.GetControls()) {
        const int id = GetDlgCtrlID(control);
        // Controls with IDC_STATIC are plain labels that share one id, so their state is not
        // looked at.
        if (id != IDC_STATIC) {
            EXPECT_FALSE(control->isEnabled()) << id;
        }
    }
    EXPECT_TRUE(bar.GetDlgItemText(CGridModeBar::kLineLabel).isEmpty());
    EXPECT_TRUE(bar.GetDlgItemText(CGridModeBar::kPosition).isEmpty());
}

TEST_F(GridModeBarTest, ThePositionGroupNamesTheLengthUnitAndFollowsAChange)
{
    auto* group = bar.GetDlgItemAs<QGroupBox>(CGridModeBar::kPositionGroup);
    ASSERT_NE(group, nullptr);
    CUnitsQuantity* length = app.GetUnitsTable()->GetQuantity(CUnitsTable::qLength);
    const int was = length->GetCurrentIndex();
    // The current unit is tried first and then the next one, wrapping at the end: with three units
    // and index 2 current, the second pass uses index 0. With a single unit both passes use the
    // same one.
    for (int index : {was, (was + 1) % length->GetUnitCount()}) {
        length->SetCurrentIndex(index);
        bar.OnDocUpdate(nullptr, 0x2, 0, nullptr);
        EXPECT_EQ(group->title(), QStringLiteral(" &Position (%1) ").arg(length->GetUnit(index)->m_name));
    }
    // The units table belongs to the application object, so the unit is put back for whatever uses
    // it next.
    length->SetCurrentIndex(was);
}

TEST_F(GridModeBarTest, AnAutomaticGridLocksTheManualControlsAndReturnsTheToolToSelect)
{
    // Starting from display mode 5 makes the fall back to 0 visible. The automatic flag is also
    // set before the mode is entered, so the first refresh already finds it.
    doc.GetViewState().SetGridDisplayMode(5);
    grid.automatic = true;
    EnterGridMode();
    for (int id : {10146, 10145, 10143, 10141, 10144, 10142, 32817, 32821, 32819, 32818, 11010, 11011, 11012}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    for (int id : {32816, 32820, CGridModeBar::kAutomatic}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    EXPECT_EQ(doc.GetViewState().GetGridDisplayMode(), 0);
    EXPECT_TRUE(bar.GetDlgItemAs<QCheckBox>(CGridModeBar::kAutomatic)->isChecked());
    // Unchecking the box makes the grid manual.
    Click(bar, CGridModeBar::kAutomatic);
    EXPECT_FALSE(grid.automatic);
    EXPECT_TRUE(Enabled(32817));
}

TEST_F(GridModeBarTest, ToolsSelectTheirDisplayModeAndOnlyMultipleToolsTakeAddParameters)
{
    EnterGridMode();
    // Positions 4 and 5 are the tools that add several lines, and only they enable the amount and
    // the change factor. The modes come from kToolModes, which runs parallel to kToolIds, so the
    // two arrays must keep the same order.
    for (int position = 0; position < 6; ++position) {
        Click(bar, CGridModeBar::kToolIds[position]);
        EXPECT_EQ(doc.GetViewState().GetGridDisplayMode(), CGridModeBar::kToolModes[position]);
        EXPECT_EQ(Enabled(CGridModeBar::kAmount), position >= 4) << position;
        EXPECT_EQ(Enabled(CGridModeBar::kChange), position >= 4) << position;
    }
}

TEST_F(GridModeBarTest, TheChangeFactorIsKeptWithinOneAndTwoAndMustBeFinite)
{
    EnterGridMode();
    Click(bar, CGridModeBar::kToolIds[4]);
    // The order of the cases matters. An out-of-range factor brings a message and is moved to the
    // nearer limit, so 2.5 becomes 2. "nan" and "inf" bring no message, stay in the field as typed
    // and leave the stored 1.5 from the case before.
    struct Case
    {
        const char* typed;
        bool message;
        double kept;
        const char* shown;
    } cases[] = {{"2.5", true, 2.0, "2"}, {"0.5", true, 1.0, "1"}, {"1.5", false, 1.5, "1.5"},
                 {"nan", false, 1.5, "nan"}, {"inf", false, 1.5, "inf"}};
    for (const Case& k : cases) {
        if (k.message)
            prompt.QueueAnswer(IDOK, QStringLiteral("Please specify change factor >= 1 and <= 2"));
        TypeText(bar, CGridModeBar::kChange, QString::fromLatin1(k.typed));
        // The factor is checked when the field loses focus, not while it is being typed. The
        // notification is sent by hand, so the test does not depend on real focus changes.
        bar.OnCmdMsg(CGridModeBar::kChange, EN_KILLFOCUS);
        EXPECT_DOUBLE_EQ(grid.settings.m_dRatio, k.kept) << k.typed;
        EXPECT_EQ(bar.GetDlgItemText(CGridModeBar::kChange), QString::fromLatin1(k.shown)) << k.typed;
    }
}

TEST_F(GridModeBarTest, ATypedAmountIsKeptWithinTheGridsRange)
{
    EnterGridMode();
    Click(bar, CGridModeBar::kToolIds[5]);
    // The amount is kept between 0 and 1000 and is stored as soon as the text changes. 4000000000
    // does not fit in 32 signed bits, yet it must end at 1000 and not wrap to a negative number.
    // Text that is not a number gives 0.
    struct Case
    {
        const char* typed;
        int32_t kept;
    } cases[] = {{"7", 7}, {"4000000000", 1000}, {"1001", 1000}, {"0", 0}, {"-3", 0}, {"x", 0}};
    for (const Case& k : cases) {
        TypeText(bar, CGridModeBar::kAmount, QString::fromLatin1(k.typed));
        EXPECT_EQ(grid.settings.m_nLines, k.kept) << k.typed;
    }
}

TEST_F(GridModeBarTest, TheSelectedLineShowsAndMovesOnlyToAValidPosition)
{
    EnterGridMode();
    // The label is built from the double's selection: axis 0 gives X, and index 1 stands in the
    // brackets.
    EXPECT_EQ(bar.GetDlgItemText(CGridModeBar::kLineLabel), QStringLiteral("X[1]:"));
    EXPECT_TRUE(Enabled(CGridModeBar::kPosition));
    CUnitsTable* units = app.GetUnitsTable();
    // The position is typed in the current length unit and compared in the internal one.
    // Formatting it through the units table keeps the test independent of which unit is set.
    TypeText(bar, CGridModeBar::kPosition, FormatFieldUnitValue(0.75, units, CUnitsTable::qLength));
    bar.OnOK();
    ASSERT_EQ(grid.moves.size(), 1u);
    EXPECT_NEAR(grid.moves[0], 0.75, 1e-9);

    // The double refuses 3.0 because it is not below 1, and the refusal must bring up this
    // message. The answer is queued beforehand so that the prompt finds it waiting.
    prompt.QueueAnswer(IDOK, QStringLiteral("Invalid grid line position specified"));
    TypeText(bar, CGridModeBar::kPosition, FormatFieldUnitValue(3.0, units, CUnitsTable::qLength));
    bar.OnOK();
    // Focus can be checked only while the host window is active, so an inactive window is accepted
    // as well.
    EXPECT_TRUE(IsFocusOnDlgItem(&bar, CGridModeBar::kPosition) || !host.isActiveWindow());
    // Not a number: nothing is asked of the grid.
    TypeText(bar, CGridModeBar::kPosition, QStringLiteral("nan"));
    bar.OnOK();
    EXPECT_EQ(grid.moves.size(), 2u);
    // No selection: both fields empty, the position disabled.
    grid.index = -1;
    bar.OnDocUpdate(nullptr, 0x40000, 0, nullptr);
    EXPECT_TRUE(bar.GetDlgItemText(CGridModeBar::kLineLabel).isEmpty());
    EXPECT_FALSE(Enabled(CGridModeBar::kPosition));
}

TEST_F(GridModeBarTest, TheSpinArrowsWalkTheLinesOfTheAxis)
{
    EnterGridMode();
    auto* spin = bar.GetDlgItem(CGridModeBar::kLineSpin);
    auto* next = spin->findChild<QToolButton*>(QStringLiteral("increment"));
    auto* previous = spin->findChild<QToolButton*>(QStringLiteral("decrement"));
    next->click();
    next->click();
    EXPECT_EQ(grid.index, 3);
    next->click(); // the last line stays
    EXPECT_EQ(grid.index, 3);
    previous->click();
    EXPECT_EQ(grid.index, 2);
}

TEST_F(GridModeBarTest, AddParametersAndAxesReachTheGrid)
{
    // These values all differ from the double's own or are set explicitly before the mode is
    // entered, so what the controls show must have come from the grid's settings.
    grid.settings.m_nDistribution = 2;
    grid.settings.m_dRatio = 1.25;
    grid.settings.m_nLines = 4;
    grid.flags[1] = false;
    EnterGridMode();
    EXPECT_EQ(GetRadioGroupIndex(&bar, CGridModeBar::kDistributionIds[0]), 2);
    EXPECT_EQ(bar.GetDlgItemText(CGridModeBar::kChange), QStringLiteral("1.25"));
    EXPECT_EQ(bar.GetDlgItemText(CGridModeBar::kAmount), QStringLiteral("4"));
    EXPECT_FALSE(bar.GetDlgItemAs<QCheckBox>(11011)->isChecked());
    // The controls for added lines are enabled only for the multiple-line tools, so one of those
    // is chosen before the distribution button is clicked.
    Click(bar, CGridModeBar::kToolIds[4]);
    Click(bar, 10140);
    EXPECT_EQ(grid.settings.m_nDistribution, 0);
    Click(bar, 11012);
    EXPECT_FALSE(grid.flags[2]);
    // The grid buttons run their commands along the route.
    Click(bar, 32816);
    // The list must hold this one command only: the tool, distribution and axis clicks made
    // earlier have to act on the grid or the view state without going through the route.
    EXPECT_EQ(route.run, std::vector<uint32_t>{32816});
}

class ParametersBarTest : public PanesTest
{
protected:
    CGridEditingDouble grid;
    CParametersBar pane;
};

TEST_F(ParametersBarTest, TheBarFollowsTheEditingMode)
{
    EXPECT_EQ(pane.GetCurrentBar(), CParametersBar::kPackageBar);
    // The package bar serves both the package and the components mode. The count is kept so that a
    // change between the two can be seen to leave the bar in place.
    const int shows = pane.ShowCount();
    doc.SetModeValue(CFernixDoc::kModeComponents);
    pane.OnDocUpdate(nullptr, 0x40, 0, nullptr);
    EXPECT_EQ(pane.GetCurrentBar(), CParametersBar::kPackageBar);
    EXPECT_EQ(pane.ShowCount(), shows); // not shown again
    doc.SetModeValue(CFernixDoc::kModeGrid);
    pane.OnDocUpdate(nullptr, 0x40, 0, nullptr);
    EXPECT_EQ(pane.GetCurrentBar(), CParametersBar::kGridBar);
    // The pane itself is never shown here, so isVisible would be false for both bars. isVisibleTo
    // asks whether a bar would appear if the pane did.
    EXPECT_FALSE(pane.GetPackageModeBar()->isVisibleTo(&pane));
    EXPECT_TRUE(pane.GetGridModeBar()->isVisibleTo(&pane));
    // A mode outside 0-2 changes nothing.
    doc.SetModeValue(7);
    pane.OnDocUpdate(nullptr, 0x40, 0, nullptr);
    EXPECT_EQ(pane.GetCurrentBar(), CParametersBar::kGridBar);
    CDocFacade::SetActive(nullptr);
    pane.OnDocUpdate(nullptr, 0x20, 0, nullptr);
    EXPECT_EQ(pane.GetCurrentBar(), CParametersBar::kNone);
    EXPECT_FALSE(pane.GetPackageModeBar()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.GetGridModeBar()->isVisibleTo(&pane));
    // The active document is put back, because the test took it away from the base fixture.
    CDocFacade::SetActive(&doc);
}

TEST_F(ParametersBarTest, AHiddenPaneStillPassesNotificationsOn)
{
    pane.hide();
    grid.automatic = true;
    doc.SetGridEditingTarget(&grid);
    // The pane is hidden before the mode changes, so both the switch of bars and the refresh of
    // the grid bar have to happen out of sight.
    doc.SetModeValue(CFernixDoc::kModeGrid);
    pane.OnDocUpdate(nullptr, 0x40, 0, nullptr);
    EXPECT_EQ(pane.GetCurrentBar(), CParametersBar::kGridBar);
    // The hidden grid bar took the notification too.
    EXPECT_TRUE(pane.GetGridModeBar()->GetDlgItemAs<QCheckBox>(CGridModeBar::kAutomatic)->isChecked());
    // grid is a member of this fixture while the document belongs to the base, so the pointer is
    // withdrawn before grid is destroyed.
    doc.SetGridEditingTarget(nullptr);
}

class PckgModeBarTest : public PanesTest
{
protected:
    PckgModeBarTest()
    {
        bar.SetCommandRoute(&route);
        bar.CreatePanel(CPckgModeBar::kTemplateId, &host);
        host.show();
    }
    CGroupObj* Interior() const { return static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior(); }
    // Selects the node and then hands the bar the update directly, which fills the fields from the
    // node again. Calling it twice for one node discards what the fields held and starts afresh.
    void Show(CNodeObj* node)
    {
        Select(node);
        bar.OnDocUpdate(nullptr, 0x4000, 0, nullptr);
    }
    // The reference is to the page shown at this moment. Fetch it again after Show, since another
    // object may bring up another page.
    CSizePageBase& Page() const { return *bar.GetPage(bar.GetCurrentPage()); }
    bool Enabled(int id) const { return IsDlgItemEnabled(&bar, id); }

    QWidget host;
    CPckgModeBar bar;
};

TEST_F(PckgModeBarTest, ThePageFollowsTheShape)
{
    // The page depends on the kind as well as the shape: a rectangle of kind 3 gets the page with
    // a thickness, while one of kind 2 gets the flat one. ChoosePage is static, so no object has
    // to be selected.
    struct Case
    {
        int32_t kind;
        int32_t shape;
        int page;
    } cases[] = {
        {0, kShapeBox, CPckgModeBar::kPageBox},         {0, kShapeCylinder, CPckgModeBar::kPageBox},
        {3, kShapeRect, CPckgModeBar::kPageRectThick},  {2, kShapeRect, CPckgModeBar::kPageRect},
        {0, kShapeBaffle, CPckgModeBar::kPageBaffle},   {0, kShapeIBlock, CPckgModeBar::kPageIBlock},
        {17, kShapePoint, CPckgModeBar::kPageNone},
    };
    for (const Case& k : cases) {
        CCompObj* comp = AddComp(Interior(), k.kind, "c", {0, 0, 0}, {1, 1, 1}, k.shape);
        EXPECT_EQ(CPckgModeBar::ChoosePage(comp), k.page) << k.kind << " " << k.shape;
    }
    EXPECT_EQ(CPckgModeBar::ChoosePage(doc.GetPackageRoot()), CPckgModeBar::kPageBox);
    EXPECT_EQ(CPckgModeBar::ChoosePage(AddGroup(Interior(), "g")), CPckgModeBar::kPageNone);
}

// A parametric object whose layout drives its size has the box page with the axes its layout lets
// the user size; once its layout no longer does (compact), it has no size page, as a group.
TEST_F(PckgModeBarTest, AParametricObjectsSizeFieldsFollowItsLayout)
{
    auto* plate = new CHeatSinkPinsObj;
    plate->SetFinType(CHeatSinkPinsLayout::kPlateFins);
    plate->ResetToDefaults(&doc);
    // The parent's reference keeps the object alive after the temporary RefPtr is gone, so the raw
    // pointer stays usable for the rest of the test.
    Interior()->AddChild(fx::RefPtr<CNodeObj>(plate));
    Show(plate);
    ASSERT_EQ(bar.GetCurrentPage(), CPckgModeBar::kPageBox);
    // With plate fins, dy follows from the layout, and only dx and dz can be typed.
    const bool editable[3] = {true, false, true};
    const int kFields[3] = {CSizePageBase::kDx, CSizePageBase::kDy, CSizePageBase::kDz};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(IsDlgItemEnabled(&Page(), kFields[axis]), editable[axis]) << axis;
    }
    plate->LayoutForWriteAs<CHeatSinkPinsLayout>()->compact = 1;
    // The rebuild makes the changed layout take effect. ChoosePage is then asked directly, because
    // the bar has not been told of the change.
    plate->Rebuild();
    EXPECT_EQ(CPckgModeBar::ChoosePage(plate), CPckgModeBar::kPageNone);
}

TEST_F(PckgModeBarTest, APointHasNoSizePageAndNoRotation)
{
    CCompObj* probe = AddComp(Interior(), 17, "probe", {0.1, 0.1, 0.1}, {0, 0, 0}, kShapePoint);
    Show(probe);
    EXPECT_EQ(bar.GetCurrentPage(), CPckgModeBar::kPageNone);
    for (int axis = 0; axis < 3; ++axis)
        for (int id : CPckgModeBar::kRotateIds[axis]) {
            EXPECT_FALSE(Enabled(id)) << id;
        }
    // A point still has a name and a position to change, so Apply stays available without a size
    // page.
    EXPECT_TRUE(Enabled(CPckgModeBar::kApply));
}

TEST_F(PckgModeBarTest, TheBafflesSlopeAndSidesFollowEachOther)
{
    CCompObj* baffle = AddComp(Interior(), 0, "baffle", {0, 0, 0}, {1, 1, 1}, kShapeBaffle);
    Show(baffle);
    ASSERT_EQ(bar.GetCurrentPage(), CPckgModeBar::kPageBaffle);
    CSizePageBase& page = Page();
    CUnitsTable* units = app.GetUnitsTable();
    // Length and angle give the sides as dy = length * cos(angle) and dz = length * sin(angle). A
    // length of 2 at a right angle therefore gives 0 and 2. Going the other way, sides of 3 and 4
    // give a length of 5.
    TypeText(page, CSizePageBase::kLength, FormatFieldUnitValue(2.0, units, CUnitsTable::qLength));
    TypeText(page, CSizePageBase::kAngle, FormatFieldUnitValue(M_PI / 2, units, CUnitsTable::qAngle));
    // The start value of -1 is no possible result here, so a read that wrote nothing would be
    // noticed.
    double dy = -1, dz = -1;
    ASSERT_TRUE(GetDlgItemUnitValue(&page, CSizePageBase::kDy, &dy, units, CUnitsTable::qLength));
    ASSERT_TRUE(GetDlgItemUnitValue(&page, CSizePageBase::kDz, &dz, units, CUnitsTable::qLength));
    EXPECT_NEAR(dy, 0.0, 1e-9);
    EXPECT_NEAR(dz, 2.0, 1e-6);
    TypeText(page, CSizePageBase::kDy, FormatFieldUnitValue(3.0, units, CUnitsTable::qLength));
    TypeText(page, CSizePageBase::kDz, FormatFieldUnitValue(4.0, units, CUnitsTable::qLength));
    double length = -1;
    ASSERT_TRUE(GetDlgItemUnitValue(&page, CSizePageBase::kLength, &length, units, CUnitsTable::qLength));
    // The tolerance is wider than elsewhere because the length is read back from the rounded text
    // of the field.
    EXPECT_NEAR(length, 5.0, 1e-5);
}

TEST_F(PckgModeBarTest, ApplyIsOneUndoStepAndARectangleIsFlat)
{
    CCompObj* plate = AddComp(Interior(), 2, "plate", {0, 0, 0}, {1, 1, 0}, kShapeRect);
    Show(plate);
    ASSERT_EQ(bar.GetCurrentPage(), CPckgModeBar::kPageRect);
    CUnitsTable* units = app.GetUnitsTable();
    TypeText(Page(), CSizePageBase::kDx, FormatFieldUnitValue(0.5, units, CUnitsTable::qLength));
    TypeText(Page(), CSizePageBase::kDy, FormatFieldUnitValue(0.25, units, CUnitsTable::qLength));
    TypeText(bar, CPckgModeBar::kName, QStringLiteral("Plate 2"));
    TypeText(bar, CPckgModeBar::kX, FormatFieldUnitValue(0.1, units, CUnitsTable::qLength));
    // Counted after the typing, so the one step belongs to Apply alone. It has to cover the name,
    // the size and the position together.
    const int32_t steps = UndoSteps();
    Click(bar, CPckgModeBar::kApply);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(plate->GetName(), QStringLiteral("Plate 2"));
    EXPECT_NEAR(plate->GetSize().x, 0.5, 1e-9);
    EXPECT_NEAR(plate->GetSize().y, 0.25, 1e-9);
    // The rectangle page offers no third size, and Apply must leave z at exactly zero, so no
    // tolerance is allowed.
    EXPECT_EQ(plate->GetSize().z, 0.0);
    NodeFrame frame;
    ASSERT_TRUE(doc.GetFrameInCurrentContainer(plate, frame));
    EXPECT_NEAR(frame.translation.x, 0.1, 1e-9);
}

// A vent on the x = 0 side given a name and a height, and then another side before Apply: the
// typed values go in before the move instead of going back to the vent's own.
TEST_F(PckgModeBarTest, ChoosingASideFirstAppliesWhatWasTypedThere)
{
    CEnclosureObj* room = static_cast<CPackageObj*>(doc.GetPackageRoot())->GetEnclosure();
    CCompObj* vent = AddComp(room->GetSide(0, 0), kKindEVT, "Inlet-1", {0.2, 0.3, 0}, {0.1, 0.1, 0});
    Show(vent);
    CUnitsTable* units = app.GetUnitsTable();
    TypeText(bar, CPckgModeBar::kName, QStringLiteral("Vent"));
    TypeText(Page(), CSizePageBase::kDy, FormatFieldUnitValue(0.04, units, CUnitsTable::qLength));
    auto* sides = bar.GetDlgItemAs<QComboBox>(CPckgModeBar::kSide);
    sides->setCurrentIndex(1);
    // QComboBox sends activated only when the user chooses an entry, not on setCurrentIndex, so
    // the test emits it to stand for that choice.
    emit sides->activated(1);
    EXPECT_EQ(vent->GetParent(), room->GetSide(0, 1));
    EXPECT_EQ(vent->GetName(), QStringLiteral("Vent"));
    EXPECT_NEAR(vent->GetSize().y, 0.04, 1e-9);
    // Nothing typed: the side alone changes, in one step.
    Show(vent);
    const int32_t steps = UndoSteps();
    sides->setCurrentIndex(0);
    emit sides->activated(0);
    EXPECT_EQ(vent->GetParent(), room->GetSide(0, 0));
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(PckgModeBarTest, AnObjectOfTheOpenLibraryChangesUnderTheLibrarysUndo)
{
    // The library gets an undo depth before it is created and handed to the application, so the
    // rename has a store in which to record its step.
    app.SetLibraryUndoDepth(8);
    CObjLib lib;
    lib.NewLibrary();
    app.SetObjectsLibrary(&lib);
    CCompObj* shelved = AddComp(lib.GetRoot(), 0, "shelved", {0, 0, 0});
    Show(shelved);
    ASSERT_EQ(doc.GetTreeKind(shelved), 3);
    TypeText(bar, CPckgModeBar::kName, QStringLiteral("renamed"));
    // Both counts are taken after the library is set up and the object is shown. The rename must
    // add one step to the library's store and none to the project's.
    const int32_t projectSteps = UndoSteps();
    const int32_t librarySteps = lib.GetUndoStore().GetStepCount();
    bar.OnOK();
    EXPECT_EQ(shelved->GetName(), QStringLiteral("renamed"));
    EXPECT_EQ(UndoSteps(), projectSteps);
    EXPECT_EQ(lib.GetUndoStore().GetStepCount(), librarySteps + 1);
    // The library is a local object. The selection moves back to the project and the application
    // forgets the library before both the library and the shelved object are destroyed.
    doc.SetCurrentNode(doc.GetPackageRoot(), false, true, false);
    app.SetObjectsLibrary(nullptr);
}

TEST_F(PckgModeBarTest, ANegativeSizeIsRefusedBeforeAnythingChanges)
{
    CCompObj* block = AddComp(Interior(), 0, "block", {0, 0, 0});
    Show(block);
    CUnitsTable* units = app.GetUnitsTable();
    TypeText(Page(), CSizePageBase::kDx, FormatFieldUnitValue(-1.0, units, CUnitsTable::qLength));
    // The name is typed along with the bad size, so there is a valid change left for Apply to
    // record after the size has been refused.
    TypeText(bar, CPckgModeBar::kName, QStringLiteral("renamed"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than or equal to 0."));
    const int32_t steps = UndoSteps();
    bar.OnOK();
    EXPECT_NEAR(block->GetSize().x, 1.0, 1e-12);
    // The size part is skipped; the rest of the bar is still applied in its one step.
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(IsFocusOnDlgItem(&Page(), CSizePageBase::kDx) || !host.isActiveWindow());
}

TEST_F(PckgModeBarTest, ApplyLeavesUntouchedValuesExactlyAsTheyWere)
{
    // Shown with six digits, read back they would move and resize the block a little.
    CCompObj* block = AddComp(Interior(), 0, "block", {0.123456789, 0.2, 0.3}, {0.987654321, 1, 1});
    Show(block);
    TypeText(bar, CPckgModeBar::kName, QStringLiteral("renamed"));
    bar.OnOK();
    EXPECT_EQ(block->GetName(), QStringLiteral("renamed"));
    NodeFrame frame;
    ASSERT_TRUE(doc.GetFrameInCurrentContainer(block, frame));
    // Compared exactly and not within a tolerance: 0.123456789 shown with six digits is 0.123457,
    // and storing that text again would move the block by about 2e-7.
    EXPECT_EQ(frame.translation.x, 0.123456789);
    EXPECT_EQ(block->GetSize().x, 0.987654321);
}

TEST_F(PckgModeBarTest, AnObjectFixedInEveryWayCannotBeApplied)
{
    CCompObj* fixed = AddComp(Interior(), 0, "fixed", {0, 0, 0});
    // Apply is disabled only when all three flags are set. With 0x100 removed further down, size
    // and position are still fixed, but Apply becomes available again.
    fixed->SetFlags(0x100 | kNodeSizeFixed | kNodePositionFixed);
    Show(fixed);
    EXPECT_FALSE(Enabled(CPckgModeBar::kApply));
    EXPECT_FALSE(Enabled(CPckgModeBar::kName));
    EXPECT_FALSE(Enabled(CPckgModeBar::kX));
    // The label stays enabled although its field does not, so the position remains readable for a
    // fixed object.
    EXPECT_TRUE(Enabled(CPckgModeBar::kXLabel));
    fixed->SetFlags(kNodeSizeFixed | kNodePositionFixed);
    Show(fixed);
    EXPECT_TRUE(Enabled(CPckgModeBar::kApply));
}

TEST_F(PckgModeBarTest, WithoutACurrentObjectTheBarIsEmpty)
{
    // Clearing the selection must empty the bar and not leave the values of the last object in it.
    Show(nullptr);
    for (int id : {CPckgModeBar::kName, CPckgModeBar::kX, CPckgModeBar::kY, CPckgModeBar::kZ, CPckgModeBar::kSide,
                   CPckgModeBar::kApply, 10298}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(bar.GetDlgItemText(CPckgModeBar::kName).isEmpty());
    EXPECT_EQ(bar.GetCurrentPage(), CPckgModeBar::kPageNone);
}

TEST_F(PckgModeBarTest, RotationButtonsTurnTheObject)
{
    CCompObj* block = AddComp(Interior(), 0, "block", {0, 0, 0}, {1, 2, 3});
    Show(block);
    Click(bar, 10304); // Z, 90 degrees
    NodeFrame frame;
    ASSERT_TRUE(doc.GetFrameInCurrentContainer(block, frame));
    // A quarter turn about Z lays the block's own x axis along the container's y axis, so local
    // axis 0 is now found at index 1.
    EXPECT_EQ(frame.GetLocalAxis(0), 1);
}

} // namespace

// The nameplate field shows every object's description; only data-centre equipment may change it,
// and Apply stores the change as one undo step.
TEST_F(PckgModeBarTest, TheNameplateIsEditedOnlyForDataCentreEquipment)
{
    // The data-centre services are built on the services installed so far and then put in their
    // place. They are declared before the scope that installs them, so the scope ends while they
    // still exist.
    CDatacentreDocServices services(TDocObjectServicesSlot::Get());
    TServiceScope<IDocObjectServices> installed(&services);
    CCompObj* plate = AddComp(Interior(), 2, "plate", {0, 0, 0}, {1, 1, 0}, kShapeRect);
    plate->SetDescription(QStringLiteral("a note"));
    Show(plate);
    EXPECT_EQ(bar.GetDlgItemText(CPckgModeBar::kNameplate), QStringLiteral("a note"));
    // The rectangle's description is shown although it cannot be edited, which separates what the
    // field displays from who may change it.
    EXPECT_FALSE(Enabled(CPckgModeBar::kNameplate));

    fx::RefPtr<CRack> rack(new CRack);
    rack->SetName(QStringLiteral("R3"));
    Interior()->AddChild(rack);
    // The rack is rebuilt after it joins the tree and before it is shown, so the bar fills its
    // fields from a finished object. Its nameplate then reads "Rack" without any text having been
    // set.
    rack->Rebuild();
    Show(rack.Get());
    EXPECT_EQ(bar.GetDlgItemText(CPckgModeBar::kNameplate), QStringLiteral("Rack"));
    ASSERT_TRUE(Enabled(CPckgModeBar::kNameplate));
    TypeText(bar, CPckgModeBar::kNameplate, QStringLiteral("Row A, rack 3"));
    // Taken after the typing, so the count covers Apply alone and shows that the typed text was
    // not stored any earlier as a step of its own.
    const int32_t steps = UndoSteps();
    Click(bar, CPckgModeBar::kApply);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(rack->GetDescription(), QStringLiteral("Row A, rack 3"));
}
