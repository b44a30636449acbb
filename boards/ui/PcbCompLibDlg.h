// CPcbCompLibDlg, "PCB Components Library": the project's board components (root "Project") and
// those of the open board-component library file (root "Library-[path]") in one tree. It adds,
// updates and removes components, copies (plain drop) or moves (Ctrl drop) them between and within
// the two lists, runs the library file commands, and in select mode hands back one component of
// the project, copying it there from the library first when needed.
//
// Project components are document data: a change under "Project" marks the document modified, and
// the boards that place a component updated here are rebuilt when the dialog closes.
#pragma once

#include "dialogs/LibraryTreeCtrl.h"
#include "dialogs/UtilDlgBase.h"
#include "foundation/UpdateListener.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <set>

class CFernixDoc;
class CPcbComp_Box;
class CPcbCompsContainer;
class CPcbLayout;
class CPcbObj;
class CVisualProps;
class IAppLibraryManager;
class QPushButton;

class CPcbCompLibDlg : public CUtilDlgBase, public IUpdateListener, private ILibraryTreeRules
{
public:
    enum EControl : int {
        kTree = 12301,
        kFileMenu = 12304,
        kAdd = 12306,
        kRemove = 12307,
        kRemoveAll = 12308,
        kUpdate = 12309,
        kDimensionsGroup = 12317,
        kHeight = 12319,
        kName = 12329,
        kPower = 12332,
        kPowerLabel = 12334,
        kRCaseBoard = 12335,
        kRCaseBoardLabel = 12336,
        kRJunctionCase = 12339,
        kRJunctionCaseLabel = 12340,
        kIsotropic = 12346,
        kMaterials = 12350,
        kConductivityGroup = 12363,
        kKx = 12364,
        kKy = 12365,
        kKz = 12366,
        kType = 12372,
        kXMax = 12376,
        kXMin = 12377,
        kYMax = 12384,
        kYMin = 12385,
        kColor = 12399,
        kEnableEmissivity = 12403,
        kEmissivityLabel = 12404,
        kEmissivity = 12405,
        kColorLabel = 12409,
        kSelect = 1,
        kClose = 2,
    };
    // Announced after the library was opened, made or closed (the branch is built again), and just
    // before one closes (nothing to do: the first follows).
    static constexpr uint32_t kHintLibraryChanged = 0x1000000;
    static constexpr uint32_t kHintLibraryClosing = 0x2000000;

    // The preselected component may be null. The manager is the application's board-component
    // library manager (GetAppFacade().GetPcbLibraryManager() when null is given).
    CPcbCompLibDlg(CPcbComp_Box* preselected, CFernixDoc& doc, bool selectMode, QWidget* parent,
                   IAppLibraryManager* manager = nullptr);
    ~CPcbCompLibDlg() override;

    // After Select: the chosen component, always one of the project's; null otherwise.
    CPcbComp_Box* GetChosen() const { return m_chosen; }
    bool IsSelectMode() const { return m_bSelectMode; }
    CLibraryTreeCtrl* GetTree() const { return m_pTree; }
    QTreeWidgetItem* GetProjectRoot() const { return m_projectRoot; }
    QTreeWidgetItem* GetLibraryRoot() const { return m_libraryRoot; }
    // The component an item shows (null for a root or no item).
    static CPcbComp_Box* ComponentOf(const QTreeWidgetItem* item);
    // The project's components updated in this dialog (their boards are rebuilt at the close).
    const std::set<CPcbComp_Box*>& GetUpdatedProjectComponents() const { return m_updated; }
    // Whether anything under "Project" changed while the dialog was open.
    bool HasChangedProject() const { return m_projectChanged; }

    // ---- Commands (the buttons' and the menu's) ---------------------------------------------------
    void OnAdd();
    void OnUpdate();
    void OnRemove();
    void OnRemoveAll();
    void OnSelect();
    void OnMaterials();
    void OnColor();
    void OnFileMenu();
    // The manager's state of a library file command (disabled without a manager).
    bool IsFileCommandEnabled(uint32_t command) const;
    void OnFileCommand(uint32_t command);

