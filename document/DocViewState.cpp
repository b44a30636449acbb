/*
 * Holds the state the views share and notifies them only on a real change. The setters return
 * early on an unchanged value; otherwise they store first and notify last, so listeners read the
 * new state. A saved mouse mode of -1 means that none is saved.
 */
#include "document/DocViewState.h"

#include "model/services/DocFacade.h"

void CDocViewState::Notify()
{
    m_doc.NotifyUpdate(nullptr, kHintViewState);
}

void CDocViewState::SetMouseMode(int32_t mode)
{
    if (mode == m_mouseMode)
        return;
    m_savedMouseMode = -1;
    m_mouseMode = mode;
    Notify();
}

void CDocViewState::SetMouseModeTemporarily(int32_t mode)
{
    if (mode == m_mouseMode)
        return;
    // Nested switches keep the first mode: from kSelect (0) to kZoom (1) and then kPanRotate (2),
    // the saved mode stays 0 and a restore returns there.
    if (m_savedMouseMode < 0)
        m_savedMouseMode = m_mouseMode;
    m_mouseMode = mode;
    Notify();
}

void CDocViewState::RestoreMouseMode()
{
    if (m_savedMouseMode < 0 || m_savedMouseMode == m_mouseMode)
        return;
    m_mouseMode = m_savedMouseMode;
    m_savedMouseMode = -1;
    Notify();
}

void CDocViewState::SetActiveView(IDocActiveView* view)
{
    if (view == m_activeView)
        return;
    m_activeView = view;
    Notify();
}

void CDocViewState::SetPaintPerFace(bool perFace)
{
    if (perFace == m_paintPerFace)
        return;
    m_paintPerFace = perFace;
    Notify();
}

void CDocViewState::SetGridDisplayMode(int32_t mode)
{
    if (mode == m_gridDisplayMode)
        return;
    m_gridDisplayMode = mode;
    Notify();
}
