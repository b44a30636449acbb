// The camera history of one projection view: a fixed number of saved states that Previous and
// Next walk through. The view fills and restores each state itself, so the queue knows no camera.
#pragma once

#include "views/PanelView.h"

#include <cstdint>
#include <memory>
#include <vector>

class CProjView;

// One saved camera. Kind 1 is filled by plan views, 2 by 3-D views; a view ignores the other kind.
class CViewUndoState
{
public:
    enum EKind : int32_t { kEmpty = 0, kPlan = 1, k3D = 2 };

    virtual ~CViewUndoState() = default;

    int32_t kind = kEmpty;
    // 3-D view.
    double matrix[16] = {};
    double zoom = 0;
    double windowBox0[4] = {};
    double windowBox1[4] = {};
    int32_t windowFitted = 0;
    double rotation[4] = {};
    double scrollPosition3D[2] = {};
    double target[3] = {};
    double modelSize = 0;
    // Plan view.
    double scrollPosition2D[2] = {};
    double scale = 0;
    double windowCentre[2] = {};
};

class CViewUndoQueue : public IViewHistory
{
public:
    static constexpr int32_t kDefaultCapacity = 100;

    CViewUndoQueue(CProjView& view, int32_t capacity);
    ~CViewUndoQueue() override;
    CViewUndoQueue(const CViewUndoQueue&) = delete;
    CViewUndoQueue& operator=(const CViewUndoQueue&) = delete;

    // The view's present camera becomes the newest state; states undone before are dropped, and a
    // full queue forgets its oldest.
    void Push();
    void GoBack() override;
    void GoForward() override;
    bool CanGoBack() const override { return m_current > 0; }
    bool CanGoForward() const override { return m_current >= 0 && m_current < m_last; }
    void Clear();

    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetCurrent() const { return m_current; }
    int32_t GetLast() const { return m_last; }
    // Null for an empty slot or an index outside the queue.
    const CViewUndoState* GetState(int32_t index) const;

private:
    CProjView& m_view;
    std::vector<std::unique_ptr<CViewUndoState>> m_states;
    int32_t m_capacity;
    int32_t m_current = -1;
    int32_t m_last = -1;
};
