// CGroupToResistorDlg: "Convert Complex Object to Resistor Model", the modeless tool window that
// replaces the detailed model of an electronic package (an assembly of solid blocks and plates
// with powers) by one resistor-model component covering the same box. The resistances come from
// the compact model or are typed ("Custom 2R"); the assembly stays in the model, disabled.
#pragma once

#include "foundation/BoxGeometry.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/ObjBase.h"

#include <array>

class CFernixDoc;
class CGroupObj;
class CUnitsTable;
class ICompactModel;

// Walks an assembly: the total power of its heat-carrying solid blocks and plates, the kinds and
// shapes that a resistor model cannot stand for, and, with a compact model, its heat sources.
class CNodeWalker : public INodeProcessor
{
public:
    // The 28 kinds by kind index, then the refused variants of plates and solid blocks.
    enum EFlag : int {
        kSpecifiedTemperaturePlate = 28,
        kColdPlatePlate,
        kBaffle,
        kSpecifiedTemperatureBlock,
        kColdPlateBlock,
        kCylinder,
        kPrism,
        kTetrahedron,
        kPyramid,
        kCap,
        kInclinedBlock,
        kFlagCount
    };

    explicit CNodeWalker(ICompactModel* model = nullptr, double totalPower = 0.0)
        : m_model(model), m_totalPower(totalPower) {}

    bool Process(const TNodeVisit& visit) override;

    double GetTotalPower() const { return m_totalPower; }
    // The flagged names joined by ", ", in flag order; empty when nothing is refused.
    QString ProhibitedNames() const;
    bool HasComponentWithoutProps() const { return m_missingProps; }

private:
    void Contribute(const TNodeVisit& visit, double power, double thickness, const double* conductivity);

    ICompactModel* m_model;
    double m_totalPower;
    std::array<bool, kFlagCount> m_flags{};
    bool m_missingProps = false;
};

class CGroupToResistorDlg : public CDialogBase, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 1585;
    enum EControl : int {
        kTopPlusX = 11283, // then - x, + y, - y, + z, - z
        kJunctionCase = 11289,
        kJunctionBoard = 11290,
        kJunctionCaseLabel = 11291,
        kJunctionBoardLabel = 11292,
        kForced = 11293,
        kFree = 11294,
        kHeatSink = 11295,
        kKelb2RPlus = 11297,
        kJedec2R = 11298,
        kCustom2R = 11299,
    };
    enum EResistorType : int { kTypeKelb2RPlus = 1, kTypeJedec2R = 2, kTypeCustom2R = 3 };

    // The assembly is the current object when the dialog opens.
    CGroupToResistorDlg(CFernixDoc& doc, CGroupObj& assembly, QWidget* parent = nullptr);

    bool CreateModeless();
    // Builds the resistor component; false when nothing was built.
    bool Convert();
    int GetTopSide() const { return m_topSide; }
    double GetTotalPower() const { return m_totalPower; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;

    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    int ResistorType() const;
    void OnTypeClicked();
    bool ReadFields();
    void ShowResistance(int id, double value);
    void Close();

    CFernixDoc& m_doc;
    fx::RefPtr<CGroupObj> m_assembly;
    const CUnitsTable* m_pUnits;
    CUnitLabel m_caseLabel;
    CUnitLabel m_boardLabel;
    int m_topSide = 4;
    double m_totalPower = 0.0;
    double m_junctionBoard = 0.0;
    double m_junctionCase = 0.0;
};
