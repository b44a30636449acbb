/*
 * Sets up documents and plan views for the view tests and sends them input as Qt events. Model
 * points are turned into pixels, and the mouse and key helpers send their events to the view's
 * canvas. Delivery is direct, so the view has handled an event when the helper returns.
 */
#include "views/ViewTestSupport.h"

#include "views/2DView.h"
#include "views/ProjView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace fxtest {

CViewTestDoc::CViewTestDoc(CTestAppFacade& app, TPoint3d room)
{
    // Room size and active document are set first, so both are in place while the new document is
    // built.
    app.SetDefaultRoomSize(room);
    CDocFacade::SetActive(this);
    InitNewDocument();
}

CViewTestDoc::~CViewTestDoc()
{
    // Another document may have become active since, and that one must stay.
    if (CDocFacade::GetActive() == this)
        CDocFacade::SetActive(nullptr);
}

std::unique_ptr<C2DView> MakePlanView(CFernixDoc& doc, int projection, QSize size)
{
    auto view = std::make_unique<C2DView>(projection, false, &doc);
    view->resize(size);
    view->GetDrawList().Refresh();
    view->UpdateExtent();
    return view;
}

QPoint PlanPixelOf(C2DView& view, const TPoint3d& model)
{
    const TPoint3d v = view.GetViewFrame().LocalToParent(model);
    return view.GetWorldDC().ToDevice(v.x, v.y);
}

void SendMouse(QWidget* target, int type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(static_cast<QEvent::Type>(type), QPointF(point), QPointF(target->mapToGlobal(point)), button,
                      buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

void Press(CProjView& view, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    SendMouse(view.GetCanvas(), QEvent::MouseButtonPress, point, button, button, modifiers);
}

void MoveHeld(CProjView& view, QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // A move is caused by no button, so the held ones are passed only as state.
    SendMouse(view.GetCanvas(), QEvent::MouseMove, point, Qt::NoButton, buttons, modifiers);
}

void Release(CProjView& view, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    SendMouse(view.GetCanvas(), QEvent::MouseButtonRelease, point, button, Qt::NoButton, modifiers);
}

void SendKey(CProjView& view, int key, bool press, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(view.GetCanvas(), &event);
}

} // namespace fxtest
