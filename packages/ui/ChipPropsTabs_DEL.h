// The resistor-network package's pages: its outline, power and body values; and its network of
// thermal resistances between named nodes, edited in a table of links.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/ui/UnitLabel.h"
#include "model/kinds/Props_RES.h"
#include "packages/ui/ChipPropsTabs.h"

#include <QtCore/QStringList>

#include <array>
#include <vector>

class CChipEditPage_DEL_Package : public CChipEditPage
{
public:
    static constexpr uint32_t kTemplateId = 5048;
    enum : int { kWidth = 13288, kLength = 13287, kThickness = 13290, kPower = 13296, kTransient = 13297,
                 kDensity = 13308, kHeatCapacity = 13304, kInitialTemperature = 13294, kWidthLabel = 13421,
                 kLengthLabel = 13422, kThicknessLabel = 13423, kPowerLabel = 13424, kDensityLabel = 13425,
                 kHeatCapacityLabel = 13426, kInitialTemperatureLabel = 13427 };

    CChipEditPage_DEL_Package();
    ~CChipEditPage_DEL_Package() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Sizes above 0, power (a table's smallest value) and initial temperature at least 0,
    // density and heat capacity above 0.
    bool Validate() override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    void SetReadOnly(bool readOnly) override;
    void RefreshUnitLabels() override;

    CDependentPropEdit& GetPowerEdit() { return m_powerEdit; }

    double m_dWidth = 0.027, m_dLength = 0.027, m_dThickness = 0.003; // m
    double m_dDensity = 0, m_dHeatCapacity = 0;
    double m_dInitialTemperature = 293.15; // K

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void ReadSwitches();

    CDependentPropEdit m_powerEdit;
    std::array<CUnitLabel, 7> m_labels;
    bool m_bHeatTransfer = true, m_bTransient = true;
};

class CChipEditPage_DEL_Resistors : public CChipEditPage,
                                    public IGridCtrlListener,
                                    public CInPlaceComboBox::ICompletionListener,
                                    public CInPlaceTextBox::ICompletionListener
{
public:
    static constexpr uint32_t kTemplateId = 5049;
    enum : int { kGrid = 10874, kAdd = 13289, kRemove = 13290, kRemoveAll = 13291, kResistanceEditor = 13292 };
    enum EColumn : int { kNodeI, kNodeJ, kResistance };

    CChipEditPage_DEL_Resistors();
    ~CChipEditPage_DEL_Resistors() override;

    bool OnInitDialog() override;
    // Every link with two nodes and a resistance other than 0 (an entirely empty last row
    // excepted); otherwise 41201 with the current cell on the first missing value.
    bool Validate() override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    void SetReadOnly(bool readOnly) override;

    // A new empty link when there is none or the last is complete; the last row's first cell
    // becomes current.
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    // An editor over the current cell; text is a typed character (empty: the cell's text).
    void StartEdit(const QString& text);

    CGridCtrl* GetGrid() const { return m_pGrid; }
    const std::vector<TResistorLink>& GetLinks() const { return m_links; }
    std::vector<TResistorLink>& Links() { return m_links; }
    // The table again from the links.
    void FillGrid();

    void OnGridClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;
    bool OnGridKeyPress(CGridCtrl& grid, const QString& text) override;
    bool OnComboEditDone(int reason, CInPlaceComboBox* comboBox) override;
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    // The grid's resizes size its columns.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Columns share the grid's width less 21 pixels.
    void SizeColumns(int gridWidth);
    // The link of a data row; null for the header or outside.
    TResistorLink* LinkOfRow(int row);

    CGridCtrl* m_pGrid = nullptr;
    std::vector<TResistorLink> m_links;
    QStringList m_nodeNames;
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
};

class CChipPropsTabs_DEL : public CChipPropsTabs
{
public:
    enum EPage : int { kPackage, kResistors };

    CChipPropsTabs_DEL();

    bool Validate() override;

    CChipEditPage_DEL_Package& PackagePage() const
    {
        return static_cast<CChipEditPage_DEL_Package&>(*GetPage(kPackage));
    }
    CChipEditPage_DEL_Resistors& ResistorsPage() const
    {
        return static_cast<CChipEditPage_DEL_Resistors&>(*GetPage(kResistors));
    }
};
