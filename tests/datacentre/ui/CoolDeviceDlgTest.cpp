// The cooling device's dialog: a library device taken with its type's preset, Reset Device
// after a typed flow, the flow's refusal, the thermal page's enabling and its refusals of values
// the two-point model divides by, and the protocol (Cancel after a pick, Apply, read-only Close).
#include "DcDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/CoolDeviceLayout.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/ui/CoolDeviceDlg.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/ui/DlgItems.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QAbstractButton>

using namespace fxtest;

namespace cool_device_dlg_test {

constexpr int kFaceBottom = 2;

// Inserts the device through the same command the program uses and makes it the current node
// before each test body runs. The constructor tolerates a failed insert or a different object type
// by leaving device null, and Layout() dereferences without a check, so each test asserts device
// first.
class CoolDeviceDialog : public DcDialogTest
{
protected:
    CoolDeviceDialog() : device(dynamic_cast<CCoolDevice*>(Insert(ID_INSERT_COOLING_DEVICE)))
    {
        if (device)
            doc.SetCurrentNode(device, false, true, false);
    }
    // Asks the device again on each call, so a check made after OK reads the layout held then,
    // even if the object was replaced meanwhile.
    const CCoolDeviceLayout& Layout() const { return *dynamic_cast<const CCoolDeviceLayout*>(device->GetLayout()); }
    static QString Text(const CDialogBase& d, int id) { return d.GetDlgItem(id)->property("text").toString(); }
    CCoolDevice* device;
};

TEST_F(CoolDeviceDialog, ALibraryDeviceComesWithItsTypesPresetOnApplyOnly)
{
    ASSERT_NE(device, nullptr);
    const TObjectSnapshot opening = TakeSnapshot(*device);
    // Cancel has to go first: it leaves the device as it was in opening, so the same snapshot
    // still serves the OK pass. The other way round, the applied preset would fail the
    // comparisons.
    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "OK" : "Cancel");
        hints.count = 0;
        doc.SetModifiedFlag(false);
        auto* d = Open<CCoolDeviceDlg>(device);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cooling Device"));
        // Queued before the click, because the pick is already in the dialog when Click returns,
        // as the model type check right after it shows.
        QueueLibraryPick(QStringLiteral("Liebert XDO 16 50Hz"));
        Click(*d, dcdlg::kLibrary);
        EXPECT_EQ(d->GetGeneralPage().m_modelType, 15);
        EXPECT_EQ(CompareWithSnapshot(*device, opening, true), "") << "the pick is the dialog's until Apply";
        Click(*d, apply ? IDC_OK : IDC_CANCEL);
        // Runs the pending deletes before the device is checked and the next pass opens its own
        // dialog; d is not to be used after this.
        FlushDeletes();
        if (!apply) {
            EXPECT_EQ(hints.count, 0);
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(CompareWithSnapshot(*device, opening, true), "");
            continue;
        }
        EXPECT_EQ(device->GetName(), QStringLiteral("Liebert XDO 16 50Hz"));
        EXPECT_EQ(Layout().ModelType, 15);
        EXPECT_DOUBLE_EQ(Layout().Width, 0.6096);
        EXPECT_DOUBLE_EQ(Layout().Height, 0.5715);
        EXPECT_DOUBLE_EQ(Layout().Depth, 1.8288);
        // The flow passes through the field's text and loses digits there, hence a tolerance where
        // the sizes above are compared as exact doubles.
        EXPECT_NEAR(Layout().FlowRate, 1.0618817472, 1e-5) << "as the field shows it";
        EXPECT_EQ(Layout().Inlets.size(), 2u);
        // Fatal, unlike the inlet check, because the next line indexes the first outlet.
        ASSERT_EQ(Layout().Outlets.size(), 1u);
        EXPECT_EQ(Layout().Outlets[0].Face, kFaceBottom);
    }
}

TEST_F(CoolDeviceDialog, ResetDeviceGivesThePresetFlowBackAndANegativeFlowIsRefused)
{
    ASSERT_NE(device, nullptr);
    auto* d = Open<CCoolDeviceDlg>(device);
    ASSERT_NE(d, nullptr);
    // Nothing has been edited yet, so the text shown is the preset's. Comparing text with text
    // keeps the field's rounding out of the test.
    const QString preset = Text(d->GetGeneralPage(), CPropPanelCDType::kFlow);
    TypeText(d->GetGeneralPage(), CPropPanelCDType::kFlow, "0.123");
    Click(*d, CCoolDeviceDlg::kResetDevice);
    EXPECT_EQ(Text(d->GetGeneralPage(), CPropPanelCDType::kFlow), preset);

    TypeText(d->GetGeneralPage(), CPropPanelCDType::kFlow, "-1");
    {
        CTestPrompt prompt;
        // The limit here includes 0; the stricter wording, greater than 0, is expected in the
        // thermal test, where two points are chosen.
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than or equal to 0."));
        Click(*d, dcdlg::kApply);
    }
    EXPECT_EQ(d->GetCurrentPage(), 0);
    Click(*d, IDC_CANCEL);
}

