// What the study dialog's tests share: a saved document with two blocks, its study and parameter
// library, the dialog opened modeless over it (as 32939 opens it), scripted pickers, prompts and
// menus, and small helpers that edit a definition grid's cells as the user would.
#pragma once

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/TreeBuilders.h"
#include "studies/StudyTestSupport.h"

#include "dialogs/InPlaceEditors.h"
#include "dialogs/SelectObjectDlg.h"
#include "document/UndoStore.h"
#include "foundation/WindowLayout.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/shapes/CompObj.h"
#include "studies/CmdParameter.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"
#include "studies/ui/OptCenterDefPages.h"
#include "studies/ui/OptCenterDlg.h"
#include "studies/ui/OptCenterTaskPage.h"
#include "studies/ui/StudyTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace fxtest {

// The facade of the study dialog's tests: the monitor window, the plotting program and the
// Select Servers dialog as the tests see them.
class COptDialogTestApp : public CDialogTestApp
{
public:
    // The overrides of this class record their arguments in the order of the calls and open
    // nothing; those with a result report success. Tests compare the recorded lists, so an
    // unexpected extra call shows up as well.
    void ShowMonitorWindow(bool show) override { monitorShown.push_back(show); }
    bool OpenInPostProcessor(const QString& path, bool use64) override
    {
        plotted.push_back(path);
        plotted64 = use64;
        return true;
    }
    bool SelectSolverServers(QWidget* parent) override
    {
        serversParents.push_back(parent);
        return true;
    }
    bool PostMainWindowCommand(uint32_t commandId) override
    {
        posted.push_back(commandId);
        return true;
    }
    std::vector<bool> monitorShown;
    std::vector<uint32_t> posted;
    QStringList plotted;
    // Holds the value of the last call only, and is false as well when there was no call; the list
    // of paths tells the two apart.
    bool plotted64 = false;
    std::vector<QWidget*> serversParents;
};

