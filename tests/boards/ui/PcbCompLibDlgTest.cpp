// The board component library dialog: the project's and the library's components in one tree,
// the fields and their refusals, Add, Update, Remove and Remove All, Select (copying a library
// component into the project), drags that copy or move, the library file menu, and the project's
// components kept as document data (modified flag, boards rebuilt at the close, one Undo step).
#include "common/ArchiveBytes.h" // failures print texts as text
#include "dialogs/DialogTestSupport.h"
#include "document/DocTestSupport.h"
#include "platform/CommandIds.h"

#include "boards/PcbCompsContainer.h"
#include "boards/PcbObj.h"
#include "boards/ui/PcbCompLibDlg.h"
#include "BoardTestSupport.h"
#include "common/TestPrompt.h"
#include "document/DocEditScope.h"
#include "document/FernixLibUi.h"
#include "document/GlobalSettings.h"
#include "document/NamePromptDouble.h"
#include "document/NameConflict.h"
#include "document/PcbLib.h"
#include "document/UndoStore.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"
#include "model/looks/VisualProps.h"
#include "model/materials/MaterialObj.h"
#include "model/services/UiOperations.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

using namespace fxtest;

namespace {

using Dlg = CPcbCompLibDlg;

// The dialog reaches the library manager through the application, so the application double hands
// out the fixture's manager.
class CLibDlgApp : public CDialogTestApp
{
public:
    IAppLibraryManager* GetPcbLibraryManager() const override { return manager; }
    // Not owned, and null until the fixture sets it: the manager takes the application in its
    // constructor, so it can't exist first.
    IAppLibraryManager* manager = nullptr;
};

// Holds a document with its project components and a manager with an optional library. Helpers
// such as Select, Field and Drag act on the dialog in m_current, so a test calls Open, or Use
// inside a modal script, before them.
class PcbCompLibDlgTest : public ::testing::Test
{
protected:
    // The scope is declared after the name prompt it registers, so the prompt exists when the
    // scope begins and outlives it.
    PcbCompLibDlgTest() : m_namesScope(&names)
    {
        app.manager = &manager;
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        SelectUnit(CUnitsTable::qLength, "mm");
        SelectUnit(CUnitsTable::qPower, "W");
        SelectUnit(CUnitsTable::qThermalConductivity, "W/m*K");
        // Done last, so that a later check of the modified flag sees nothing but what the test
        // did.
        doc.SetModifiedFlag(false);
    }
    ~PcbCompLibDlgTest() override
    {
        // The dialog goes while its document is still active.
        m_dialog.reset();
        CDocFacade::SetActive(nullptr);
    }

    // Asked from the document at each call. An Undo can restore the list, so tests call this again
    // afterwards and don't keep the old reference.
    CPcbCompsContainer& Project() { return *dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer()); }
    // Null while no library is open, so LibraryList may be used only after OpenLibrary or a New
    // Library command.
    CPcbLib* Library() const { return dynamic_cast<CPcbLib*>(manager.GetLibrary()); }
    CPcbCompsContainer& LibraryList() const { return *dynamic_cast<CPcbCompsContainer*>(Library()->GetContents()); }

