// The fin heat sink's dialogs: the plate-fin dialog (fin type 0) and the pin-fin dialog (fin
// type 1), each a tab bar over panels that load from and apply to the working layout. The
// panels keep their own values and their own copies of the properties they edit; a layout is
// written only by Apply, and the fits that move pitches and plate lengths are tried on a scratch
// clone first.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "model/kinds/ModelProps.h"
#include "parametric/HeatSinkPinsLayout.h"
#include "parametric/ui/ParametricPagedDlg.h"

class CHeatSinkPinsObj;

// A panel of the fin heat sinks: its values from a layout and back.
class CHeatSinkPanel : public CParametricPage
{
public:
    virtual void Load(const CHeatSinkPinsLayout& layout) = 0;
    virtual void Apply(CHeatSinkPinsLayout& layout) const = 0;
    bool OnInitDialog() override;
    void LoadFromModel() override;

protected:
    // A unit label for Length on the control, kept up to date with the others.
    void AttachLengthLabel(int labelId);

private:
    std::vector<std::unique_ptr<CUnitLabel>> m_labels;
    std::vector<int> m_labelIds;
};

class CPropPanelHeatSinkBase : public CHeatSinkPanel
{
public:
    static constexpr uint32_t kTemplateId = 348;
    enum : int { kName = 10415, kCompact = 11116, kWidth = 10438, kLength = 10439, kThickness = 10440,
                 kProperties = 10442, kDimensionsLabel = 11031 };

    CPropPanelHeatSinkBase();
    void Load(const CHeatSinkPinsLayout& layout) override;
    void Apply(CHeatSinkPinsLayout& layout) const override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    QString m_name;
    int m_compact = 0;
    double m_width = 0, m_length = 0, m_thickness = 0;
    fx::RefPtr<CModelProps> m_baseProps;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

// The fins' count and sizes, shared by the plate fins and the pins.
class CPropPanelHeatSinkFins : public CHeatSinkPanel
{
public:
    enum : int { kWidthwise = 10416, kWidthwiseSpin = 10417, kLengthwise = 10418, kLengthwiseSpin = 10419,
                 kShape = 11035, kHeight = 10429, kFinLength = 10427, kFinWidth = 10426, kTapered = 11033,
                 kTipWidth = 11034, kDimensionsLabel = 11032 };
    static constexpr int kSpinMinimum = 2;
    static constexpr int kSpinMaximum = 1000;

    explicit CPropPanelHeatSinkFins(bool pins);
    void Load(const CHeatSinkPinsLayout& layout) override;
    void Apply(CHeatSinkPinsLayout& layout) const override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    bool OnInitDialog() override;

    int32_t m_widthwise = 0, m_lengthwise = 1;
    int m_shapeIndex = 0; // 0 solid block, 1 cylinder
    double m_height = 0, m_finLength = 0, m_finWidth = 0, m_tipWidth = 0;
    int m_tapered = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void CountLine(CDlgBuilder& b, const char* label, int edit, int spin);
    bool ValidateCount(int32_t count, int id) const;
    bool m_bPins;
};

class CPropPanelHeatSinkPlateFins : public CPropPanelHeatSinkFins
{
public:
    static constexpr uint32_t kTemplateId = 349;
    CPropPanelHeatSinkPlateFins() : CPropPanelHeatSinkFins(false) {}
};

class CPropPanelHeatSinkPinFins : public CPropPanelHeatSinkFins
{
public:
    static constexpr uint32_t kTemplateId = 350;
    CPropPanelHeatSinkPinFins() : CPropPanelHeatSinkFins(true) {}
};

class CPropPanelHeatSinkType : public CHeatSinkPanel
{
public:
    static constexpr uint32_t kTemplateId = 351;
    enum : int { kExtruded = 11036, kBonded = 11037, kGrooveWidth = 11040, kGrooveDepth = 11041,
                 kAdhesive = 11054, kMaterial = 11042, kFinProperties = 10431,
                 kGrooveWidthLabel = 11038, kGrooveDepthLabel = 11039, kAdhesiveLabel = 11053 };

    CPropPanelHeatSinkType();
    void Load(const CHeatSinkPinsLayout& layout) override;
    void Apply(CHeatSinkPinsLayout& layout) const override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    bool OnInitDialog() override;

    int m_construction = 0;
    double m_grooveWidth = 0, m_grooveDepth = 0, m_adhesiveConductivity = 0;
    fx::RefPtr<CModelProps> m_finProps;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void UpdateBonded();
    void OnMaterial();
};

// The four margins; the pins' panel adds the two offsets.
class CPropPanelHeatSinkPlateOptions : public CHeatSinkPanel
{
public:
    static constexpr uint32_t kTemplateId = 352;
    enum : int { kLeft = 10412, kRight = 10411, kFront = 10414, kBack = 10413, kMarginsLabel = 10410,
                 kOffsetWidthwise = 10422, kOffsetLengthwise = 10423, kOffsetsLabel = 10421 };
    // The drawings of the margins (a plate or a pin sink's) and of the pins' offsets.
    enum : int { kMarginsPicture = 361, kPinMarginsPicture = 367, kOffsetsPicture = 365 };

