// A tool window's registration with its document's update listeners. It ends when the window is
// hidden (closed), not only when it is destroyed: a closed window is deleted later, and by then
// the document may be gone.
#pragma once

#include "document/FernixDoc.h"
#include "foundation/UpdateListener.h"

class CDocListening
{
public:
    CDocListening(CFernixDoc* doc, IUpdateListener* listener) : m_pDoc(doc), m_pListener(listener)
    {
        if (m_pDoc)
            m_pDoc->GetUpdateListeners().Add(m_pListener);
    }
    ~CDocListening() { Stop(); }
    CDocListening(const CDocListening&) = delete;
    CDocListening& operator=(const CDocListening&) = delete;

    void Stop()
    {
        if (m_pDoc)
            m_pDoc->GetUpdateListeners().Remove(m_pListener);
        m_pDoc = nullptr;
    }

private:
    CFernixDoc* m_pDoc;
    IUpdateListener* m_pListener;
};
