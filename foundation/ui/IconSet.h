// The program's own pictures: one SVG file for each command that has a toolbar button and for
// each node icon index of the objects manager, compiled in under ":/icons/". Every picture is
// drawn on a 16-pixel grid and keeps to the top 15 rows, so the same drawing serves the 16 x 16
// tree icons and the 16 x 15 toolbar buttons; the toolbar gets it at twice that size as well for
// high-density screens. Disabled buttons use Qt's disabled rendering of the same picture.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <cstdint>
#include <span>

// A command id or a node icon index, and the name of its picture's file (without folder and
// ".svg"): "command-document-open", "node-fan".
struct TIconEntry
{
    int32_t key;
    const char* file;
};

class CIconSet
{
public:
    // The size a toolbar shows, and the number of icon indices a node may answer.
    static constexpr QSize kToolbarSize{16, 15};
    static constexpr int kNodeIconCount = 69;

    // Both tables in ascending key order.
    static std::span<const TIconEntry> CommandTable();
    static std::span<const TIconEntry> NodeTable();

    // The resource path of the picture, or empty when the command or index has none.
    static QString CommandIconPath(uint32_t command);
    static QString NodeIconPath(int32_t index);

    // The picture drawn at a size, on a transparent background (16 x 15 and 32 x 30 are its top
    // rows); a null image for a missing or broken file.
    static QImage Render(const QString& path, QSize size);
    // A picture of resources/pictures ("crossflow-fan-lengths") at the size its drawing gives, on
    // white; a null image for a missing or broken file.
    static QImage Picture(const char* name);
    // A command's icon for buttons and menus (16 x 15 and, for a device pixel ratio of 2,
    // 32 x 30), or a null icon when the command has no picture.
    static QIcon CommandIcon(uint32_t command);
    // A node's 16 x 16 picture, or a null image when the index has none.
    static QImage NodeIcon(int32_t index);
};
