// What every equipment dialog does the same way, over the tile, the cooling device, the CRAC and
// the rack, each made by its command: its template and caption modeless, modal and read-only;
// Apply rebuilds and a Cancel after it gives back the object as it was at opening; Cancel alone
// neither rebuilds nor sends anything; OK is one step that Undo takes back; read-only Close leaves
// the object as it was and writes no step; and a hidden object stays hidden through its rebuilds.
#include "DcDialogTestSupport.h"

#include "datacentre/CRACLayout.h"
#include "datacentre/CoolDeviceLayout.h"
#include "datacentre/CoolMdl.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/RackLayout.h"
#include "datacentre/Tile.h"
#include "datacentre/TileLayout.h"
#include "datacentre/ui/CRACDlg.h"
#include "datacentre/ui/CoolDeviceDlg.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "datacentre/ui/RackDlg.h"
#include "datacentre/ui/TileDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_FSR.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace fxtest;

namespace dc_dialog_protocol_test {

// One kind of equipment: how it is made, what its dialog looks like, one edit the user makes in
// it and how the object shows that edit once written; the page of its name field, that field
// and its nameplate field (0: the kind has none).
struct TEquipment
{
    const char* name;
    uint32_t command;
    uint32_t templateId;
    const char* caption;
    // Changes the dialog's controls only and presses no button, so each test decides how the edit
    // ends.
    std::function<void(CDialogBase&)> edit;
    // Reads the object's layout, not the dialog. It must be false for a newly inserted object, or
    // the tests could not tell whether the edit was written.
    std::function<bool(const CParametricObj&)> edited;
    // The tile has its name on the dialog itself, the others on their general page, so the tests
    // ask for the page instead of the dialog.
    std::function<CDialogBase&(CDialogBase&)> namePage;
    int nameId;
    int nameplateId;
};

template <class Dlg>
CDialogBase& GeneralPageOf(CDialogBase& d)
{
    // A cast to a reference throws std::bad_cast when the dialog is of another class, which fails
    // the test at once.
    return dynamic_cast<Dlg&>(d).GetGeneralPage();
}

const std::vector<TEquipment>& Equipment()
{
    // Built at the first call, not at program start, and kept until the end, so the returned
    // reference stays valid for all tests.
    static const std::vector<TEquipment> kinds = {
        {"tile", ID_INSERT_TILE, CTileDlg::kTemplateId, "Tile",
         [](CDialogBase& d) { Click(d, CTileDlg::kSolid); },
         [](const CParametricObj& o) {
             const auto* layout = dynamic_cast<const CTileLayout*>(o.GetLayout());
             return layout && layout->TileType == CTileLayout::kSolid;
         },
         [](CDialogBase& d) -> CDialogBase& { return d; }, CTileDlg::kName, 0},
        {"cooling device", ID_INSERT_COOLING_DEVICE, CCoolDeviceDlg::kTemplateId, "Cooling Device",
         [](CDialogBase& d) { Click(dynamic_cast<CCoolDeviceDlg&>(d).GetGeneralPage(), CPropPanelCDType::kSwitchedOff); },
         [](const CParametricObj& o) {
             const auto* layout = dynamic_cast<const CCoolDeviceLayout*>(o.GetLayout());
             return layout && layout->Status == CCoolDeviceLayout::kSwitchedOff;
         },
         GeneralPageOf<CCoolDeviceDlg>, CPropPanelCDType::kName, CPropPanelCDType::kNameplate},
        {"CRAC", ID_INSERT_CRAC, CCRACDlg::kTemplateId, "CRAC",
         [](CDialogBase& d) {
             // The number is written in the units the field shows: the formatter turns the
             // internal 1.5 into that text, and the dialog turns it back when it reads the field.
             TypeText(dynamic_cast<CCRACDlg&>(d).GetGeneralPage(), CPropPanelCRACGeom::kHeight,
                      FormatFieldUnitValue(1.5, GetAppFacade().GetUnitsTable(), CUnitsTable::qLength));
         },
         [](const CParametricObj& o) {
             const auto* layout = dynamic_cast<const CCRACLayout*>(o.GetLayout());
             // The height has passed through text and perhaps a unit conversion, so it is compared
             // with a tolerance.
             return layout && std::abs(layout->Height - 1.5) < 1e-9;
         },
         GeneralPageOf<CCRACDlg>, CPropPanelCRACGeom::kName, CPropPanelCRACGeom::kNameplate},
        {"rack", ID_INSERT_RACK, CRackDlg::kTemplateId, "Rack",
         [](CDialogBase& d) {
             TypeText(dynamic_cast<CRackDlg&>(d).GetGeneralPage(), CPropPanelRackGeom::kWidth,
                      FormatFieldUnitValue(0.8, GetAppFacade().GetUnitsTable(), CUnitsTable::qLength));
         },
         [](const CParametricObj& o) {
             const auto* layout = dynamic_cast<const CRackLayout*>(o.GetLayout());
             return layout && std::abs(layout->Width - 0.8) < 1e-9;
         },
         GeneralPageOf<CRackDlg>, CPropPanelRackGeom::kName, CPropPanelRackGeom::kNameplate},
    };
    return kinds;
}

class DcDialogProtocol : public DcDialogTest
{
protected:
    // Inserts the object through its command and makes it the current node. Returns null when the
    // insertion gave no object, so callers check before use.
    CParametricObj* Make(const TEquipment& kind)
    {
        CParametricObj* object = Insert(kind.command);
        if (object)
            doc.SetCurrentNode(object, false, true, false);
        return object;
    }
    // The object of that name in the room (Undo replaces the objects).
    CParametricObj* Find(const QString& name) const
    {
        // A pointer from before an Undo must not be used again; looking the object up by name
        // gives the one that is now in the room.
        CNodeObj* node = doc.GetPackage()->GetInterior()->FindChildByName(name);
        return node ? node->AsParametricObj() : nullptr;
    }
    // Collects addresses, not contents: equal lists mean that no part was replaced, which a
    // rebuild with equal values would not satisfy.
    static std::vector<const CNodeObj*> Children(const CGroupObj& object)
    {
        std::vector<const CNodeObj*> children;
        for (int32_t i = 0; i < object.GetChildCount(); ++i)
            children.push_back(object.GetChildAt(i));
        return children;
    }
    // A rebuild gives the openings new ids, by which each outlet names its unit's inlets: the
    // object is compared with its opening snapshot with those links taken as they are now, and
    // each link must name one of the object's own parts.
    static std::string CompareWithOpening(const CParametricObj& object, const TObjectSnapshot& opening)
    {
        // Works on a copy, because the caller may compare with the same opening snapshot again.
        TObjectSnapshot expected = opening;
        std::string links;
        // Stops at the shorter of the two lists. A difference in the number of parts is left to
        // the comparison at the end.
        for (size_t i = 0; i < expected.children.size() && i < size_t(object.GetChildCount()); ++i) {
            const CCompObj* comp = object.GetChildAt(int32_t(i))->AsCompObj();
            const auto* now = comp ? dynamic_cast<const CProps_FSR*>(comp->GetProps()) : nullptr;
            // Only a part that carries these props both now and in the snapshot is relinked; any
            // other pair is compared as it stands.
            if (!now || !dynamic_cast<const CProps_FSR*>(expected.children[i].props.Get()))
                continue;
            // The props are held by a counted pointer that the copied snapshot may share with the
            // original, so the new links go into a clone.
            fx::RefPtr<CModelProps> relinked = CloneLayoutProps(expected.children[i].props.Get());
            // The cast needs no check: the clone has the type that was tested just above.
            static_cast<CProps_FSR*>(relinked.Get())->SetInlets(now->GetInlets());
            expected.children[i].props = relinked;
            // Taking over the present links makes them equal by definition, so a wrong one would
            // pass the comparison. This loop checks them by themselves: each id must belong to a
            // direct child of the object.
            for (const TNodeId& id : now->GetInlets()) {
                bool own = false;
                for (int32_t j = 0; j < object.GetChildCount() && !own; ++j)
                    own = object.GetChildAt(j)->GetNodeId() == id;
                if (!own)
                    links += "a link of " + comp->GetName().toStdString() + " names no part of the object; ";
            }
        }
        // An empty string means that all is equal. Bad links come first in the text, followed by
        // the other differences.
        return links + CompareWithSnapshot(object, expected, true);
    }
    // The user's edit, then the button, in the object's modeless dialog (Object Properties) or its
    // modal one (EditProps, answering whether OK ended it).
    void EditAndEnd(const TEquipment& kind, CParametricObj& object, bool modeless, int button)
    {
        if (!modeless) {
            // The steps are queued first, because EditProps blocks until the modal dialog has
            // ended.
            runner.QueueDialog([&](CDialogBase& d) {
                kind.edit(d);
                Click(d, button);
            });
            EXPECT_EQ(object.EditProps(&doc, nullptr), button == IDC_OK);
            return;
        }
        CPropDlgBase* d = OpenModeless(&object);
        ASSERT_NE(d, nullptr);
        kind.edit(*d);
        Click(*d, button);
        // Lets the closed modeless dialog be deleted now, so that it cannot act on the object
        // during the checks that follow.
        FlushDeletes();
    }
    // One visible node anywhere in the branch makes the answer false. A node that is not a group
    // has no children to ask and counts by its own flag.
    static bool AllHidden(const CNodeObj& node)
    {
        if (!node.HasFlags(kNodeHidden))
            return false;
        const CGroupObj* group = node.AsGroupObj();
        for (int32_t i = 0; group && i < group->GetChildCount(); ++i)
            if (!AllHidden(*group->GetChildAt(i)))
                return false;
        return true;
    }
};

TEST_F(DcDialogProtocol, EachOpensWithItsTemplateAndCaptionAndReadOnlyCloseLeavesTheObjectAsItWas)
{
    for (const TEquipment& kind : Equipment()) {
        SCOPED_TRACE(kind.name);
        CParametricObj* object = Make(kind);
        ASSERT_NE(object, nullptr);
        CPropDlgBase* modeless = OpenModeless(object);
        ASSERT_NE(modeless, nullptr);
        EXPECT_TRUE(modeless->IsModeless());
        EXPECT_EQ(modeless->GetTemplateId(), kind.templateId);
        EXPECT_EQ(modeless->windowTitle(), QString::fromUtf8(kind.caption));
        EXPECT_FALSE(IsDlgItemVisible(modeless, ID_HELP));
        Click(*modeless, IDC_CANCEL);
        FlushDeletes();

        // Taken after the modeless dialog was cancelled, so it serves as the reference for the two
        // modal runs below.
        const TObjectSnapshot opening = TakeSnapshot(*object);
        for (bool readOnly : {false, true}) {
            SCOPED_TRACE(readOnly ? "read-only" : "modal");
            // The address is kept, not a copy: the read-only run has to leave this very layout in
            // place, and an equal replacement would fail.
            const CObjLayout* layout = object->GetLayout();
            const int steps = UndoSteps();
            // Inserting the object may have marked the document, so the flag is cleared to show
            // only what the dialog does.
            doc.SetModifiedFlag(false);
            runner.QueueDialog([&](CDialogBase& d) {
                EXPECT_EQ(d.GetTemplateId(), kind.templateId);
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(kind.caption));
                // The button comes back as a general widget, so its text is read through the Qt
                // property.
                EXPECT_EQ(d.GetDlgItem(IDC_OK)->property("text").toString(),
                          readOnly ? QStringLiteral("Close") : QStringLiteral("OK"));
                EXPECT_EQ(IsDlgItemEnabled(&d, dcdlg::kApply), !readOnly);
                EXPECT_EQ(IsDlgItemEnabled(&d, dcdlg::kLibrary), !readOnly);
                // The edit is made in the read-only dialog too, to show that changed controls do
                // not reach the object.
                if (readOnly)
                    kind.edit(d);
                // In read-only form the button with the text "Close" is still IDC_OK.
                Click(d, readOnly ? IDC_OK : IDC_CANCEL);
            });
            // The expected result equals the flag: the read-only run ends through IDC_OK and
            // answers true, the other is cancelled and answers false.
            EXPECT_EQ(dynamic_cast<CCoolMdl*>(object)->EditPropsModal(&doc, nullptr, readOnly), readOnly);
            if (readOnly) {
                EXPECT_EQ(object->GetLayout(), layout) << "the very layout it had";
            }
            EXPECT_EQ(UndoSteps(), steps) << "a look or a Cancel is no step";
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(CompareWithSnapshot(*object, opening, true), "");
        }
        // The counter is not reset in this test, so zero covers the kinds already done as well as
        // this one.
        EXPECT_EQ(hints.count, 0);
    }
}

