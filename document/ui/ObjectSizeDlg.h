// CObjectSizeDlg: "Object Size", three lengths. In size mode a check box per axis says which
// sizes the caller applies; in move mode ("Move Object") the three values are a shift, and
// negative values are allowed.
#pragma once

#include "foundation/UnitLabelListener.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/UnitLabel.h"

#include <cstdint>

class CUnitsTable;

class CObjectSizeDlg : public CDialogBase, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 503;
    enum EControl : int {
        kUnitLabel = 10062,
        kFieldX = 10063,
        kLabelX = 10064,
        kFieldY = 10065,
        kLabelY = 10066,
        kFieldZ = 10067,
        kLabelZ = 10068,
        kCheckX = 11226,
        kCheckY = 10930,
        kCheckZ = 11227,
    };
    static constexpr uint32_t kAllAxes = 0x7;

    // values: three lengths in metres, in and out (written on OK only). allowedAxes counts only
    // when restricted; axisFlags are the axes checked at first (size mode).
    CObjectSizeDlg(QWidget* parent, double* values, bool thickness, bool move, bool restricted = false,
                   uint32_t allowedAxes = kAllAxes, uint32_t axisFlags = kAllAxes);

    // The axes checked on OK: bit 0 x, bit 1 y, bit 2 z.
    uint32_t GetAxisFlags() const { return m_axisFlags; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool IsAllowed(int axis) const { return !m_restricted || (m_allowedAxes >> axis & 1) != 0; }
    void EnableFields();

    double* m_pValues;
    double m_values[3];
    bool m_thickness;
    bool m_move;
    bool m_restricted;
    uint32_t m_allowedAxes;
    uint32_t m_axisFlags;
    const CUnitsTable* m_pUnits;
    CUnitLabel m_unitLabel;
};
