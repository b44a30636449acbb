// A projection view that records the protocol's calls and keeps a one-number camera, so the base
// class's protocol and history can be checked without drawing anything.
#pragma once

#include "views/ProjView.h"
#include "views/ViewUndoQueue.h"

#include <vector>

namespace fxtest {

// Each protocol override appends its arguments to a public list, which a test reads after sending
// events. Calls of different kinds go to separate lists, so order is kept only within one kind.
// The camera is a single number that travels through the undo state's scale.
class CRecordingView : public CProjView
{
public:
    CRecordingView(CFernixDoc* doc, bool standalone = false, int32_t projection = 0)
        : CProjView(projection, standalone, doc)
    {
        resize(400, 300);
    }

    bool BeginDrag(uint32_t flags, const QPoint& press) override
    {
        begins.push_back(press);
        beginFlags.push_back(flags);
        // The call is recorded before the answer is given, so a refused drag still counts in
        // `begins`.
        return acceptDrag;
    }
    void DragTo(uint32_t flags, const QPoint& point) override
    {
        drags.push_back(point);
        dragFlags.push_back(flags);
    }
    void EndDrag(bool finished) override { ends.push_back(finished); }
    void OnToolButtonDown(const QPoint& point) override { buttonDowns.push_back(point); }
    void OnRubberBand() override { bands.push_back(GetRubberBandRect()); }
    void UpdateProjection(int axis, double position) override { projections.push_back({axis, position}); }
    void SaveViewState(CViewUndoState* state) override
    {
        state->kind = CViewUndoState::kPlan;
        state->scale = camera;
    }
    void RestoreViewState(const CViewUndoState* state) override
    {
        ++restores;
        // Null or another kind of state leaves the camera as it was, yet `restores` has already
        // counted the call.
        if (state && state->kind == CViewUndoState::kPlan)
            camera = state->scale;
    }

    bool acceptDrag = true;
    double camera = 0;
    int restores = 0;
    std::vector<QPoint> begins;
    std::vector<uint32_t> beginFlags;
    std::vector<QPoint> drags;
    std::vector<uint32_t> dragFlags;
    std::vector<bool> ends;
    std::vector<QPoint> buttonDowns;
    std::vector<QRect> bands;
    std::vector<std::pair<int, double>> projections;
};

} // namespace fxtest
