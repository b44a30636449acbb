#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/OutsideTemperatureEdit.h"
#include "dialogs/kinds/PropDlgEFN_DC.h"
#include "dialogs/kinds/PropDlgEOP_DC.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_FANx.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

constexpr int kTemperature = COutsideTemperatureEdit::kTemperature;
constexpr int kTransient = COutsideTemperatureEdit::kTransient;

class RoomBoundaryDialogs : public KindDialogFixture
{
public:
    CESideObj* Side(int axis, int side) const { return doc.GetPackage()->GetEnclosure()->GetSide(axis, side); }
    // The last component on the side as the tree holds it now (Undo replaces the objects).
    CCompObj* OnSide(int axis, int side) const
    {
        CESideObj* s = Side(axis, side);
        CNodeObj* node = s->GetChildCount() > 0 ? s->GetChildAt(s->GetChildCount() - 1) : nullptr;
        return node ? node->AsCompObj() : nullptr;
    }
    CPropDlgBase* Open(CCompObj* comp)
    {
        doc.SetCurrentNode(comp, false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<CPropDlgBase*>(doc.GetPropsDialog());
    }
    QString Text(double si, int q) { return FormatFieldUnitValue(si, app.GetUnitsTable(), q); }
    double Shown(CDialogBase& d, int id, int q)
    {
        double si = NAN;
        (void)ParseFieldUnitValue(d.GetDlgItemText(id), app.GetUnitsTable(), q, false, &si);
        return si;
    }
    QString AtLeast(double si, int q)
    {
        return fx::FormatMessageG(QStringLiteral("Please enter a number greater than or equal to %g."),
                                  app.GetUnitsTable()->FromSI(q, si, false));
    }
    static bool Checked(CDialogBase& d, int id) { return d.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
};

// ---- Opening -------------------------------------------------------------------------------------

TEST_F(RoomBoundaryDialogs, AnOpeningStoresTheOutsideTemperatureAndKeepsItsTemplateCaption)
{
    CCompObj* opening = AddKindComponent(kKindEOP);
    auto& props = *static_cast<CProps_EOP*>(opening->GetProps());
    props.GetAmbientTemperature().SetConstant(300);
    CPropDlgBase* d = Open(opening);
    ASSERT_NE(dynamic_cast<CPropDlgEOP_DC*>(d), nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Room Open"));
    EXPECT_NEAR(Shown(*d, kTemperature, CUnitsTable::qTemperature), 300, 1e-6);
    EXPECT_FALSE(d->GetDlgItem(kTransient)->isEnabled()) << "a steady run has no table over time";
    TypeText(*d, kTemperature, Text(310, CUnitsTable::qTemperature));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(static_cast<CProps_EOP*>(OnSide(0, 0)->GetProps())->GetAmbientTemperature().GetValue(), 310, 1e-6);
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_NEAR(static_cast<CProps_EOP*>(OnSide(0, 0)->GetProps())->GetAmbientTemperature().GetValue(), 300, 1e-6);
}

TEST_F(RoomBoundaryDialogs, AnOutsideTemperatureBelowZeroKelvinIsRefusedAlsoInATable)
{
    SetTransient(true);
    struct TCase
    {
        int32_t kind;
        bool table;
    };
    const TCase cases[] = {{kKindEOP, false}, {kKindEOP, true}, {kKindEFN, false}, {kKindEFN, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << GetKindName(c.kind).toStdString() << (c.table ? " table" : ""));
        CCompObj* comp = AddKindComponent(c.kind);
        fx::RefPtr<IDependentProp> temperature;
        ASSERT_TRUE(comp->GetProps()->GetInflowTemperatureProp(temperature));
        temperature->SetConstant(c.table ? 300 : -1);
        if (c.table) {
            temperature->SetFunction(MakeCurve({{0, 290}, {60, -5}}).Get());
            temperature->UseFunction(true);
        }
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, AtLeast(0, CUnitsTable::qTemperature));
        CPropDlgBase* d = Open(comp);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->GetDlgItem(kTransient)->isEnabled());
        Click(*d, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), d) << "the refusal keeps the dialog open";
        if (!c.table)
            EXPECT_EQ(d->focusWidget(), d->GetDlgItem(kTemperature));
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        fx::RefPtr<CNodeObj> gone = comp->GetParent()->RemoveChild(comp);
    }
}

// ---- Ventilation duct -----------------------------------------------------------------------------

using E = CPropDlgEFN_DC;

