// CStlInfoPage, the import window's panel of the selected solids' import settings: what they
// become, the accuracy of their voxels, their colour and the properties of the chosen kind.
// CStlDummyInfoPage stands in its place while nothing is selected.
#pragma once

#include "dialogs/DlgPanelBase.h"

#include <cstdint>

class CColorButton;
class CStlImportWnd;
class CStlObject;

class CStlInfoPage : public CDlgPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 381;
    static constexpr int kSpacing = 10950;
    static constexpr int kAutoSpacing = 10951;
    static constexpr int kAccuracy = 10952;
    static constexpr int kSpacingLabel = 10953;
    static constexpr int kColor = 11080;
    static constexpr int kImportTo = 11082;
    static constexpr int kEditProps = 11083;

    explicit CStlInfoPage(CStlImportWnd& window);

    // The values of the object; Properties is offered when exactly one object is selected.
    void LoadFrom(const CStlObject& object, int selectedCount);
    // The panel's values into the object (after a successful Validate).
    void StoreTo(CStlObject& object) const;
    // Reads the controls; with automatic spacing off the spacing must be 0 or more (478).
    bool Validate() override;
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    // The spacing label names the window's unit.
    void UpdateUnitLabel();

    int32_t GetChoice() const { return m_choice; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnChoiceChanged();
    void OnAutoSpacing();
    void OnEditProps();
    void OnColorPicked();

    CStlImportWnd& m_window;
    CColorButton* m_color = nullptr;
    int m_choice = 0;
    double m_accuracy = 1.0;
    double m_spacing = 0.0; // metres
    int m_autoSpacing = 1;
    int m_selectedCount = 0;
    bool m_changed = false;
    bool m_loading = false;
};

class CStlDummyInfoPage : public CDlgPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 385;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};
