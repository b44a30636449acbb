/*
 * Fills a toolbar from a resource table and lets its buttons be hidden, removed, added, saved and
 * restored. The list of actions m_buttons is the bar's order; each change to it is mirrored in the
 * QToolBar, after which separators are renumbered where positions moved and their visibility is
 * worked out anew. Buttons are separate actions that copy their state from the command table's
 * action and send their id to the router. OnReset rebuilds the list from the resource, and
 * RestoreButtons starts from that result before applying a saved order.
 */
#include "app/ToolBarBase.h"

#include "app/AppObj.h"
#include "app/CommandTable.h"
#include "app/ToolbarConfigDlg.h"
#include "foundation/ui/IconSet.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

constexpr uint32_t kStateMagic = 0x46544231; // "FTB1"
// Bounds the count read from saved bytes before the entries are looped over.
constexpr int kMaxSavedButtons = 1000;

bool Contains(const std::vector<uint32_t>& list, uint32_t id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// The hidden and removed lists start from the resource and can grow through AddCommands. No
// buttons are made here; OnReset does that.
CToolBarBase::CToolBarBase(CAppObj& app, const TToolBarResource& resource, QWidget* parent)
    : QToolBar(parent), m_app(app), m_resource(resource), m_hidden(resource.hidden), m_removed(resource.removed)
{
    setObjectName(QStringLiteral("toolbar-%1").arg(resource.controlId));
    setWindowTitle(LoadString(resource.titleId));
    setIconSize(CIconSet::kToolbarSize);
    setAllowedAreas(Qt::AllToolBarAreas);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

QAction* CToolBarBase::MakeButton(uint32_t id, const QString& tip, int image)
{
    // The bar's button shows the command's picture and follows the state the idle pass gives
    // the command's action.
    QAction* master = m_app.GetCommandTable().ToolbarAction(id, tip);
    auto* button = new QAction(master->icon(), tip, this);
    button->setObjectName(QStringLiteral("command-%1").arg(id));
    button->setData(id);
    button->setToolTip(tip);
    button->setProperty("image", image);
    button->setEnabled(false);
    CCommandRouter& router = m_app.GetRouter();
    // A click goes to the router by id and does not trigger the command table's action.
    connect(button, &QAction::triggered, this, [&router, id] { router.OnCommand(id); });
    // Must be set before follow runs, which copies the checked state only for checkable buttons.
    button->setCheckable(master->isCheckable());
    const auto follow = [button, master] {
        button->setEnabled(master->isEnabled());
        if (button->isCheckable())
            button->setChecked(master->isChecked());
    };
    // The button is the connection's context, so the connection ends when the button is deleted
    // and follow never touches a dead button. The direct call after it picks up the present state
    // without waiting for a change.
    connect(master, &QAction::changed, button, follow);
    follow();
    return button;
}

QAction* CToolBarBase::MakeReplacement(uint32_t id, const QString& tip, int image)
{
    return MakeButton(id, tip, image);
}

void CToolBarBase::OnReset()
{
    // Old actions leave the bar first and are deleted after, then the list is emptied so that no
    // dangling pointers stay in it.
    for (QAction* button : m_buttons)
        removeAction(button);
    qDeleteAll(m_buttons);
    m_buttons.clear();
    int image = 0;
    for (const TToolButtonLine& line : m_resource.buttons) {
        if (line.id == 0) {
            auto* separator = new QAction(this);
            separator->setSeparator(true);
            m_buttons.push_back(separator);
            // Separators skip the image counter: button, separator, button get images 0 and 1.
            // Removed commands are still counted, as they are taken out only later, so the images
            // of the others do not shift.
            continue;
        }
        const QString tip = QString::fromUtf8(line.tip);
        QAction* button = nullptr;
        const auto menu = std::find_if(m_resource.menuButtons.begin(), m_resource.menuButtons.end(),
                                       [&](const TMenuButtonLine& m) { return m.id == line.id; });
        // A command with a line in menuButtons gets a plain button plus its popup; the others go
        // through MakeReplacement.
        button = menu == m_resource.menuButtons.end() ? MakeReplacement(line.id, tip, image)
                                                       : MakeButton(line.id, tip, image);
        if (menu != m_resource.menuButtons.end())
            button->setMenu(m_app.GetCommandTable().ShortcutPopup(static_cast<CCommandTable::EShortcutPopup>(menu->popup)));
        ++image;
        m_buttons.push_back(button);
    }
    for (QAction* button : m_buttons)
        addAction(button);
    // Needs the buttons to be on the bar already, because widgetForAction finds a tool button only
    // for an added action.
    SetMenuButtonModes();
    ApplyResetSteps();
}

void CToolBarBase::SetMenuButtonModes()
{
    for (QAction* button : m_buttons)
        if (button->menu())
            if (auto* tool = qobject_cast<QToolButton*>(widgetForAction(button)))
                tool->setPopupMode(QToolButton::MenuButtonPopup);
}

void CToolBarBase::ApplyResetSteps()
{
    // Each entry takes out the first button with that command. Erasing invalidates the iterator,
    // hence the break straight after it.
    for (uint32_t command : m_removed) {
        for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
            if (!(*it)->isSeparator() && (*it)->data().toUInt() == command) {
                removeAction(*it);
                delete *it;
                m_buttons.erase(it);
                break;
            }
        }
    }
    // A separator's data holds its position, so it must be renumbered whenever buttons move. The
    // isSeparator test goes before each command comparison, since a position could equal a command
    // id.
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[i]->isSeparator())
            m_buttons[i]->setData(i);
    for (QAction* button : m_buttons)
        if (!button->isSeparator())
            SetButtonVisible(button, !Contains(m_hidden, button->data().toUInt()));
    // Comes last because it depends on which buttons are visible.
    HideRedundantSeparators();
}

