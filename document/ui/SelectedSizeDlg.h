// CSelectedSizeDlg, "Multiple selected components" for Size: the selection sorted into planar
// components, volumetric components and parametric objects of one type; each group is sized once
// in the Object Size dialog, and OK writes the chosen axes into every member.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"
#include "foundation/ui/DialogBase.h"

#include <cstdint>
#include <vector>

class CFernixDoc;
class CNodeObj;

class CSelectedSizeDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 501;
    enum : int { kCaption = 501, kList = 10508, kSize = 10507 };

    struct TGeomEntry
    {
        bool planar = false;
        bool edited = false;
        bool parametric = false;
        QString typeName;            // parametric types only
        uint32_t editableAxes = 0;   // bits 0-2; parametric types only
        uint32_t chosenAxes = 0x7;
    };

    CSelectedSizeDlg(const TGrowArray<CNodeObj*>& nodes, CFernixDoc* doc, QWidget* parent);

    // Sorts the selection first: no entry is refused with a message, one entry opens the Object
    // Size dialog at once; the list is shown only for two or more. IDOK when sizes were written.
    int DoModal() override;

    const std::vector<TGeomEntry>& GetEntries() const { return m_entries; }
    const std::vector<TPoint3d>& GetSizes() const { return m_sizes; }

    void OnEditSize();
    void OnOK() override;
    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // False after message 1514 (a node that is neither a component nor a group).
    bool CollectEntries();
    bool CollectFrom(CNodeObj* node);
    int FindEntry(const CNodeObj& node) const;
    bool EditEntry(int entry);
    void ApplyEntry(int entry);
    void ApplyTo(CNodeObj* node, int entry);

    const TGrowArray<CNodeObj*>& m_nodes;
    CFernixDoc* m_pDoc;
    std::vector<TGeomEntry> m_entries;
    std::vector<TPoint3d> m_sizes;
};
