/*
 * Composes an icon for every combination of state values and finds it again by arithmetic. Build
 * takes each state's value count from its strip, gives the state a stride and appends the icons in
 * the order GetImageIndex relies on. AcquireStates hands out a value vector sized for the current
 * states, and Release takes it back, with the list keeping one spare.
 */
#include "foundation/StateImageList.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t kMaxCombinations = 65536;

// The strip's frames with the transparent colour cleared, ready to be drawn over an icon.
QImage MaskedFrames(const TStateStrip& strip)
{
    QImage image = strip.bitmap.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is left out of the comparison, so only red, green and blue decide.
    const QRgb key = strip.transparent & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return image;
}

} // namespace

void TStateVector::Release()
{
    // The vector hands itself to the cache or deletes itself, so the caller must not use its
    // pointer afterwards.
    if (m_owner && !m_owner->m_cache)
        m_owner->m_cache.reset(this);
    else
        delete this;
}

bool TStateImageList::Build(TImageList& list, const TStateStrip* strips, int count)
{
    Clear();
    m_baseCount = static_cast<int>(list.images.size());
    std::vector<int> frameCounts;
    for (int i = 0; i < count; ++i) {
        const TStateStrip& strip = strips[i];
        const int width = strip.rect.Width();
        if (width <= 0 || strip.rect.Height() <= 0 || strip.bitmap.width() < width)
            return false;
        frameCounts.push_back(strip.bitmap.width() / width);
        if (strip.state >= 0) {
            if (static_cast<size_t>(strip.state) >= m_states.size())
                m_states.resize(static_cast<size_t>(strip.state) + 1);
            m_states[static_cast<size_t>(strip.state)].rect = strip.rect;
            m_states[static_cast<size_t>(strip.state)].values = frameCounts.back();
        }
    }
    int64_t combinations = 1;
    for (TState& state : m_states) {
        // States with 2 and 3 values get strides 1 and 2 and make 6 icons. Icon 5 then shows
        // values 5 / 1 % 2 = 1 and 5 / 2 % 3 = 2, and GetImageIndex returns to it with 1 x 1 + 2 x
        // 2 = 5.
        state.stride = static_cast<int>(combinations);
        combinations *= state.values;
        // Checking after each factor keeps the product far from overflow and lets the next stride
        // fit an int.
        if (combinations > kMaxCombinations) {
            m_states.clear();
            return false;
        }
    }
    std::vector<QImage> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(MaskedFrames(strips[i]));
    for (int64_t c = 0; c < combinations; ++c) {
        QImage icon(list.iconSize, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        // Strips are drawn in table order, so a later one covers an earlier one where they
        // overlap.
        for (int i = 0; i < count; ++i) {
            const TStateStrip& strip = strips[i];
            int frame = 0;
            if (strip.state >= 0) {
                const TState& state = m_states[static_cast<size_t>(strip.state)];
                frame = static_cast<int>((c / state.stride) % state.values);
            }
            const int w = strip.rect.Width();
            painter.drawImage(QPoint(strip.rect.left, strip.rect.top), frames[static_cast<size_t>(i)],
                              QRect(frame * w, 0, w, strip.rect.Height()));
        }
        painter.end();
        list.images.append(icon);
    }
    return true;
}

int TStateImageList::GetImageIndex(const TStateVector& states) const
{
    int index = m_baseCount;
    const size_t n = std::min(states.values.size(), m_states.size());
    // Values are not range-checked here: one outside 0 to count - 1 would lead to another
    // combination's icon or past the list's own.
    for (size_t i = 0; i < n; ++i)
        index += states.values[i] * m_states[i].stride;
    return index;
}

int TStateImageList::HitTestState(int x, int y) const
{
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].rect.Contains(x, y))
            return static_cast<int>(i);
    return -1;
}

TStateVector* TStateImageList::AcquireStates()
{
    // Release empties the cache, so two vectors held at once are separate objects.
    TStateVector* states = m_cache ? m_cache.release() : new TStateVector(this, m_states.size());
    // A vector kept from an earlier use, or from before a rebuild, starts clean.
    states->values.assign(m_states.size(), 0);
    return states;
}

void TStateImageList::Clear()
{
    m_states.clear();
    m_cache.reset();
    m_baseCount = 0;
}
