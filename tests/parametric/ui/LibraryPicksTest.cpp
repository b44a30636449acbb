// The "&Library" picks of the parametric dialogs: an object of the library file beside the
// program, chosen in the object picker, gives the dialog some of its values and its name, then
// one Apply writes them; a wrong class, a missing file or an entry the dialog refuses write
// nothing. The shipped libraries load from the build's program folder and their entries pass.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/SelectObjectDlg.h"
#include "document/ObjLib.h"
#include "model/tree/ContainerObj.h"
#include "parametric/BlowerObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/BlowerObjLayout.h"
#include "parametric/ui/BlowerObjDlg.h"
#include "parametric/ui/FanHubShroudDlg.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "platform/CommandIds.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>

using namespace fxtest;

namespace {

// Picks objects from library files through the parametric dialogs and checks which values arrive.
// The fixture saves one library of six objects under three file names in the program folder. A
// test opens a dialog, queues a script for the modal object picker and clicks the library button;
// the script selects an item by name and accepts, and the test then reads the layout, the name and
// the hint and undo counts. The script must be queued before the click, since the picker runs
// inside it. The last test works with the shipped files in place of the fixture's.
template <class Obj>
fx::RefPtr<Obj> LibraryObject(const QString& name)
{
    auto object = fx::MakeRef<Obj>();
    object->ResetToDefaults(nullptr);
    object->SetName(name);
    return object;
}

// The fin type is set before the reset and the other values after it, as a reset would put the
// defaults over them. Both sink types get the same sizes, so only the type and the plate count
// tell the library's sinks apart.
fx::RefPtr<CHeatSinkPinsObj> LibrarySink(const QString& name, int32_t finType, int32_t plates)
{
    auto sink = fx::MakeRef<CHeatSinkPinsObj>();
    sink->SetFinType(finType);
    sink->ResetToDefaults(nullptr);
    sink->SetName(name);
    auto* layout = static_cast<CHeatSinkPinsLayout*>(sink->GetLayoutForWrite());
    layout->baseWidth = 0.2;
    layout->baseThickness = 0.004;
    layout->numberWidthwise = plates;
    layout->finSize.x = 0.008;
    layout->finSize.z = 0.03;
    layout->marginLeft = 0.002;
    layout->construction = CHeatSinkPinsLayout::kBonded; // not taken
    layout->cellsBetweenFins = 9;                       // not taken
    // Comes after the last write to the layout, so the parts saved in the library match its
    // values.
    sink->Rebuild();
    return sink;
}

// Size and hub are parameters so that the same helper makes a fan the dialog accepts, with a hub
// of 0.05 on 0.2 by 0.15, and one it refuses, with a hub of 0.15 on 0.1 by 0.1.
fx::RefPtr<CFanHubShroudObj> LibraryFan(const QString& name, TPoint2d size, double hub)
{
    auto fan = LibraryObject<CFanHubShroudObj>(name);
    CFanHubShroudLayout& layout = *fan->LayoutForWriteAs<CFanHubShroudLayout>();
    layout.size = size;
    layout.hubDiameter = hub;
    layout.shroudDepth = 0.03;
    // The cast to a reference throws if the fan's properties are of another class, so the helper
    // cannot go on with a null pointer.
    auto& props = dynamic_cast<CProps_FAN&>(*layout.fanProps);
    props.GetFlowRate().SetValue(0.05);
    props.SetSwirl(10);
    props.SetFailed(true);                     // not taken
    props.SetSlipFactor(80);                   // not taken
    props.SetFlowDirection({0, 0, -1});        // not taken
    fan->Rebuild();
    return fan;
}

// Picks the library object of that name, after noting what the picker lists.
CScriptedModalRunner::DialogScript PickNamed(const QString& name, QStringList* listed = nullptr)
{
    // The name is captured by value because the script runs later, when the picker opens. The list
    // is only pointed to, so the caller's must still exist at that time.
    return [name, listed](CDialogBase& d) {
        auto& picker = dynamic_cast<CSelectObjectDlg&>(d);
        auto* tree = picker.GetDlgItemAs<QTreeWidget>(CSelectObjectDlg::kTree);
        QTreeWidgetItem* wanted = nullptr;
        // Walks nested items too and does not stop at the match, so the list comes out complete.
        // Were a name to occur twice, the last item would win.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (listed)
                listed->append((*it)->text(0));
            if ((*it)->text(0) == name)
                wanted = *it;
        }
        // A failed ASSERT leaves only this script, before the OK below, so nothing is picked when
        // the name is missing.
        ASSERT_NE(wanted, nullptr) << name.toStdString();
        // An item scrolled out of view has its rectangle outside the viewport, and the click would
        // miss it.
        tree->scrollToItem(wanted);
        // Tree widgets take mouse input on their viewport, and visualItemRect gives its
        // coordinates there, so the click goes to the viewport and not to the tree.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(wanted).center());
        picker.OnOK();
    };
}

