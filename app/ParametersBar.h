// CParametersBar, the contents of the parameters pane on the right of the main frame: it holds
// the two editing mode bars and shows the one that suits the document's editing mode (the
// package mode bar in package and components mode, the grid mode bar in grid mode, none without
// a document), and passes every update notification it hears from the frame on to both, shown
// or not.
#pragma once

#include "foundation/UpdateListener.h"

#include <QtWidgets/QWidget>

class CGridModeBar;
class CModeBarBase;
class ICommandTarget;

class CParametersBar : public QWidget, public IUpdateListener
{
public:
    static constexpr int kNone = -1;
    static constexpr int kPackageBar = 0;
    static constexpr int kGridBar = 1;

    // Creates both bars (template 182 and 181) as children and shows the right one.
    explicit CParametersBar(QWidget* parent = nullptr);
    ~CParametersBar() override;

    // Both bars' command route (not owned).
    void SetCommandRoute(ICommandTarget* route);

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    // The idle update of the shown bar's buttons.
    void UpdateCommandButtons();

    int GetCurrentBar() const { return m_currentBar; }
    CModeBarBase* GetPackageModeBar() const { return m_packageBar; }
    CGridModeBar* GetGridModeBar() const { return m_gridBar; }
    // Counts the times a bar was shown or hidden (a switch within package mode shows nothing).
    int ShowCount() const { return m_shows; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void ShowCurrentBar();
    CModeBarBase* Bar(int index) const;

    int m_currentBar = kNone;
    CModeBarBase* m_packageBar = nullptr; // children
    CGridModeBar* m_gridBar = nullptr;
    int m_shows = 0;
};
