// CKindPropDlgBase: what the property dialogs of the component kinds share beyond the edit
// protocol: the project's physics switches as they were when the dialog opened, the caption from
// the kind's name, the emissivity rule and the radiation hint it leads to, the "Material..."
// selection, and caption refreshes coalesced into one per event-loop turn.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "dialogs/kinds/KindPanelBase.h"

#include <cstdint>
#include <functional>
#include <span>

class CDialogBase;
class CDlgBuilder;
class CModelProps;
class CNodeObj;

// The project's switches that decide which values a kind dialog offers.
struct TKindDlgSwitches
{
    bool heatTransfer = true;
    bool radiation = false;
    bool advancedRadiation = false;
    bool solar = false; // heat transfer and the sun both on
    bool transient = false;
};

// The switches of the document (the defaults without one).
TKindDlgSwitches ReadKindDlgSwitches(const CFernixDoc* doc);

// The emissivity controls of the dialogs and panels that have them.
inline constexpr int kEmissivityEnabledCheck = 10381; // "Enable Emissivity"
inline constexpr int kEmissivityLabel = 10378;
inline constexpr int kEmissivityEdit = 10373;
inline constexpr int kSolarLabel = 11240;
inline constexpr int kSolarEdit = 11241;
// "Material...", the material selection of the dialogs that have one.
inline constexpr int kMaterialButton = 10506;

// The box is offered only with the advanced radiation model; with radiation on its state becomes
// the flag; the emissivity is editable while radiation is on and the flag is set. With the fast
// model the flag shows set: every face radiates there.
void ApplyEmissivityRule(CDialogBase& dialog, const TKindDlgSwitches& switches, int& emissivityEnabled);
// The flag as the dialog shows it at opening: set with any model but the advanced one.
int ShownEmissivityEnabled(const TKindDlgSwitches& switches, bool storedFlag);
// Emissivity strictly between 0 and 1 where it counts (radiation on, and the flag set or the model
// not the advanced one), then the solar absorptivity strictly between 0 and 1 with the sun on.
bool ValidateEmissivityAndSolar(CDialogBase& dialog, const TKindDlgSwitches& switches, int emissivityEnabled,
                                double emissivity, double solarAbsorptivity);

class CKindPropDlgBase : public CPropDlgBase, public IPanelRevealer
{
public:
    // The surface rows of a two-column grid: "Enable Emissivity" (where the dialog offers the
    // box), the emissivity and the solar absorptivity.
    static void BuildSurfaceLines(CDlgBuilder& builder, bool withEnableBox);
    // The row of "Material..." on the left.
    static void BuildMaterialRow(CDlgBuilder& builder);

    // The material selection's comparison mask of the solid-block dialog's "Material...".
    static constexpr uint32_t kSolidAndSurfaceMask = 103;

    CKindPropDlgBase(uint32_t templateId, CModelProps* props, CNodeObj* component, CFernixDoc* doc,
                     QWidget* parent, EDocRole role = EDocRole::kEditsDocument);
    ~CKindPropDlgBase() override;

    CModelProps* GetProps() const { return m_pProps; }
    // The component the properties belong to; null when the dialog edits properties alone.
    CNodeObj* GetComponent() const { return m_pComponent; }
    const TKindDlgSwitches& GetSwitches() const { return m_switches; }

    // With the radiation values remembered, a committed edit that changed either tells the
    // application that radiation must be worked out again.
    void EndEdit(bool committed) override;

    // Asks for one caption refresh when the event loop next runs (several asks give one).
    void RequestCaptionRefresh();
    bool IsCaptionRefreshPending() const { return m_bCaptionPending; }
    // The caption after a change of the values it names; the base shows the base caption.
    virtual void RefreshCaption();
    // A panel holding a refused field is shown; a dialog of modes selects the panel's mode.
    void RevealPanel(CDlgPanelBase& panel) override;
    // A refused field may be one its switch disabled: it is enabled, with its label, so that the
    // user can answer the refusal there.
    bool FocusControl(int controlId, bool selectAll) override;

    // The solid's values a material selection starts from and gives back (SI).
    struct TSolidValues
    {
        double kx = 0, ky = 0, kz = 0, density = 0, heatCapacity = 0;
    };
    // The application's material selection with a solid and, when surface is given, a surface
    // (emissivity, solar absorptivity). A chosen solid's conductivities replace the values; its
    // density and heat capacity too when it has them, else in a transient run they become 0. A
    // property the material lacks otherwise leaves its value. True when anything was chosen.
    bool SelectMaterials(TSolidValues& solid, double* emissivity, double* absorptivity, uint32_t mask);

protected:
    // Before a change of the dialog's mode: the values saved and checked, true when they pass.
    // A refused field on a panel has shown that panel with its mode (see MarkPanelRevealed), and
    // that stays; any other refusal calls restore, which puts the previous mode back.
    bool AcceptModeChange(const std::function<void()>& restore);
    void showEvent(QShowEvent* event) override;
    // After another panel was shown: the dialog grows to what the panel asks (never shrinks below
    // what the user made it), since a panel's fields may otherwise be squeezed to their minimum.
    void GrowToContents();
    // Called by RevealPanel when it selected the mode of the panel it showed.
    void MarkPanelRevealed() { m_bPanelRevealed = true; }
    // A turbulence level: as an intensity 0 <= level < 1, otherwise a turbulent viscosity >= 0.
    bool ValidateTurbulence(double level, bool asIntensity, int controlId);
    // The checked one of the radios, or fallback when none is.
    int CheckedRadio(std::span<const int> ids, int fallback) const;

    // The caption from the kind's name; the template's caption stays for no kind.
    void SetKindCaption();
    // The caption without any suffix that RefreshCaption adds.
    const QString& GetBaseCaption() const { return m_baseCaption; }
    void SetBaseCaption(const QString& caption) { m_baseCaption = caption; }
    // The radiation values at opening, for the hint of EndEdit.
    void RememberRadiation(int emissivityEnabled, double emissivity);
    // The values now (the dialog's members); the base has none.
    virtual bool GetRadiationValues(int& emissivityEnabled, double& emissivity) const;

private:
    CModelProps* m_pProps;
    CNodeObj* m_pComponent;
    TKindDlgSwitches m_switches;
    QString m_baseCaption;
    bool m_bCaptionPending = false;
    bool m_bPanelRevealed = false;
    bool m_bRadiationRemembered = false;
    int m_nOpeningEmissivityEnabled = 0;
    double m_dOpeningEmissivity = 0;
};
