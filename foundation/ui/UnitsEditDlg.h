// "Edit Units" (template 4100): adds, removes and changes the units of one quantity, working on
// the quantity itself; Cancel puts back the copy taken when the dialog opened.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <QtCore/QString>

#include <memory>

class CUnitsQuantity;

class CUnitsEditDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 4100;
    static constexpr int kAdd = 12100;
    static constexpr int kName = 12101;
    static constexpr int kOffset = 12103;
    static constexpr int kRemove = 12105;
    static constexpr int kScale = 12106;
    static constexpr int kUnitList = 12108;
    static constexpr int kUpdate = 12109;
    static constexpr int kQuantityName = 12110;

    CUnitsEditDlg(CUnitsQuantity* quantity, QWidget* parent = nullptr);
    ~CUnitsEditDlg() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;

    // The buttons' handlers.
    void OnSelChange();
    void OnAdd();
    void OnRemove();
    void OnUpdate();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The fields read and checked; false (message shown, field focused) when one refuses.
    bool ReadFields();
    void LoadFields(int unit);
    // Refills the list and selects the unit of that index (clamped to the list).
    void FillList(int select);
    int SelectedUnit() const;

    CUnitsQuantity* m_quantity; // edited in place, not owned
    std::unique_ptr<CUnitsQuantity> m_copy;
    QString m_name;
    double m_scale = 1.0;
    double m_offset = 0.0;
};
