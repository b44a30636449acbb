/*
 * Checks how a panel embedded in a property dialog is placed, exchanges data and reacts to unit
 * changes. The fixture opens an owner dialog with one placeholder; a test creates a panel over it
 * and may then set the owner's panel pointer, after which the owner's UpdateData carries values to
 * and from the panel's fields. The owner also counts the notifications that arrive under the
 * placeholder's id. Later tests use the direction panel, where typing an angle rewrites the
 * components and the reverse.
 */
#include "DialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/DirectionVectorPanel.h"
#include "dialogs/DlgPanelBase.h"
#include "dialogs/PropDlgBase.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

// Serves as the placeholder's control id and, once a panel sits there, as the panel's own id,
// which is how OnCmdMsg recognises its notifications.
constexpr int kPlaceholder = 300;

// A property dialog without a document that holds one panel over its placeholder.
class COwnerDlg : public CPropDlgBase
{
public:
    COwnerDlg() : CPropDlgBase(600, nullptr, nullptr, EDocRole::kWorkingCopy) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.Placeholder(kPlaceholder);
        b.StandardButtons(false);
    }
    void DoDataExchange(CDataExchange& dx) override
    {
        // Null until a test sets it, so an exchange before that skips the panel. With a panel set,
        // a refusal inside it fails the owner's UpdateData as well.
        if (panel)
            DDX_ChildDialog(dx, *panel);
    }
    bool OnCmdMsg(int id, int code) override
    {
        if (code == 0 && id == kPlaceholder)
            ++panelChanges;
        // Counting does not consume the message: the base class still gets it and decides the
        // result.
        return CPropDlgBase::OnCmdMsg(id, code);
    }
    // Borrowed, not owned: tests point it at a panel on their stack, so no exchange may run once
    // the test body has ended.
    CDlgPanelBase* panel = nullptr;
    int panelChanges = 0;
};

// A panel with one angle field.
class CAnglePanel : public CDlgPanelBase
{
public:
    void BuildTemplate(CDlgBuilder& b) override { b.Edit(20); }
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_UnitValue(dx, 20, angle, m_pUnitsTable, CUnitsTable::qAngle);
    }
    // Held in radians whatever unit the field shows.
    double angle = 0.5;
};

// The order of the members matters: the facade is built before the owner dialog and destroyed
// after it, so the dialog has its units table for its whole life.
class DlgPanel : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    DlgPanel() { EXPECT_TRUE(owner.CreateWindowModeless()); }

    CDialogTestApp app;
    COwnerDlg owner;
};

} // namespace

TEST_F(DlgPanel, APanelOverAPlaceholderTakesItsPlaceAndTheOwnersExchangeReachesIt)
{
    CAnglePanel panel;
    ASSERT_TRUE(panel.CreateAtPlaceholder(77, kPlaceholder, &owner));
    owner.panel = &panel;
    EXPECT_EQ(panel.GetOwner(), &owner);
    EXPECT_EQ(panel.GetOwnerListener(), static_cast<IUnitLabelListener*>(&owner));
    EXPECT_EQ(panel.GetPanelId(), kPlaceholder);
    EXPECT_TRUE(panel.isVisible());
    // Parent and owner differ here: the panel is a child widget of the placeholder, while the
    // dialog stays its owner for data and unit changes.
    EXPECT_EQ(panel.parentWidget(), owner.GetDlgItem(kPlaceholder));
    // A panel's members reach its controls only through the owner.
    EXPECT_EQ(panel.GetDlgItemText(20), "");
    ASSERT_TRUE(owner.UpdateData(false));
    EXPECT_EQ(panel.GetDlgItemText(20), "28.6479"); // 0.5 rad in degrees
    TypeText(panel, 20, QStringLiteral("90"));
    ASSERT_TRUE(owner.UpdateData(true));
    EXPECT_DOUBLE_EQ(panel.angle, M_PI / 2);
    // A refusal in the panel fails the owner's exchange, the panel's field focused.
    CTestPrompt prompt;
    TypeText(panel, 20, QStringLiteral("right"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
    EXPECT_FALSE(owner.UpdateData(true));
    EXPECT_EQ(panel.focusWidget(), panel.GetDlgItem(20));
}

// The window is built before the placeholder is looked up. A false result therefore still leaves a
// panel with its controls, hidden and parented to the owner itself.
TEST_F(DlgPanel, AMissingPlaceholderFailsAfterThePanelWasCreated)
{
    CAnglePanel panel;
    EXPECT_FALSE(panel.CreateAtPlaceholder(77, 999, &owner, false));
    EXPECT_EQ(panel.parentWidget(), &owner);
    EXPECT_NE(panel.GetDlgItem(20), nullptr);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(DlgPanel, AHiddenPanelIgnoresUnitChanges)
{
    CAnglePanel panel;
    ASSERT_TRUE(panel.CreateAtPlaceholder(77, kPlaceholder, &owner));
    // Exchanged directly, since this test leaves the owner's panel pointer null.
    ASSERT_TRUE(panel.UpdateData(false));
    TypeText(panel, 20, QStringLiteral("45"));
    panel.hide();
    EXPECT_EQ(panel.OnUnitChanging(), 0);
    EXPECT_EQ(panel.angle, 0.5); // what it saved before it was hidden
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qAngle)->SetCurrentIndex(1); // rad
    panel.OnUnitChanged();
    EXPECT_EQ(panel.GetDlgItemText(20), "45"); // not shown again while hidden
    EXPECT_EQ(app.unitsChanged, 1);
    // Visible, it reads the typed value first and shows it in the new unit after.
    panel.show();
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qAngle)->SetCurrentIndex(0);
    TypeText(panel, 20, QStringLiteral("180"));
    // Must run before the unit is switched: 180 is read as degrees and becomes pi, which the new
    // unit shows as 3.14159. Read after the switch, it would count as 180 radians.
    EXPECT_EQ(panel.OnUnitChanging(), 1);
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qAngle)->SetCurrentIndex(1);
    panel.OnUnitChanged();
    EXPECT_EQ(panel.GetDlgItemText(20), "3.14159");
}