TEST_F(RoomBoundaryDialogs, InletAndOutletStoreOppositeNormalsOnEverySide)
{
    for (int side = 0; side < 6; ++side) {
        SCOPED_TRACE(side);
        CCompObj* duct = AddKindComponent(kKindEFN);
        fx::RefPtr<CNodeObj> moved = duct->GetParent()->RemoveChild(duct);
        Side(side / 2, side % 2)->AddChild(duct);
        double stored[2] = {0, 0};
        for (int direction : {E::kOutlet, E::kInlet}) {
            CPropDlgBase* d = Open(OnSide(side / 2, side % 2));
            ASSERT_NE(dynamic_cast<E*>(d), nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Ventilation Duct"));
            Click(*d, direction);
            Click(*d, IDC_OK);
            FlushDeletes();
            const TPoint3d& n = static_cast<CProps_EFN*>(OnSide(side / 2, side % 2)->GetProps())->GetFlowDirection();
            EXPECT_EQ(n.x, 0.0);
            EXPECT_EQ(n.y, 0.0);
            EXPECT_EQ(std::abs(n.z), 1.0);
            stored[direction == E::kInlet] = n.z;
            // Opened again, the dialog shows what was chosen.
            d = Open(OnSide(side / 2, side % 2));
            EXPECT_TRUE(Checked(*d, direction));
            Click(*d, IDC_CANCEL);
            FlushDeletes();
        }
        EXPECT_EQ(stored[0], -stored[1]);
        fx::RefPtr<CNodeObj> gone = Side(side / 2, side % 2)->RemoveChild(OnSide(side / 2, side % 2));
    }
}

TEST_F(RoomBoundaryDialogs, ADuctWithoutARoomSideTakesItsOwnAxes)
{
    CProps_EFN props;
    props.SetFlowDirection(TPoint3d{0, 0, -1});
    E dlg(&props, nullptr, &doc, nullptr);
    EXPECT_EQ(dlg.GetSideSign(), 1);
    EXPECT_EQ(dlg.GetAxisSign(), 1);
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_TRUE(Checked(d, E::kInlet));
        Click(d, E::kOutlet);
        d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(props.GetFlowDirection().z, 1.0);
}

TEST_F(RoomBoundaryDialogs, TheDuctsVelocityModeKeepsTheFlowRateAndRefusesANegativeVelocity)
{
    CCompObj* duct = AddKindComponent(kKindEFN);
    auto* props = static_cast<CProps_EFN*>(duct->GetProps());
    props->GetFlowRate().SetConstant(0.002);
    CPropDlgBase* d = Open(duct);
    ASSERT_NE(d, nullptr);
    const double face = duct->GetShape()->GetSurfaceArea() / 2;
    EXPECT_NEAR(Shown(*d, E::kComputedVelocity, CUnitsTable::qVelocity), 0.002 / face, 1e-6);
    EXPECT_FALSE(d->GetDlgItem(E::kComputedVelocity)->isEnabled());
    Click(*d, E::kVelocityMode);
    EXPECT_FALSE(d->GetDlgItem(E::kFlowRate)->isEnabled());
    EXPECT_TRUE(d->GetDlgItem(E::kComputedVelocity)->isHidden());
    EXPECT_FALSE(d->GetDlgItem(E::kVelocity)->isHidden());
    EXPECT_NEAR(Shown(*d, E::kFlowRate, CUnitsTable::qVolumetricFlowRate), 0.002, 1e-9);
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, AtLeast(0, CUnitsTable::qVelocity));
        TypeText(*d, E::kVelocity, Text(-1, CUnitsTable::qVelocity));
        Click(*d, IDC_OK);
        EXPECT_EQ(d->focusWidget(), d->GetDlgItem(E::kVelocity));
    }
    TypeText(*d, E::kVelocity, Text(2, CUnitsTable::qVelocity));
    Click(*d, IDC_OK);
    FlushDeletes();
    props = static_cast<CProps_EFN*>(OnSide(0, 0)->GetProps());
    EXPECT_EQ(props->GetFlowSpec(), CProps_FANx::kVelocity);
    EXPECT_NEAR(props->GetVelocity(), 2, 1e-9);
    EXPECT_NEAR(props->GetFlowRate().GetValue(), 0.002, 1e-12) << "the flow rate is not worked out from the velocity";
}

TEST_F(RoomBoundaryDialogs, ADuctOfAreaZeroShowsNoVelocityAndANegativeFlowRateIsRefused)
{
    CCompObj* duct = AddKindComponent(kKindEFN);
    duct->SetSize(0.0, 0.1, 0.0);
    auto* props = static_cast<CProps_EFN*>(duct->GetProps());
    props->GetFlowRate().SetConstant(0.002);
    CPropDlgBase* d = Open(duct);
    ASSERT_NE(d, nullptr);
    auto* velocity = d->GetDlgItemAs<QLineEdit>(E::kComputedVelocity);
    EXPECT_TRUE(velocity->text().isEmpty());
    EXPECT_TRUE(velocity->isReadOnly());
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, AtLeast(0, CUnitsTable::qVolumetricFlowRate));
    TypeText(*d, E::kFlowRate, Text(-0.001, CUnitsTable::qVolumetricFlowRate));
    Click(*d, IDC_OK);
    EXPECT_EQ(d->focusWidget(), d->GetDlgItem(E::kFlowRate));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(UndoSteps(), 0);
}

} // namespace
