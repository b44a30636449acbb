/*
 * Runs a modal dialog for picking the computers that solver runs may start on, working on copies
 * of the settings' two string lists. DoDataExchange loads the copies, FillList searches for
 * answering computers and builds the ticked list, and OnItemChanged and OnAdd then edit the copies
 * as the user works. The settings are written only when the exchange runs in its saving direction.
 * m_filling marks changes the code itself makes to the list, so that they are not taken for the
 * user's ticks.
 */
#include "app/SelectServerDlg.h"

#include "app/AppDialogHooks.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/SolverRuns.h"
#include "starter/client/StarterResult.h"

#include <QtCore/QHash>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace {

// Falls back to the code as eight hex digits when ComErrorText gives no text: 5 becomes "Error
// 0x00000005."
QString ErrorWords(fx::HRESULT hr)
{
    const QString words = ComErrorText(hr);
    return words.isEmpty() ? QStringLiteral("Error 0x%1.").arg(static_cast<uint32_t>(hr), 8, 16, QLatin1Char('0')) : words;
}

} // namespace

CSelectServerDlg::CSelectServerDlg(CAppProfile& settings, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_settings(settings), m_neighbourhood(NoServerNeighbourhood())
{
    setWindowTitle(QStringLiteral("Select Servers"));
    if (CSolverRuns* runs = GetSolverRuns())
        m_options = runs->GetStarterOptions();
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRescan, [this] { FillList(); });
}

void CSelectServerDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Edit(kServerName)->setPlaceholderText(QStringLiteral("server name to add"));
    b.Button(kAdd, QStringLiteral("&Add"));
    b.EndRow();
    m_list = b.Add(kList, new QListWidget);
    // Sorting stays on while items are added, so a row number says nothing about insertion order
    // and code must find items by their text.
    m_list->setSortingEnabled(true);
    m_list->sortItems(Qt::AscendingOrder);
    m_list->setMinimumSize(320, 180);
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnItemChanged(item); });
    b.BeginRow();
    b.Button(kRescan, QStringLiteral("&Rescan"));
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.EndRow();
    b.HiddenHelpButton();
}

bool CSelectServerDlg::OnInitDialog()
{
    const bool result = CDialogBase::OnInitDialog();
    // Needs m_list from BuildTemplate and both name lists from DoDataExchange, so it comes after
    // the base class's initialization.
    FillList();
    return result;
}

void CSelectServerDlg::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        AssignStringArray(m_settings.networkDomainExcluded, m_excluded);
        AssignStringArray(m_settings.networkExternalIncluded, m_included);
    } else {
        m_excluded = ToStringList(m_settings.networkDomainExcluded);
        m_included = ToStringList(m_settings.networkExternalIncluded);
    }
}

// Rebuilds the list from a fresh search. m_excluded and m_included are only read here, so an
// exclusion for a computer that is silent now survives and applies again once it answers.
void CSelectServerDlg::FillList()
{
    CWaitCursor wait;
    // The added computers are asked for their names too, so that one added again under another
    // spelling is known; they are listed whether they answer or not.
    const QStringList neighbours = m_neighbourhood ? m_neighbourhood() : QStringList();
    QStringList answering, computerNames;
    EnumerateSolverServers(answering, [&] { return neighbours + m_included; }, m_options, &computerNames);
    QHash<QString, QString> computerOf;
    // The two lists run in parallel: computerNames[i] is the name given by the starter at
    // answering[i].
    for (qsizetype i = 0; i < answering.size(); ++i)
        computerOf.insert(answering[i], computerNames[i]);

    // Unticking an exclusion below makes the list emit itemChanged; without the flag OnItemChanged
    // would treat that as the user's untick.
    m_filling = true;
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (const QString& host : neighbours)
        if (computerOf.contains(host))
            InsertItem(host, computerOf.value(host), false);
    // Runs before the added computers go in, so an exclusion can untick only a found computer and
    // never one added by name.
    for (const QString& excluded : m_excluded) {
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem* item = m_list->item(row);
            if (item->text().compare(excluded, Qt::CaseInsensitive) == 0) {
                item->setCheckState(Qt::Unchecked);
                break;
            }
        }
    }
    for (const QString& host : m_included)
        InsertItem(host, computerOf.value(host), true);
    m_list->setUpdatesEnabled(true);
    m_filling = false;
}

