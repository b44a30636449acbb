// The windows of other subsystems that the main frame hosts or owns: the parameters bar's
// contents, the objects manager, the convergence monitor and the geometry import window. Each
// subsystem installs its factory at start-up; a part without a factory is simply absent (its
// show command does nothing). A part that is an IUpdateListener hears the frame's updates; one
// that is an IFrameIdleUi has its controls' states updated at each idle pass.
#pragma once

#include <cstdint>
#include <functional>

class CCommandRouter;
class CObject;
class QWidget;

// A part whose controls take their enabled and checked states from the command route.
class IFrameIdleUi
{
public:
    virtual void UpdateCommandUi(CCommandRouter& router) = 0;

protected:
    virtual ~IFrameIdleUi() = default;
};

// A part whose title follows the frame's (the convergence monitor).
class IFrameTitleFollower
{
public:
    virtual void UpdateTitle() = 0;

protected:
    virtual ~IFrameTitleFollower() = default;
};

// The geometry import window (STL or STEP files).
class IStlImportWindow
{
public:
    enum EMode : int { kModeStl = 1, kModeStep = 2 };

    virtual QWidget* GetWidget() = 0;
    virtual void SetDataSet(CObject* dataSet) = 0;
    virtual void SetMode(int mode) = 0;
    virtual int GetMode() const = 0;

protected:
    virtual ~IStlImportWindow() = default;
};

// The frame that hosts the import window: the import commands show it through the main window.
class IStlImportWindowHost
{
public:
    // Made once (through TFrameParts::stlImportWindow), then shown again, for the data set.
    virtual void ShowStlImportWindow(CObject* dataSet, bool stl) = 0;

protected:
    virtual ~IStlImportWindowHost() = default;
};

// Each factory is given the frame window that hosts or owns the part.
struct TFrameParts
{
    // The contents of the parameters bar (its mode bars), made once with the frame.
    std::function<QWidget*(QWidget& frame, QWidget* pane)> parametersBar;
    // The objects manager, a top-level window of the frame; made at each show, deleted at hide.
    std::function<QWidget*(QWidget& frame)> objectsManager;
    // The convergence monitor, a top-level window without parent; made at each show.
    std::function<QWidget*(QWidget& frame)> monitorWindow;
    // The import window for a data set, a top-level window without parent.
    std::function<IStlImportWindow*(QWidget& frame, CObject* dataSet)> stlImportWindow;
};

// The factories of the process (filled at start-up; tests install doubles).
TFrameParts& GetFrameParts();
// Fills the factories this program has that are still empty (the program's start-up).
void InstallFrameParts();
