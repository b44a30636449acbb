// CSelectedPropertiesDlg, "Multiple selected components" for Properties: the selection sorted into
// the kinds of its components and the types of its parametric objects that are edited together.
// A kind is edited once, on a working copy of its properties, and written into every component of
// that kind on OK; a type is edited by its own editor at once. One entry opens its editor directly.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/ui/DialogBase.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <map>
#include <vector>

class CFernixDoc;
class CModelProps;
class CNodeObj;

class CSelectedPropertiesDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 246;
    enum : int { kCaption = 246, kList = 10508, kProperties = 10507 };

    struct TKindEntry
    {
        int32_t kind;
        bool edited = false;
        int32_t mode = 0; // the kind dialog's answer: 1 shares the power out by size
    };

    // The caller's selection, edited in place (nodes a parametric parent stands for leave it).
    CSelectedPropertiesDlg(TGrowArray<CNodeObj*>& nodes, CFernixDoc* doc, QWidget* parent);
    ~CSelectedPropertiesDlg() override;

    // Sorts the selection first: no entry is refused with a message, one entry opens its editor
    // at once; the list is shown only for two or more. IDOK when anything was changed.
    int DoModal() override;

    const std::vector<TKindEntry>& GetKindEntries() const { return m_kinds; }
    const std::map<uint32_t, std::vector<CNodeObj*>>& GetGroups() const { return m_groups; }
    CModelProps* GetWorkingProps(int entry) const { return m_props[entry].Get(); }

    void OnProperties();
    void OnOK() override;
    void OnCancel() override;
    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // False after message 473 (a node that is neither a component nor a group).
    bool SortOutParametricObjects();
    bool CollectKinds();
    bool EditKind(int entry);
    bool EditGroup(uint32_t key);
    void ApplyKind(const TKindEntry& entry, CModelProps& props);
    void AddToGroup(CNodeObj* node);
    // The components of the selection the properties dialog takes, depth first; false after
    // message 473 for a node that is neither a component nor a group.
    bool CollectComponents(std::vector<class CCompObj*>& out) const;

    TGrowArray<CNodeObj*>& m_nodes;
    CFernixDoc* m_pDoc;
    std::vector<TKindEntry> m_kinds;
    std::vector<fx::RefPtr<CModelProps>> m_props;
    std::map<uint32_t, std::vector<CNodeObj*>> m_groups;
    // A group's editor answered OK: its edits are in the model, so the command keeps them.
    bool m_bGroupEdited = false;
};

// Whether the walk of the multi-selection dialogs takes a component: the properties dialog skips
// components without a properties dialog and those on a board; the size dialog those of fixed size.
bool IsComponentEditedTogether(const CNodeObj& node, bool sizeDialog);