    CPropPanelHeatSinkPlateOptions() = default;
    void Load(const CHeatSinkPinsLayout& layout) override;
    void Apply(CHeatSinkPinsLayout& layout) const override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    double m_left = 0, m_right = 0, m_front = 0, m_back = 0;
    double m_offsetWidthwise = 0, m_offsetLengthwise = 0;

protected:
    explicit CPropPanelHeatSinkPlateOptions(bool offsets) : m_bOffsets(offsets) {}
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool m_bOffsets = false;
};

class CPropPanelHeatSinkPinOptions : public CPropPanelHeatSinkPlateOptions
{
public:
    static constexpr uint32_t kTemplateId = 353;
    CPropPanelHeatSinkPinOptions() : CPropPanelHeatSinkPlateOptions(true) {}
};

class CPropPanelHeatSinkGridOptions : public CHeatSinkPanel
{
public:
    static constexpr uint32_t kTemplateId = 1579;
    enum : int { kBetween = 11269, kAlongHeight = 11270, kAlongLength = 11271, kPlateGroup = 11277,
                 kPinGroup = 11278, kBetweenPlates = 11272, kAlongPlateHeight = 11273, kAlongPlateLength = 11274,
                 kBetweenPins = 11276, kAlongPinHeight = 11279 };

    explicit CPropPanelHeatSinkGridOptions(bool pins) : m_bPins(pins) {}
    void Load(const CHeatSinkPinsLayout& layout) override;
    void Apply(CHeatSinkPinsLayout& layout) const override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    bool OnInitDialog() override;

    int32_t m_between = 0, m_alongHeight = 0, m_alongLength = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool m_bPins;
};

// What both fin dialogs share: the panels' load, the checks, the fits on a scratch clone, and
// the name of the last Apply kept by a take-back.
class CFinHeatSinkDlg : public CParametricPagedDlg
{
public:
    static constexpr int kTabs = 11029;
    static constexpr int kPlaceholder = 11030;

    bool Validate() override;
    void ApplyToModel() override;

    CPropPanelHeatSinkBase& GetBasePanel() { return m_base; }
    CPropPanelHeatSinkType& GetTypePanel() { return m_type; }
    CPropPanelHeatSinkGridOptions& GetGridPanel() { return m_grid; }

protected:
    CFinHeatSinkDlg(uint32_t templateId, CHeatSinkPinsObj* sink, CFernixDoc* doc, QWidget* parent, bool pins,
                    int& rememberedPage);
    void BuildTemplate(CDlgBuilder& builder) override;
    bool OnInitDialog() override;
    // The panels that Validate applies to the scratch layout (the pins leave their grid out).
    virtual std::vector<const CHeatSinkPanel*> CheckedPanels() const = 0;
    // The layout's fits for this fin type; false when the fins do not fit.
    virtual bool Fit(CHeatSinkPinsLayout& layout) const = 0;
    // A refusal after the fits; true when the layout is accepted.
    virtual bool CheckFitted(const CHeatSinkPinsLayout&) { return true; }
    void LoadPanels();
    std::vector<CHeatSinkPanel*> AllPanels();

    CPropPanelHeatSinkBase m_base;
    CPropPanelHeatSinkType m_type;
    CPropPanelHeatSinkGridOptions m_grid;
};

class CPlateFinHeatSinkDlg : public CFinHeatSinkDlg
{
public:
    static constexpr uint32_t kTemplateId = 346;

    CPlateFinHeatSinkDlg(CHeatSinkPinsObj* sink, CFernixDoc* doc, QWidget* parent);

    // "&Library": a sink of "Heatsinks.hdb" gives its name, base, plate fins and margins.
    void OnLibrary();

    CPropPanelHeatSinkPlateFins& GetFinsPanel() { return m_fins; }
    CPropPanelHeatSinkPlateOptions& GetMarginsPanel() { return m_margins; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    std::vector<const CHeatSinkPanel*> CheckedPanels() const override;
    bool Fit(CHeatSinkPinsLayout& layout) const override;
    bool CheckFitted(const CHeatSinkPinsLayout& layout) override;

private:
    CPropPanelHeatSinkPlateFins m_fins;
    CPropPanelHeatSinkPlateOptions m_margins;
};

class CPinFinHeatSinkDlg : public CFinHeatSinkDlg
{
public:
    static constexpr uint32_t kTemplateId = 347;

    CPinFinHeatSinkDlg(CHeatSinkPinsObj* sink, CFernixDoc* doc, QWidget* parent);

    CPropPanelHeatSinkPinFins& GetFinsPanel() { return m_fins; }
    CPropPanelHeatSinkPinOptions& GetOptionsPanel() { return m_options; }

protected:
    std::vector<const CHeatSinkPanel*> CheckedPanels() const override;
    bool Fit(CHeatSinkPinsLayout& layout) const override;

private:
    CPropPanelHeatSinkPinFins m_fins;
    CPropPanelHeatSinkPinOptions m_options;
};
