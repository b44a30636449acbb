/*
 * Paints the tree's small source pictures in code, lets two composers combine them into image
 * lists, and works out from a node which composed image its item names. The constructor puts image
 * 0 into each list, the overlay or a blank, before the composer builds the rest, which is why the
 * index formulas add 1. ComputeItemContents needs no image object: it joins the static index
 * formulas with the node's flags, icon, notes and children. Frame order in the strips, strip order
 * in the constructor and the index formulas must therefore change together.
 */
#include "dialogs/ObjectsManagerImages.h"

#include "foundation/ui/IconSet.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>

namespace {

// The key colour that stands for see-through pixels. It fills the background of the mark strips,
// so a picture drawn in exactly this colour would vanish.
constexpr QRgb kMagenta = 0xFFFF00FF;

// Frame i starts at x = i * width. The drawing functions add that offset themselves, so their
// coordinates are those of the whole strip, not of one frame.
QImage Strip(int frames, int width, int height, QRgb background)
{
    QImage image(frames * width, height, QImage::Format_ARGB32);
    image.fill(background);
    return image;
}

// The node icons side by side, frame i for icon index i; an index without a picture stays
// empty. Drawn on transparency, so the strip's key colour is one no picture uses.
QImage NodeIcons()
{
    QImage image(CObjectsManagerImages::kIconCount * 16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The key both selects the picture and places it: key 5 lands at x = 80. Gaps in the table
    // leave transparent frames, so later icons keep their index.
    for (const TIconEntry& entry : CIconSet::NodeTable())
        p.drawImage(entry.key * 16, 0, CIconSet::NodeIcon(entry.key));
    return image;
}

// Two selection marks: none, and an arrow pointing at the label.
QImage SelectionMarks()
{
    QImage image = Strip(2, 11, 14, kMagenta);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    // Frame 1 starts at x = 11, so the arrow spans 2 to 9 within it. Frame 0 stays pure
    // background, which is the mark for an unselected item.
    const QPoint arrow[] = {QPoint(13, 3), QPoint(20, 7), QPoint(13, 11)};
    p.drawPolygon(arrow, 3);
    return image;
}

// Display modes: wireframe, kind colours, custom look, hidden.
QImage DisplayModes()
{
    // The frame number is the mode that NodeDisplayMode answers, 0 to 3 from left to right.
    QImage image = Strip(4, 16, 16, kMagenta);
    QPainter p(&image);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    // A pen outline makes the box one pixel larger than the size given: x runs from 2 to 13 inside
    // the 16 pixel frame.
    p.drawRect(2, 3, 11, 10);
    p.setBrush(QColor(80, 150, 230));
    p.drawRect(18, 3, 11, 10);
    // The gradient uses strip coordinates too: frame 2 starts at x = 32, so 34 to 45 spans its
    // box.
    QLinearGradient custom(34, 3, 45, 13);
    custom.setColorAt(0, QColor(230, 120, 40));
    custom.setColorAt(1, QColor(60, 180, 90));
    p.setBrush(custom);
    p.drawRect(34, 3, 11, 10);
    p.setPen(QPen(QColor(160, 0, 0), 2));
    p.drawLine(50, 4, 61, 12);
    p.drawLine(50, 12, 61, 4);
    return image;
}

// Frame 0 is the empty box and frame 1 the ticked one. With the outline, a size of 10 fills all 11
// pixels of a frame, so the two boxes touch without overlapping.
QImage CheckBoxes()
{
    QImage image = Strip(2, 11, 11, kMagenta);
    QPainter p(&image);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, 10, 10);
    p.drawRect(11, 0, 10, 10);
    p.setPen(QPen(QColor(0, 120, 0), 2));
    p.drawLine(13, 5, 15, 8);
    p.drawLine(15, 8, 19, 2);
    return image;
}

// Frame 0 stays empty for a node without notes. Frame 1 starts at x = 12, and its sheet covers x
// 14 to 22.
QImage NotesMarks()
{
    QImage image = Strip(2, 12, 14, kMagenta);
    QPainter p(&image);
    p.setPen(QColor(120, 100, 0));
    p.setBrush(QColor(255, 240, 120));
    p.drawRect(14, 1, 8, 11);
    p.drawLine(16, 4, 20, 4);
    p.drawLine(16, 7, 20, 7);
    return image;
}

// As large as a whole item image, but the stroke stays within the icon's part at the left, leaving
// the selection mark uncovered.
QImage DisabledOverlay()
{
    QImage image(30, 16, QImage::Format_ARGB32);
    image.fill(kMagenta);
    QPainter p(&image);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(3, 13, 14, 2);
    // Painting has to end before the pixels are read by the conversion.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Clears each pixel whose red, green and blue equal the key, whatever its alpha. The conversion
// comes first because the loop reads every pixel as a 32-bit QRgb. A blend of the key with another
// colour would not match and would stay visible.
QImage WithoutKey(QImage image, QRgb key)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    return image;
}

} // namespace

