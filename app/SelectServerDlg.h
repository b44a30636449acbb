// CSelectServerDlg: the computers solver runs may start on. It lists the network neighbourhood's
// computers a starter answers on and the computers added by name; unticking a found computer
// excludes it, unticking an added one forgets it. The settings record's two lists change on OK.
#pragma once

#include "foundation/ui/DialogBase.h"
#include "solver/ServerSearch.h"

#include <QtCore/QStringList>

class CAppProfile;
class QListWidget;
class QListWidgetItem;
struct TAppDialogHooks;

class CSelectServerDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 373;
    enum EControl : int { kServerName = 10828, kAdd = 11067, kRescan = 11068, kList = 11069 };
    // Item data: the name the computer's starter gave ("\\" first), empty while unknown, and
    // whether the item was added by name.
    static constexpr int kComputerNameRole = Qt::UserRole;
    static constexpr int kAddedByNameRole = Qt::UserRole + 1;

    explicit CSelectServerDlg(CAppProfile& settings, QWidget* parent = nullptr);

    // Where the computers come from and how starters are reached; by default the program's own
    // (no neighbourhood here) and the solver runs' options.
    void SetNeighbourhood(TServerNeighbourhood neighbourhood) { m_neighbourhood = std::move(neighbourhood); }
    void SetStarterOptions(const fx::StarterOptions& options) { m_options = options; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    QListWidget* GetList() const { return m_list; }
    const QStringList& GetExcluded() const { return m_excluded; }
    const QStringList& GetIncluded() const { return m_included; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void FillList();
    void OnAdd();
    void OnItemChanged(QListWidgetItem* item);
    void InsertItem(const QString& name, const QString& computerName, bool addedByName);
    bool IsListed(const QString& computerName) const;

    CAppProfile& m_settings;
    QListWidget* m_list = nullptr;
    QStringList m_excluded;
    QStringList m_included;
    bool m_filling = false;
    TServerNeighbourhood m_neighbourhood;
    fx::StarterOptions m_options;
};

// Installs the dialog as the application's server choice (command 32952 and the studies' case
// map).
void InstallSelectServerDialog(TAppDialogHooks& hooks);
