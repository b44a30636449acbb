/*
 * Finds texts that the controls of a window have no room for and describes each shortfall, so an
 * empty result means that no fault was found. TextFitFaults settles the window, measures it as it
 * stands and then again for each tab page, with all findings going into one stream. In each pass
 * CollectFaults goes through the visible children and picks one check by widget type, which
 * compares the pixels needed with those at hand. Controls named by the caller are left out, along
 * with whatever lies inside them.
 */
#include "dialogs/TextFit.h"

#include "dialogs/PageFit.h"

#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <functional>
#include <sstream>

namespace fxtest {

namespace {

// Rows of a list or tree looked at: enough for every list a dialog shows.
constexpr int kMaxRows = 400;

QString Plain(QString text)
{
    // "&&" shows one ampersand; a single one marks the mnemonic and takes no room.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // Double ampersands are parked as character 1 by now, so removing the single ones spares them:
    // "Save && &Exit" ends as "Save & Exit".
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// Gives the width of the widest line, since line feeds break the text into lines painted one below
// the other. Empty text gives 0.
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// The class name is the nearest one known to Qt's meta system, so a subclass without Q_OBJECT
// appears under its base class.
std::string Describe(const QWidget& widget, const QString& text)
{
    std::ostringstream out;
    out << widget.metaObject()->className();
    if (!widget.objectName().isEmpty())
        out << " " << widget.objectName().toStdString();
    out << " \"" << text.toStdString() << "\"";
    return out.str();
}

// Climbs from the widget towards the window, so naming a container exempts everything inside it.
// The window's own name is not looked at, and unnamed widgets are stepped over, so an empty entry
// in the list matches nothing.
bool IsByDesign(const QWidget& widget, const QWidget& window, const QStringList& byDesign)
{
    for (const QWidget* w = &widget; w && w != &window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && byDesign.contains(w->objectName()))
            return true;
    return false;
}

// Stamps each fault with the tab of its pass, an empty name for the pass made before the tabs are
// gone through. It holds a reference to the caller's stream, which must outlive it.
class CFaults
{
public:
    CFaults(const QString& tab, std::ostringstream& out) : m_tab(tab), m_out(out) {}
    void Add(const QWidget& widget, const QString& text, int need, int has)
    {
        m_out << "tab \"" << m_tab.toStdString() << "\": " << Describe(widget, text) << " needs " << need
              << " pixels, has " << has << "\n";
    }

private:
    QString m_tab;
    std::ostringstream& m_out;
};

// Wrapped text grows downwards, so its height at the present width is what counts; other text is
// checked by width. A label that shows a picture or nothing has no text to cut.
void CheckLabel(const QLabel& label, CFaults& faults)
{
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return;
    const QRect contents = label.contentsRect();
    if (label.wordWrap()) {
        const int need = label.heightForWidth(label.width());
        if (need > label.height())
            faults.Add(label, label.text(), need, label.height());
        return;
    }
    // The hint comes from the label's own layout, so margins and rich text are counted in.
    const int need = label.minimumSizeHint().width();
    if (need > label.width())
        faults.Add(label, label.text(), need, label.width());
    (void)contents;
}

void CheckButton(const QAbstractButton& button, CFaults& faults)
{
    if (button.text().isEmpty())
        return;
    // The size hint of these two already includes the indicator and its gap, so it is compared
    // with the full width.
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
        const int need = button.sizeHint().width();
        if (need > button.width())
            faults.Add(button, button.text(), need, button.width());
        return;
    }
    // A tool button that shows only its icon does not paint its text, however long that is.
    if (auto* tool = qobject_cast<const QToolButton*>(&button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    // The text and its icon, with a few pixels to spare inside the frame.
    const QFontMetrics metrics(button.font());
    // A text of 60 pixels with a 16 pixel icon needs 60 + 6 + 16 + 4 = 86. With a frame of 2 on
    // either side, the button has to be 90 wide.
    int need = TextWidth(metrics, Plain(button.text())) + 6;
    if (!button.icon().isNull())
        need += button.iconSize().width() + 4;
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    if (need > button.width() - 2 * frame)
        faults.Add(button, button.text(), need, button.width() - 2 * frame);
}

void CheckGroupBox(const QGroupBox& box, CFaults& faults)
{
    if (box.title().isEmpty())
        return;
    const QFontMetrics metrics(box.font());
    // A title of 50 pixels needs 58, and with a check box whose indicator is 13 wide it needs 58 +
    // 13 + 4 = 75.
    int need = TextWidth(metrics, Plain(box.title())) + 8;
    if (box.isCheckable())
        need += box.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
    if (need > box.width())
        faults.Add(box, box.title(), need, box.width());
}

// Checks the entry now shown and not the rest of the list, against the field the style leaves
// beside the arrow rather than the full width.
void CheckComboBox(const QComboBox& combo, CFaults& faults)
{
    const QString text = combo.currentText();
    if (text.isEmpty())
        return;
    // The combo's own initStyleOption is protected, so the option is filled in here before the
    // style is asked for the field.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.currentText = text;
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    int need = QFontMetrics(combo.font()).horizontalAdvance(text);
    if (!combo.itemIcon(combo.currentIndex()).isNull())
        need += combo.iconSize().width() + 4;
    if (need > field.width())
        faults.Add(combo, text, need, field.width());
}

void CheckHeader(const QHeaderView& header, CFaults& faults)
{
    const QAbstractItemModel* model = header.model();
    if (!model || header.orientation() != Qt::Horizontal)
        return;
    const QFontMetrics metrics(header.font());
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        // A hidden or fully collapsed section shows no title that could be cut.
        if (header.isSectionHidden(section) || header.sectionSize(section) <= 0)
            continue;
        const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        int need = TextWidth(metrics, text) + 2 * margin;
        // The sort arrow takes room only in the section the header is sorted by.
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
            need += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
        if (need > header.sectionSize(section))
            faults.Add(header, text, need, header.sectionSize(section));
    }
}

// The items a list or tree shows (its top level and the branches open), each in its own column.
void CheckItems(const QAbstractItemView& view, CFaults& faults)
{
    const QAbstractItemModel* model = view.model();
    // A header view is an item view as well, but its titles are measured by CheckHeader.
    if (!model || qobject_cast<const QHeaderView*>(&view))
        return;
    // A view that scrolls sideways shows every item whole by scrolling.
    if (view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && view.horizontalScrollBar()->maximum() > 0)
        return;
    const QFontMetrics metrics(view.font());
    // Shared by all levels of the walk, so the limit bounds the rows of the whole view and not
    // those of each branch.
    int rows = 0;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent) && rows < kMaxRows; ++row, ++rows)
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QRect rect = view.visualRect(index);
                const QString text = index.data(Qt::DisplayRole).toString();
                // An empty rectangle means the item is not laid out at present, and an index
                // widget puts a control of its own over the item.
                if (rect.isEmpty() || text.isEmpty() || view.indexWidget(index))
                    continue;
                int need = TextWidth(metrics, text) + 6;
                // A view that sets no icon size reports a width that is not positive, and 20
                // pixels are then allowed for icon and gap together.
                if (!index.data(Qt::DecorationRole).isNull())
                    need += view.iconSize().width() > 0 ? view.iconSize().width() + 4 : 20;
                if (index.data(Qt::CheckStateRole).isValid())
                    need += view.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
                if (need > rect.width())
                    faults.Add(view, text, need, rect.width());
                // Children hang from column 0 in tree models, so going down from there alone
                // visits a branch once and not once per column.
                if (column == 0)
                    if (auto* tree = qobject_cast<const QTreeView*>(&view); tree && tree->isExpanded(index))
                        walk(index);
            }
    };
    walk(view.rootIndex());
}

