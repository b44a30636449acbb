// The Find Object dialog: its name, type and power filters as a table, generated parts left out
// of the list but searched below, marking the found objects, a click making an object current,
// the settings kept for the next opening, and a search without an open object library.
#include "DocumentUiTestSupport.h"

#include "document/ui/FindObjectDlg.h"
#include "document/SolverSettings.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_HSx.h"
#include "model/shapes/CompObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using FindDlg = CFindObjectDlg;

// The model holds sources on both sides of a 5 W threshold, one without power, and a nested group,
// so that each filter has something to find and something to leave out. Search() runs one complete
// search through the dialog and returns the listed names in the order of the results.
class FindTest : public DocUiTest
{
protected:
    FindTest()
    {
        // The dialog's settings outlive each dialog object. They are reset here and again in the
        // destructor, so that neither an earlier test nor a later one sees settings it did not
        // make.
        FindDlg::ResetSettings();
        // Thresholds are typed in the display unit, so watts are fixed for the numbers in the
        // tests to hold.
        SelectUnit(CUnitsTable::qPower, "W");
        AddComp(Interior(), kKindSBL, "Block", {0, 0, 0}, {0.01, 0.01, 0.01});
        AddSource(Interior(), "Src4", 4.0);
        AddSource(Interior(), "Src6", 6.0);
        AddSource(Interior(), "Cold", 0.0);
        CGroupObj* rack = AddGroup(Interior(), "Rack");
        AddComp(rack, kKindSBL, "block two", {0, 0, 0}, {0.01, 0.01, 0.01});
        // The same kind as the blocks but with another shape: it tells a type filter that looks at
        // the shape from one that looks at the kind alone.
        AddComp(rack, kKindSBL, "Pipe", {0, 0, 0}, {0.01, 0.01, 0.01}, kShapeCylinder);
    }
    ~FindTest() override { FindDlg::ResetSettings(); }

    static CCompObj* AddSource(CGroupObj* parent, const char* name, double watts)
    {
        CCompObj* source = AddComp(parent, kKindHS3, name, {0, 0, 0}, {0.01, 0.01, 0.01});
        // The cast to a reference throws if the object has other properties, so a wrong kind
        // cannot pass unnoticed.
        dynamic_cast<CProps_HSx&>(*source->GetProps()).SetPower(watts);
        return source;
    }

    // One search with the filter set in the dialog; the names of the nodes listed.
    QStringList Search(const std::function<void(CDialogBase&)>& set)
    {
        QStringList names;
        // The script captures the dialog and the list of names by reference. Both stay alive long
        // enough, since DoModal() returns only after the script has closed the dialog.
        FindDlg dialog(doc);
        runner.QueueDialog([&](CDialogBase& shown) {
            set(shown);
            Click(shown, FindDlg::kFind);
            // The results hold node ids, not pointers; FindListedNode() turns an id back into its
            // node. The lookup is used unchecked here because nothing leaves the model during the
            // search.
            for (const FindDlg::TFound& found : dialog.GetFound())
                names << dialog.FindListedNode(found.nodeId)->GetName();
            // The shown count and the rows of the list must both agree with the stored results.
            EXPECT_EQ(shown.GetDlgItemText(FindDlg::kFoundCount), QString::number(names.size()));
            EXPECT_EQ(shown.GetDlgItemAs<QTreeWidget>(FindDlg::kResults)->topLevelItemCount(), names.size());
            Click(shown, IDC_CANCEL);
        });
        dialog.DoModal();
        return names;
    }
};

// A choice as the user makes it: the combo box reports it.
void Choose(CDialogBase& dialog, int combo, int index)
{
    QComboBox* box = dialog.GetDlgItemAs<QComboBox>(combo);
    // Setting the index from code does not emit activated(), which Qt reserves for the user's
    // choice, so the signal is sent by hand. The index is set first, so that a handler reading the
    // combo box finds the new choice.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void ChooseText(CDialogBase& dialog, int combo, const QString& text)
{
    QComboBox* box = dialog.GetDlgItemAs<QComboBox>(combo);
    const int index = box->findText(text);
    // Stops before index -1 could be chosen, which would clear the combo box and make the filter
    // match something else.
    ASSERT_GE(index, 0) << text.toStdString();
    Choose(dialog, combo, index);
}

} // namespace

