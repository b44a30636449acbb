// COutsideTemperatureEdit: the temperature of the air that comes in from outside the room through
// a vent, a duct or an opening: a constant or, in a transient run, a table over time, with its
// unit label. One line of controls the room-boundary dialogs share.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "foundation/ui/UnitLabel.h"

class CDataExchange;
class CDlgBuilder;
class CUtilDlgBase;

class COutsideTemperatureEdit
{
public:
    enum : int { kLabel = 10359, kTemperature = 10357, kTransient = 10358 };

    // The label, the field and its "Transient" box, as the next row of a two-column grid.
    static void BuildLine(CDlgBuilder& builder);

    // Before the dialog's first exchange: the value to show, and whether a table is allowed.
    void Attach(CUtilDlgBase* dialog, IUnitLabelListener* listener, const CDependentPropImpl& value, bool transient);
    void Exchange(CDataExchange& dx) { DDX_DependentProp(dx, m_edit); }
    // At or above 0 K, a table by its smallest value.
    bool Validate();
    const CDependentPropImpl& GetValue() { return m_edit.GetCurrent(); }
    void RefreshUnitText() { m_label.UpdateUnitText(); }
    // The label, the field, and (where a table is allowed) the box and the table's button.
    void Enable(bool enable);

private:
    CUtilDlgBase* m_pDialog = nullptr;
    CDependentPropEdit m_edit;
    CUnitLabel m_label;
};
