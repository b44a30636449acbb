/*
 * Fills a combo box with five line styles and paints them as framed sample lines instead of text.
 * The static DrawItem does the drawing for both views: the delegate calls it for the rows of the
 * open list, and paintEvent calls it for the closed box. The style code kept as item data, not the
 * row number, links selecting, reading and painting.
 */
#include "dialogs/LineStyleCombo.h"

#include "dialogs/ProbePenStyles.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QStylePainter>

#include <iterator>

namespace {

const char* const kStyleNames[] = {"Solid", "Dashed", "Dotted", "Dash-dotted", "Dash-double dotted"};

class CLineStyleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CLineStyleCombo::DrawItem(*painter, option.rect, option.palette, index.data(Qt::UserRole).toInt(),
                                  option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(60, 16));
    }
};

} // namespace

CLineStyleCombo::CLineStyleCombo(QWidget* parent) : QComboBox(parent)
{
    // addItem stores the code under Qt::UserRole, the role that findData and currentData use by
    // default and that the delegate reads when painting.
    for (int32_t style = 0; style < static_cast<int32_t>(std::size(kStyleNames)); ++style)
        addItem(QString::fromLatin1(kStyleNames[style]), style);
    // setItemDelegate takes no ownership, so the combo is made the delegate's parent and deletes
    // it.
    setItemDelegate(new CLineStyleDelegate(this));
}

void CLineStyleCombo::SetLineStyle(int32_t style)
{
    const int index = findData(style);
    setCurrentIndex(index < 0 ? 0 : index);
}

int32_t CLineStyleCombo::GetLineStyle() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

void CLineStyleCombo::DrawItem(QPainter& painter, const QRect& rect, const QPalette& palette, int32_t style,
                               bool selected)
{
    // The view passes one painter from row to row, so the pen and background mode changed here
    // must be put back.
    painter.save();
    const QRect r = rect.adjusted(0, 0, -1, -1);
    // Two-tone edges, light over dark, swapped when the item is pressed.
    const QColor outerLight = palette.color(QPalette::Light);
    const QColor outerDark = palette.color(QPalette::Dark);
    const QColor innerLight = palette.color(QPalette::Window);
    const QColor innerDark = palette.color(QPalette::Shadow);
    // The bottom-right colour is drawn second and so takes the two shared corners. Two calls, the
    // second one pixel further in, make a two-pixel frame.
    auto edge = [&painter](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    if (selected) {
        edge(r, innerDark, outerLight);
        edge(r.adjusted(1, 1, -1, -1), outerDark, innerLight);
    } else {
        edge(r, outerLight, innerDark);
        edge(r.adjusted(1, 1, -1, -1), innerLight, outerDark);
    }
    QPen pen(palette.color(QPalette::WindowText), 1, ProbePenStyle(style));
    painter.setPen(pen);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int y = rect.top() + rect.height() / 2;
    painter.drawLine(rect.left() + 2, y, rect.right() - 2, y);
    painter.restore();
}

void CLineStyleCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The edit field excludes the drop arrow, so the sample line does not run across it.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        DrawItem(painter, field, palette(), GetLineStyle(), false);
}
