// CCompArrayDlg, the components array's dialog: the element's type (a kind with its usual shape,
// or a shape of solid blocks) and its properties, the element size, and the lattice. The list
// keeps one properties object per entry, the dialog's own: Apply gives the array a clone of the
// chosen one.
#pragma once

#include "model/kinds/ModelProps.h"
#include "parametric/ui/ArrayDlgBase.h"

#include <array>

class CCompArrayObj;

class CCompArrayDlg : public CArrayDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 217;
    enum : int { kType = 10491, kProperties = 10452 };
    static constexpr int kEntryCount = 22;

    struct TEntry
    {
        int32_t kind;
        int32_t shape;
    };
    // The element type of a list entry (0-21); the text is the kind's name for entries 0-13 and
    // 21, the shape's for the others.
    static TEntry GetEntryKindAndShape(int entry);
    static QString GetEntryText(int entry);

    CCompArrayDlg(CCompArrayObj* array, CFernixDoc* doc, QWidget* parent);
    ~CCompArrayDlg() override;

    bool OnInitDialog() override;
    bool Validate() override;
    void ApplyToModel() override;

    // The entry chosen by the user, or matched at opening; -1 while a kind outside the list is
    // kept.
    int GetCurrentEntry() const { return m_entry; }
    CModelProps* GetEntryProps(int entry) const { return m_entryProps[entry].Get(); }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    TPoint3d CopyExtent() const override;
    bool ReadsSizes() const override { return true; }
    bool SizesAccepted() const override;

private:
    // The controls that follow the element's kind.
    void OnTypeChanged();
    void OnProperties();
    // The kind the element has now: the entry's, or the array's own while none is chosen.
    const CModelProps* CurrentProps() const;
    bool IsPlanarWithoutThickness() const;
    bool IsPlanar() const;

    std::array<fx::RefPtr<CModelProps>, kEntryCount> m_entryProps;
    int m_entry = -1;
    QString m_sizeZText;
};