TEST_F(DcDialogProtocol, ApplyRebuildsAndCancelAfterItGivesTheObjectBackAsItWasAtOpening)
{
    for (const TEquipment& kind : Equipment()) {
        SCOPED_TRACE(kind.name);
        CParametricObj* object = Make(kind);
        ASSERT_NE(object, nullptr);
        const auto* unit = dynamic_cast<const CCoolMdl*>(object);
        ASSERT_NE(unit, nullptr);
        const TObjectSnapshot opening = TakeSnapshot(*object);
        // Kept apart from the snapshot and compared on its own after the Cancel.
        const QString nameplate = unit->GetDescription();
        hints.count = 0;
        CPropDlgBase* d = OpenModeless(object);
        ASSERT_NE(d, nullptr);
        kind.edit(*d);
        TypeText(kind.namePage(*d), kind.nameId, QStringLiteral("Renamed"));
        if (kind.nameplateId)
            TypeText(kind.namePage(*d), kind.nameplateId, QStringLiteral("Plate"));
        // The edit is still only in the dialog's controls.
        EXPECT_FALSE(kind.edited(*object)) << "nothing before Apply";
        Click(*d, dcdlg::kApply);
        EXPECT_TRUE(kind.edited(*object));
        EXPECT_EQ(object->GetName(), QStringLiteral("Renamed"));
        if (kind.nameplateId) {
            EXPECT_EQ(unit->GetDescription(), QStringLiteral("Plate"));
        }
        // A difference is wanted here: it shows that the Cancel below has something to take back.
        EXPECT_NE(CompareWithSnapshot(*object, opening, true), "") << "Apply rebuilds the parts";
        // One Apply sends one hint, although the edit, the name and perhaps the nameplate changed
        // together.
        EXPECT_EQ(hints.count, 1);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        // Taking back the Apply rebuilds the parts once more and gives the openings new ids, so
        // the plain snapshot comparison would report their links.
        EXPECT_EQ(CompareWithOpening(*object, opening), "") << "the name too";
        EXPECT_EQ(unit->GetDescription(), nameplate) << "the nameplate comes back with the name";
        EXPECT_FALSE(kind.edited(*object));
    }
}