    // Puts a component straight into a list, past the dialog and its checks. It goes to the end,
    // and the pointer stays valid as long as the list holds the component.
    static CPcbComp_Box* Add(CPcbCompsContainer& list, const char* name, double power = 1.0)
    {
        const auto c = fx::MakeRef<CPcbComp_Box>();
        c->name = QString::fromUtf8(name);
        c->power = power;
        list.Insert(c.Get(), nullptr, false);
        return c.Get();
    }
    // A new library "lib.pcblib" holding the components, unmodified.
    void OpenLibrary(std::initializer_list<const char*> names)
    {
        // A loop that opens a library per case gets here with the last case's changes still
        // marked, so the flag is cleared before the library is replaced.
        if (Library())
            Library()->SetModified(false);
        ASSERT_TRUE(manager.OnNewLibrary());
        for (const char* name : names)
            Add(LibraryList(), name);
        // Filling the library counts as no change, so that IsModified later tells what the dialog
        // did.
        Library()->SetModified(false);
        // The tree's library root shows this name in brackets.
        app.GetAppProfile().pcbComponentsLibrary = QStringLiteral("lib.pcblib");
    }
    // A parametric board in the model placing the component as U1 (and again as U2 when twice).
    CPcbObj* BoardPlacing(CPcbComp_Box* component, bool twice = false, CGroupObj* parent = nullptr)
    {
        const auto board = fx::MakeRef<CPcbObj>();
        board->ResetToDefaults(&doc);
        board->SetName("PCB");
        // The loop ends after U1 unless the component is wanted twice.
        for (const char* refDes : {"U1", "U2"}) {
            auto p = std::make_unique<CPcbCompInstance>();
            p->Reset(component);
            p->refDes = refDes;
            board->LayoutForWriteAs<CPcbLayout>()->components.push_back(std::move(p));
            if (!twice)
                break;
        }
        // Builds the board's parts from the layout. PartPower reads those parts, so a later change
        // of the component shows there only after another rebuild.
        board->Rebuild();
        (parent ? parent : static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior())->AddChild(board);
        return board.Get();
    }
    // Each call replaces the dialog made before, so its tree is built afresh from the lists as
    // they are now.
    Dlg& Open(bool selectMode = false, CPcbComp_Box* preselected = nullptr)
    {
        m_dialog = std::make_unique<Dlg>(preselected, doc, selectMode, nullptr);
        m_current = m_dialog.get();
        EXPECT_TRUE(m_dialog->CreateWindowModeless());
        // Keyboard focus needs an active window, and several tests check which field or tree has
        // the focus.
        QApplication::setActiveWindow(m_dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return *m_dialog;
    }
    // The dialog the helpers work on: the one Open made, or the one a modal script was given.
    Dlg& Dialog() { return *m_current; }
    // The cast is unchecked, so the script must have been queued for this dialog. The pointer is
    // not cleared when the modal dialog ends, so the helpers may be used only inside the script.
    void Use(CDialogBase& dialog) { m_current = &static_cast<Dlg&>(dialog); }
    CLibraryTreeCtrl& Tree() { return *m_current->GetTree(); }

    // A null root gives an empty list, as for the library branch when none is open.
    static QStringList Texts(const QTreeWidgetItem* root)
    {
        QStringList texts;
        for (int i = 0; root && i < root->childCount(); ++i)
            texts << root->child(i)->text(0);
        return texts;
    }
    static QStringList Names(const CPcbCompsContainer& list)
    {
        QStringList names;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            names << list.GetAt(i)->name;
        return names;
    }
    // "Project/R1", "Library/L1", or a root alone.
    QTreeWidgetItem* Item(const QString& path)
    {
        const QStringList parts = path.split(QLatin1Char('/'));
        // Any first part other than "Project" means the library. The result is null when that root
        // or the named child doesn't exist.
        QTreeWidgetItem* root = parts[0] == "Project" ? Dialog().GetProjectRoot() : Dialog().GetLibraryRoot();
        if (parts.size() == 1 || !root)
            return root;
        // Looks at the root's direct children and takes the first with that text.
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == parts[1])
                return root->child(i);
        return nullptr;
    }
    void Select(const QString& path)
    {
        QTreeWidgetItem* item = Item(path);
        ASSERT_NE(item, nullptr) << path.toStdString();
        // Choosing an item loads its values into the fields, so anything typed has to come after
        // this call.
        Tree().setCurrentItem(item);
        item->setSelected(true);
    }
    // The opposite of Item: the library root's text carries the file name, so
    // "Library-[lib.pcblib]" is cut to "Library" and results can be compared with the paths used
    // in the tests.
    static QString PathOf(const QTreeWidgetItem* item)
    {
        if (!item)
            return QStringLiteral("-");
        const QString root = item->parent() ? item->parent()->text(0) : item->text(0);
        const QString name = root.startsWith("Library") ? QStringLiteral("Library") : root;
        return item->parent() ? name + "/" + item->text(0) : name;
    }
    QString Field(int id) { return Dialog().GetDlgItemText(id); }
    void Drag(const QString& from, const QString& to, bool control)
    {
        QTreeWidgetItem* source = Item(from);
        QTreeWidgetItem* target = Item(to);
        ASSERT_NE(source, nullptr) << from.toStdString();
        ASSERT_NE(target, nullptr) << to.toStdString();
        DragTreeItem(Tree(), *source, *target, control);
    }
    // Fills every field with a valid 10 x 20 x 3 mm solid block named so.
    void FillValid(const char* name)
    {
        // The lengths are typed in millimetres, the unit chosen by the fixture, and stored in
        // metres: 10 becomes 0.01.
        TypeText(Dialog(), Dlg::kName, QString::fromUtf8(name));
        TypeText(Dialog(), Dlg::kXMin, "0");
        TypeText(Dialog(), Dlg::kXMax, "10");
        TypeText(Dialog(), Dlg::kYMin, "0");
        TypeText(Dialog(), Dlg::kYMax, "20");
        TypeText(Dialog(), Dlg::kHeight, "3");
        TypeText(Dialog(), Dlg::kPower, "2.5");
        for (int id : {Dlg::kKx, Dlg::kKy, Dlg::kKz, Dlg::kRJunctionCase, Dlg::kRCaseBoard})
            TypeText(Dialog(), id, "1");
        // The dialog refuses 0 and 1 here, so a valid value lies strictly between them.
        TypeText(Dialog(), Dlg::kEmissivity, "0.9");
    }
    // Expected messages come from the string table by id, so a changed wording doesn't break the
    // tests.
    static QString Message(uint32_t id) { return LoadString(id); }

    CLibDlgApp app;
    CTestPrompt prompt;
    CScriptedModalRunner runner;
    CNamePromptDouble names;
    CGridPipelineDoubleScope gridScope;
    CModelDataDoubleScope dataScope;
    CActiveFernixDoc doc;
    CPcbLibUiManager manager{app};

private:
    // Stands after the public doubles so that it is destroyed before the prompt it points to.
    TServiceScope<INameConflictPrompt> m_namesScope;
    std::unique_ptr<Dlg> m_dialog;
    Dlg* m_current = nullptr;
};

} // namespace

// Opens the dialog twice: for selecting with a library open, and for managing without one.
TEST_F(PcbCompLibDlgTest, TheTreeShowsTheProjectFirstThenTheOpenLibrary)
{
    Add(Project(), "R1");
    CPcbComp_Box* r2 = Add(Project(), "R2");
    OpenLibrary({"L1"});
    // R2 is the second component, so finding it selected shows that the preselection is used and
    // not simply the first item.
    Open(true, r2);
    ASSERT_EQ(Tree().topLevelItemCount(), 2);
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), "Project");
    EXPECT_TRUE(Tree().topLevelItem(0)->font(0).bold());
    EXPECT_EQ(Tree().topLevelItem(1)->text(0), "Library-[lib.pcblib]");
    EXPECT_EQ(Texts(Item("Project")), QStringList({"R1", "R2"}));
    EXPECT_EQ(Texts(Item("Library")), QStringList({"L1"}));
    EXPECT_EQ(Tree().GetSelectedItem(), Item("Project/R2"));
    EXPECT_TRUE(IsDlgItemVisible(&Dialog(), Dlg::kSelect));
    EXPECT_EQ(Dialog().windowTitle(), "PCB Components Library");
    // The preselection does not replace the default component the fields show.
    EXPECT_EQ(Field(Dlg::kName), "");
    // A new component reaches to 0.005 m in x, which reads 5 in millimetres.
    EXPECT_EQ(Field(Dlg::kXMax), "5");

    // Manage mode hides Select; without a library there is no second root.
    ASSERT_TRUE(manager.OnCloseLibrary());
    Open(false);
    EXPECT_FALSE(IsDlgItemVisible(&Dialog(), Dlg::kSelect));
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
}