class LibraryPicks : public ParametricDialogTest
{
protected:
    LibraryPicks()
    {
        CObjLib library;
        library.NewLibrary();
        CContainerObj* root = library.GetRoot();
        auto blower = LibraryObject<CBlowerObj>(QStringLiteral("Lib Blower"));
        auto* blowerLayout = static_cast<CBlowerObjLayout*>(blower->GetLayoutForWrite());
        blowerLayout->L = 0.3;
        blowerLayout->T = 0.05;
        blowerLayout->fanProps->GetFlowRate().SetValue(0.02);
        blowerLayout->fanProps->SetFailed(true); // not taken
        root->AddChild(blower);
        root->AddChild(LibraryFan(QStringLiteral("Lib Fan"), {0.2, 0.15}, 0.05));
        // The hub of 0.15 is wider than the fan's 0.1, which the fan dialog must refuse.
        root->AddChild(LibraryFan(QStringLiteral("Lib Fan Wide Hub"), {0.1, 0.1}, 0.15));
        root->AddChild(LibrarySink(QStringLiteral("Lib Plate"), CHeatSinkPinsLayout::kPlateFins, 8));
        root->AddChild(LibrarySink(QStringLiteral("Lib Pins"), CHeatSinkPinsLayout::kPins, 4));
        // A single plate, to be refused by a dialog that asks for more than 1.
        root->AddChild(LibrarySink(QStringLiteral("Lib One Plate"), CHeatSinkPinsLayout::kPlateFins, 1));
        // All three files hold the same six objects, so each picker also offers objects of a class
        // its dialog cannot use.
        for (const char* file : {"Blowers.hdb", "Fans.hdb", "Heatsinks.hdb"}) {
            // EXPECT and not ASSERT, because ASSERT returns from the function with a value
            // expression that a constructor does not allow.
            EXPECT_TRUE(library.Save(QDir(app.GetProgramFolder()).filePath(QString::fromUtf8(file))));
        }
    }
    // Gives back both the dialog and, through the parameter, the new sink. The dialog can be null,
    // so callers check it first.
    CPlateFinHeatSinkDlg* OpenPlate(CHeatSinkPinsObj*& sink)
    {
        sink = static_cast<CHeatSinkPinsObj*>(Insert(ID_INSERT_PLATE_FIN_HEAT_SINK));
        return Open<CPlateFinHeatSinkDlg>(sink);
    }
    static const CHeatSinkPinsLayout& LayoutOf(const CHeatSinkPinsObj& sink)
    {
        return static_cast<const CHeatSinkPinsLayout&>(*sink.GetLayout());
    }
};