    bool OnInitDialog() override;
    void OnOK() override { OnSelect(); }
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- ILibraryTreeRules ---------------------------------------------------------------------
    bool CanDragItem(const QTreeWidgetItem& item) const override;
    ELibraryDropEffect GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                     bool control) const override;
    void OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control) override;
    bool CanEditLabel(const QTreeWidgetItem&) const override { return false; }
    void OnLabelEdited(QTreeWidgetItem&, const QString&) override {}
    bool OnTreeKey(int key, Qt::KeyboardModifiers modifiers) override;

    // ---- The tree ------------------------------------------------------------------------------
    CPcbCompsContainer* ProjectContainer() const;
    CPcbCompsContainer* LibraryContainer() const;
    static QTreeWidgetItem* RootOf(const QTreeWidgetItem* item);
    CPcbCompsContainer* ContainerOf(const QTreeWidgetItem* root) const;
    QTreeWidgetItem* MakeItem(CPcbComp_Box& component) const;
    void FillBranch(QTreeWidgetItem& root, const CPcbCompsContainer* container);
    void BuildLibraryBranch();
    // "Library-[path]", the path the profile keeps.
    static QString LibraryRootText();
    void SelectItem(QTreeWidgetItem* item);
    // A change of the root's list: the library's or the document's modified flag.
    void MarkChanged(const QTreeWidgetItem* root);
    // Inserts the item right after the anchor item, or last under the root without one.
    static void InsertItemAfter(QTreeWidgetItem& root, QTreeWidgetItem* anchor, QTreeWidgetItem* item);
    void OnTreeSelectionChanged();

    // ---- The fields ----------------------------------------------------------------------------
    void ShowComponent(const CPcbComp_Box& component);
    // The fields into the component, in the order the refusals are given; false (with the message
    // shown and the field focused) leaves it unchanged.
    bool ReadFields(CPcbComp_Box& component, const CPcbCompsContainer* container, const CPcbComp_Box* self);
    bool RefuseField(int id, uint32_t messageId);
    int32_t SelectedType() const;
    void ApplyEnablingRules();
    void OnTypeChanged() { ApplyEnablingRules(); }
    void OnIsotropicClicked();
    void OnKxChanged();
    void ShowLookColor();
    bool IsAdvancedRadiation() const;
    bool IsRadiationOn() const;

    CFernixDoc& m_doc;
    IAppLibraryManager* m_manager;
    const bool m_bSelectMode;
    CPcbComp_Box* m_preselected;
    CPcbComp_Box* m_chosen = nullptr;
    // The look the colour button shows and edits; components read from the fields copy it.
    fx::RefPtr<CVisualProps> m_look;
    CLibraryTreeCtrl* m_pTree = nullptr;
    QTreeWidgetItem* m_projectRoot = nullptr;
    QTreeWidgetItem* m_libraryRoot = nullptr;
    bool m_bInitializing = false;
    bool m_projectChanged = false;
    std::set<CPcbComp_Box*> m_updated;
};

// Tools > PCB Components Library... (32883): the dialog over the document's components in its own
// change, one Undo step when the project's components changed.
void RunPcbCompLibDlg(CFernixDoc& doc, QWidget* parent);

// The placement page's "Library...": the dialog in select mode on the preselected component (may
// be null). Answers the chosen project component after Select, null after Close. The caller's
// change is used; a board whose sheet is open (editedBoard, may be null) is left to that sheet's
// OK, Apply or Cancel, every other board placing a component updated here is rebuilt.
CPcbComp_Box* SelectPcbComponent(CFernixDoc& doc, CPcbComp_Box* preselected, QWidget* parent,
                                 const CPcbObj* editedBoard = nullptr);

// The board of either tree whose layout is this one (a sheet's working layout is its board's while
// the sheet is open), or null.
const CPcbObj* FindBoardOfLayout(CFernixDoc& doc, const CPcbLayout& layout);

// Rebuilds every board of both trees that places one of the components (but the one left out) and
// tells the document, as a board sheet's OK does.
void RebuildBoardsPlacing(CFernixDoc& doc, const std::set<CPcbComp_Box*>& components, const CPcbObj* leftOut);
