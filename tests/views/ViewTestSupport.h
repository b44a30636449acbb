// What the view tests share: an application facade that records posted commands and status
// texts, a fresh active document with a room, and mouse and key events sent straight to a view's
// canvas (with the buttons held, as a real drag carries them).
#pragma once

#include "common/TestAppFacade.h"
#include "document/FernixDoc.h"
#include "foundation/BoxGeometry.h"
#include "foundation/ui/WindowHost.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

class C2DView;
class CProjView;
class QWidget;

namespace fxtest {

class CViewsTestApp : public CTestAppFacade, public CHeadlessWindowHost
{
public:
    bool PostMainWindowCommand(uint32_t id) override
    {
        posted.push_back(id);
        return true;
    }
    void ShowStatusPaneText(int pane, const QString& text) override { panes[pane] = text; }
    QMenu* GetShortcutPopup(int popup) override
    {
        const auto it = shortcutPopups.find(popup);
        return it == shortcutPopups.end() ? nullptr : it->second;
    }

    std::vector<uint32_t> posted;
    std::map<int, QString> panes;
    std::map<int, QMenu*> shortcutPopups; // not owned

private:
    CWindowHostScope m_hostScope{this};
};

// A new document ("Untitled", a room of the size) made the active one for its lifetime.
class CViewTestDoc : public CFernixDoc
{
public:
    explicit CViewTestDoc(CTestAppFacade& app, TPoint3d room = {1, 1, 1});
    ~CViewTestDoc() override;
};

// A plan view of the projection at its size, its items and extent built.
std::unique_ptr<C2DView> MakePlanView(CFernixDoc& doc, int projection, QSize size = {400, 400});
// The client pixel of a model point in a plan view.
QPoint PlanPixelOf(C2DView& view, const TPoint3d& model);

void SendMouse(QWidget* target, int type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Press(CProjView& view, QPoint point, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A move with the buttons held.
void MoveHeld(CProjView& view, QPoint point, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Release(CProjView& view, QPoint point, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendKey(CProjView& view, int key, bool press, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false);

} // namespace fxtest
