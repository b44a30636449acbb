// CChangeObjectsPropertiesDlg, "Synchronize": the object library's objects whose copies in the
// project (same node id, same class) differ in size or properties, and for each the copies to
// bring up to date. Modeless; opened by the object library's commands before they run, and it
// lets the command go on when it closes. While open it holds its objects by counted references.
#pragma once

#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"
#include "model/tree/NodeId.h"
#include "model/tree/ObjBase.h"

#include <functional>
#include <unordered_map>
#include <vector>

class CFernixDoc;
class CNodeObj;
class IObjLibSynchronizer;
class QTreeWidget;

class CChangeObjectsPropertiesDlg : public CDialogBase, public IUpdateListener
{
public:
    static constexpr uint32_t kTemplateId = 517;
    enum : int { kModelList = 11255, kLibraryList = 11256, kSizeOnly = 11257, kSelectAll = 10000, kUnselectAll = 10002 };
    static constexpr int kMinWidth = 500;
    static constexpr int kMinHeight = 230;

    struct TMatch
    {
        fx::RefPtr<CNodeObj> node;
        bool ticked = false;
    };
    struct TEntry
    {
        fx::RefPtr<CNodeObj> libraryObject;
        std::vector<TMatch> matches;
    };

    // Mode: -1 Synchronize, 0 Close Library, 1 New, 2 Save, 3 Save As, 4 Open.
    CChangeObjectsPropertiesDlg(CFernixDoc* doc, int mode, QWidget* parent = nullptr);
    ~CChangeObjectsPropertiesDlg() override;

    // Runs when the dialog closes (the library command it was opened for).
    void SetOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    // Finds the entries; with any, shows the dialog modeless and answers true.
    bool Open();
    bool FindEntries();
    const std::vector<TEntry>& GetEntries() const { return m_entries; }
    int GetShownEntry() const { return m_nShownEntry; }
    int GetMode() const { return m_nMode; }
    QTreeWidget* GetLibraryList() const;
    QTreeWidget* GetModelList() const;

    void OnOK() override;
    void OnCancel() override;
    bool OnInitDialog() override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // Whether the model node is a differing copy of the library object.
    static bool IsDifferingCopy(const CNodeObj& model, const CNodeObj& library);

    // The object library's synchronisation as the program installs it: a dialog of its own for
    // each command, which deletes itself when it closes.
    static IObjLibSynchronizer& Synchronizer();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void PostNcDestroy() override;

private:
    struct TNodeIdHash
    {
        size_t operator()(const TNodeId& id) const;
    };
    using TCopiesIndex = std::unordered_map<TNodeId, std::vector<CNodeObj*>, TNodeIdHash>;
    static void IndexCopies(CNodeObj* root, TCopiesIndex& copies);
    void FindCandidates(CNodeObj* node, const TCopiesIndex& copies);
    void FillModelList();
    void StoreTicks();
    void OnLibrarySelChanged();
    void TickAll(bool tick);
    void Close();

    CFernixDoc* m_pDoc;
    int m_nMode;
    std::vector<TEntry> m_entries;
    int m_nShownEntry = -1;
    bool m_bClosed = false;
    std::function<void()> m_onClose;
};