CObjectsManagerImages::CObjectsManagerImages()
{
    m_items.iconSize = QSize(kItemWidth, kImageHeight);
    m_items.images.append(WithoutKey(DisabledOverlay(), kMagenta));
    // Each rectangle is left, top, right, bottom and has the size of one frame: 17 - 1 = 16 for an
    // icon, 29 - 18 = 11 for a mark. Icons come first because the index formula steps by 1 per
    // icon and by kIconCount per mark.
    const TStateStrip itemStrips[] = {
        {kStripIcon, {1, 0, 17, 16}, NodeIcons(), kMagenta},
        {kStripMark, {18, 1, 29, 15}, SelectionMarks(), kMagenta},
    };
    m_itemComposer.Build(m_items, itemStrips, 2);

    m_states.iconSize = QSize(kStateWidth, kImageHeight);
    QImage blank(kStateWidth, kImageHeight, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    m_states.images.append(blank);
    // Listed in the order of the index formula, not from left to right: the mode steps by 1, the
    // tick by 4 and the notes by 8. Mode 2, ticked and without notes gives 1 + 2 + 4 = 7.
    const TStateStrip stateStrips[] = {
        {kStripDisplayMode, {13, 0, 29, 16}, DisplayModes(), kMagenta},
        {kStripCheckBox, {1, 3, 12, 14}, CheckBoxes(), kMagenta},
        {kStripNotes, {30, 1, 42, 15}, NotesMarks(), kMagenta},
    };
    m_stateComposer.Build(m_states, stateStrips, 3);
}

// The reference points into this object, either to a list entry or to m_null, so it must not
// outlive it.
const QImage& CObjectsManagerImages::ItemImage(int32_t index) const
{
    return index >= 0 && index < m_items.images.size() ? m_items.images[index] : m_null;
}

// Index 0 is the blank picture of an item without state, which is not the null image given for an
// index out of range.
const QImage& CObjectsManagerImages::StateImage(int32_t index) const
{
    return index >= 0 && index < m_states.images.size() ? m_states.images[index] : m_null;
}

// The order of the tests ranks the flags: a node that is both hidden and wireframe answers 3.
int32_t NodeDisplayMode(const CNodeObj& node)
{
    if (node.HasFlags(kNodeHidden))
        return 3;
    if (node.HasFlags(kNodeWireframe))
        return 0;
    if (node.HasFlags(kNodeCustomLook))
        return 2;
    return 1;
}

bool IsShownInTree(const CNodeObj& node)
{
    return !node.HasFlags(kNodeGeneratedMask);
}

int32_t CountShownChildren(const CNodeObj& node)
{
    const CGroupObj* group = node.AsGroupObj();
    if (!group)
        return 0;
    // Counts direct children only, and expects GetChildAt to give an object for every index below
    // the count.
    int32_t count = 0;
    for (int32_t i = 0; i < group->GetChildCount(); ++i)
        if (IsShownInTree(*group->GetChildAt(i)))
            ++count;
    return count;
}

TObjectItemContents ComputeItemContents(const CNodeObj& node, bool auxiliary, bool auxiliaryGroup)
{
    TObjectItemContents c;
    c.text = node.GetName();
    // An icon index outside the strip would name an image of the other mark.
    int32_t icon = node.GetIconIndex();
    // With 69 icons, index 69 and mark 0 would give 70, which is icon 0 with the arrow. Such an
    // index falls back to icon 0.
    if (icon < 0 || icon >= CObjectsManagerImages::kIconCount)
        icon = 0;
    c.image = CObjectsManagerImages::ItemImageIndex(icon, 0);
    c.selectedImage = CObjectsManagerImages::ItemImageIndex(icon, 1);
    c.childCount = CountShownChildren(node);
    c.overlay = node.HasFlags(kNodeInactive);
    // The class tests go through a non-const reference, but only whether they answer null is used
    // here.
    auto& n = const_cast<CNodeObj&>(node);
    c.bold = auxiliaryGroup || n.AsPackageObj() || n.AsEnclosureObj() || n.AsInteriorObj() || n.AsContainerObj() ||
             n.AsESideObj();
    // An auxiliary item gets the blank image whatever its node's flags. Otherwise a ticked node
    // with kind colours and notes gives 1 + 1 + 4 + 8 = 14.
    c.state = auxiliary ? 0
                        : CObjectsManagerImages::StateImageIndex(NodeDisplayMode(node), node.HasFlags(kNodeMultiSelected),
                                                                 node.GetNotes() != nullptr);
    return c;
}