TEST_F(PcbCompLibDlgTest, ChoosingAComponentShowsItsValuesInTheCurrentUnits)
{
    CPcbComp_Box* r = Add(Project(), "R", 0.75);
    r->type = CPcbComp_Box::kPlate;
    // The order is the three minima, then the three maxima, in metres. So x runs from 1 to 11 mm,
    // y from 2 to 22 mm, and the height field shows the upper z, 4 mm.
    r->box = TBox3d{0.001, 0.002, 0.0, 0.011, 0.022, 0.004};
    r->kChip = {3, 4, 5};
    // Turned off so that the three conductivities can differ. While it is on, y and z follow x.
    r->isotropic = 0;
    r->rJunctionCase = 1.5;
    r->rCaseBoard = 2.5;
    r->emissivity = 0.8;
    Open();
    Select("Project/R");
    EXPECT_EQ(Field(Dlg::kName), "R");
    EXPECT_EQ(Dialog().GetDlgItemAs<QComboBox>(Dlg::kType)->currentText(), "Plate");
    const QStringList shown = {Field(Dlg::kXMin), Field(Dlg::kXMax), Field(Dlg::kYMin), Field(Dlg::kYMax),
                               Field(Dlg::kHeight), Field(Dlg::kKx),  Field(Dlg::kKy),  Field(Dlg::kKz),
                               Field(Dlg::kPower), Field(Dlg::kRJunctionCase), Field(Dlg::kRCaseBoard),
                               Field(Dlg::kEmissivity)};
    // The lengths are converted to millimetres, while power, conductivities and resistances read
    // as stored, since their selected units are W and W/m*K.
    EXPECT_EQ(shown, QStringList({"1", "11", "2", "22", "4", "3", "4", "5", "0.75", "1.5", "2.5", "0.8"}));
    EXPECT_FALSE(Dialog().GetDlgItemAs<QCheckBox>(Dlg::kIsotropic)->isChecked());
    // The unit is part of the group's title, and the ampersand marks its shortcut key.
    EXPECT_EQ(Dialog().GetDlgItemText(Dlg::kDimensionsGroup), " Dimension&s (mm) ");
    EXPECT_EQ(Dialog().GetDlgItemText(Dlg::kPowerLabel), "Power (W)");
}