// Each row sets all filters again, because the settings of one search are still there in the next.
// The expected names stand in result order: the interior's own objects first, then those inside
// Rack. Rack itself does not appear among the objects with zero power or with less than 5 W.
TEST_F(FindTest, TheFiltersListWhatTheyMatch)
{
    struct
    {
        const char* what;
        int nameMode;
        const char* text;
        bool caseSensitive;
        const char* type; // empty: any type
        int powerMode;
        const char* threshold;
        QStringList expected;
    } const cases[] = {
        {"exact name, any case", FindDlg::kExactName, "block", false, "", 0, "0", {"Block"}},
        {"exact name, case kept", FindDlg::kExactName, "block", true, "", 0, "0", {}},
        {"partial name", FindDlg::kPartialName, "BLOCK", false, "", 0, "0", {"Block", "block two"}},
        {"partial path", FindDlg::kPartialPath, "rack/", false, "", 0, "0", {"block two", "Pipe"}},
        {"type, the kind's own box", FindDlg::kIgnoreName, "", false, "Solid Block", 0, "0", {"Block", "block two"}},
        {"type by shape", FindDlg::kIgnoreName, "", false, "Cylinder", 0, "0", {"Pipe"}},
        {"non-zero power", FindDlg::kIgnoreName, "", false, "", FindDlg::kNonZeroPower, "0", {"Src4", "Src6"}},
        // Solid blocks carry a power too, 0 W here.
        {"zero power", FindDlg::kIgnoreName, "", false, "", FindDlg::kZeroPower, "0", {"Block", "Cold", "block two", "Pipe"}},
        // "Greater Than" lists what lies above the threshold, "Less Than" what lies below.
        {"power greater than 5 W", FindDlg::kIgnoreName, "", false, "", FindDlg::kPowerGreater, "5", {"Src6"}},
        {"power less than 5 W", FindDlg::kIgnoreName, "", false, "", FindDlg::kPowerLess, "5", {"Block", "Src4", "Cold", "block two", "Pipe"}},
        {"name and power together", FindDlg::kPartialName, "src", false, "", FindDlg::kPowerLess, "5", {"Src4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList found = Search([&](CDialogBase& dialog) {
            Choose(dialog, FindDlg::kNameMode, c.nameMode);
            TypeText(dialog, FindDlg::kNameText, c.text);
            // A click toggles the box, so it is clicked only when its state differs from the
            // wanted one.
            if (c.caseSensitive != dialog.GetDlgItemAs<QAbstractButton>(FindDlg::kCaseSensitive)->isChecked())
                Click(dialog, FindDlg::kCaseSensitive);
            // The type mode goes first, because the type list is disabled while the type is
            // ignored.
            Choose(dialog, FindDlg::kTypeMode, *c.type ? 1 : 0);
            if (*c.type)
                ChooseText(dialog, FindDlg::kTypeList, c.type);
            Choose(dialog, FindDlg::kPowerMode, c.powerMode);
            TypeText(dialog, FindDlg::kThreshold, c.threshold);
        });
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(FindTest, ThePathModeWithASlashListsEveryNodeBelowARootAndSkipsGeneratedParts)
{
    // The flag is set on the group alone. The group is left out of the results, but the search
    // still goes down into it and finds Inner.
    CGroupObj* generated = AddGroup(Interior(), "Generated", kNodeGenerated1);
    AddComp(generated, kKindSBL, "Inner", {0, 0, 0}, {0.01, 0.01, 0.01});
    const QStringList found = Search([&](CDialogBase& dialog) {
        Choose(dialog, FindDlg::kNameMode, FindDlg::kPartialPath);
        // A node below a root has a slash in its path, while the root's own path has none, so the
        // root is not listed.
        TypeText(dialog, FindDlg::kNameText, "/");
    });
    // Single names are checked instead of the whole list, since the package may hold further nodes
    // of its own.
    EXPECT_TRUE(found.contains("Inner"));
    EXPECT_TRUE(found.contains("Rack"));
    EXPECT_FALSE(found.contains("Generated"));
    EXPECT_FALSE(found.contains(doc.GetPackageRoot()->GetName()));
}

TEST_F(FindTest, TheTypeListOffersTheKindsShapesZonesAndCadObjectsInOrder)
{
    FindDlg dialog(doc);
    runner.QueueDialog([&](CDialogBase& shown) {
        QComboBox* types = shown.GetDlgItemAs<QComboBox>(FindDlg::kTypeList);
        ASSERT_EQ(types->count(), 28);
        // An entry's data packs the shape above the kind: the shape times 65536 plus the kind,
        // which leaves the lower 16 bits to the kind.
        EXPECT_EQ(types->itemData(0).toInt(), kShapeBox * 65536 + kKindSBL);
        EXPECT_EQ(types->itemText(18), "Baffle");
        EXPECT_EQ(types->itemText(26), "Grid Zone");
        // Grid zones have no pair of shape and kind, so their entry carries a code of its own.
        EXPECT_EQ(types->itemData(26).toInt(), FindDlg::kTypeGridZone);
        EXPECT_EQ(types->itemText(27), "CAD Import Object");
        EXPECT_FALSE(types->isEnabled()); // "Ignore Component Type"
        EXPECT_FALSE(shown.GetDlgItem(FindDlg::kThreshold)->isEnabled());
        // With the reset settings the search goes by exact name, so the name field is open while
        // the type list and the threshold wait for their modes.
        EXPECT_TRUE(shown.GetDlgItem(FindDlg::kNameText)->isEnabled());
        Click(shown, IDC_CANCEL);
    });
    dialog.DoModal();
}

TEST_F(FindTest, SelectFoundItemsMarksTheResultsAndUncheckingUnmarksThem)
{
    CNodeObj* src4 = FindNamedNode(Interior(), "Src4");
    CNodeObj* src6 = FindNamedNode(Interior(), "Src6");
    CNodeObj* block = FindNamedNode(Interior(), "Block");
    // A mark set before the search and on an object the search does not find. It must survive the
    // whole test, including the unchecking, which may clear just the marks of the found objects.
    block->ModifyFlags(kNodeMultiSelected, 0);
    FindDlg dialog(doc);
    runner.QueueDialog([&](CDialogBase& shown) {
        Choose(shown, FindDlg::kNameMode, FindDlg::kPartialName);
        TypeText(shown, FindDlg::kNameText, "src");
        // The very first Find with the box unset leaves the selection as it is.
        Click(shown, FindDlg::kFind);
        EXPECT_TRUE(block->HasFlags(kNodeMultiSelected));
        EXPECT_FALSE(src4->HasFlags(kNodeMultiSelected));
        // Checking the box marks the results already listed, without a new Find.
        Click(shown, FindDlg::kSelectFound);
        EXPECT_TRUE(src4->HasFlags(kNodeMultiSelected));
        EXPECT_TRUE(src6->HasFlags(kNodeMultiSelected));
        Click(shown, FindDlg::kSelectFound);
        EXPECT_FALSE(src4->HasFlags(kNodeMultiSelected));
        EXPECT_FALSE(src6->HasFlags(kNodeMultiSelected));
        EXPECT_TRUE(block->HasFlags(kNodeMultiSelected));
        // A click on a row makes its object current.
        QTreeWidget* results = shown.GetDlgItemAs<QTreeWidget>(FindDlg::kResults);
        // Row 1 is Src6, as the rows follow the order of the model. Changing the current row
        // stands in for the click.
        results->setCurrentItem(results->topLevelItem(1));
        EXPECT_EQ(doc.GetCurrentNode(), src6);
        Click(shown, IDC_CANCEL);
    });
    dialog.DoModal();
    // Looks for the hint anywhere among those heard, since marking and choosing may send others.
    EXPECT_NE(std::find(Hints().begin(), Hints().end(), 0x800u), Hints().end());
}

TEST_F(FindTest, AListedObjectThatLeftTheModelIsNeitherMarkedNorMadeCurrent)
{
    CNodeObj* src6 = FindNamedNode(Interior(), "Src6");
    CNodeObj* block = FindNamedNode(Interior(), "Block");
    // A known current object, so that the row of the removed source can be seen to leave it alone.
    doc.SetCurrentNode(block, true, true, true);
    FindDlg dialog(doc);
    runner.QueueDialog([&](CDialogBase& shown) {
        Choose(shown, FindDlg::kNameMode, FindDlg::kPartialName);
        TypeText(shown, FindDlg::kNameText, "src");
        Click(shown, FindDlg::kFind);
        ASSERT_EQ(dialog.GetFound().size(), 2u);
        // The id is copied while the node still exists; it is a plain number and stays usable
        // after the node is gone.
        const int32_t goneId = dialog.GetFound()[0].nodeId;
        Interior()->RemoveChild(FindNamedNode(Interior(), "Src4")); // its last reference: Src4 is gone
        // The id of a removed node gives null rather than a stale pointer, and marking and
        // choosing rows depend on that.
        EXPECT_EQ(dialog.FindListedNode(goneId), nullptr);
        Click(shown, FindDlg::kSelectFound);
        // Marking passes over the missing result and still reaches the one behind it.
        EXPECT_TRUE(src6->HasFlags(kNodeMultiSelected));
        // Its row is still listed; choosing it changes nothing.
        QTreeWidget* results = shown.GetDlgItemAs<QTreeWidget>(FindDlg::kResults);
        results->setCurrentItem(results->topLevelItem(0));
        EXPECT_EQ(doc.GetCurrentNode(), block);
        results->setCurrentItem(results->topLevelItem(1));
        EXPECT_EQ(doc.GetCurrentNode(), src6);
        Click(shown, IDC_CANCEL);
    });
    dialog.DoModal();
}

TEST_F(FindTest, TheNextOpeningShowsTheLastSearchedSettingsAndCloseStoresNothing)
{
    Search([&](CDialogBase& dialog) {
        // The first opening shows the defaults, thanks to the reset in the fixture's constructor.
        EXPECT_EQ(dialog.GetDlgItemAs<QComboBox>(FindDlg::kNameMode)->currentIndex(), FindDlg::kExactName);
        Choose(dialog, FindDlg::kNameMode, FindDlg::kPartialName);
        TypeText(dialog, FindDlg::kNameText, "Src");
        Choose(dialog, FindDlg::kPowerMode, FindDlg::kPowerGreater);
        TypeText(dialog, FindDlg::kThreshold, "5");
    });
    FindDlg dialog(doc);
    runner.QueueDialog([&](CDialogBase& shown) {
        EXPECT_EQ(shown.GetDlgItemAs<QComboBox>(FindDlg::kNameMode)->currentIndex(), FindDlg::kPartialName);
        EXPECT_EQ(shown.GetDlgItemText(FindDlg::kNameText), "Src");
        EXPECT_EQ(shown.GetDlgItemAs<QComboBox>(FindDlg::kPowerMode)->currentIndex(), FindDlg::kPowerGreater);
        EXPECT_DOUBLE_EQ(Field(shown, FindDlg::kThreshold), 5.0);
        EXPECT_TRUE(shown.GetDlgItem(FindDlg::kThreshold)->isEnabled());
        // Typed but never searched for. Find is what stores the settings, so closing with Cancel
        // must lose this text.
        TypeText(shown, FindDlg::kNameText, "not kept");
        Click(shown, IDC_CANCEL);
    });
    dialog.DoModal();
    // Sets no filter itself. The kept ones, a name containing "Src" and a power above 5 W, leave
    // Src6 with 6 W and drop Src4 with 4 W.
    const QStringList again = Search([](CDialogBase& shown) {
        EXPECT_EQ(shown.GetDlgItemText(FindDlg::kNameText), "Src");
    });
    EXPECT_EQ(again, QStringList({"Src6"}));
}

TEST_F(FindTest, ASearchWithoutAnOpenLibrarySearchesTheModel)
{
    // Makes sure of the precondition: with no library open, the search has just the model to go
    // through.
    ASSERT_EQ(doc.GetLibraryRoot(), nullptr);
    EXPECT_EQ(Search([](CDialogBase& dialog) { TypeText(dialog, FindDlg::kNameText, "Src4"); }), QStringList({"Src4"}));
}

TEST_F(FindTest, ATransientRunMeetsThePowerCurvesWholeRangeASteadyOneItsConstant)
{
    CCompObj* curved = AddSource(Interior(), "Curve", 3.0);
    // The power runs from 2 W to 8 W along the curve, and the constant of 3 W lies between them,
    // so the thresholds can tell which of the two was compared.
    const TPoint2d points[] = {{0.0, 2.0}, {10.0, 8.0}};
    fx::RefPtr<CPieceLinearFunc> curve = fx::MakeRef<CPieceLinearFunc>(points, 2);
    auto& props = dynamic_cast<CProps_HSx&>(*curved->GetProps());
    props.SetPowerMode(CProps_HSx::kPowerTimeDependent);
    props.GetPower().SetFunction(curve.Get());
    // The curve is both handed over and switched on, besides the time-dependent mode set above.
    props.GetPower().UseFunction(true);
    // In a transient run the whole curve has to meet the condition. "Greater" compares its lowest
    // value: 2 > 1 lists it, 2 > 2.5 does not. "Less" compares its highest: 8 < 9 lists it, 8 < 5
    // does not. A steady run compares the constant: 3 > 2.5.
    struct
    {
        bool transient;
        int mode;
        const char* threshold;
        bool listed;
    } const cases[] = {
        {false, FindDlg::kPowerGreater, "2.5", true},  // the constant, 3 W
        {false, FindDlg::kPowerLess, "2.5", false},
        {true, FindDlg::kPowerGreater, "1", true},     // lowest 2 W
        {true, FindDlg::kPowerGreater, "2.5", false},
        {true, FindDlg::kPowerLess, "9", true},        // highest 8 W
        {true, FindDlg::kPowerLess, "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.transient ? "transient " : "steady ") + c.threshold);
        // The run kind belongs to the document and not to the dialog, so it is set before each
        // search opens one.
        doc.GetSolverSettings()->m_nRunKind = c.transient ? CSolverSettings::kRunTransient : CSolverSettings::kRunSteady;
        const QStringList found = Search([&](CDialogBase& dialog) {
            Choose(dialog, FindDlg::kNameMode, FindDlg::kExactName);
            TypeText(dialog, FindDlg::kNameText, "Curve");
            Choose(dialog, FindDlg::kPowerMode, c.mode);
            TypeText(dialog, FindDlg::kThreshold, c.threshold);
        });
        EXPECT_EQ(found.contains("Curve"), c.listed);
    }
}
