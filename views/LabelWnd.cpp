/*
 * Paints a small caption that shows a view's axis directions and passes mouse clicks on to that
 * view. paintEvent asks the view for its projection, axes and signs on each paint, so nothing
 * about them is stored here. Layout turns the two signs into positions, and the glyph and letter
 * images are built once and then shared by all labels. Presses and double clicks are accepted here
 * and do not travel on to the parent widget.
 */
#include "views/LabelWnd.h"

#include "foundation/AppFacade.h"
#include "foundation/FontLookupTable.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/CommandIds.h"
#include "views/ProjView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <array>
#include <memory>

namespace {

// A corner of two strokes with the origin at the glyph's bottom-left, mirrored per index.
QImage MakeGlyph(int index)
{
    const int n = CLabelWnd::kGlyphSize;
    QImage image(n, n, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Bit 0 moves the upright stroke to the right edge and bit 1 moves the level stroke to the
    // top. With a size of 10, index 1 puts the corner at (9, 9) and index 2 at (0, 0), as image
    // rows count downwards.
    const bool hNeg = index & 1;
    const bool vNeg = index & 2;
    const int cornerX = hNeg ? n - 1 : 0;
    const int cornerY = vNeg ? 0 : n - 1;
    for (int i = 0; i < n; ++i)
    {
        image.setPixel(cornerX, i, 0xFF000000u);
        image.setPixel(i, cornerY, 0xFF000000u);
    }
    return image;
}

QImage MakeLetter(int axis)
{
    // The rows are exactly 7 by 7 and are read up to kLetterSize, so a larger constant would read
    // past the table.
    static const char* const kRows[3][7] = {
        {"X.....X", ".X...X.", "..X.X..", "...X...", "..X.X..", ".X...X.", "X.....X"},
        {"X.....X", ".X...X.", "..X.X..", "...X...", "...X...", "...X...", "...X..."},
        {"XXXXXXX", ".....X.", "....X..", "...X...", "..X....", ".X.....", "XXXXXXX"},
    };
    const int n = CLabelWnd::kLetterSize;
    QImage image(n, n, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (kRows[axis][y][x] == 'X')
                image.setPixel(x, y, 0xFF000000u);
    return image;
}

const QFont* TableFont(int index)
{
    // When the application object offers no font table the result is null, and the painter keeps
    // the widget's font.
    const auto* fonts = dynamic_cast<const IFontLookupTable*>(&GetAppFacade());
    return fonts ? fonts->GetFont(index) : nullptr;
}

} // namespace

CLabelWnd::CLabelWnd(CProjView& view, int size, bool maximiseAllowed, QWidget* parent)
    : QWidget(parent), m_view(view), m_size(size), m_maximiseAllowed(maximiseAllowed)
{
    resize(size, size);
}

// In a 24 by 24 label with both axes positive, the glyph goes to (1, 12), the horizontal letter to
// (15, 15) and the vertical one to (1, 1). A negative horizontal axis moves the glyph to x 11 and
// swaps the letters' sides. The margins leave room for the border at the right and bottom.
TLabelLayout CLabelWnd::Layout(int width, int height, bool hNeg, bool vNeg)
{
    TLabelLayout layout;
    layout.glyphIndex = (hNeg ? 1 : 0) + (vNeg ? 2 : 0);
    layout.glyph = QPoint(hNeg ? width - kGlyphSize - 3 : 1, vNeg ? 1 : height - kGlyphSize - 2);
    layout.horizontalLetter =
        QPoint(hNeg ? 1 : width - kLetterSize - 2, vNeg ? 1 : height - kLetterSize - 2);
    layout.verticalLetter = QPoint(hNeg ? width - kLetterSize - 2 : 1, vNeg ? height - kLetterSize - 2 : 1);
    return layout;
}

const QImage& CLabelWnd::GlyphImage(int index)
{
    static const std::array<QImage, 4> glyphs = {MakeGlyph(0), MakeGlyph(1), MakeGlyph(2), MakeGlyph(3)};
    // The mask folds any index into 0 to 3.
    return glyphs[static_cast<size_t>(index & 3)];
}

const QImage& CLabelWnd::LetterImage(int axis)
{
    static const std::array<QImage, 3> letters = {MakeLetter(0), MakeLetter(1), MakeLetter(2)};
    // Unlike the glyph index, the axis is not masked; callers must pass 0 to 2, which paintEvent
    // checks first.
    return letters[static_cast<size_t>(axis)];
}

QColor CLabelWnd::BackgroundColor() const
{
    if (!m_view.IsActiveView())
        return Qt::white;
    return m_view.GetCanvas()->hasFocus() ? QColor(0, 255, 255) : QColor(0, 192, 191);
}

void CLabelWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), BackgroundColor());
    painter.setPen(Qt::black);
    if (const QFont* font = TableFont(1))
        painter.setFont(*font);
    if (m_view.GetProjection() == 6)
    {
        painter.drawText(QRect(0, 1, w, h - 1), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("3D"));
    }
    else
    {
        const int hAxis = m_view.GetModelAxis(0);
        const int vAxis = m_view.GetModelAxis(1);
        const TLabelLayout layout = Layout(w, h, m_view.GetScreenSign(0) < 0, m_view.GetScreenSign(1) < 0);
        painter.drawImage(layout.glyph, GlyphImage(layout.glyphIndex));
        // An axis outside 0 to 2 leaves its letter out, while the corner glyph is still drawn.
        if (hAxis >= 0 && hAxis <= 2)
            painter.drawImage(layout.horizontalLetter, LetterImage(hAxis));
        if (vAxis >= 0 && vAxis <= 2)
            painter.drawImage(layout.verticalLetter, LetterImage(vAxis));
    }
    painter.setPen(Qt::black);
    painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
}

void CLabelWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (m_maximiseAllowed && !m_view.IsStandalone())
        GetAppFacade().PostMainWindowCommand(ID_VIEW_MAXIMIZE);
}

void CLabelWnd::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::RightButton)
        return;
    // The caption's commands act on the active panel: the view whose caption it is.
    if (!m_view.IsStandalone())
        m_view.GetCanvas()->setFocus(Qt::MouseFocusReason);
    // A view without a caption menu still receives the focus, and nothing opens.
    if (QMenu* menu = m_view.GetCaptionMenu())
        GetModalRunner().RunMenu(*menu, event->globalPosition().toPoint());
}