// A heat source locks the solid fields, and the emissivity depends on three things together: the
// type, the radiation switch and the radiation model.
TEST_F(PcbCompLibDlgTest, TheTypeAndTheRadiationSettingsDecideWhatMayBeEdited)
{
    struct Case
    {
        const char* what;
        int type;
        bool radiation;
        int model;
        bool componentSwitch; // emissivityEnabled
        bool solidFields, check, emissivity, checked;
    };
    // The component's own switch counts in the advanced model. With the fast model it is false and
    // the box still shows checked, while in the advanced model false shows as unchecked and locks
    // the emissivity.
    const Case cases[] = {
        {"solid block, fast model", CPcbComp_Box::kSolidBlock, true, CGlobalSettings::kRadiationFast, false,
         true, false, true, true},
        {"heat source", CPcbComp_Box::kHeatSource, true, CGlobalSettings::kRadiationAdvanced, true,
         false, false, false, true},
        {"advanced, switched off", CPcbComp_Box::kSolidBlock, true, CGlobalSettings::kRadiationAdvanced, false,
         true, true, false, false},
        {"advanced, switched on", CPcbComp_Box::kCylinder, true, CGlobalSettings::kRadiationAdvanced, true,
         true, true, true, true},
        {"no radiation", CPcbComp_Box::kPlate, false, CGlobalSettings::kRadiationAdvanced, true,
         true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are changed before Open, so each case gets a dialog that starts out with
        // them.
        doc.GetGlobalSettings()->m_bRadiation = c.radiation;
        doc.GetGlobalSettings()->m_nRadiationModel = c.model;
        Project().RemoveAll();
        CPcbComp_Box* r = Add(Project(), "R");
        r->type = c.type;
        r->emissivityEnabled = c.componentSwitch;
        Open();
        Select("Project/R");
        for (int id : {Dlg::kRJunctionCase, Dlg::kRCaseBoard, Dlg::kKx, Dlg::kKy, Dlg::kKz, Dlg::kIsotropic,
                       Dlg::kMaterials}) {
            // A new component is isotropic, so k y and k z stay locked in each case, also where
            // the other solid fields are free.
            EXPECT_EQ(IsDlgItemEnabled(&Dialog(), id), c.solidFields && id != Dlg::kKy && id != Dlg::kKz) << id;
        }
        EXPECT_EQ(IsDlgItemEnabled(&Dialog(), Dlg::kEnableEmissivity), c.check);
        EXPECT_EQ(IsDlgItemEnabled(&Dialog(), Dlg::kEmissivity), c.emissivity);
        EXPECT_EQ(Dialog().GetDlgItemAs<QCheckBox>(Dlg::kEnableEmissivity)->isChecked(), c.checked);
    }
    // Isotropic off frees k y and k z for a solid; on again, they follow k x.
    Select("Project/R");
    Click(Dialog(), Dlg::kIsotropic);
    EXPECT_TRUE(IsDlgItemEnabled(&Dialog(), Dlg::kKy));
    Click(Dialog(), Dlg::kIsotropic);
    // The typed k x has to reach the other two fields at once, without Update.
    TypeText(Dialog(), Dlg::kKx, "7.5");
    EXPECT_FALSE(IsDlgItemEnabled(&Dialog(), Dlg::kKz));
    EXPECT_EQ(Field(Dlg::kKy), "7.5");
    EXPECT_EQ(Field(Dlg::kKz), "7.5");
}

// The selection decides both the list and the place: after a component when one is selected, at
// the end when a root is.
TEST_F(PcbCompLibDlgTest, AddReadsTheFieldsAndInsertsAfterTheSelection)
{
    Add(Project(), "R1");
    Add(Project(), "R2");
    OpenLibrary({"L1"});
    Open();
    // Without a selection nothing happens.
    Dialog().GetTree()->setCurrentItem(nullptr);
    FillValid("New");
    Click(Dialog(), Dlg::kAdd);
    // The fields were all valid, so it is the missing selection that stops Add.
    EXPECT_EQ(Project().GetCount(), 2);

    // Choosing a component shows it: the fields are typed after the choice.
    Select("Project/R1");
    FillValid("New");
    Click(Dialog(), Dlg::kAdd);
    EXPECT_EQ(Names(Project()), QStringList({"R1", "New", "R2"}));
    EXPECT_EQ(Texts(Item("Project")), QStringList({"R1", "New", "R2"}));
    // The added component becomes the selected one, so a further Add would go after it.
    EXPECT_EQ(Tree().GetSelectedItem(), Item("Project/New"));
    const CPcbComp_Box& made = *Project().GetAt(1);
    // Typed 10, 20 and 3 mm are stored as 0.01, 0.02 and 0.003 m. The height is the upper z of a
    // box that starts at z 0.
    EXPECT_DOUBLE_EQ(made.box.xmax, 0.01);
    EXPECT_DOUBLE_EQ(made.box.ymax, 0.02);
    EXPECT_DOUBLE_EQ(made.box.zmin, 0.0);
    EXPECT_DOUBLE_EQ(made.box.zmax, 0.003);
    EXPECT_DOUBLE_EQ(made.power, 2.5);
    // One reference, the list's own: the dialog must not keep the component it made.
    EXPECT_EQ(made.GetRefCount(), 1);
    EXPECT_FALSE(Library()->IsModified());

    // On a root: appended last; the library is marked modified.
    Select("Library");
    FillValid("L2");
    Click(Dialog(), Dlg::kAdd);
    EXPECT_EQ(Names(LibraryList()), QStringList({"L1", "L2"}));
    EXPECT_EQ(Texts(Item("Library")), QStringList({"L1", "L2"}));
    EXPECT_TRUE(Library()->IsModified());

    // A taken name asks for another; Cancel there adds nothing.
    Select("Library");
    FillValid("L2");
    Click(Dialog(), Dlg::kAdd);
    // The prompt was asked about the taken name. Its answer is left empty, which counts as Cancel,
    // so the count stays at two.
    EXPECT_EQ(names.asked, QStringList({"L2"}));
    EXPECT_EQ(LibraryList().GetCount(), 2);
}

// An empty project has no component to add after, so its root has to be a valid choice from the
// moment the dialog opens.
TEST_F(PcbCompLibDlgTest, TheFirstComponentOfANewProjectGoesUnderTheRootTheTreeOpensOn)
{
    // The tree has the focus and marks "Project": that is the chosen item, in both modes.
    for (bool selectMode : {false, true}) {
        SCOPED_TRACE(selectMode);
        Project().RemoveAll();
        Open(selectMode);
        // The focus is asserted first because the marked root is what the tree chooses on gaining
        // it, and no item is selected by the test.
        ASSERT_TRUE(Tree().hasFocus());
        EXPECT_EQ(Tree().GetSelectedItem(), Item("Project"));
        FillValid("Chip");
        Click(Dialog(), Dlg::kAdd);
        EXPECT_EQ(Names(Project()), QStringList({"Chip"}));
        EXPECT_EQ(Tree().GetSelectedItem(), Item("Project/Chip"));
    }
}

// Each case spoils one field of an otherwise valid set, so the message and the focus can be due to
// that field alone.
TEST_F(PcbCompLibDlgTest, RefusedFieldsNameTheirFaultAndChangeNothing)
{
    struct Case
    {
        int field;
        const char* text;
        QString message;
    };
    // The maxima are checked against the minima: "0" for x max is a number, but FillValid sets x
    // min to 0 and the box would have no width. 1e400 doesn't fit a double and is refused as no
    // number.
    const Case cases[] = {
        {Dlg::kName, "", Message(4316)},
        {Dlg::kName, "[R", Message(4316)},
        {Dlg::kName, "a/b", Message(4316)},
        {Dlg::kXMin, "x", Message(4318)},
        {Dlg::kXMax, "0", Message(4324)},
        {Dlg::kYMin, "", Message(4318)},
        {Dlg::kYMax, "-1", Message(4325)},
        {Dlg::kHeight, "0", Message(4312)},
        {Dlg::kKx, "-1", Message(4322)},
        {Dlg::kPower, "lots", Message(4318)},
        {Dlg::kRCaseBoard, "1e400", Message(4318)},
        {Dlg::kEmissivity, "1", QStringLiteral("Please enter a number less than 1.")},
        {Dlg::kEmissivity, "0", QStringLiteral("Please enter a number greater than 0.")},
    };
    CPcbComp_Box* r = Add(Project(), "R", 1.0);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Select("Project/R");
        // Refills each field, which also takes away the bad text of the case before.
        FillValid("R");
        TypeText(Dialog(), c.field, QString::fromUtf8(c.text));
        prompt.QueueAnswer(IDOK, c.message);
        Click(Dialog(), Dlg::kUpdate);
        EXPECT_EQ(prompt.PendingAnswers(), 0);
        // The focus goes to the field at fault, so the user can correct it straight away.
        EXPECT_TRUE(IsFocusOnDlgItem(&Dialog(), c.field));
        // FillValid typed 2.5 W and 10 mm, so the old 1.0 and 0.005 prove that the valid fields
        // were not stored either.
        EXPECT_DOUBLE_EQ(r->power, 1.0);
        EXPECT_DOUBLE_EQ(r->box.xmax, 0.005);
    }
    // Update needs a component.
    Select("Project");
    prompt.QueueAnswer(IDOK, Message(4311));
    Click(Dialog(), Dlg::kUpdate);
}

// Placements share the component by pointer, so Update must write into the object and not replace
// it.
TEST_F(PcbCompLibDlgTest, UpdateChangesTheComponentInPlaceForEveryPlacement)
{
    CPcbComp_Box* r = Add(Project(), "R", 1.0);
    CPcbObj* board = BoardPlacing(r);
    Open();
    Select("Project/R");
    FillValid("Chip");
    Dialog().GetDlgItemAs<QComboBox>(Dlg::kType)->setCurrentIndex(CPcbComp_Box::kHeatSource);
    Click(Dialog(), Dlg::kUpdate);
    EXPECT_EQ(Project().GetAt(0), r);
    EXPECT_EQ(r->name, "Chip");
    EXPECT_EQ(r->type, CPcbComp_Box::kHeatSource);
    EXPECT_EQ(Item("Project/Chip"), Tree().GetSelectedItem());
    // The layout's instance reads the new power through the shared component without any rebuild
    // of the board.
    EXPECT_DOUBLE_EQ(board->GetPcbLayout()->components[0]->GetPower(), 2.5);
    // Update records the component, and the boards to rebuild at the close are found from this.
    EXPECT_EQ(Dialog().GetUpdatedProjectComponents().count(r), 1u);
}

