// CModelErrorsDlg: the modeless Model Check dialog of a document: the finding categories in a
// tree with their counts and on/off boxes, the page of the chosen category beside it, and Update
// to check the model again.
#pragma once

#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <vector>

class CFernixDoc;
class CModelErrorSettings;
class CModelErrorsBasePage;
class QTreeWidget;
class QTreeWidgetItem;

class CModelErrorsDlg : public CDialogBase, public IUpdateListener
{
public:
    static constexpr uint32_t kTemplateId = 286;
    enum EControl : int { kTree = 10754, kPlaceholder = 10755, kUpdate = 10645, };
    static constexpr int kMinWidth = 295;
    static constexpr int kMinHeight = 285;
    // The first window of a run: room for the tree and the widest page's columns.
    static constexpr int kStartWidth = 760;
    static constexpr int kStartHeight = 480;
    // The tree's images.
    enum EImage : int { kImageConflicts, kImageWarnings, kImageOff, kImageOn, kImageFixed };

    CModelErrorsDlg(CFernixDoc& doc, QWidget* parent);
    ~CModelErrorsDlg() override;

    // Makes the window; false when it could not be made.
    bool CreateModeless();
    // Checks the model again and shows the findings (button Update).
    void OnUpdate();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Hint bit 2 (units): every page shows its unit texts again.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    QTreeWidget* GetTree() const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    CModelErrorsBasePage* GetPage(int entry) const { return m_entries[static_cast<size_t>(entry)].page; }
    QTreeWidgetItem* GetItem(int entry) const { return m_entries[static_cast<size_t>(entry)].item; }
    // The entry whose page shows; -1 for none.
    int GetShownEntry() const;
    // A click at a point of the tree's viewport: on an item's image its category is switched,
    // on the image or label its page is shown. False when the current page refused its values.
    bool OnTreeClick(const QPoint& point);
    // The window's last rectangle, for the program's run.
    static QRect& RememberedRect();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry
    {
        CModelErrorsBasePage* page;
        QString title;
        uint32_t category;
        QTreeWidgetItem* item;
    };
    void BuildTree();
    void UpdateTreeItems();
    void ShowCurrentPage();
    void ShowPage(int entry);
    void SetCategoryEnabled(QTreeWidgetItem* item, bool on);
    int EntryOf(const QTreeWidgetItem* item) const;
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void Close();

    CFernixDoc& m_doc;
    CModelErrorSettings* m_pStore;
    std::vector<TEntry> m_entries;
    bool m_bAllowSelChange = true;
    bool m_bRestoring = false;
};