void CToolBarBase::SetButtonVisible(QAction* button, bool visible)
{
    if (button->isVisible() != visible)
        button->setVisible(visible);
}

// Shows a separator only where it divides two visible buttons. Take A, two separators, B, a
// separator, hidden C, a separator, D: the first separator after A and the one after B show, the
// other two are hidden.
void CToolBarBase::HideRedundantSeparators()
{
    const int count = GetButtonCount();
    if (count == 0)
        return;
    const auto isVisibleButton = [&](int i) { return !m_buttons[i]->isSeparator() && m_buttons[i]->isVisible(); };
    int first = -1;
    int last = -1;
    for (int i = 0; i < count; ++i)
        if (isVisibleButton(i)) {
            if (first < 0)
                first = i;
            last = i;
        }
    for (int i = 0; i < count; ++i) {
        if (!m_buttons[i]->isSeparator())
            continue;
        // Outside the buttons no separator shows.
        if (first < 0 || i < first || i > last)
            SetButtonVisible(m_buttons[i], false);
    }
    if (first < 0)
        return;
    // Between two neighbouring visible buttons exactly the first separator that lies there shows.
    int previous = first;
    for (int i = first + 1; i <= last; ++i) {
        if (!isVisibleButton(i))
            continue;
        bool shown = false;
        for (int s = previous + 1; s < i; ++s) {
            if (!m_buttons[s]->isSeparator())
                continue;
            SetButtonVisible(m_buttons[s], !shown);
            shown = true;
        }
        previous = i;
    }
}

// A true second argument hides the button. Only the first match changes, separators keep their
// state, and m_hidden is not updated, so the next OnReset goes back to the lists.
void CToolBarBase::SetCommandVisible(uint32_t command, bool hide)
{
    for (QAction* button : m_buttons)
        if (!button->isSeparator() && button->data().toUInt() == command) {
            SetButtonVisible(button, !hide);
            return;
        }
}

void CToolBarBase::AddCommands(const uint32_t* commands, bool removed)
{
    std::vector<uint32_t>& list = removed ? m_removed : m_hidden;
    // The array ends with a 0 entry, and null adds nothing. Existing buttons stay as they are
    // until the next OnReset applies the lists.
    for (; commands && *commands != 0; ++commands)
        list.push_back(*commands);
}

QAction* CToolBarBase::GetButtonAction(int index) const
{
    return index >= 0 && index < GetButtonCount() ? m_buttons[index] : nullptr;
}

uint32_t CToolBarBase::GetButtonId(int index) const
{
    const QAction* button = GetButtonAction(index);
    // For a separator this is its position in the bar, not 0; use IsSeparatorAt to tell the two
    // apart.
    return button ? button->data().toUInt() : 0;
}

int CToolBarBase::GetButtonImage(int index) const
{
    const QAction* button = GetButtonAction(index);
    // Buttons added by the user also give -1, as they have no place in the resource's image order.
    return button && !button->isSeparator() ? button->property("image").toInt() : -1;
}

bool CToolBarBase::IsRemovedCommandAt(int index) const
{
    const QAction* button = GetButtonAction(index);
    return button && !button->isSeparator() && Contains(m_removed, button->data().toUInt());
}

bool CToolBarBase::IsSeparatorAt(int index) const
{
    const QAction* button = GetButtonAction(index);
    return button && button->isSeparator();
}

bool CToolBarBase::IsButtonAt(int index) const
{
    const QAction* button = GetButtonAction(index);
    // An index outside the bar answers true here and in IsButtonHiddenAt, but false in
    // IsSeparatorAt and IsButtonVisibleAt. Callers that loop must check the range themselves.
    return !button || !button->isSeparator();
}

bool CToolBarBase::IsButtonVisibleAt(int index) const
{
    const QAction* button = GetButtonAction(index);
    return button && !button->isSeparator() && button->isVisible();
}

bool CToolBarBase::IsButtonHiddenAt(int index) const
{
    const QAction* button = GetButtonAction(index);
    return !button || (!button->isSeparator() && !button->isVisible());
}