// A component used by a board can't be removed, whether by the Delete key, Remove or Remove All.
// The other components go.
TEST_F(PcbCompLibDlgTest, RemoveKeepsPlacedComponents)
{
    CPcbComp_Box* placed = Add(Project(), "Placed");
    Add(Project(), "Free1");
    Add(Project(), "Free2");
    CPcbObj* board = BoardPlacing(placed);
    OpenLibrary({"L1", "L2"});
    Open();

    Select("Project/Placed");
    // Two answers in the order they are used: the question whether to remove, then the refusal
    // because the component is placed.
    prompt.QueueAnswer(IDYES, Message(4340));
    prompt.QueueAnswer(IDOK, Message(4319));
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(Names(Project()), QStringList({"Placed", "Free1", "Free2"}));

    // No to the question keeps it as well.
    Select("Project/Free1");
    prompt.QueueAnswer(IDNO, Message(4340));
    Click(Dialog(), Dlg::kRemove);
    EXPECT_EQ(Project().GetCount(), 3);

    prompt.QueueAnswer(IDYES, Message(4340));
    Click(Dialog(), Dlg::kRemove);
    EXPECT_EQ(Names(Project()), QStringList({"Placed", "Free2"}));
    // The selection moves on to the following component, so repeated removals need no new choice.
    EXPECT_EQ(Tree().GetSelectedItem(), Item("Project/Free2"));

    // Remove All keeps the placed one and says so.
    Add(Project(), "Free3");
    // Free3 was put into the list behind the dialog's back, so the dialog is opened again to have
    // it in the tree.
    Open();
    Select("Project/Free2");
    prompt.QueueAnswer(IDYES, Message(4337));
    prompt.QueueAnswer(IDOK, Message(4320));
    Click(Dialog(), Dlg::kRemoveAll);
    // Remove All does not stop at the placed component: the free ones are gone and one message
    // tells that something stayed.
    EXPECT_EQ(Names(Project()), QStringList({"Placed"}));
    EXPECT_EQ(Texts(Item("Project")), QStringList({"Placed"}));
    EXPECT_EQ(Tree().GetSelectedItem(), Item("Project"));

    // The library's components are placed nowhere: all go.
    Select("Library/L1");
    prompt.QueueAnswer(IDYES, Message(4337));
    Click(Dialog(), Dlg::kRemoveAll);
    EXPECT_EQ(LibraryList().GetCount(), 0);
    EXPECT_TRUE(Library()->IsModified());

    // Once the placement is gone, the component may go.
    board->LayoutForWriteAs<CPcbLayout>()->components.clear();
    Select("Project/Placed");
    // One answer this time, since no refusal follows.
    prompt.QueueAnswer(IDYES, Message(4340));
    Click(Dialog(), Dlg::kRemove);
    EXPECT_EQ(Project().GetCount(), 0);
}

TEST_F(PcbCompLibDlgTest, SelectHandsBackAProjectComponentCopyingALibraryOneFirst)
{
    CPcbComp_Box* r = Add(Project(), "R");
    OpenLibrary({"R"});
    // Both components are called R, so the power tells them apart: 7.0 in the library against the
    // project's 1.0.
    LibraryList().GetAt(0)->power = 7.0;

    // A project component is handed back as it is.
    Open(true);
    Select("Project/R");
    Click(Dialog(), Dlg::kSelect);
    // The same object and no copy, so boards go on sharing it.
    EXPECT_EQ(Dialog().GetChosen(), r);
    EXPECT_EQ(Dialog().result(), IDOK);

    // A library one: asked, then copied under a free name; the library keeps its own.
    Open(true);
    Select("Library/R");
    prompt.QueueAnswer(IDCANCEL, Message(4315));
    Click(Dialog(), Dlg::kSelect);
    // Cancel at the question leaves nothing chosen and the project without a copy.
    EXPECT_EQ(Dialog().GetChosen(), nullptr);
    EXPECT_EQ(Project().GetCount(), 1);

    prompt.QueueAnswer(IDOK, Message(4315));
    // The project already has an R, so the copy needs another name and the prompt's answer
    // supplies it.
    names.answer = "R-1";
    // A double click on a component does the same as Select.
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(Item("Library/R")).center());
    CPcbComp_Box* chosen = Dialog().GetChosen();
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen, LibraryList().GetAt(0));
    // The copy is appended to the project's list, behind R at index 0.
    EXPECT_EQ(Project().IndexOf(chosen), 1);
    EXPECT_EQ(chosen->name, "R-1");
    EXPECT_DOUBLE_EQ(chosen->power, 7.0);
    EXPECT_EQ(LibraryList().GetAt(0)->name, "R");
    // The project's list is the one holder of the copy, and GetChosen hands out a plain pointer to
    // it.
    EXPECT_EQ(chosen->GetRefCount(), 1);

    // Without a component selected.
    Open(true);
    Select("Project");
    prompt.QueueAnswer(IDOK, Message(4311));
    Click(Dialog(), Dlg::kSelect);
    // A refused Select keeps the dialog open for another try.
    EXPECT_TRUE(Dialog().isVisible());
}