TEST_F(CoolDeviceDialog, TheThermalPageEnablesByItsChoicesAndRefusesWhatTheModelDividesBy)
{
    ASSERT_NE(device, nullptr);
    auto* d = Open<CCoolDeviceDlg>(device);
    ASSERT_NE(d, nullptr);
    CPropPanelCRACTherm& t = d->GetThermalPage();
    d->SelectPage(1);
    // The default device's preset: a variable supply by two points, each choice shown.
    const auto checked = [&](int id) { return t.GetDlgItemAs<QAbstractButton>(id)->isChecked(); };
    EXPECT_TRUE(checked(CPropPanelCRACTherm::kVariable));
    EXPECT_FALSE(checked(CPropPanelCRACTherm::kConstant));
    EXPECT_TRUE(checked(CPropPanelCRACTherm::kTwoPoints));
    EXPECT_FALSE(checked(CPropPanelCRACTherm::kOperatingPoint));
    struct TCase
    {
        // The first three members say what to choose, the last four which fields must then be
        // enabled.
        int model, points;
        bool thermostat;
        bool constant, operating, two, thermostatT;
    };
    // The first row asks for the thermostat yet expects its temperature field disabled, since the
    // supply is constant. The last row must stay last: it leaves a variable supply, two points and
    // the thermostat on, which the typed values below rely on.
    const TCase cases[] = {
        {CPropPanelCRACTherm::kConstant, CPropPanelCRACTherm::kOperatingPoint, true, true, false, false, false},
        {CPropPanelCRACTherm::kVariable, CPropPanelCRACTherm::kOperatingPoint, false, false, true, false, false},
        {CPropPanelCRACTherm::kVariable, CPropPanelCRACTherm::kTwoPoints, true, false, false, true, true},
    };
    for (const TCase& c : cases) {
        Click(t, c.model);
        if (IsDlgItemEnabled(&t, c.points))
            Click(t, c.points);
        // A click toggles the box, so it is clicked only when its state differs from the row's.
        if (IsDlgItemEnabled(&t, CPropPanelCRACTherm::kThermostat) &&
            t.GetDlgItemAs<QAbstractButton>(CPropPanelCRACTherm::kThermostat)->isChecked() != c.thermostat)
            Click(t, CPropPanelCRACTherm::kThermostat);
        EXPECT_EQ(IsDlgItemEnabled(&t, CPropPanelCRACTherm::kConstSupplyT), c.constant);
        EXPECT_EQ(IsDlgItemEnabled(&t, CPropPanelCRACTherm::kSupplyRise), c.operating);
        EXPECT_EQ(IsDlgItemEnabled(&t, CPropPanelCRACTherm::kHeat2), c.two);
        EXPECT_EQ(IsDlgItemEnabled(&t, CPropPanelCRACTherm::kThermostatT), c.thermostatT);
    }
    // Two points: equal return temperatures, then a flow of 0, each refused before any write.
    TypeText(t, CPropPanelCRACTherm::kThermostatT, "20");
    TypeText(t, CPropPanelCRACTherm::kReturnT1, "30");
    // 30 against 30 gives a difference of 0, while the heats, 1000 and 2000, differ, so only the
    // temperatures can be refused.
    TypeText(t, CPropPanelCRACTherm::kReturnT2, "30");
    TypeText(t, CPropPanelCRACTherm::kHeat1, "1000");
    TypeText(t, CPropPanelCRACTherm::kHeat2, "2000");
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("The two return temperatures must differ."));
        Click(*d, dcdlg::kApply);
    }
    EXPECT_TRUE(HasFocus(t, CPropPanelCRACTherm::kReturnT2));
    // The difference is now 35 - 30 = 5, which lets the next Apply get as far as the flow.
    TypeText(t, CPropPanelCRACTherm::kReturnT2, "35");
    // Typed while the thermal page is in front, so the later check for page 0 proves that the
    // refusal switched pages.
    TypeText(d->GetGeneralPage(), CPropPanelCDType::kFlow, "0");
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
        Click(*d, dcdlg::kApply);
    }
    EXPECT_EQ(d->GetCurrentPage(), 0) << "the flow's own page";
    EXPECT_EQ(hints.count, 0);
    Click(*d, IDC_CANCEL);
}

TEST_F(CoolDeviceDialog, StatusTwoLeavesNoOpeningsAndReadOnlyCloseChangesNothing)
{
    ASSERT_NE(device, nullptr);
    auto* d = Open<CCoolDeviceDlg>(device);
    ASSERT_NE(d, nullptr);
    Click(d->GetGeneralPage(), CPropPanelCDType::kSwitchedOff);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Layout().Status, CCoolDeviceLayout::kSwitchedOff);
    EXPECT_EQ(UndoSteps(), 1);

    // Taken after the OK, so the baseline is the switched-off device.
    const TObjectSnapshot before = TakeSnapshot(*device);
    const CObjLayout* layout = device->GetLayout();
    // EditPropsModal returns only once the dialog is closed, so the checks are queued beforehand
    // and the callback itself must end with the closing click.
    runner.QueueDialog([](CDialogBase& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(IDC_OK)->property("text").toString(), QStringLiteral("Close"));
        EXPECT_FALSE(IsDlgItemEnabled(&dlg, dcdlg::kLibrary));
        Click(dlg, CCoolDeviceDlg::kResetDevice);
        Click(dlg, IDC_OK);
    });
    EXPECT_TRUE(device->EditPropsModal(&doc, nullptr, true));
    // Compares addresses, which is stricter than the snapshot: an equal copy put in place of the
    // layout would fail here.
    EXPECT_EQ(device->GetLayout(), layout);
    EXPECT_EQ(CompareWithSnapshot(*device, before, true), "");
    EXPECT_EQ(UndoSteps(), 1) << "a Close is no step";
}

} // namespace cool_device_dlg_test
