// CUtilDlgBase, the base of every dialog and panel of the property editors: objects registered
// as command targets see the dialog's control notifications before the dialog does (the
// constant-or-table fields use this), and unit names are written into labels.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/ui/DialogBase.h"

#include <vector>

class CUnitsTable;

// An object that takes part in a dialog's command routing.
class IDlgCommandTarget
{
public:
    // A control's notification; true when handled (the search ends there).
    virtual bool OnCmdMsg(int id, int code) = 0;

protected:
    ~IDlgCommandTarget() = default;
};

class CUtilDlgBase : public CDialogBase
{
public:
    // The units table is the application's.
    explicit CUtilDlgBase(uint32_t templateId, QWidget* parent = nullptr);

    // False when the target is registered already; targets are not owned and must live as long
    // as the dialog.
    bool AddCmdTarget(IDlgCommandTarget* target);
    // The registered targets in registration order, then the dialog's own handlers.
    bool OnCmdMsg(int id, int code) override;

    // The control's text becomes the format with its "%s" replaced by the current unit of q;
    // RefreshUnitTexts writes it again after a unit change.
    void SetUnitText(int controlId, const QString& format, int quantity);
    // Every unit label of the dialog and of its panels, and every SetUnitText text, show the
    // current units again.
    void RefreshUnitTexts();

    CUnitsTable* GetUnitsTable() const { return m_pUnitsTable; }

protected:
    CUnitsTable* m_pUnitsTable;

private:
    void WriteUnitText(int controlId, const QString& format, int quantity);
    void RewriteOwnUnitTexts();

    struct TUnitText
    {
        int controlId;
        QString format;
        int quantity;
    };
    TGrowArray<IDlgCommandTarget*> m_cmdTargets;
    std::vector<TUnitText> m_unitTexts;
};