TEST_F(LibraryPicks, APlateSinkGivesItsBaseFinsMarginsAndNameInOneApply)
{
    CHeatSinkPinsObj* sink = nullptr;
    CPlateFinHeatSinkDlg* d = OpenPlate(sink);
    ASSERT_NE(d, nullptr);
    const TObjectSnapshot opening = TakeSnapshot(*sink);
    // The inserted sink's own count, kept to show that the library's 9 did not replace it.
    const int32_t cellsBefore = LayoutOf(*sink).cellsBetweenFins;
    QStringList listed;
    runner.QueueDialog(PickNamed(QStringLiteral("Lib Plate"), &listed));
    Click(*d, CPlateFinHeatSinkDlg::kLibrary);
    // The picker lists each sink as one item, without its fins.
    EXPECT_EQ(listed.size(), 7) << listed.join(", ").toStdString();
    // Taken after the pick, so it refers to the layout that the pick's Apply left in the sink.
    const CHeatSinkPinsLayout& layout = LayoutOf(*sink);
    EXPECT_EQ(sink->GetName(), QStringLiteral("Lib Plate"));
    EXPECT_DOUBLE_EQ(layout.baseWidth, 0.2);
    EXPECT_DOUBLE_EQ(layout.baseThickness, 0.004);
    EXPECT_EQ(layout.numberWidthwise, 8);
    EXPECT_DOUBLE_EQ(layout.finSize.x, 0.008);
    EXPECT_DOUBLE_EQ(layout.finSize.z, 0.03);
    EXPECT_DOUBLE_EQ(layout.marginLeft, 0.002);
    EXPECT_EQ(layout.construction, CHeatSinkPinsLayout::kExtruded) << "the construction was taken";
    EXPECT_EQ(layout.cellsBetweenFins, cellsBefore) << "the grid counts were taken";
    EXPECT_EQ(d->GetBasePanel().GetDlgItemText(CPropPanelHeatSinkBase::kName), QStringLiteral("Lib Plate"));
    // Apply was never clicked: the pick itself applies what it has put into the fields.
    EXPECT_TRUE(d->IsApplied());
    EXPECT_EQ(hints.count, 1);
    // One hint and one undo step for the name and all the values together, so a single undo step
    // covers the whole pick.
    EXPECT_EQ(UndoSteps(), 1);
    // Cancel gives back the sink as at opening, with the name of its last Apply.
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(CompareWithSnapshot(*sink, opening, false), "");
    EXPECT_EQ(sink->GetName(), QStringLiteral("Lib Plate"));
}

// Edits not yet applied are mixed with a pick: the inlets must stay as shown, while the flow must
// change from velocity to the library's flow rate.
TEST_F(LibraryPicks, ABlowerGivesItsHousingAndFlowKeepsTheInletsAndCancelGivesTheNameBack)
{
    auto* blower = static_cast<CBlowerObj*>(Insert(ID_INSERT_BLOWER_FAN));
    const QString openingName = blower->GetName();
    auto* d = Open<CBlowerObjDlg>(blower);
    ASSERT_NE(d, nullptr);
    Click(*d, CBlowerObjDlg::kInletZMin); // both inlets now, not applied
    // Set to the mode the library does not use, so the pick has to switch it back; otherwise 0.02
    // would be read as a velocity.
    Click(*d, CBlowerObjDlg::kVelocityMode);
    runner.QueueDialog(PickNamed(QStringLiteral("Lib Blower")));
    Click(*d, CBlowerObjDlg::kLibrary);
    const auto& layout = static_cast<const CBlowerObjLayout&>(*blower->GetLayout());
    EXPECT_EQ(blower->GetName(), QStringLiteral("Lib Blower"));
    EXPECT_DOUBLE_EQ(layout.L, 0.3);
    EXPECT_DOUBLE_EQ(layout.T, 0.05);
    EXPECT_DOUBLE_EQ(layout.fanProps->GetFlowRate().GetValue(), 0.02);
    EXPECT_EQ(layout.fanProps->GetFlowSpec(), CProps_FANx::kFlowRate) << "the pick is a flow rate";
    EXPECT_TRUE(layout.inletZMin && layout.inletZMax) << "the inlets shown were not kept";
    EXPECT_FALSE(layout.fanProps->IsFailed()) << "the failed state was taken";
    EXPECT_EQ(hints.count, 1);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(blower->GetName(), openingName);
    // Back from the picked 0.3 to the value held at opening, although the pick had been applied.
    EXPECT_DOUBLE_EQ(static_cast<const CBlowerObjLayout&>(*blower->GetLayout()).L, 0.24);
}

