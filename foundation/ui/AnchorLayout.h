// TAnchorLayout keeps child windows anchored to the edges of a resized parent: each entry keeps
// the distances its flags name and Apply recomputes those edges from the parent's new size.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointer>

#include <cstdint>
#include <vector>

class QWidget;

// Anchor flags of an edge: which parent edge it follows. Of the two flags of an edge, the second
// wins when both are set; an edge with neither keeps its place.
inline constexpr uint8_t kAnchorLeftToLeft = 0x01;
inline constexpr uint8_t kAnchorLeftToRight = 0x02;
inline constexpr uint8_t kAnchorRightToLeft = 0x04;
inline constexpr uint8_t kAnchorRightToRight = 0x08;
inline constexpr uint8_t kAnchorTopToTop = 0x10;
inline constexpr uint8_t kAnchorTopToBottom = 0x20;
inline constexpr uint8_t kAnchorBottomToTop = 0x40;
inline constexpr uint8_t kAnchorBottomToBottom = 0x80;

// A row of an anchor table, which ends with an entry whose id is -1.
struct TAnchorEntry
{
    int id;
    uint8_t flags;
};

struct TAnchorLayout
{
    struct Entry
    {
        QPointer<QWidget> window; // may be null: skipped
        uint8_t flags = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    TAnchorLayout() = default;
    void Reset();
    // The first child (id -1) or the child of that id and count consecutive children after it
    // in the dialog's order (all of them for -1), each with the flags; then CaptureOffsets.
    // False when no window was taken.
    bool InitFromChildren(QWidget* parent, int firstId, int count, uint8_t flags);
    // One entry a table row (a missing item keeps a null window), then CaptureOffsets.
    bool InitFromTable(QWidget* parent, const TAnchorEntry* table);
    // The distances that each entry's flags name, from the windows' places now; false without
    // entries or parent.
    bool CaptureOffsets();
    // Moves and sizes each window from its distances and the parent's size now, plus the extra
    // shift; false without entries or parent.
    bool Apply();

    QPointer<QWidget> parent;
    std::vector<Entry> entries;
    QPoint shift;
};