std::vector<int> CToolBarBase::VisibleSeparators() const
{
    std::vector<int> shown;
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[i]->isSeparator() && m_buttons[i]->isVisible())
            shown.push_back(i);
    return shown;
}

bool CToolBarBase::AddUserButton(uint32_t command)
{
    QAction* master = m_app.GetCommandTable().Action(command);
    // Refuses 0, which stands for a separator in the saved form, unknown commands, and commands on
    // the removed list. A command already on the bar is not refused.
    if (!master || command == 0 || Contains(m_removed, command))
        return false;
    QAction* button = MakeButton(command, master->toolTip(), -1);
    m_buttons.push_back(button);
    addAction(button);
    // A separator that was hidden at the end of the bar may now lie between two buttons and has to
    // show.
    HideRedundantSeparators();
    return true;
}

bool CToolBarBase::RemoveButtonAt(int index)
{
    QAction* button = GetButtonAction(index);
    if (!button)
        return false;
    removeAction(button);
    m_buttons.erase(m_buttons.begin() + index);
    delete button;
    // Everything right of the removed button moved one place, so the stored separator positions
    // are set again.
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[i]->isSeparator())
            m_buttons[i]->setData(i);
    HideRedundantSeparators();
    return true;
}

QByteArray CToolBarBase::SaveButtons() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Writer and reader fix the same stream version, so the bytes keep their meaning under a later
    // Qt.
    out.setVersion(QDataStream::Qt_6_0);
    out << kStateMagic << static_cast<qint32>(m_buttons.size());
    // One pair per button: the command id, or 0 for a separator, and whether it is visible.
    for (const QAction* button : m_buttons)
        out << static_cast<quint32>(button->isSeparator() ? 0 : button->data().toUInt()) << button->isVisible();
    return bytes;
}

bool CToolBarBase::RestoreButtons(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    qint32 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != kStateMagic || count < 0 || count > kMaxSavedButtons)
        return false;
    struct TSaved
    {
        quint32 id;
        bool visible;
    };
    std::vector<TSaved> saved;
    // All entries are read before the bar is touched, so cut-off data returns false and leaves the
    // buttons as they were.
    for (qint32 i = 0; i < count; ++i) {
        TSaved entry{};
        in >> entry.id >> entry.visible;
        if (in.status() != QDataStream::Ok)
            return false;
        saved.push_back(entry);
    }
    // Start from the resource, so the resource's own buttons keep their images and menus.
    OnReset();
    // Holds the resource's buttons not yet claimed. Each saved entry takes its first match out, so
    // two separators or two equal commands get different actions. With A, separator, B in the
    // resource and X, separator, A saved, X is made anew, the separator and A are reused, and B is
    // left over.
    std::vector<QAction*> pool = m_buttons;
    std::vector<QAction*> ordered;
    for (const TSaved& entry : saved) {
        QAction* button = nullptr;
        for (auto it = pool.begin(); it != pool.end(); ++it)
            if ((*it)->isSeparator() == (entry.id == 0) && (entry.id == 0 || (*it)->data().toUInt() == entry.id)) {
                button = *it;
                pool.erase(it);
                break;
            }
        // A saved command that the resource lacks was added by the user; it is made again if the
        // command still exists and is not on the removed list.
        if (!button && entry.id != 0 && !Contains(m_removed, entry.id) && m_app.GetCommandTable().Action(entry.id))
            button = MakeButton(entry.id, m_app.GetCommandTable().Action(entry.id)->toolTip(), -1);
        if (!button && entry.id == 0) {
            button = new QAction(this);
            button->setSeparator(true);
        }
        if (!button)
            continue; // a command this program no longer has
        button->setVisible(entry.visible);
        ordered.push_back(button);
    }
    // This loop still visits the leftovers in the pool, so it has to run before they are deleted.
    // The reused buttons are taken off as well, so that adding them again gives the saved order.
    for (QAction* button : m_buttons)
        removeAction(button);
    qDeleteAll(pool);
    m_buttons = ordered;
    for (QAction* button : m_buttons)
        addAction(button);
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[i]->isSeparator())
            m_buttons[i]->setData(i);
    SetMenuButtonModes();
    // Recomputes the separators' saved visibility, which may no longer fit if entries were
    // dropped.
    HideRedundantSeparators();
    return true;
}

void CToolBarBase::OpenConfiguration()
{
    CToolbarConfigDlg(*this, nullptr).DoModal();
}

void CToolBarBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    QToolBar::mouseDoubleClickEvent(event);
    OpenConfiguration();
}

void CToolBarBase::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    QAction* configure = menu.addAction(LoadString(IDS_ADD_REMOVE_BUTTONS));
    configure->setObjectName(QStringLiteral("add-remove-buttons"));
    // Only choosing this entry opens the dialog; any other outcome of the menu does nothing.
    if (GetModalRunner().RunMenu(menu, event->globalPos()) == configure)
        OpenConfiguration();
}
