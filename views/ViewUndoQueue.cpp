/*
 * Keeps the saved cameras in slots 0 to m_last, with m_current marking the one last saved or
 * restored. Push stores after m_current; the walks restore a neighbouring slot and then move
 * m_current. Both indexes are -1 while the queue is empty.
 */
#include "views/ViewUndoQueue.h"

#include "views/ProjView.h"

#include <algorithm>

CViewUndoQueue::CViewUndoQueue(CProjView& view, int32_t capacity)
    : m_view(view), m_capacity(std::max<int32_t>(1, capacity))
{
    m_states.resize(static_cast<size_t>(m_capacity));
}

CViewUndoQueue::~CViewUndoQueue()
{
    Clear();
}

void CViewUndoQueue::Push()
{
    auto state = std::make_unique<CViewUndoState>();
    m_view.SaveViewState(state.get());
    if (m_current == m_capacity - 1)
    {
        // With three slots holding A, B, C and C current, pushing D leaves B, C, D and both
        // indexes at 2.
        std::move(m_states.begin() + 1, m_states.end(), m_states.begin());
        m_states.back() = std::move(state);
        return;
    }
    // Pushing at index 1 with m_last 4 frees slots 2 to 4, then fills 2.
    for (int32_t i = m_current + 1; i <= m_last; ++i)
        m_states[static_cast<size_t>(i)].reset();
    m_last = m_current;
    ++m_current;
    ++m_last;
    m_states[static_cast<size_t>(m_current)] = std::move(state);
}

void CViewUndoQueue::GoBack()
{
    if (m_current < 1)
        return;
    m_view.RestoreViewState(m_states[static_cast<size_t>(m_current - 1)].get());
    --m_current;
}

void CViewUndoQueue::GoForward()
{
    if (!CanGoForward())
        return;
    m_view.RestoreViewState(m_states[static_cast<size_t>(m_current + 1)].get());
    ++m_current;
}

void CViewUndoQueue::Clear()
{
    for (auto& state : m_states)
        state.reset();
    m_current = -1;
    m_last = -1;
}

const CViewUndoState* CViewUndoQueue::GetState(int32_t index) const
{
    if (index < 0 || index >= m_capacity)
        return nullptr;
    return m_states[static_cast<size_t>(index)].get();
}