// Drops work within one list and between the two. Dropped on a component, the dragged one goes
// after it; dropped on a root, it goes to the end.
TEST_F(PcbCompLibDlgTest, DragsCopyWithoutCtrlAndMoveWithIt)
{
    struct Case
    {
        const char* what;
        const char* from;
        const char* to;
        bool control;
        const char* answer; // the name prompt's answer, "" when none is expected
        QStringList project, library;
        const char* selected;
        bool projectModified, libraryModified;
    };
    // A copy within one list meets its own name, so that case alone needs the name prompt: L1
    // becomes L1-1. Copies between the lists find no equal name and keep theirs.
    const Case cases[] = {
        {"library onto project, copy", "Library/L1", "Project/P1", false, "", {"P1", "L1", "P2"}, {"L1", "L2"},
         "Project/L1", true, false},
        {"library onto project, move", "Library/L1", "Project/P1", true, "", {"P1", "L1", "P2"}, {"L2"},
         "Project/L1", true, true},
        {"project onto the library root", "Project/P2", "Library", false, "", {"P1", "P2"}, {"L1", "L2", "P2"},
         "Library/P2", false, true},
        {"within the project, move", "Project/P1", "Project/P2", true, "", {"P2", "P1"}, {"L1", "L2"},
         "Project/P1", true, false},
        {"within the library, move to the end", "Library/L1", "Library", true, "", {"P1", "P2"}, {"L2", "L1"},
         "Library/L1", false, true},
        {"within the library, copy", "Library/L1", "Library/L2", false, "L1-1", {"P1", "P2"},
         {"L1", "L2", "L1-1"}, "Library/L1-1", false, true},
        {"onto itself", "Project/P1", "Project/P1", true, "", {"P1", "P2"}, {"L1", "L2"}, "Project/P1", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project().RemoveAll();
        Add(Project(), "P1");
        Add(Project(), "P2");
        OpenLibrary({"L1", "L2"});
        // Cleared after the lists are filled, so the flags checked at the end come from the drop
        // alone.
        doc.SetModifiedFlag(false);
        Open();
        names.asked.clear();
        names.answer = QString::fromUtf8(c.answer);
        Drag(c.from, c.to, c.control);
        // Holds both ways: the prompt was asked exactly when the case gives an answer.
        EXPECT_EQ(names.asked.isEmpty(), names.answer.isEmpty());
        EXPECT_EQ(Names(Project()), c.project);
        EXPECT_EQ(Names(LibraryList()), c.library);
        EXPECT_EQ(Texts(Item("Project")), c.project);
        EXPECT_EQ(Texts(Item("Library")), c.library);
        for (const CPcbCompsContainer* list : {&Project(), &LibraryList()})
            for (int32_t i = 0; i < list->GetCount(); ++i) {
                // One reference each, the list's own, so a move neither leaves a holder behind nor
                // loses one.
                EXPECT_EQ(list->GetAt(i)->GetRefCount(), 1) << i;
            }
        EXPECT_EQ(PathOf(Tree().GetSelectedItem()), c.selected);
        // A copy marks the receiving side, a move between the lists marks both, and a drop onto
        // itself marks neither.
        EXPECT_EQ(doc.IsModified(), c.projectModified);
        EXPECT_EQ(Library()->IsModified(), c.libraryModified);
    }
}

// Follows one library from New through Save As and Close to opening it again, checking which
// commands are offered at the first stages.
TEST_F(PcbCompLibDlgTest, TheLibraryFileMenuRunsTheManagersCommandsInItsStates)
{
    using State = std::array<bool, 5>; // New, Open, Close, Save, Save As
    const uint32_t commands[5] = {ID_PCB_LIBRARY_NEW_LIBRARY, ID_PCB_LIBRARY_OPEN_LIBRARY, ID_PCB_LIBRARY_CLOSE_LIBRARY,
                                  ID_PCB_LIBRARY_SAVE_LIBRARY, ID_PCB_LIBRARY_SAVE_LIBRARY_AS};
    // Reads the states anew at each call, in the order of the commands above.
    auto states = [&] {
        State state{};
        for (int i = 0; i < 5; ++i)
            state[static_cast<size_t>(i)] = Dialog().IsFileCommandEnabled(commands[i]);
        return state;
    };
    Add(Project(), "Chip");
    Open();
    EXPECT_EQ(states(), (State{true, true, false, false, false}));

    runner.QueueMenuChoice("New Library");
    Click(Dialog(), Dlg::kFileMenu);
    // The empty text is the separator between opening and saving.
    EXPECT_EQ(runner.LastMenuItems(),
              QStringList({"New Library", "Open Library...", "Close Library", "", "Save Library", "Save Library As..."}));
    ASSERT_NE(Dialog().GetLibraryRoot(), nullptr);
    EXPECT_EQ(Dialog().GetLibraryRoot()->text(0), "Library-[]");
    // A new library has no changes, so Save is off while Save As is offered.
    EXPECT_EQ(states(), (State{true, true, true, false, true}));

    // A component dragged in: Save too; Save As writes the file and the root names it.
    Drag("Project/Chip", "Library", false);
    EXPECT_EQ(states(), (State{true, true, true, true, true}));
    const QString path = QDir(app.GetPrivateTempFolder()).filePath("parts.pcblib");
    // Set before the command runs, because the file prompt comes up while the click is being
    // handled.
    app.promptSave = [&](const QString& filter, const QString&) {
        EXPECT_EQ(filter, Message(560));
        return path;
    };
    runner.QueueMenuChoice("Save Library As...");
    Click(Dialog(), Dlg::kFileMenu);
    EXPECT_TRUE(QFileInfo::exists(path));
    // Saving clears the modified mark.
    EXPECT_FALSE(Library()->IsModified());
    EXPECT_EQ(Dialog().GetLibraryRoot()->text(0), "Library-[" + path + "]");

    // The library opened again from its file: the branch is built from what it holds.
    ASSERT_TRUE(manager.OnCloseLibrary());
    EXPECT_EQ(Dialog().GetLibraryRoot(), nullptr);
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
    // The manager finds the last library through the path in the profile, so the saved file is
    // entered there first.
    app.GetAppProfile().pcbComponentsLibrary = path;
    manager.ReopenLastLibrary();
    // The manager was called directly and not from the dialog's menu, so the test sends the notice
    // that makes the dialog build the branch again.
    app.NotifyUpdate(nullptr, Dlg::kHintLibraryChanged, 0, nullptr);
    EXPECT_EQ(Texts(Item("Library")), QStringList({"Chip"}));
    // The notice sent before a library closes leaves the branch alone.
    app.NotifyUpdate(nullptr, Dlg::kHintLibraryClosing, 0, nullptr);
    EXPECT_EQ(Texts(Item("Library")), QStringList({"Chip"}));
}

// Moving a placed component away would leave a board referring to something outside the project,
// so the drop is refused with the same message as Remove.
TEST_F(PcbCompLibDlgTest, ACtrlDropNeverTakesAPlacedComponentOutOfTheProject)
{
    CPcbComp_Box* placed = Add(Project(), "Placed");
    BoardPlacing(placed);
    OpenLibrary({"L1"});
    Open();
    prompt.QueueAnswer(IDOK, Message(4319));
    Drag("Project/Placed", "Library/L1", true);
    EXPECT_EQ(Names(Project()), QStringList({"Placed"}));
    EXPECT_EQ(Names(LibraryList()), QStringList({"L1"}));
    EXPECT_EQ(Texts(Item("Project")), QStringList({"Placed"}));
    // Two holders, the project's list and the board's instance, as before the drop.
    EXPECT_EQ(placed->GetRefCount(), 2);
    EXPECT_FALSE(Library()->IsModified());
    EXPECT_FALSE(doc.IsModified());
    // A copy of it may go.
    Drag("Project/Placed", "Library/L1", false);
    EXPECT_EQ(Names(LibraryList()), QStringList({"L1", "Placed"}));
}

// Runs the whole command with a scripted user. One board sits in the model, one under the
// components root, and a third places a different component and must be left alone.
TEST_F(PcbCompLibDlgTest, ManageModeIsOneUndoStepThatRebuildsTheBoardsOfUpdatedComponents)
{
    CPcbComp_Box* r = Add(Project(), "R", 1.0);
    Add(Project(), "Other", 1.0);
    CPcbObj* inModel = BoardPlacing(r);
    // The second tree is searched as well: a rebuild limited to the model would leave this board
    // with the old power.
    CPcbObj* inComponents = BoardPlacing(r, false, doc.GetComponentsRoot());
    CPcbObj* unrelated = BoardPlacing(Project().GetAt(1));
    doc.SetModifiedFlag(false);
    CRecordingListener listener;
    doc.GetUpdateListeners().Add(&listener);
    const int32_t steps = doc.GetUndoStore().GetStepCount();
    // Queued before the command starts, because RunPcbCompLibDlg returns only once the dialog has
    // closed.
    runner.QueueDialog([&](CDialogBase& dialog) {
        Use(dialog);
        Dlg& d = Dialog();
        ASSERT_FALSE(d.IsSelectMode());
        Select("Project/R");
        FillValid("R");
        // Typed after FillValid, which has put 2.5 into the field.
        TypeText(d, Dlg::kPower, "5");
        Click(d, Dlg::kUpdate);
        // The boards wait for the close.
        EXPECT_DOUBLE_EQ(PartPower(*inModel), 1.0);
        Click(d, Dlg::kClose);
    });
    RunPcbCompLibDlg(doc, nullptr);
    // The listener is a local object, so it is taken off before the test ends.
    doc.GetUpdateListeners().Remove(&listener);

    EXPECT_TRUE(doc.IsModified());
    // The update and the rebuilding of two boards together make a single step.
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), steps + 1);
    EXPECT_DOUBLE_EQ(PartPower(*inModel), 5.0);
    EXPECT_DOUBLE_EQ(PartPower(*inComponents), 5.0);
    auto heard = [&](const CObject* board) {
        // Counts the equal notices about one board, so a board rebuilt twice would show as 2.
        return std::count(listener.heard.begin(), listener.heard.end(), THeard{0x3E00, 0, const_cast<CObject*>(board)});
    };
    EXPECT_EQ(heard(inModel), 1);
    EXPECT_EQ(heard(inComponents), 1);
    EXPECT_EQ(heard(unrelated), 0);

    // Undo takes the whole visit back, and the boards keep sharing the project's components.
    doc.OnEditUndo();
    // The list and the board are fetched again, since pointers taken before the Undo may be out of
    // date.
    CPcbCompsContainer& restored = Project();
    ASSERT_EQ(Names(restored), QStringList({"R", "Other"}));
    EXPECT_DOUBLE_EQ(restored.GetAt(0)->power, 1.0);
    const CPcbObj* board = FirstBoard(doc.GetPackageRoot());
    ASSERT_NE(board, nullptr);
    // The same object and not just equal values: otherwise a later Update would no longer reach
    // the board.
    EXPECT_EQ(board->GetPcbLayout()->components[0]->GetComponent(), restored.GetAt(0));
    EXPECT_EQ(restored.GetAt(0)->GetRefCount(), 3); // the list and both boards
}

