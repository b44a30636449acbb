// The fin heat sink dialogs: the fin type chooses the dialog, the pages' refusals with the page
// that holds the field shown, the fits tried without touching the model, the remembered page of
// each dialog, and the name of the last Apply kept by a take-back.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/materials/MaterialObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace fxtest;

namespace {

using Fins = CPropPanelHeatSinkFins;
using Options = CPropPanelHeatSinkPlateOptions;
using Type = CPropPanelHeatSinkType;

// Inserts a plate fin or a pin fin heat sink by its command. Both are the same class of object,
// told apart by the fin type in the layout.
class HeatSinkDialogs : public ParametricDialogTest
{
protected:
    CHeatSinkPinsObj* Plate() { return static_cast<CHeatSinkPinsObj*>(Insert(ID_INSERT_PLATE_FIN_HEAT_SINK)); }
    CHeatSinkPinsObj* Pins() { return static_cast<CHeatSinkPinsObj*>(Insert(ID_INSERT_PIN_FIN_HEAT_SINK)); }
    static void Check(CDialogBase& panel, int id, bool on)
    {
        auto* box = panel.GetDlgItemAs<QAbstractButton>(id);
        if (box->isChecked() != on)
            box->click();
    }
};

// The dialog is picked from the layout's fin type, not from the object's class, which is the same
// for both sinks.
TEST_F(HeatSinkDialogs, TheFinTypeChoosesTheDialogAndAnotherTypeHasNone)
{
    CHeatSinkPinsObj* plate = Plate();
    EXPECT_NE(Open<CPlateFinHeatSinkDlg>(plate), nullptr);
    // The dialog is fetched from the document because the check above did not keep the pointer. It
    // has to be closed before the next sink is inserted and opened.
    Click(*dynamic_cast<CDialogBase*>(doc.GetPropsDialog()), IDC_CANCEL);
    FlushDeletes();
    CHeatSinkPinsObj* pins = Pins();
    auto* d = Open<CPinFinHeatSinkDlg>(pins);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pin Fin Heat Sink"));
    EXPECT_EQ(d->GetPageCount(), 4);
    // Every length shows in the display unit (the base panel's own "&Length" is a control).
    EXPECT_EQ(d->GetBasePanel().GetDlgItemText(CPropPanelHeatSinkBase::kWidth), Length(0.11));
    EXPECT_EQ(d->GetBasePanel().GetDlgItemText(CPropPanelHeatSinkBase::kLength), Length(0.11));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // Neither of the two types that have a dialog. It is written straight to the layout once the
    // dialog is closed, and then both ways of opening must decline: a null dialog and a false
    // result.
    static_cast<CHeatSinkPinsLayout*>(pins->GetLayoutForWrite())->finType = 2;
    EXPECT_EQ(OpenModeless(pins), nullptr);
    EXPECT_FALSE(pins->EditProps(&doc, nullptr));
}

struct TRefusal
{
    const char* name;
    // True inserts a pin fin sink, false a plate fin one; enter and page must be meant for the
    // same dialog.
    bool pins;
    std::function<void(CFinHeatSinkDlg&, HeatSinkDialogs&)> enter;
    const char* message; // null: accepted
    int page;            // the page shown after the refusal
};

// Every case gets a new sink, so an entry starts from the defaults and no case depends on the one
// before.
TEST_F(HeatSinkDialogs, RefusalsShowTheirPageAndWriteNothing)
{
    using D = CFinHeatSinkDlg;
    // The common base has no accessor for the fins panel, so the dialog's type is asked for first.
    // The static_cast relies on there being no third kind of dialog.
    auto fins = [](D& d) -> CDialogBase& {
        if (auto* p = dynamic_cast<CPlateFinHeatSinkDlg*>(&d))
            return p->GetFinsPanel();
        return static_cast<CPinFinHeatSinkDlg&>(d).GetFinsPanel();
    };
    // The plate dialog calls this panel margins and the pin dialog options, but both use the same
    // control ids. It is page 3 for plates and page 2 for pins, which explains the different pages
    // expected below.
    auto options = [](D& d) -> CDialogBase& {
        if (auto* p = dynamic_cast<CPlateFinHeatSinkDlg*>(&d))
            return p->GetMarginsPanel();
        return static_cast<CPinFinHeatSinkDlg&>(d).GetOptionsPanel();
    };
    // The entries capture fins and options by reference, so both must stay in scope as long as
    // this table is used.
    const std::vector<TRefusal> cases = {
        {"one plate", false, [&](D& d, auto&) { TypeText(fins(d), Fins::kWidthwise, "1"); },
         "Please enter a number greater than 1.", 1},
        {"one pin lengthwise", true, [&](D& d, auto&) { TypeText(fins(d), Fins::kLengthwise, "1"); },
         "Please enter a number greater than 1.", 1},
        {"tip wider than the fin", false,
         [&](D& d, HeatSinkDialogs& t) {
             Check(fins(d), Fins::kTapered, true);
             TypeText(fins(d), Fins::kTipWidth, t.Length(0.02));
         },
         "Please specify Tip Width less than Pin/Fin Width.", 1},
        {"negative tip of a cylinder", true,
         [&](D& d, HeatSinkDialogs& t) {
             // Index 1 is the cylinder. Its tip may be 0 but not negative, while the tip of a box
             // fin must be greater than 0, so the zero tip appears twice below, once refused and
             // once accepted.
             fins(d).GetDlgItemAs<QComboBox>(Fins::kShape)->setCurrentIndex(1);
             Check(fins(d), Fins::kTapered, true);
             TypeText(fins(d), Fins::kTipWidth, t.Length(-0.001));
         },
         "Please specify a number greater or equal to 0", 1},
        {"a box fin without a tip", false,
         [&](D& d, HeatSinkDialogs& t) {
             Check(fins(d), Fins::kTapered, true);
             TypeText(fins(d), Fins::kTipWidth, t.Length(0));
         },
         "Please enter a number greater than 0", 1},
        {"a pointed cylinder", true,
         [&](D& d, HeatSinkDialogs& t) {
             fins(d).GetDlgItemAs<QComboBox>(Fins::kShape)->setCurrentIndex(1);
             Check(fins(d), Fins::kTapered, true);
             TypeText(fins(d), Fins::kTipWidth, t.Length(0));
         },
         nullptr, 0},
        {"more parts than a model holds", true,
         [&](D& d, auto&) {
             // 100000 x 100000 is 10^10, more than a 32-bit int can hold, so the limit must be
             // found without relying on such a product. The message must be the one about the
             // parts, not the one about the base size.
             TypeText(fins(d), Fins::kWidthwise, "100000");
             TypeText(fins(d), Fins::kLengthwise, "100000");
         },
         "Please enter fewer fins: the heat sink cannot hold so many parts.", 1},
        {"two offsets", true,
         [&](D& d, HeatSinkDialogs& t) {
             // Both offsets are set here and refused together; the next case sets one alone and is
             // accepted.
             TypeText(options(d), Options::kOffsetWidthwise, t.Length(0.002));
             TypeText(options(d), Options::kOffsetLengthwise, t.Length(0.003));
         },
         "At least one of the offsets must be equal to 0", 2},
        {"one offset", true,
         [&](D& d, HeatSinkDialogs& t) { TypeText(options(d), Options::kOffsetWidthwise, t.Length(0.002)); }, nullptr,
         0},
        {"a negative margin", false,
         [&](D& d, HeatSinkDialogs& t) { TypeText(options(d), Options::kBack, t.Length(-0.001)); },
         "Please specify a number greater or equal to 0", 3},
        {"too many plates for the base", false, [&](D& d, auto&) { TypeText(fins(d), Fins::kWidthwise, "12"); },
         "Settings don't fit specified base size, decrease number of pins,\nremove margins and offsets or decrease "
         "pin size.",
         0},
        {"a groove as wide as the fin", false,
         [&](D& d, HeatSinkDialogs& t) {
             // The groove width is disabled until the bonded type is chosen, so the box comes
             // first.
             Check(d.GetTypePanel(), Type::kBonded, true);
             TypeText(d.GetTypePanel(), Type::kGrooveWidth, t.Length(0.01));
         },
         "Please specify Groove Width greater than Fin Width", 2},
        {"a base of no width", true,
         [&](D& d, HeatSinkDialogs& t) { TypeText(d.GetBasePanel(), CPropPanelHeatSinkBase::kWidth, t.Length(0)); },
         "Please enter a number greater than 0.", 0},
    };
    for (const TRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        CHeatSinkPinsObj* sink = c.pins ? Pins() : Plate();
        // Each case starts on the first page: a dialog opens where the last one of its kind was left.
        RunCheckCase(
            *sink,
            [&](CPropDlgBase& d) {
                dynamic_cast<D&>(d).SelectPage(0);
                c.enter(dynamic_cast<D&>(d), *this);
            },
            c.message,
            [&](CPropDlgBase& d) { EXPECT_EQ(dynamic_cast<D&>(d).GetCurrentPage(), c.page); });
    }
}

TEST_F(HeatSinkDialogs, SevenPinsWidthwiseFitAndApplyBuildsThem)
{
    CHeatSinkPinsObj* sink = Pins();
    auto* d = Open<CPinFinHeatSinkDlg>(sink);
    ASSERT_NE(d, nullptr);
    // Kept for its address alone and not followed later, because Apply may have deleted this
    // child.
    const CNodeObj* before = sink->GetChildAt(0);
    TypeText(d->GetFinsPanel(), Fins::kWidthwise, "7");
    Click(*d, CPropDlgBase::kApply);
    const auto* layout = static_cast<const CHeatSinkPinsLayout*>(sink->GetLayout());
    EXPECT_EQ(layout->numberWidthwise, 7);
    // Seven pins need a smaller pitch than the default five, so the stored pitch must be the even
    // one for the new count, not the old one left in place.
    EXPECT_NEAR(layout->pitchWidthwise, layout->EvenPitchX(), 1e-12) << "the fit ran on the working layout";
    EXPECT_NE(sink->GetChildAt(0), before) << "nothing was rebuilt";
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // Cancel takes back the applied count. The layout is fetched again and the earlier pointer is
    // not used after the Cancel.
    EXPECT_EQ(static_cast<const CHeatSinkPinsLayout*>(sink->GetLayout())->numberWidthwise, 5);
}

// The arrows work between 2 and 1000. At either end a step outwards changes nothing, and from a
// typed 5000 one step down lands on 1000, not 4999.
TEST_F(HeatSinkDialogs, TheSpinArrowsStayWithinTheirRangeATypedCountNeedNot)
{
    CHeatSinkPinsObj* sink = Pins();
    auto* d = Open<CPinFinHeatSinkDlg>(sink);
    ASSERT_NE(d, nullptr);
    CDialogBase& fins = d->GetFinsPanel();
    auto* spin = fins.GetDlgItem(Fins::kWidthwiseSpin);
    ASSERT_NE(spin, nullptr);
    // The arrow buttons are found by their object names, so renaming them in the spin control
    // breaks this test.
    auto* down = spin->findChild<QToolButton*>(QStringLiteral("decrement"));
    auto* up = spin->findChild<QToolButton*>(QStringLiteral("increment"));
    TypeText(fins, Fins::kWidthwise, "2");
    down->click();
    EXPECT_EQ(fins.GetDlgItemText(Fins::kWidthwise), "2");
    TypeText(fins, Fins::kWidthwise, "1000");
    up->click();
    EXPECT_EQ(fins.GetDlgItemText(Fins::kWidthwise), "1000");
    TypeText(fins, Fins::kWidthwise, "5000");
    down->click();
    EXPECT_EQ(fins.GetDlgItemText(Fins::kWidthwise), "1000");
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

// The plate dialog has a page 4 and the pin dialog ends at page 3, so a memory shared by the two
// would ask the pin dialog for a page it does not have.
TEST_F(HeatSinkDialogs, EachDialogRemembersItsOwnPage)
{
    CHeatSinkPinsObj* plate = Plate();
    auto* d = Open<CPlateFinHeatSinkDlg>(plate);
    ASSERT_NE(d, nullptr);
    d->SelectPage(4);
    Click(*d, IDC_OK);
    FlushDeletes();
    d = Open<CPlateFinHeatSinkDlg>(plate);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetCurrentPage(), 4);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    auto* pin = Open<CPinFinHeatSinkDlg>(Pins());
    ASSERT_NE(pin, nullptr);
    EXPECT_LT(pin->GetCurrentPage(), 4) << "the pin dialog has four pages";
    pin->SelectPage(3);
    Click(*pin, IDC_OK);
    FlushDeletes();
    // The pin dialog was left on page 3 in between; the plate dialog must still open on its own
    // page 4.
    d = Open<CPlateFinHeatSinkDlg>(plate);
    EXPECT_EQ(d->GetCurrentPage(), 4);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(HeatSinkDialogs, TheGridPageShowsTheFieldsOfItsFinTypeAndTheBondedFieldsFollowTheChoice)
{
    auto* plate = Open<CPlateFinHeatSinkDlg>(Plate());
    ASSERT_NE(plate, nullptr);
    using G = CPropPanelHeatSinkGridOptions;
    // isHidden() asks for the field's own flag, so the grid page need not be in front.
    EXPECT_FALSE(plate->GetGridPanel().GetDlgItem(G::kAlongLength)->isHidden());
    EXPECT_TRUE(plate->GetGridPanel().GetDlgItem(G::kBetweenPins)->isHidden());
    EXPECT_FALSE(IsDlgItemEnabled(&plate->GetTypePanel(), Type::kGrooveWidth));
    Check(plate->GetTypePanel(), Type::kBonded, true);
    EXPECT_TRUE(IsDlgItemEnabled(&plate->GetTypePanel(), Type::kGrooveWidth));
    Click(*plate, IDC_CANCEL);
    FlushDeletes();
    auto* pins = Open<CPinFinHeatSinkDlg>(Pins());
    ASSERT_NE(pins, nullptr);
    EXPECT_TRUE(pins->GetGridPanel().GetDlgItem(G::kAlongLength)->isHidden());
    EXPECT_TRUE(pins->GetGridPanel().GetDlgItem(G::kBetweenPlates)->isHidden());
    // The hidden plate-length count is not checked for pins.
    TypeText(pins->GetGridPanel(), G::kAlongLength, "0");
    Click(*pins, CPropDlgBase::kApply);
    // The single notice is the sign that Apply went through and was not stopped by the 0 in the
    // hidden field.
    EXPECT_EQ(hints.count, 1);
    Click(*pins, IDC_CANCEL);
    FlushDeletes();
}

// The adhesive's field is followed through two choices without an Apply: the surface material has
// no conductivity to give and leaves the text alone, the solid one puts 390 there.
TEST_F(HeatSinkDialogs, TheAdhesiveTakesAChosenMaterialsConductivityAndKeepsItsOwnWithoutOne)
{
    auto* d = Open<CPlateFinHeatSinkDlg>(Plate());
    ASSERT_NE(d, nullptr);
    CDialogBase& type = d->GetTypePanel();
    Check(type, Type::kBonded, true);
    const QString before = type.GetDlgItemText(Type::kAdhesive);
    CMaterialSurface paint;
    paint.Init(nullptr, 0.9, 0.5);
    CMaterialSolid copper;
    copper.Init(nullptr, 390, 390, 390, 8900, 385, kCategoryMetals);
    const CMaterialObj* next = &paint;
    uint32_t mask = 0;
    // Besides returning the choice, the function records the mask the dialog passes, so that it
    // can be checked after the click.
    app.selectMaterials = [&](const CMaterialObj**, uint32_t compareMask) {
        mask = compareMask;
        return next;
    };
    Click(type, Type::kMaterial);
    EXPECT_EQ(type.GetDlgItemText(Type::kAdhesive), before);
    EXPECT_EQ(mask, 7u);
    next = &copper;
    Click(type, Type::kMaterial);
    EXPECT_EQ(type.GetDlgItemText(Type::kAdhesive),
              FormatFieldUnitValue(390, app.GetUnitsTable(), CUnitsTable::qThermalConductivity));
    // The function refers to next and mask, both local to this test, so it must not stay installed
    // after they are gone.
    app.selectMaterials = nullptr;
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

} // namespace