TEST_F(DcDialogProtocol, CancelWithoutApplyRebuildsNothingAndSendsNothing)
{
    for (const TEquipment& kind : Equipment()) {
        SCOPED_TRACE(kind.name);
        CParametricObj* object = Make(kind);
        ASSERT_NE(object, nullptr);
        const std::vector<const CNodeObj*> parts = Children(*object);
        // A clone is needed as reference: the object's own layout could be changed in place, and
        // would then be compared with itself.
        const fx::RefPtr<CObjLayout> layout = CloneLayoutRef(object->GetLayout());
        for (bool modeless : {true, false}) {
            SCOPED_TRACE(modeless ? "modeless" : "modal");
            doc.SetModifiedFlag(false);
            hints.count = 0;
            const int steps = UndoSteps();
            EditAndEnd(kind, *object, modeless, IDC_CANCEL);
            // Compares addresses, so even a rebuild that ends with equal parts would show.
            EXPECT_EQ(Children(*object), parts) << "the very parts it had";
            EXPECT_TRUE(object->GetLayout()->IsEqual(*layout));
            EXPECT_EQ(hints.count, 0);
            EXPECT_EQ(UndoSteps(), steps);
            EXPECT_FALSE(doc.IsModified());
        }
    }
}

TEST_F(DcDialogProtocol, OkIsOneStepThatUndoTakesBack)
{
    for (const TEquipment& kind : Equipment()) {
        SCOPED_TRACE(kind.name);
        CParametricObj* object = Make(kind);
        ASSERT_NE(object, nullptr);
        // Noted before any dialog runs. The edits used here leave the name alone, so it finds the
        // object again after each Undo.
        const QString name = object->GetName();
        const TObjectSnapshot opening = TakeSnapshot(*object);
        for (bool modeless : {true, false}) {
            SCOPED_TRACE(modeless ? "modeless" : "modal");
            // The Undo of the modeless pass replaced the object, so the pointer is fetched anew
            // for the modal pass and made current again.
            object = Find(name);
            ASSERT_NE(object, nullptr);
            doc.SetCurrentNode(object, false, true, false);
            const int steps = UndoSteps();
            EditAndEnd(kind, *object, modeless, IDC_OK);
            EXPECT_TRUE(kind.edited(*object));
            // Exactly one step: with two, the single Undo below would leave part of the edit in
            // place.
            EXPECT_EQ(UndoSteps(), steps + 1);
            ASSERT_TRUE(doc.CanUndo());
            doc.OnEditUndo();
            CParametricObj* back = Find(name);
            ASSERT_NE(back, nullptr);
            // The plain comparison, without relinking: an Undo brings back the old state and does
            // not rebuild, so the ids must match too.
            EXPECT_EQ(CompareWithSnapshot(*back, opening, true), "") << "one Undo takes the edit back";
        }
    }
}

TEST_F(DcDialogProtocol, AHiddenObjectStaysHiddenThroughItsRebuilds)
{
    for (const TEquipment& kind : Equipment()) {
        SCOPED_TRACE(kind.name);
        CParametricObj* object = Make(kind);
        ASSERT_NE(object, nullptr);
        // Sets the flag on the object and everything below it, and clears none.
        ModifyFlagsRecursive(object, kNodeHidden, 0);
        CPropDlgBase* d = OpenModeless(object);
        ASSERT_NE(d, nullptr);
        kind.edit(*d);
        Click(*d, dcdlg::kApply);
        EXPECT_TRUE(kind.edited(*object));
        // The rebuild makes new parts, and each of them has to be given the flag again; checking
        // the object alone would miss a visible part.
        EXPECT_TRUE(AllHidden(*object)) << "after Apply";
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        EXPECT_TRUE(AllHidden(*object)) << "after the Cancel's take-back";
        // The Cancel has put the first layout back, so the same edit is a real change again and OK
        // rebuilds once more.
        EditAndEnd(kind, *object, false, IDC_OK);
        EXPECT_TRUE(AllHidden(*object)) << "after a modal OK";
    }
}

} // namespace dc_dialog_protocol_test