// The fan's settings come from three sides: the flow, swirl, hub, shroud, size and name from the
// library, the slip from what was typed, and the failed state and direction from the fan as
// inserted.
TEST_F(LibraryPicks, AnAxialFanGivesItsFlowHubShroudSizeAndNameKeepsTheRestAndCancelGivesTheNameBack)
{
    auto* fan = static_cast<CFanHubShroudObj*>(Insert(ID_INSERT_AXIAL_FAN));
    const QString openingName = fan->GetName();
    const TObjectSnapshot opening = TakeSnapshot(*fan);
    auto* d = Open<CFanHubShroudDlg>(fan);
    ASSERT_NE(d, nullptr);
    // Differs from the library's 80, so the result shows which of the two was written.
    TypeText(d->GetLayoutPanel(), CPropPanelFanHubLayout::kSlip, QStringLiteral("30")); // typed, not applied
    Click(d->GetLayoutPanel(), CFanFlowFields::kVelocityMode);
    runner.QueueDialog(PickNamed(QStringLiteral("Lib Fan")));
    Click(*d, CFanHubShroudDlg::kLibrary);
    const CFanHubShroudLayout& layout = *fan->GetFanLayout();
    const auto& props = dynamic_cast<const CProps_FAN&>(*layout.fanProps);
    EXPECT_EQ(fan->GetName(), QStringLiteral("Lib Fan"));
    EXPECT_DOUBLE_EQ(fan->GetSize().x, 0.2);
    EXPECT_DOUBLE_EQ(fan->GetSize().y, 0.15);
    EXPECT_DOUBLE_EQ(layout.hubDiameter, 0.05);
    EXPECT_DOUBLE_EQ(layout.shroudDepth, 0.03);
    EXPECT_DOUBLE_EQ(props.GetFlowRate().GetValue(), 0.05);
    EXPECT_EQ(props.GetFlowSpec(), CProps_FANx::kFlowRate) << "the pick is a flow rate";
    EXPECT_NEAR(props.GetSwirl(), 10, 1e-5) << "shown in the display unit and read back";
    EXPECT_FALSE(props.IsFailed()) << "the failed state was taken";
    EXPECT_DOUBLE_EQ(props.GetSlipFactor(), 30) << "the slip typed was not kept";
    // The library fan blows towards -1 in z, so a 1 here can only be the inserted fan's own
    // direction.
    EXPECT_EQ(props.GetFlowDirection().z, 1) << "the direction was taken";
    EXPECT_EQ(d->GetShroudPanel().GetDlgItemText(CPropPanelFanHubShroud::kShroudDepth), Length(0.03));
    EXPECT_EQ(hints.count, 1);
    EXPECT_EQ(UndoSteps(), 1);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(CompareWithSnapshot(*fan, opening, true), "");
    EXPECT_EQ(fan->GetName(), openingName);
}