// A library component is updated, which changes its power from 1 to 2.5 but nothing in the
// document, so there is nothing to undo.
TEST_F(PcbCompLibDlgTest, AVisitThatLeavesTheProjectAloneKeepsNoStep)
{
    Add(Project(), "R");
    OpenLibrary({"L1"});
    const int32_t steps = doc.GetUndoStore().GetStepCount();
    runner.QueueDialog([&](CDialogBase& dialog) {
        Use(dialog);
        Dlg& d = Dialog();
        Select("Library/L1");
        FillValid("L1");
        Click(d, Dlg::kUpdate);
        Click(d, Dlg::kClose);
    });
    RunPcbCompLibDlg(doc, nullptr);
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), steps);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Library()->IsModified());
}

// The dialog is opened from within a sheet's own edit. What it does to the project's components
// has to outlive that edit being dropped.
TEST_F(PcbCompLibDlgTest, SelectModeChangesStayWhenTheSheetIsCancelled)
{
    CPcbComp_Box* r = Add(Project(), "R", 1.0);
    CPcbObj* edited = BoardPlacing(r);
    CPcbObj* other = BoardPlacing(r);
    CPcbComp_Box* chosen = nullptr;
    {
        // Never committed, so leaving the block drops it.
        CDocEditScope sheet(doc); // the sheet's change, which its Cancel drops
        runner.QueueDialog([&](CDialogBase& dialog) {
            Use(dialog);
        Dlg& d = Dialog();
            ASSERT_TRUE(d.IsSelectMode());
            EXPECT_EQ(d.GetTree()->GetSelectedItem(), d.GetProjectRoot()->child(0));
            Select("Project/R");
            FillValid("R");
            TypeText(d, Dlg::kPower, "4");
            Click(d, Dlg::kUpdate);
            Select("Project");
            FillValid("Chip");
            Click(d, Dlg::kAdd);
            // Add has left the new Chip selected, so Select hands back that one and not the
            // preselected R.
            Click(d, Dlg::kSelect);
        });
        // The last argument names the board being edited in the sheet, which is then left out of
        // the rebuild.
        chosen = SelectPcbComponent(doc, r, nullptr, edited);
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "Chip");
    EXPECT_EQ(Names(Project()), QStringList({"R", "Chip"}));
    EXPECT_TRUE(doc.IsModified());
    // The sheet's own board is its sheet's to rebuild; the others are rebuilt at once.
    EXPECT_DOUBLE_EQ(PartPower(*edited), 1.0);
    EXPECT_DOUBLE_EQ(PartPower(*other), 4.0);
}

