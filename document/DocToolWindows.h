// The document's modeless tool windows: at most one window per tool, made by the user interface's
// factory. The document learns when a window goes, whether it closed itself or was closed.
#pragma once

#include <QtCore/QPointer>

#include <array>
#include <functional>
#include <memory>

class QObject;

enum class EDocTool : int {
    kMeasure,
    kDistanceToolkit,
    kReferencePoint,
    kResistorConversion,
    kModelCheck,
    kGlobalConditions,
    kCount
};

class CDocToolWindows
{
public:
    // The action runs once for each window that goes, after it has left this list.
    explicit CDocToolWindows(std::function<void(EDocTool)> onClosed);
    // Destroys the open windows without their close actions.
    ~CDocToolWindows();
    CDocToolWindows(const CDocToolWindows&) = delete;
    CDocToolWindows& operator=(const CDocToolWindows&) = delete;

    QObject* Get(EDocTool tool) const { return m_windows[Index(tool)].data(); }
    bool IsOpen(EDocTool tool) const { return Get(tool) != nullptr; }
    // Keeps the window as the tool's; its destruction runs the close action.
    void Adopt(EDocTool tool, QObject* window);
    // The window leaves at once and is destroyed once its events are done (it may be the one
    // asking); then the close action runs. Nothing when the tool has no window.
    void Close(EDocTool tool);
    // Every window is destroyed now, without close actions (the document's contents go).
    void DestroyAll();

private:
    static int Index(EDocTool tool) { return static_cast<int>(tool); }

    std::function<void(EDocTool)> m_onClosed;
    std::array<QPointer<QObject>, static_cast<int>(EDocTool::kCount)> m_windows;
    std::unique_ptr<QObject> m_context; // the receiver of the windows' destroyed signals
};
