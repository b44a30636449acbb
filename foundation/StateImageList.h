// Icon lists whose images are composed from state overlays: each state (a checked mark, a lock,
// a warning ...) has a strip of frames, one per value, drawn at its own place in the icon, and
// the list holds one composed icon for every combination of values after its base images.
#pragma once

#include "foundation/Rect.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtGui/QImage>

#include <memory>
#include <vector>

// The icons of a tree or list: all of one size.
struct TImageList
{
    QSize iconSize;
    QList<QImage> images;
};

// A row of the strip table: the frames side by side in one bitmap, each as wide as the rectangle.
struct TStateStrip
{
    int state = -1; // negative: drawn in every icon with its first frame, not a state
    TRect rect;     // where in the icon the frame goes
    QImage bitmap;
    QRgb transparent = 0xFFFF00FF; // pixels of this colour are not drawn
};

class TStateImageList;

// One value per state; given back with Release.
class TStateVector
{
public:
    std::vector<int> values;
    // Back to its list's cache, or freed when the cache is taken. The list must still exist.
    void Release();

private:
    friend class TStateImageList;
    explicit TStateVector(TStateImageList* owner, size_t states) : values(states, 0), m_owner(owner) {}
    TStateImageList* m_owner;
};

class TStateImageList
{
public:
    TStateImageList() = default;
    ~TStateImageList() { Clear(); }
    TStateImageList(const TStateImageList&) = delete;
    TStateImageList& operator=(const TStateImageList&) = delete;

    // Appends one icon per combination of state values to the list, after its base images. False,
    // with nothing appended, for a strip whose rectangle is empty or wider than its bitmap, or more
    // than 65,536 combinations.
    bool Build(TImageList& list, const TStateStrip* strips, int count);
    // Base image count plus the sum of value x stride.
    int GetImageIndex(const TStateVector& states) const;
    // The first state whose rectangle holds the icon point, or -1.
    int HitTestState(int x, int y) const;
    // A zeroed vector: the cached one, or a new one.
    TStateVector* AcquireStates();
    void Clear();

    int GetBaseCount() const { return m_baseCount; }
    int GetStateCount() const { return static_cast<int>(m_states.size()); }
    int GetValueCount(int state) const { return m_states[static_cast<size_t>(state)].values; }
    int GetStride(int state) const { return m_states[static_cast<size_t>(state)].stride; }

private:
    friend class TStateVector;
    struct TState
    {
        TRect rect;
        int values = 1; // a state no strip names has one value
        int stride = 1;
    };
    int m_baseCount = 0;
    std::vector<TState> m_states;
    std::unique_ptr<TStateVector> m_cache;
};
