// The small label in the top-left corner of a model view: the view's screen axes (or "3D"), its
// colour telling whether the view is active and has the focus; a double click maximises the
// panel, a right click opens the view's caption menu.
#pragma once

#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class CProjView;

// Where the corner glyph and the two axis letters go in a label of the size.
struct TLabelLayout
{
    int glyphIndex = 0; // 1 when the horizontal axis runs negative, + 2 when the vertical one does
    QPoint glyph;
    QPoint horizontalLetter;
    QPoint verticalLetter;
};

class CLabelWnd : public QWidget
{
public:
    static constexpr int kGlyphSize = 10;
    static constexpr int kLetterSize = 7;

    CLabelWnd(CProjView& view, int size, bool maximiseAllowed, QWidget* parent);

    static TLabelLayout Layout(int width, int height, bool horizontalNegative, bool verticalNegative);
    // The corner glyph of an index 0-3 and the letter of an axis 0-2 (X, Y, Z): black on a
    // transparent ground.
    static const QImage& GlyphImage(int index);
    static const QImage& LetterImage(int axis);
    // The background the label paints now: white, or cyan shades for the active view.
    QColor BackgroundColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CProjView& m_view;
    int m_size;
    bool m_maximiseAllowed;
};
