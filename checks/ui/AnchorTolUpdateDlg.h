// CAnchorTolUpdateDlg: "Fix Closely Spaced Grids", the confirmation of the anchor tolerances a
// closely-spaced fix proposes, one row per zone, with the zones' Do Not Join Components choice.
#pragma once

#include "checks/ModelErrorsCSpcFixes.h"
#include "foundation/ui/DialogBase.h"

#include <vector>

class CFernixDoc;
class CUnitsTable;

class CAnchorTolUpdateDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 297;
    enum EControl : int { kList = 10787, kDoNotJoin = 10827, };

    CAnchorTolUpdateDlg(CFernixDoc& doc, const CUnitsTable* units, const std::vector<TCloseSpcZone>& zones,
                        bool doNotJoin, QWidget* parent = nullptr);

    bool GetDoNotJoin() const { return m_bDoNotJoin != 0; }
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    const CUnitsTable* m_pUnits;
    std::vector<TCloseSpcZone> m_zones;
    int m_bDoNotJoin;
};
