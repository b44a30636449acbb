// What the main frame's client area needs of the view in each of its four panels: the
// projection it shows, its widget, its camera history and whether it is the document's active
// view. The views register a factory here at start-up; until they do, each panel holds a
// placeholder that takes the focus and becomes the active view. The other way round, what a view
// needs of the panel area around it and of the frame window, which the shell implements.
#pragma once

#include "document/DocViewState.h"
#include "foundation/UpdateListener.h"

#include <cstdint>
#include <functional>

class CFernixDoc;
class QWidget;

// The camera history of a view (Previous and Next, commands 32942 and 32943).
class IViewHistory
{
public:
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;

protected:
    virtual ~IViewHistory() = default;
};

// A panel view is the document's active view while it has the focus (it then sets itself in the
// document's view state), and hears the updates the client area passes on.
class IPanelView : public IDocActiveView, public IUpdateListener
{
public:
    // Projection 0-5: the plans (front, rear, top, bottom, left, right); 6: the 3-D view.
    static constexpr int32_t kProjectionCount = 7;
    static constexpr int32_t kPerspective = 6;

    virtual int32_t GetProjection() const = 0;
    // The view's window. The view lives as long as its widget: deleting the widget deletes the
    // view (usually the view is the widget).
    virtual QWidget* GetWidget() = 0;
    // The camera history, or null for a view without one.
    virtual IViewHistory* GetViewHistory() = 0;
    // True while the document's view state names this view (or the view stands alone).
    virtual bool IsActiveView() const = 0;
};

// The client area that holds the panel views (the view's parent widget).
class IPanelArea
{
public:
    // True while the area shows only its active panel.
    virtual bool IsMaximized() const = 0;

protected:
    virtual ~IPanelArea() = default;
};

// The frame window around the panel area (the view's top-level widget).
class IPanelFrame
{
public:
    // The first 3-D view of the frame's panels, or null.
    virtual IPanelView* Get3DPanelView() const = 0;
    // The keyboard focus to the frame's parameters bar, when it has one.
    virtual void FocusControlBar() = 0;

protected:
    virtual ~IPanelFrame() = default;
};

// Makes the view of a projection 0-6 as a child of parent, for the document (which may be
// null); null for a projection it cannot show.
using TPanelViewFactory = std::function<IPanelView*(int32_t projection, CFernixDoc* doc, QWidget* parent)>;

// The factory the views install (an empty one brings back the placeholders); answers the
// previous one.
TPanelViewFactory SetPanelViewFactory(TPanelViewFactory factory);
// A view of the projection: the installed factory's, else a placeholder; null for a projection
// outside 0-6.
IPanelView* CreatePanelView(int32_t projection, CFernixDoc* doc, QWidget* parent);
