/*
 * Lets dialog tests run modal windows and user input without a person at the screen. Tests queue
 * scripts; each modal dialog or menu takes the next one from the front of its queue, and both a
 * missing and a leftover script fail the test. The app class can replace the material selection
 * with a test's own function, and the free helpers imitate typing, clicking, choosing and dragging
 * on real Qt widgets.
 */
#include "dialogs/DialogTestSupport.h"
#include "dialogs/LibraryTreeCtrl.h"
#include "foundation/AppFacade.h"

#include "foundation/UnitsTable.h"
#include "platform/Prompt.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace fxtest {

CScriptedModalRunner::CScriptedModalRunner() : m_scope(this) {}

// A script still queued means that a dialog or menu the test expected never opened.
CScriptedModalRunner::~CScriptedModalRunner()
{
    if (!m_dialogs.empty())
        ADD_FAILURE() << m_dialogs.size() << " dialog script(s) were never run";
    if (!m_menus.empty())
        ADD_FAILURE() << m_menus.size() << " menu script(s) were never run";
}

void CScriptedModalRunner::QueueMenuChoice(const QString& text)
{
    // The text is captured by value because the lambda runs after this call has returned.
    QueueMenu([text](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "the menu has no item " << text.toStdString();
        return nullptr;
    });
}

void CScriptedModalRunner::QueueMenuClose()
{
    QueueMenu([](QMenu&) -> QAction* { return nullptr; });
}

int CScriptedModalRunner::RunDialog(CDialogBase& dialog)
{
    ++m_dialogsRun;
    dialog.show();
    // Ending the dialog with Cancel lets the test go on to report its failure instead of waiting
    // for input that never comes.
    if (m_dialogs.empty()) {
        ADD_FAILURE() << "a modal dialog (template " << dialog.GetTemplateId() << ") ran without a script";
        dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    }
    // Taken off the queue before it runs, so a script that opens a further dialog gets the next
    // script and not itself.
    DialogScript script = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    script(dialog);
    // A script has to close its dialog; one that is still visible counts as a failure and is
    // cancelled.
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the script left dialog " << dialog.GetTemplateId() << " open";
        dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    }
    return dialog.result();
}

QAction* CScriptedModalRunner::RunMenu(QMenu& menu, const QPoint&)
{
    // Items and checked entry are recorded before the script runs, so they are available even when
    // the menu is closed without a choice. With several checked items the last one is kept.
    ++m_menusRun;
    m_lastItems.clear();
    m_lastChecked.clear();
    for (QAction* action : menu.actions()) {
        m_lastItems << action->text();
        if (action->isChecked())
            m_lastChecked = action->text();
    }
    if (m_menus.empty()) {
        ADD_FAILURE() << "a menu ran without a script";
        return nullptr;
    }
    MenuScript script = std::move(m_menus.front());
    m_menus.pop_front();
    return script(menu);
}

CDialogTestApp::CDialogTestApp()
{
    GetUnitsTable()->LoadDefaults();
}

void CDialogTestApp::OnUnitsChanged()
{
    ++unitsChanged;
    CTestAppFacade::OnUnitsChanged();
}

const CMaterialObj* CDialogTestApp::SelectMaterials(QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                                    const CRuntimeClass* const* allowedClasses,
                                                    const CMaterialObj* probeSolid, const CMaterialObj* probeSurface,
                                                    uint32_t compareMask)
{
    // Without a function set by the test, the headless host's own behaviour applies.
    if (!selectMaterials)
        return CHeadlessWindowHost::SelectMaterials(parent, surface, withSurface, allowedClasses, probeSolid, probeSurface,
                                                      compareMask);
    // Cleared first, so the caller never reads an old pointer if the function leaves the surface
    // alone.
    if (surface)
        *surface = nullptr;
    // The function gets a null surface pointer when no surface is asked for, the same as in
    // SelectMaterial.
    return selectMaterials(withSurface ? surface : nullptr, compareMask);
}

const CMaterialObj* CDialogTestApp::SelectMaterial(QWidget* parent, const CRuntimeClass* const* allowedClasses,
                                                   const CMaterialObj* probe, uint32_t compareMask)
{
    if (!selectMaterials)
        return CHeadlessWindowHost::SelectMaterial(parent, allowedClasses, probe, compareMask);
    return selectMaterials(nullptr, compareMask);
}

void SelectUnit(int quantity, const char* name)
{
    CUnitsTable* table = GetAppFacade().GetUnitsTable();
    CUnitsQuantity* q = table->GetQuantity(quantity);
    for (int i = 0; i < q->GetUnitCount(); ++i)
        if (q->GetUnit(i)->m_name == QString::fromUtf8(name))
            q->SetCurrentIndex(i);
    // Catches a misspelt unit name, which the loop would pass over without changing anything.
    EXPECT_EQ(table->GetCurrentUnitName(quantity), QString::fromUtf8(name));
}

// Sends real key events, so the edit reacts as it does to a user. Everything is selected first so
// that the text replaces the old content; an empty text needs the Delete key, as there are no
// characters to send. The assertion leaves only this helper, not the calling test.
void TypeText(CDialogBase& dialog, int id, const QString& text)
{
    auto* edit = dialog.GetDlgItemAs<QLineEdit>(id);
    ASSERT_NE(edit, nullptr) << "no edit " << id;
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void Click(CDialogBase& dialog, int id)
{
    auto* button = dialog.GetDlgItemAs<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    // As with a real click, a disabled button does nothing here.
    button->click();
}

void ChooseComboRow(QComboBox& combo, int row)
{
    combo.setCurrentIndex(row);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand, after the row is set.
    emit combo.activated(row);
}

void DragTreeItem(CLibraryTreeCtrl& tree, QTreeWidgetItem& source, QTreeWidgetItem& target, bool control)
{
    tree.scrollToItem(&source);
    QWidget* viewport = tree.viewport();
    const QPoint start = tree.visualItemRect(&source).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // Moves just beyond the distance at which Qt treats a press as a drag; a shorter move would
    // leave it a click.
    QTest::mouseMove(viewport, start + QPoint(0, QApplication::startDragDistance() + 2));
    ASSERT_TRUE(tree.IsDragging()) << source.text(0).toStdString();
    tree.scrollToItem(&target);
    // Worked out after scrolling, because scrolling shifts the item rectangles within the
    // viewport.
    const QPoint end = tree.visualItemRect(&target).center();
    QTest::mouseMove(viewport, end);
    // The Control key is given only with the release, so the tree has to read it at the drop.
    QTest::mouseRelease(viewport, Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier, end);
}

} // namespace fxtest
