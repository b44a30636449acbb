// The interaction state that all views of a document share: the active view, the mouse mode (and
// the one a temporary switch returns to), the paint target and the grid display mode. Every
// change is announced to the views with hint 0x4.
#pragma once

#include <cstdint>

class CDocFacade;

// What the document needs of the view that has the focus: whether it is a plan view, and for a
// plan the model axis (0-2) it shows along each screen axis (0 horizontal, 1 vertical) with the
// sign (+1 or -1) in which that model axis runs on the screen.
class IDocActiveView
{
public:
    virtual bool IsPlanView() const = 0;
    virtual int32_t GetModelAxis(int32_t screenAxis) const = 0;
    virtual int32_t GetScreenSign(int32_t screenAxis) const = 0;

protected:
    virtual ~IDocActiveView() = default;
};

class CDocViewState
{
public:
    static constexpr uint32_t kHintViewState = 0x4;
    enum EMouseMode : int32_t { kSelect = 0, kZoom, kPanRotate, kPaint, kRotateTexture, kPick };

    explicit CDocViewState(CDocFacade& doc) : m_doc(doc) {}

    IDocActiveView* GetActiveView() const { return m_activeView; }
    int32_t GetMouseMode() const { return m_mouseMode; }
    int32_t GetSavedMouseMode() const { return m_savedMouseMode; }
    bool IsPaintPerFace() const { return m_paintPerFace; }
    int32_t GetGridDisplayMode() const { return m_gridDisplayMode; }

    // A new mode forgets the one a temporary switch saved.
    void SetMouseMode(int32_t mode);
    // Saves the current mode (unless one is saved already) and switches.
    void SetMouseModeTemporarily(int32_t mode);
    // Back to the saved mode when it differs from the current one.
    void RestoreMouseMode();
    // The view goes (null) before it is destroyed.
    void SetActiveView(IDocActiveView* view);
    void SetPaintPerFace(bool perFace);
    void SetGridDisplayMode(int32_t mode);

private:
    void Notify();

    CDocFacade& m_doc;
    IDocActiveView* m_activeView = nullptr; // not owned
    int32_t m_mouseMode = kSelect;
    bool m_paintPerFace = true;
    int32_t m_savedMouseMode = -1;
    int32_t m_gridDisplayMode = 0;
};
