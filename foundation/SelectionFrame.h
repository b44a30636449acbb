// CSelectionFrame, the rubber-band frame around a selection: a band, an outline and eight grip
// handles, and the hit test that tells which handle (or the move area) a point is on.
#pragma once

#include "foundation/Rect.h"

#include <QtGui/QBrush>
#include <QtGui/QPen>

#include <cstdint>
#include <optional>

class QPainter;

inline constexpr uint32_t SELFRAME_BAND = 0x01;
inline constexpr uint32_t SELFRAME_OUTLINE = 0x02;
inline constexpr uint32_t SELFRAME_HANDLES_INSIDE = 0x04;
inline constexpr uint32_t SELFRAME_INSIDE_HIT = 0x08; // a point inside the rectangle answers 9
inline constexpr uint32_t SELFRAME_MOVE_AREA = 0x10;  // a point in the band answers 8 (move)

// Hit test answers besides the handles 0-7 (top-left, top-right, bottom-right, bottom-left, then
// the middles of the top, right, bottom and left edges).
inline constexpr int kSelFrameMove = 8;
inline constexpr int kSelFrameInside = 9;

class CSelectionFrame
{
public:
    CSelectionFrame();
    virtual ~CSelectionFrame() = default;

    void SetRect(const TRect& rect);
    void SetStyle(uint32_t flags, int bandWidth, int handleSize);
    void SetBrushes(const QBrush& band, const QBrush& handles, const QPen& outline);
    void SetMoveArea(bool on);
    void SetInsideHit(bool on);
    void SetHandleMask(uint32_t mask) { m_handleMask = mask; }
    uint32_t GetHandleMask() const { return m_handleMask; }
    void SetVisible(bool visible) { m_visible = visible; }

    void Draw(QPainter& dc, bool withHandles) const;
    // A handle 0-7, 8 (move), 9 (inside) or -1.
    int HitTest(int x, int y) const;
    // The cursor over a hit-test answer: none for -1 and unknown answers.
    virtual std::optional<Qt::CursorShape> GetHandleCursor(int handle) const;

    const TRect& GetRect() const { return m_rect; }
    const TRect& GetOuterRect() const { return m_outer; }
    const TRect& GetBandRect() const { return m_band; }
    const TRect& GetHitRect() const { return m_hit; }
    const TRect& GetHandleRect(int handle) const { return m_handles[handle]; }
    uint32_t GetFlags() const { return m_flags; }

private:
    void Recalc();

    TRect m_rect{0, 0, 100, 100};
    uint32_t m_handleMask = 0xFF;
    bool m_visible = true;
    uint32_t m_flags = SELFRAME_BAND | SELFRAME_MOVE_AREA;
    int m_bandWidth = 5;
    int m_handleSize = 6;
    QBrush m_bandBrush{Qt::white};
    QBrush m_handleBrush{Qt::black};
    QPen m_pen{Qt::black, 0};
    TRect m_outer;
    TRect m_band;
    TRect m_hit;
    TRect m_handles[8];
};