// An Undo step of one tree brings back components of its own, while the other tree's boards still
// refer to the current ones. Afterwards both must point into the one restored list.
TEST_F(PcbCompLibDlgTest, UndoOfAnEditOfOneTreeBindsTheOtherTreesBoardsToTheRestoredComponents)
{
    // Per case: whether a component placed by the kept tree's board joins the list after the step.
    for (const bool addedSince : {false, true}) {
        SCOPED_TRACE(addedSince ? "a component added since: merged" : "as many components: by position");
        // A fresh document for each case, so the second doesn't start with the first one's boards
        // and steps.
        doc.InitNewDocument();
        CPcbComp_Box* r = Add(Project(), "R", 1.0);
        BoardPlacing(r);
        // This board lies outside the edited tree, so the Undo doesn't bring it back from the step
        // and its references have to be bound again.
        CPcbObj* kept = BoardPlacing(r, false, doc.GetComponentsRoot());
        {
            CDocEditScope edit(doc); // an edit of the model tree alone
            FirstBoard(doc.GetPackageRoot())->SetName("Renamed");
            edit.Commit();
        }
        if (addedSince) {
            auto p = std::make_unique<CPcbCompInstance>();
            // Added after the commit, so the step knows nothing of it. The kept board places it,
            // and the Undo must therefore not lose it.
            p->Reset(Add(Project(), "New", 2.0));
            kept->LayoutForWriteAs<CPcbLayout>()->components.push_back(std::move(p));
        }
        doc.OnEditUndo();
        CPcbCompsContainer& restored = Project();
        ASSERT_EQ(Names(restored), addedSince ? QStringList({"R", "New"}) : QStringList({"R"}));
        const CPcbObj* board = FirstBoard(doc.GetPackageRoot());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->GetName(), "PCB");
        EXPECT_EQ(board->GetPcbLayout()->components[0]->GetComponent(), restored.GetAt(0));
        // The kept board places the components in list order, so instance i has to refer to entry
        // i: R alone in the first case, R and New in the second.
        for (int32_t i = 0; i < restored.GetCount(); ++i) {
            EXPECT_EQ(kept->GetPcbLayout()->components[static_cast<size_t>(i)]->GetComponent(), restored.GetAt(i));
        }
        // R is held by the list and both boards. A larger count would mean that something still
        // holds on to it from before the Undo.
        EXPECT_EQ(restored.GetAt(0)->GetRefCount(), 3);
    }
}

// The two pickers change just the dialog's fields and its own look. The component gets nothing
// until Update.
TEST_F(PcbCompLibDlgTest, MaterialsAndColorFillTheFieldsThatUpdateStores)
{
    CPcbComp_Box* r = Add(Project(), "R");
    Open();
    Select("Project/R");
    FillValid("R");

    // The chosen solid's three conductivities; Isotropic follows whether they are one value.
    CMaterialSolid solid;
    // Three different conductivities, so the material can't count as isotropic and swapped fields
    // would show.
    solid.Init(nullptr, 10.0, 20.0, 30.0, 1000.0, 500.0, kCategoryOthers);
    CMaterialSurface surface;
    surface.Init(nullptr, 0.35, 0.1);
    // The lambda hands out pointers to the two local materials, which live until the end of the
    // test.
    app.selectMaterials = [&](const CMaterialObj** chosenSurface, uint32_t) -> const CMaterialObj* {
        *chosenSurface = &surface;
        return &solid;
    };
    Click(Dialog(), Dlg::kMaterials);
    // The surface's 0.35 replaces the emissivity of 0.9 typed by FillValid, and the solid fills
    // the three conductivities.
    EXPECT_EQ(QStringList({Field(Dlg::kKx), Field(Dlg::kKy), Field(Dlg::kKz), Field(Dlg::kEmissivity)}),
              QStringList({"10", "20", "30", "0.35"}));
    EXPECT_FALSE(Dialog().GetDlgItemAs<QCheckBox>(Dlg::kIsotropic)->isChecked());
    EXPECT_TRUE(IsDlgItemEnabled(&Dialog(), Dlg::kKz));

    // A field that is no conductivity is refused before anything is asked.
    TypeText(Dialog(), Dlg::kKy, "-2");
    prompt.QueueAnswer(IDOK, Message(4322));
    Click(Dialog(), Dlg::kMaterials);
    EXPECT_TRUE(IsFocusOnDlgItem(&Dialog(), Dlg::kKy));
    // Puts back the material's value, so that the Update further down has valid fields.
    TypeText(Dialog(), Dlg::kKy, "20");

    // The look editor works on the dialog's own look; Update gives the component a copy.
    const CVisualProps* before = r->GetVisualProps();
    // A component may have no look yet. Color 0 is used for that here and in the comparison after
    // the click.
    const uint32_t oldColor = before ? before->GetColor() : 0;
    {
        // Ends the registered editor with this block, so that other tests don't meet it.
        CUiOperationsRestorer uiOperations;
        CUiOperations::Register(RUNTIME_CLASS(CVisualPropsSolid), EUiOperation::EditVisualProps,
                                [](CObject& look, const TUiArgs&) {
                                    static_cast<CVisualProps&>(look).SetColor(0x0000FF);
                                    return TUiResult{true, IDOK};
                                });
        Click(Dialog(), Dlg::kColor);
    }
    EXPECT_EQ(r->GetVisualProps() ? r->GetVisualProps()->GetColor() : 0, oldColor);
    Click(Dialog(), Dlg::kUpdate);
    // The conductivities and the emissivity are stored by the same Update that hands over the
    // look.
    EXPECT_EQ(r->kChip.x, 10.0);
    EXPECT_EQ(r->kChip.z, 30.0);
    EXPECT_EQ(r->isotropic, 0);
    EXPECT_DOUBLE_EQ(r->emissivity, 0.35);
    ASSERT_NE(r->GetVisualProps(), nullptr);
    EXPECT_EQ(r->GetVisualProps()->GetColor(), 0x0000FFu);
}
