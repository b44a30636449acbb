// CObjArrayDlg, the objects array's dialog: the counts and the spacing, as pitches or as outer
// dimensions; the copied object's size is shown only.
#pragma once

#include "parametric/ui/ArrayDlgBase.h"

class CObjArrayObj;

class CObjArrayDlg : public CArrayDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 355;

    CObjArrayDlg(CObjArrayObj* array, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    bool Validate() override;
    void ApplyToModel() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    TPoint3d CopyExtent() const override { return m_size; }
    bool ReadsSizes() const override { return false; }
};
