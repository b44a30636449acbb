// What the library dialog's tests share: a test panel for each package page (one width field),
// file dialogs and name questions answered from scripts, the application's manager with the full
// standard library, and the dialog opened modeless with helpers that find its items by path.
#pragma once

#include "common/ArchiveBytes.h" // failures print texts as text
#include "common/ScriptedFileDialogs.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/DlgItems.h"
#include "document/NamePromptDouble.h"
#include "packages/ChipsManager.h"
#include "packages/ui/ChipPagesPanel.h"
#include "packages/ui/ChipsLibDlg.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace fxtest {

// A package page panel with one field: the layout's width. Loads and stores only layouts of its
// page's type; counts what the dialog asks of it.
class CTestPagesPanel : public CDlgPanelBase, public IChipPagesPanel
{
public:
    static constexpr int kWidthEdit = 100;

    explicit CTestPagesPanel(int32_t page) : m_page(page) {}

    bool Create(int placeholderId, QWidget* owner) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void SetReadOnly(bool readOnly) override;
    void RefreshUnits() override { ++refreshes; }
    void Show(bool show) override;
    bool UpdateData(bool saveAndValidate) override;

    // The members shown once the window exists, as a loaded page would show them.
    bool OnInitDialog() override;
    void BuildTemplate(CDlgBuilder& b) override;
    void DoDataExchange(CDataExchange& dx) override;

    int32_t Page() const { return m_page; }
    bool IsShown() const { return !isHidden(); }
    // The user's typing into the width field.
    void TypeWidth(const QString& text);

    double width = 0.0;
    bool readOnly = false;
    int loads = 0;
    int refreshes = 0;
    int saves = 0;    // UpdateData(true)
    int restores = 0; // UpdateData(false)

private:
    int32_t m_page;
};

// The facade of the dialog's tests: the built-in units, and the library file dialogs answered
// from queues.
using CLibraryDialogsApp = TScriptedFileDialogs<CDialogTestApp>;

// The standard library's root and two of its folders, as the tree shows them.
inline const QString kStandard = QStringLiteral("Standard IC Packages Library");
inline const QString kStdBga = kStandard + QStringLiteral("/BGA (Ball Grid Array)");
inline const QString kStdTo = kStandard + QStringLiteral("/TO-220, -252, -263 (Transistor Outline)");

class ChipsLibDlgTest : public ::testing::Test
{
public:
    ChipsLibDlgTest();
    ~ChipsLibDlgTest() override;

    // The dialog over the manager, initialised and shown.
    CChipsLibDlg& Open(bool fromPackageDialog = false);
    CChipsLibDlg& Dialog() { return *m_dialog; }
    void CloseDialog() { m_dialog.reset(); }
    CLibraryTreeCtrl& Tree() { return *m_dialog->GetTree(); }

    // A user library "path" with folders "F1" (holding "Sub" and the BGA "B1") and "F2", and the
    // packages "T1" (TO) and "Q1" (QFP) at its top; appended to the manager (before Open).
    CChipsLib& AddUserLibrary(const QString& path);
    // The item at a path of texts, "Lib/F1/B1"; null when there is none.
    QTreeWidgetItem* Item(const QString& path);
    // The texts of an item's children, in tree order.
    static QStringList ChildTexts(const QTreeWidgetItem* item);
    // The names of a folder's children in the model, in order.
    static QStringList ChildNames(const CChipsBrowserNode_Dir& folder);
    void Select(const QString& path);
    QString Current();
    CTestPagesPanel* Panel(int32_t page) { return panels[static_cast<std::size_t>(page)]; }
    // The user's choice in the type list.
    void ChooseType(int32_t page);
    // A drag with the mouse from one item to another; Ctrl held at the drop when control is set.
    void Drag(const QString& from, const QString& to, bool control);

    QTemporaryDir folder;
    CLibraryDialogsApp app{QStringLiteral("Fernix Chips Library (*.kcl)|*.kcl||")};
    CTestPrompt prompt;
    CScriptedModalRunner runner;
    CNamePromptDouble names;
    std::unique_ptr<CChipsManager> manager;
    std::array<CTestPagesPanel*, kChipPageCount> panels{};

private:
    TServiceScope<INameConflictPrompt> m_namesScope;
    std::unique_ptr<TServiceScope<CChipsManager>> m_managerScope;
    std::array<TChipPagesPanelFactory, kChipPageCount> m_previousPanels;
    std::unique_ptr<CChipsLibDlg> m_dialog;
};

} // namespace fxtest
