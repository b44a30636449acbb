// The objects manager's pictures and what one tree item shows for a node: the item image (the
// node's icon beside a selection mark), the state image (display mode, multi-selection box and
// notes mark side by side), the disabled overlay and bold type. Items keep the indices; the tree
// draws the composed images they name and hit-tests clicks on the strips' rectangles.
#pragma once

#include "foundation/StateImageList.h"
#include "foundation/ui/IconSet.h"

#include <QtCore/QString>

#include <cstdint>

class CNodeObj;

// Item image strips and state image strips, as the hit tests answer them.
enum EItemStrip : int { kStripIcon = 0, kStripMark = 1 };
enum EStateStrip : int { kStripDisplayMode = 0, kStripCheckBox = 1, kStripNotes = 2 };

struct TObjectItemContents
{
    QString text;
    int32_t image = 0;         // 1 + icon + 69 x mark, mark 0
    int32_t selectedImage = 0; // the same with mark 1
    int32_t state = 0;         // 0 for no state image, else 1 + mode + 4 x ticked + 8 x notes
    bool overlay = false;      // disabled: the overlay image over the item image
    bool bold = false;
    int32_t childCount = 0; // children the tree shows

    friend bool operator==(const TObjectItemContents&, const TObjectItemContents&) = default;
};

class CObjectsManagerImages
{
public:
    static constexpr int kIconCount = CIconSet::kNodeIconCount;
    static constexpr int kItemWidth = 30;
    static constexpr int kStateWidth = 43;
    static constexpr int kImageHeight = 16;

    // Draws the source strips and composes both lists.
    CObjectsManagerImages();

    static int32_t ItemImageIndex(int32_t icon, int32_t mark) { return 1 + icon + kIconCount * mark; }
    static int32_t StateImageIndex(int32_t mode, bool ticked, bool notes)
    {
        return 1 + mode + 4 * (ticked ? 1 : 0) + 8 * (notes ? 1 : 0);
    }

    // Image 0 of the item list is the disabled overlay; a bad index answers a null image.
    const QImage& ItemImage(int32_t index) const;
    const QImage& StateImage(int32_t index) const;
    const TImageList& ItemImages() const { return m_items; }
    const TImageList& StateImages() const { return m_states; }
    // The strip under a point of an item image or a state image (icon coordinates), or -1.
    int HitTestItemStrip(int x, int y) const { return m_itemComposer.HitTestState(x, y); }
    int HitTestStateStrip(int x, int y) const { return m_stateComposer.HitTestState(x, y); }

private:
    TImageList m_items;
    TImageList m_states;
    TStateImageList m_itemComposer;
    TStateImageList m_stateComposer;
    QImage m_null;
};

// The node's display mode: 3 hidden, else 0 wireframe, else 2 custom look, else 1 kind colours.
int32_t NodeDisplayMode(const CNodeObj& node);
// Children without the generated flags, which the tree leaves out.
int32_t CountShownChildren(const CNodeObj& node);
bool IsShownInTree(const CNodeObj& node);
// Bold for auxiliary groups and for packages, enclosures, interiors, containers and room sides.
TObjectItemContents ComputeItemContents(const CNodeObj& node, bool auxiliary, bool auxiliaryGroup);