// Base fixture: a test fills the study through the Add helpers, opens the dialog with Open, goes
// to a page with Show and edits cells through Edit and the helpers built on it. Pickers and
// messages are scripted through runner and prompt before the action that brings them up.
class OptCenterTest : public ::testing::Test
{
protected:
    OptCenterTest()
    {
        app.SetUndoDepth(100);
        doc.SetPathName(temp.filePath("Board.hqd"));
        // Setting the path and adding the two blocks may have marked the document, so the flag is
        // cleared and the undo store reset after them; each test starts from an unmodified
        // document.
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        // The remembered page is kept by the class and so outlasts a single test; without this a
        // dialog could open on the page an earlier test left.
        COptCenterDlg::SetRememberedPage(0);
        app.GetWindowLayout().optCenterPlacement = TWindowPlacement{};
    }
    ~OptCenterTest() override
    {
        app.SetOptimizationRunning(false);
        // The dialog works on doc and app, which are destroyed after this body, so it has to go
        // first. The pointer is null if the dialog has already closed, and deleting null does
        // nothing.
        delete dialog.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    COptCenter& Study() { return *dynamic_cast<COptCenter*>(doc.GetOptCenter()); }
    CCmdParametersLib& Library() { return *dynamic_cast<CCmdParametersLib*>(doc.GetCmdParametersLib()); }

    // The dialog as 32939 makes it: modeless, without a parent.
    COptCenterDlg& Open()
    {
        // Nothing owns the dialog. The QPointer turns null when it is destroyed, which is how
        // CloseDialog and the destructor know whether there is still one to deal with.
        dialog = new COptCenterDlg(doc, nullptr, nullptr);
        EXPECT_TRUE(dialog->CreateModeless());
        QApplication::setActiveWindow(dialog);
        return *dialog;
    }
    // The close box; true when the dialog went.
    bool CloseDialog()
    {
        if (!dialog)
            return true;
        dialog->close();
        // Deferred deletions wait for an event loop, which a test does not run, so they are
        // delivered by hand. If the dialog refused to close, the pointer is still set and the
        // result is false.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    // Shows the page of the index (as a click on its tab).
    template <class Page>
    Page& Show(int index)
    {
        EXPECT_TRUE(dialog->SetActivePage(index));
        return *dynamic_cast<Page*>(dialog->GetPage(index));
    }

    CCmdParameter* AddParam(const char* name, int32_t quantity, std::initializer_list<double> values)
    {
        auto p = fx::MakeRef<CCmdParameter>();
        p->SetParamName(QString::fromLatin1(name));
        p->SetQuantity(quantity);
        for (double v : values)
            p->AddValue(v);
        Library().Insert(p.Get(), nullptr, false);
        // The local reference ends with this function, so the returned pointer is good only as
        // long as the library holds the parameter.
        return p.Get();
    }
    COptCaseInstance* AddCaseRow(CNodeObj* object, int32_t type, CCmdParameter* parameter)
    {
        COptCaseInstance* row = Study().InsertCaseInstance(-1, nullptr);
        row->SetObject(object);
        row->SetParamType(type);
        if (parameter)
            row->SetParameter(parameter);
        return row;
    }
    CObjFuncInstance* AddObjective(CNodeObj* object, int32_t kind, int32_t sense = 0, double weight = 1.0)
    {
        CObjFuncInstance* row = Study().InsertObjFuncInstance(-1, nullptr);
        row->SetObject(object);
        row->SetKind(kind);
        row->SetSense(sense);
        row->SetWeight(weight);
        return row;
    }
    CConstraintInstance* AddConstraint(CNodeObj* object, int32_t kind, int32_t relation, double limit)
    {
        CConstraintInstance* row = Study().InsertConstraintInstance(-1, nullptr);
        row->SetObject(object);
        row->SetKind(kind);
        row->SetRelation(relation);
        row->SetLimit(limit);
        return row;
    }

    // The picker's answer: these nodes chosen, then OK (none: Cancel).
    void QueuePick(std::vector<CNodeObj*> nodes)
    {
        // The nodes are captured by value because the lambda runs later, when the picker opens and
        // this call has long returned. It must therefore be queued before the click that opens the
        // picker.
        runner.QueueDialog([nodes](CDialogBase& base) {
            auto* tree = base.GetDlgItemAs<QTreeWidget>(CSelectObjectDlg::kTree);
            ASSERT_NE(tree, nullptr);
            if (nodes.empty()) {
                base.OnCancel();
                return;
            }
            // The picker may open with a node already selected, which would otherwise be part of
            // the answer.
            tree->clearSelection();
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if (std::find(nodes.begin(), nodes.end(), dynamic_cast<CSelectObjectDlg&>(base).NodeOf(*it)) !=
                    nodes.end())
                    (*it)->setSelected(true);
            base.OnOK();
        });
    }
    // Opens the editor of a cell; null when none opened.
    static QWidget* Edit(COptCenterDefPage& page, int line, int col)
    {
        // The editor opens on the current cell, so the cell is set first.
        page.GetGrid()->SetCurrentCell(line, col);
        return page.BeginCellEdit() ? page.Table().GetEditor() : nullptr;
    }
    static void TypeCell(COptCenterDefPage& page, int line, int col, const QString& text)
    {
        // The cast gives null both when no editor opened and when it is of another kind, so one
        // check covers both. A failed ASSERT leaves this helper only; the calling test goes on.
        auto* box = dynamic_cast<CInPlaceTextBox*>(Edit(page, line, col));
        ASSERT_NE(box, nullptr) << line << "," << col;
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Closes the list of a cell on the entry of that text (Enter).
    static void ChooseCell(COptCenterDefPage& page, int line, int col, const QString& entry)
    {
        auto* list = dynamic_cast<CInPlaceComboBox*>(Edit(page, line, col));
        ASSERT_NE(list, nullptr) << line << "," << col;
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        list->setCurrentIndex(index);
        // Choosing an entry in code does not end the edit, so the end is given explicitly, as
        // Enter.
        list->EndEdit(CInPlaceComboBox::kEnter);
    }
    static void PickCell(COptCenterDefPage& page, int line)
    {
        // Column 0 holds the object, whose editor is a button that opens the picker; QueuePick has
        // to come before this call.
        auto* button = dynamic_cast<CDialogCallButton*>(Edit(page, line, 0));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QStringList Line(const COptCenterDefPage& page, int line)
    {
        QStringList texts;
        for (int c = 0; c < page.GetGrid()->GetCols(); ++c)
            texts << page.GetGrid()->GetTextMatrix(line, c);
        return texts;
    }

    COptDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    QTemporaryDir temp;
    // The order of these members matters: doc is built on app, and the two blocks below are added
    // to doc as they are initialised. Destruction runs the other way round.
    CStudyDoc doc{app};
    CCompObj* block = AddComp(doc.Interior(), kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    CCompObj* plate = AddComp(doc.Interior(), kKindSBL, "Plate", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
    QPointer<COptCenterDlg> dialog;
};

} // namespace fxtest
