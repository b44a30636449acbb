// The main window of FernixDC: the menu bar, the status line and the document's title. It asks
// the application before it closes and hands dropped files to the document manager.
#pragma once

#include <QtWidgets/QMainWindow>

#include <functional>

class CFernixDoc;
class CWindowLayout;

class CMainFrameWnd : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrameWnd(QWidget* parent = nullptr);

    // Asked when the window is about to close (the close box, Exit, a termination signal);
    // false keeps it open.
    void SetCloseQuery(std::function<bool()> query) { m_closeQuery = std::move(query); }
    // Called with each file dropped on the window, once it accepts drops.
    void SetDropHandler(std::function<void(const QString& path)> handler) { m_dropHandler = std::move(handler); }
    // The document whose title the window shows (not owned).
    void SetDocument(CFernixDoc* doc) { m_doc = doc; }
    void SetLayout(CWindowLayout* layout) { m_layout = layout; }

    // Records whether the convergence monitor is shown (the monitor window itself comes later).
    virtual void ShowMonitorWindow(bool show);
    // The idle pass: the title follows the document's name and modified state.
    void OnIdleUpdate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<bool()> m_closeQuery;
    std::function<void(const QString&)> m_dropHandler;
    CFernixDoc* m_doc = nullptr;
    CWindowLayout* m_layout = nullptr;
};