TEST_F(DlgPanel, DirectionAnglesAndComponentsFollowEachOther)
{
    CDirectionVectorPanel panel;
    ASSERT_TRUE(panel.CreateAtPlaceholder(CDirectionVectorPanel::kTemplateId, kPlaceholder, &owner));
    owner.panel = &panel;
    ASSERT_TRUE(owner.UpdateData(false));
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kZ), "1");
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kAlpha), "0");
    EXPECT_EQ(panel.GetDlgItemAs<CUnitLabel>(CDirectionVectorPanel::kAlphaLabel)->text(), "Alpha (deg)");
    EXPECT_EQ(owner.panelChanges, 0); // showing the values is no change

    TypeText(panel, CDirectionVectorPanel::kAlpha, QStringLiteral("90"));
    TypeText(panel, CDirectionVectorPanel::kBeta, QStringLiteral("0"));
    // cos 90 deg is set to exactly 0.
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kX), "1");
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kY), "0");
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kZ), "0");
    EXPECT_EQ(panel.m_z, 0.0);
    EXPECT_GT(owner.panelChanges, 0);

    TypeText(panel, CDirectionVectorPanel::kX, QStringLiteral("0"));
    // The vector passes through (0, 0, 0) after the line above and ends as (0, 0, -1), which lies
    // 180 degrees from the z axis.
    TypeText(panel, CDirectionVectorPanel::kZ, QStringLiteral("-1"));
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kAlpha), "180");
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kBeta), "0");
    // A text that is no number leaves the other form alone.
    TypeText(panel, CDirectionVectorPanel::kY, QStringLiteral("y"));
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kAlpha), "180");
    // Components are not normalised, and a zero vector gives zero angles.
    TypeText(panel, CDirectionVectorPanel::kY, QStringLiteral("0"));
    TypeText(panel, CDirectionVectorPanel::kZ, QStringLiteral("0"));
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kAlpha), "0");
    EXPECT_EQ(panel.GetDlgItemText(CDirectionVectorPanel::kBeta), "0");
}

TEST_F(DlgPanel, DisablingTheDirectionPanelDisablesEachOfItsItems)
{
    CDirectionVectorPanel panel;
    ASSERT_TRUE(panel.CreatePanel(CDirectionVectorPanel::kTemplateId, &owner));
    panel.setEnabled(false);
    // Two fields and two labels, taken from both the component and the angle rows.
    for (int id : {CDirectionVectorPanel::kX, CDirectionVectorPanel::kZLabel, CDirectionVectorPanel::kAlpha,
                   CDirectionVectorPanel::kBetaLabel}) {
        EXPECT_FALSE(panel.GetDlgItem(id)->isEnabled()) << id;
    }
    panel.setEnabled(true);
    EXPECT_TRUE(IsDlgItemEnabled(&panel, CDirectionVectorPanel::kBeta));
}