void CSelectServerDlg::InsertItem(const QString& name, const QString& computerName, bool addedByName)
{
    // The item is completed before it joins the list, so setting its tick and data raises no
    // itemChanged.
    auto* item = new QListWidgetItem(name);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(kComputerNameRole, computerName);
    item->setData(kAddedByNameRole, addedByName);
    m_list->addItem(item);
}

// Looks at both names of an item, because a computer added as an address shows that address while
// its stored name is "\\PC1".
bool CSelectServerDlg::IsListed(const QString& computerName) const
{
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (item->text().compare(computerName, Qt::CaseInsensitive) == 0 ||
            item->data(kComputerNameRole).toString().compare(computerName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CSelectServerDlg::OnItemChanged(QListWidgetItem* item)
{
    if (m_filling)
        return;
    const QString name = item->text();
    if (item->checkState() == Qt::Checked) {
        // Host names know no letter case, and the filling unticks an exclusion written in any:
        // the tick takes every spelling back.
        m_excluded.removeIf([&](const QString& excluded) { return excluded.compare(name, Qt::CaseInsensitive) == 0; });
        // Ticked again after an untick forgot it: an added computer shown ticked is kept.
        if (item->data(kAddedByNameRole).toBool() && !m_included.contains(name))
            m_included.append(name);
    } else if (m_included.contains(name)) {
        m_included.removeAll(name); // a computer added by name and unticked is forgotten
    } else if (!m_excluded.contains(name)) {
        m_excluded.append(name);
    }
}

void CSelectServerDlg::OnAdd()
{
    const QString typed = GetDlgItemText(kServerName).trimmed();
    if (typed.isEmpty()) {
        AfxMessageBox(LoadString(IDS_ENTER_SERVER_NAME), MB_OK | MB_ICONINFORMATION, IDS_ENTER_SERVER_NAME);
        return;
    }
    QString computer;
    fx::HRESULT hr = fx::S_OK;
    {
        // The inner block ends the wait cursor before a message box can open.
        CWaitCursor wait;
        hr = ProbeSolverServer(typed, computer, m_options);
    }
    if (hr != fx::S_OK) {
        AfxMessageBox(LoadString(IDS_CANNOT_CREATE_KESTRUN).replace(QStringLiteral("%s"), ErrorWords(hr)), MB_OK | MB_ICONERROR,
                      IDS_CANNOT_CREATE_KESTRUN);
        return;
    }
    // Typing pc1:5000 for a computer that answers as PC1 gives "\\PC1" here: the user is told that
    // name and the duplicate check uses it, while m_included still receives pc1:5000.
    const QString resolved = QStringLiteral("\\\\") + computer;
    if (resolved != typed)
        AfxMessageBox(LoadString(IDS_SERVER_NAME_RESOLVED).replace(QStringLiteral("%s"), resolved), MB_OK | MB_ICONINFORMATION,
                      IDS_SERVER_NAME_RESOLVED);
    if (IsListed(resolved))
        return;
    // The address that answered is kept: the computer's own name may not resolve from here, and
    // it has lost the port.
    m_filling = true;
    m_included.append(typed);
    InsertItem(typed, resolved, true);
    m_filling = false;
}

void InstallSelectServerDialog(TAppDialogHooks& hooks)
{
    hooks.selectServers = [](QWidget* parent) {
        // The dialog lives for one call, and the caller gets true only when it was closed with OK.
        CSelectServerDlg dialog(GetAppFacade().GetAppProfile(), parent);
        return dialog.DoModal() == IDOK;
    };
}
