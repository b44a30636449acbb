// The object picker: one node, or several, chosen from a model tree (a library's just loaded, or
// the document's). Parametric objects are offered whole, without their generated children. The
// chosen nodes stay owned by their tree.
#pragma once

#include "dialogs/MultiTree.h"
#include "dialogs/ObjectsManagerImages.h"
#include "foundation/ui/DialogBase.h"

#include <map>
#include <tuple>
#include <vector>

class CNodeObj;

class CSelectObjectDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 308;
    static constexpr int kTree = 10862;
    static constexpr int kMinimumWidth = 330;
    static constexpr int kMinimumHeight = 430;

    CSelectObjectDlg(CNodeObj* root, QWidget* parent, bool multipleSelection, CNodeObj* preselected = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // After DoModal: the chosen nodes in the tree's visible order; empty after Cancel.
    const std::vector<CNodeObj*>& GetSelectedNodes() const { return m_selected; }
    // The node an item of the tree shows, looked up by the object id the item keeps: null once
    // that node has left the tree.
    CNodeObj* NodeOf(const QTreeWidgetItem* item) const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InsertSubtree(CNodeObj* node, QTreeWidgetItem* parent);
    // One icon per image, selected image and overlay: a library repeats a few icons many times.
    const QIcon& ItemIcon(const TObjectItemContents& contents);

    CNodeObj* m_root;
    CNodeObj* m_preselected;
    bool m_multipleSelection;
    CMultiTree* m_tree = nullptr;
    QTreeWidgetItem* m_preselectedItem = nullptr;
    CObjectsManagerImages m_images;
    std::map<std::tuple<int32_t, int32_t, bool>, QIcon> m_icons;
    std::vector<CNodeObj*> m_selected;
};