// Three ways for a pick to come to nothing, each tried on a sink and on a fan. In all of them the
// object, the hints and the applied state must be as before the click.
TEST_F(LibraryPicks, AWrongClassAMissingFileOrARefusedEntryWriteNothing)
{
    struct TCase
    {
        const char* name;
        uint32_t command;
        const char* file;
        const char* pick;    // null: the file is missing and no picker opens
        // Empty both for a wrong class and for a missing file: no answer is queued for these, as
        // they bring up no message to confirm.
        std::string refusal; // the dialog's message for the entry, or empty
    };
    // The limit is the 0.1 side of the fan with the wide hub. Its text goes through Length, so the
    // expected message carries the number in the same form as the field.
    const std::string hubLimit =
        QStringLiteral("Please enter a number less than or equal to %1.").arg(Length(0.1)).toStdString();
    // Order matters: a file removed for a missing-file case stays away for the rest of the loop,
    // so that case comes after the others that use the same file.
    const TCase cases[] = {
        {"a blower for a plate sink", ID_INSERT_PLATE_FIN_HEAT_SINK, "Heatsinks.hdb", "Lib Blower", ""},
        {"one plate", ID_INSERT_PLATE_FIN_HEAT_SINK, "Heatsinks.hdb", "Lib One Plate", "Please enter a number greater than 1."},
        {"no sink library", ID_INSERT_PLATE_FIN_HEAT_SINK, "Heatsinks.hdb", nullptr, ""},
        {"a blower for an axial fan", ID_INSERT_AXIAL_FAN, "Fans.hdb", "Lib Blower", ""},
        {"a hub wider than the fan", ID_INSERT_AXIAL_FAN, "Fans.hdb", "Lib Fan Wide Hub", hubLimit},
        {"no fan library", ID_INSERT_AXIAL_FAN, "Fans.hdb", nullptr, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.pick)
            QFile::remove(QDir(app.GetProgramFolder()).filePath(QString::fromUtf8(c.file)));
        // A new object for each pass, so nothing an earlier case did can hide in the comparison.
        CParametricObj* object = Insert(c.command);
        CPropDlgBase* d = OpenModeless(object);
        ASSERT_NE(d, nullptr);
        const TObjectSnapshot opening = TakeSnapshot(*object);
        // The runner counts over the whole test, so the pickers of this pass are the difference
        // between two readings.
        const int pickersBefore = runner.DialogsRun();
        if (c.pick)
            runner.QueueDialog(PickNamed(QString::fromUtf8(c.pick)));
        {
            CTestPrompt prompt;
            if (!c.refusal.empty())
                prompt.QueueAnswer(IDOK, QString::fromStdString(c.refusal));
            Click(*d, CParametricPropDlgBase::kLibrary);
        }
        // One picker where an entry is named. None with the file missing, so the dialog must
        // notice that before it opens the picker.
        EXPECT_EQ(runner.DialogsRun() - pickersBefore, c.pick ? 1 : 0);
        EXPECT_EQ(CompareWithSnapshot(*object, opening, true), "");
        EXPECT_EQ(hints.count, 0);
        // Even a refused entry, whose values were checked by the dialog, must not count as
        // applied.
        EXPECT_FALSE(d->IsApplied());
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(LibraryPicks, TheShippedLibrariesHoldTheDefaultsUnderTheCommandsNames)
{
    const struct
    {
        const char* file;
        const CRuntimeClass* cls;
        const char* name;
    } shipped[] = {
        {"Blowers.hdb", RUNTIME_CLASS(CBlowerObj), "Blower Fan"},
        {"Fans.hdb", RUNTIME_CLASS(CFanHubShroudObj), "Axial Fan"},
        {"Heatsinks.hdb", RUNTIME_CLASS(CHeatSinkPinsObj), "Plate Fin Heat Sink"},
    };
    for (const auto& s : shipped) {
        SCOPED_TRACE(s.file);
        // The build's own folder and not the test's program folder, where the fixture has saved
        // files with the same names but six objects each.
        const QString path = QDir(QStringLiteral(FX_PROGRAM_DIR)).filePath(QString::fromUtf8(s.file));
        CObjLib library;
        ASSERT_TRUE(library.Load(path));
        // ASSERT, as the next line takes child 0 and needs it to exist.
        ASSERT_EQ(library.GetRoot()->GetChildCount(), 1);
        CNodeObj* entry = library.GetRoot()->GetChildAt(0);
        EXPECT_TRUE(entry->IsKindOf(s.cls));
        EXPECT_EQ(entry->GetName(), QString::fromUtf8(s.name));
        // Stops the test on null, since the line below calls through this pointer.
        ASSERT_NE(entry->AsParametricObj(), nullptr);
        EXPECT_NE(entry->AsParametricObj()->GetLayout(), nullptr);
    }
    // Each shipped entry passes its dialog.
    const struct
    {
        const char* file;
        uint32_t command;
        const char* name;
    } picks[] = {
        {"Blowers.hdb", ID_INSERT_BLOWER_FAN, "Blower Fan"},
        {"Fans.hdb", ID_INSERT_AXIAL_FAN, "Axial Fan"},
        {"Heatsinks.hdb", ID_INSERT_PLATE_FIN_HEAT_SINK, "Plate Fin Heat Sink"},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.file);
        const QString target = QDir(app.GetProgramFolder()).filePath(QString::fromUtf8(p.file));
        // QFile::copy does not overwrite: with the fixture's file still there it would return
        // false, so that file goes first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(FX_PROGRAM_DIR)).filePath(QString::fromUtf8(p.file)), target));
        CPropDlgBase* d = OpenModeless(Insert(p.command));
        ASSERT_NE(d, nullptr);
        runner.QueueDialog(PickNamed(QString::fromUtf8(p.name)));
        Click(*d, CParametricPropDlgBase::kLibrary);
        // Applied without a click on Apply, which shows that the dialog accepted each value of the
        // entry.
        EXPECT_TRUE(d->IsApplied());
        // OK closes the dialog before the next file's object is inserted and its own dialog
        // opened.
        Click(*d, IDC_OK);
        FlushDeletes();
    }
}

} // namespace
