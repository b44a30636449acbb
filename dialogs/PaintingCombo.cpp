/*
 * Shows the recent paintings in a combo box whose items are empty strings: the delegate draws each
 * row straight from the application's list by row number. The box itself thus holds only a count,
 * which Refill brings into line when the list changes. A pick reorders the shared list, refills
 * the box and then runs the caller's command or posts the main window's. The box listens for
 * updates from constructor to destructor, so the application must outlive it.
 */
#include "dialogs/PaintingCombo.h"

#include "foundation/AppFacade.h"
#include "foundation/FontLookupTable.h"
#include "foundation/RecentPaintings.h"
#include "model/looks/Texture.h"
#include "platform/CommandIds.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>

namespace {

// Each entry: a sunken frame, then the colour filling it or the texture's name at its left.
class CPaintingDelegate : public QStyledItemDelegate
{
public:
    CPaintingDelegate(CAppFacade& app, QObject* parent) : QStyledItemDelegate(parent), m_app(app) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Draw(*p, option.rect, option.palette, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row height of 17 is also the divisor for the visible rows in the combo's
        // constructor.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 17);
    }

    // Draws nothing for a row the list no longer has, as can happen when a repaint comes between a
    // change of the list and Refill.
    void Draw(QPainter& p, const QRect& rect, const QPalette& palette, int n) const
    {
        const IRecentPaintings* paintings = m_app.GetRecentPaintings();
        if (!paintings || n < 0 || n >= paintings->GetItemCount())
            return;
        const IRecentPaintings& mru = *paintings;
        p.setPen(palette.color(QPalette::Dark));
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
        p.setPen(palette.color(QPalette::Light));
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
        const QRect inner = rect.adjusted(2, 2, -2, -2);
        if (mru.IsTexture(n)) {
            p.setPen(palette.color(QPalette::Text));
            p.drawText(inner.adjusted(0, -1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, mru.GetTexture(n)->GetName());
        } else {
            // Red sits in the low byte, unlike in QRgb: 0x0000FF fills the row with red.
            const uint32_t c = mru.GetColor(n);
            p.fillRect(inner, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    }

private:
    CAppFacade& m_app;
};

} // namespace

CComboBoxPainting::CComboBoxPainting(CAppFacade& app, QWidget* parent) : QComboBox(parent), m_app(app)
{
    setObjectName(QStringLiteral("32935"));
    setItemDelegate(new CPaintingDelegate(app, this));
    setMinimumWidth(100);
    // Whole-number division: 150 / 17 gives 8 rows.
    setMaxVisibleItems(150 / 17);
    // The font table is an optional side of the application object. Without it, or without font 6,
    // the box keeps its default font.
    const auto* fonts = dynamic_cast<const IFontLookupTable*>(&app);
    if (const QFont* font = fonts ? fonts->GetFont(6) : nullptr)
        setFont(*font);
    app.GetUpdateListeners().Add(this);
    // The activated signal comes from the user's choice only, so the setCurrentIndex in Refill
    // does not count as another pick.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnSelEndOk(index); });
    Refill();
}

CComboBoxPainting::~CComboBoxPainting()
{
    m_app.GetUpdateListeners().Remove(this);
}

void CComboBoxPainting::Refill()
{
    const int wanted = GetPaintingCount();
    while (count() < wanted)
        addItem(QString());
    while (count() > wanted)
        removeItem(count() - 1);
    setCurrentIndex(wanted > 0 ? 0 : -1);
    // The count may be unchanged while colours or order differ, so a repaint is asked for in any
    // case.
    update();
}

void CComboBoxPainting::OnSelEndOk(int index)
{
    if (index < 0 || index >= GetPaintingCount())
        return;
    // A valid index implies a list: GetPaintingCount answers 0 without one, and the test above has
    // then returned.
    m_app.GetRecentPaintings()->MoveToFront(index);
    Refill();
    if (m_paint)
        m_paint();
    else
        m_app.PostMainWindowCommand(ID_PAINT);
}

void CComboBoxPainting::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    if (hintLow & IRecentPaintings::kHintPaintingsChanged)
        Refill();
}

int CComboBoxPainting::GetPaintingCount() const
{
    const IRecentPaintings* paintings = m_app.GetRecentPaintings();
    return paintings ? paintings->GetItemCount() : 0;
}