void CollectFaults(QWidget& window, const QString& tab, const QStringList& byDesign, std::ostringstream& out)
{
    CFaults faults(tab, out);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Pages behind other tabs are not visible and get their turn when their own tab is shown.
        // Separate windows among the children are left out as well.
        if (!widget->isVisible() || widget->isWindow() || IsByDesign(*widget, window, byDesign))
            continue;
        // A control partly scrolled out of sight is the scroll area's business.
        if (IsScrolledIn(*widget, window) && !qobject_cast<QAbstractItemView*>(widget) &&
            !qobject_cast<QHeaderView*>(widget))
            continue;
        // The order matters where a widget matches two types: a header view is also an item view
        // and has to be caught first.
        if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(*label, faults);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(*button, faults);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            CheckGroupBox(*box, faults);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            CheckComboBox(*combo, faults);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            CheckHeader(*header, faults);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            CheckItems(*view, faults);
    }
}

} // namespace

// The first pass also serves a window without tabs. Each pass looks at the whole window, so a
// control outside the tabs can be reported once per pass.
std::string TextFitFaults(QWidget& window, const QStringList& byDesign)
{
    std::ostringstream out;
    // Comes before any measuring, because the checks read the sizes that the layout has given the
    // controls.
    SettleWindow(window);
    CollectFaults(window, QString(), byDesign, out);
    ForEachTabPage(window, [&](const QString& tab) { CollectFaults(window, tab, byDesign, out); });
    return out.str();
}

} // namespace fxtest
