// CLineStyleCombo: a drop list of a probe's line styles (the stored codes 0-4 as item data), each
// item drawn as a framed sample line in its pen style, in the list and in the closed box alike.
#pragma once

#include <QtWidgets/QComboBox>

#include <cstdint>

class QPainter;
class QRect;

class CLineStyleCombo : public QComboBox
{
public:
    explicit CLineStyleCombo(QWidget* parent = nullptr);

    // The style shown (item data), or the first entry's for a code outside the list.
    void SetLineStyle(int32_t style);
    int32_t GetLineStyle() const;

    // One item: a frame (pressed for the selected one) and a 1-pixel line across its middle in
    // the style's pen and the window-text colour; no fill.
    static void DrawItem(QPainter& painter, const QRect& rect, const QPalette& palette, int32_t style,
                         bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
};
