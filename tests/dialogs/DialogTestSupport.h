// What the dialog tests share: a modal runner that drives dialogs and menus from scripts, an
// application facade with the built-in units and a count of its unit announcements, and small
// helpers to type into fields and press buttons.
#pragma once

class CLibraryTreeCtrl;
class QComboBox;
class QTreeWidgetItem;

#include "common/TestAppFacade.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/ModalRunner.h"
#include "foundation/ui/WindowHost.h"

#include <QtCore/QStringList>

#include <deque>
#include <functional>

class QAction;
class QMenu;

namespace fxtest {

// Each modal dialog takes the next dialog script, each menu the next menu script. A dialog whose
// script leaves it open, and a modal loop without a script, fail the test (the dialog is then
// cancelled, the menu closed).
class CScriptedModalRunner : public IModalRunner
{
public:
    using DialogScript = std::function<void(CDialogBase&)>;
    using MenuScript = std::function<QAction*(QMenu&)>;

    CScriptedModalRunner();
    ~CScriptedModalRunner();

    void QueueDialog(DialogScript script) { m_dialogs.push_back(std::move(script)); }
    void QueueMenu(MenuScript script) { m_menus.push_back(std::move(script)); }
    // Chooses the menu item with that text; records the texts and the checked one.
    void QueueMenuChoice(const QString& text);
    void QueueMenuClose();

    int RunDialog(CDialogBase& dialog) override;
    QAction* RunMenu(QMenu& menu, const QPoint& globalPos) override;

    int DialogsRun() const { return m_dialogsRun; }
    int MenusRun() const { return m_menusRun; }
    // The items of the last menu shown, and which was checked ("" for none).
    const QStringList& LastMenuItems() const { return m_lastItems; }
    const QString& LastMenuChecked() const { return m_lastChecked; }

private:
    std::deque<DialogScript> m_dialogs;
    std::deque<MenuScript> m_menus;
    int m_dialogsRun = 0;
    int m_menusRun = 0;
    QStringList m_lastItems;
    QString m_lastChecked;
    CModalRunnerScope m_scope;
};

// The facade and window host of a dialog test: the built-in units table, whatever an earlier test
// stored.
class CDialogTestApp : public CTestAppFacade, public CHeadlessWindowHost
{
public:
    CDialogTestApp();
    void OnUnitsChanged() override;
    int unitsChanged = 0;

    // The material selection, answered by a test's script (nothing chosen without one).
    using MaterialScript = std::function<const CMaterialObj*(const CMaterialObj** surface, uint32_t compareMask)>;
    MaterialScript selectMaterials;
    const CMaterialObj* SelectMaterials(QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                        const CRuntimeClass* const* allowedClasses, const CMaterialObj* probeSolid,
                                        const CMaterialObj* probeSurface, uint32_t compareMask) override;
    // The single selection answers through the same script, without a surface.
    const CMaterialObj* SelectMaterial(QWidget* parent, const CRuntimeClass* const* allowedClasses,
                                       const CMaterialObj* probe, uint32_t compareMask) override;

    // The Save As file dialog, answered by a test's script (nothing chosen without one).
    std::function<QString(const QString& filter, const QString& initialName)> promptSave;
    QString PromptSaveFileName(const QString& filter, const QString& initialName) override
    {
        return promptSave ? promptSave(filter, initialName) : QString();
    }

    // Whether a local solver run is going, as a test sets it.
    bool solverRunning = false;
    bool IsSolverRunning() const override { return solverRunning; }

private:
    CWindowHostScope m_hostScope{this};
};

// The application's display unit of the quantity becomes the one of that name.
void SelectUnit(int quantity, const char* name);
// Typing into a field: its whole text replaced, as the user would.
void TypeText(CDialogBase& dialog, int id, const QString& text);
// A click on the control of that id (a button, a check box, a radio button).
void Click(CDialogBase& dialog, int id);
// The user's pick of a row in a drop list.
void ChooseComboRow(QComboBox& combo, int row);
// A drag of one library tree item onto another with the mouse, Ctrl held for a copy; the drag
// must start.
void DragTreeItem(CLibraryTreeCtrl& tree, QTreeWidgetItem& source, QTreeWidgetItem& target, bool control);

} // namespace fxtest
