// The size pages of the package mode bar: one child panel per kind of shape (box, rectangle,
// rectangle with thickness, baffle, inclined block), each showing the current object's size
// along its own axes, labelled with the container direction each axis runs along. The two
// sloped pages also show the slope as a length and an angle and keep both forms in step.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/UnitLabel.h"

#include <QtCore/QStringList>

#include <cstdint>

class CNodeObj;
struct NodeFrame;

class CSizePageBase : public CDlgPanelBase
{
public:
    static constexpr int kUnitLabel = 10310;
    static constexpr int kDx = 10286;
    static constexpr int kDy = 10288;
    static constexpr int kDz = 10290;
    static constexpr int kDxLabel = 10285;
    static constexpr int kDyLabel = 10287;
    static constexpr int kDzLabel = 10289;
    static constexpr int kThickness = 10311;
    static constexpr int kLength = 10292;
    static constexpr int kAngle = 10284;
    static constexpr int kAngleLabel = 10283;

    // Which fields the page has.
    struct TFields
    {
        bool dz = true;
        bool thickness = false;
        bool slope = false; // length and angle
    };

    CSizePageBase(uint32_t templateId, TFields fields);

    // Creates the page as a child panel of the bar.
    virtual bool CreatePage(QWidget* parent);
    // The object's size, the axis labels and whatever the page derives from them.
    virtual void LoadSize(CNodeObj* object, const NodeFrame& frame);
    virtual void EnableSize(bool enable);
    virtual bool GetSize(double& x, double& y, double& z);
    virtual bool GetThickness(double& thickness);
    // Whether a field's text differs from what LoadSize showed: an untouched page applies
    // nothing, so its shown rounding never reaches the model.
    bool IsEdited() const;

    bool Validate() override;
    void LoadFromModel() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    double m_dx = 0, m_dy = 0, m_dz = 0, m_thickness = 0, m_length = 0, m_angle = 0; // SI, radians

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The sized controls that EnableSize switches.
    virtual const int* SizedControls() const;

    uint32_t m_pageTemplate;
    TFields m_fields;
    bool m_hasThickness = false;
    int m_guard = 0; // the page writes its own fields

private:
    CUnitLabel m_unitLabel;
    CUnitLabel m_angleLabel;
    QString m_axisTemplates[3];
    QStringList m_loadedTexts;
};

class CSizePage_Box : public CSizePageBase
{
public:
    CSizePage_Box() : CSizePageBase(249, {}) {}
    void LoadSize(CNodeObj* object, const NodeFrame& frame) override;
    void EnableSize(bool enable) override;

private:
    bool m_objectDecides = false; // the object itself says which fields may be edited
};

class CSizePage_Rect : public CSizePageBase
{
public:
    CSizePage_Rect() : CSizePageBase(250, {false, false, false}) {}
    bool GetSize(double& x, double& y, double& z) override;
};

class CSizePage_RectThick : public CSizePageBase
{
public:
    CSizePage_RectThick() : CSizePageBase(251, {false, true, false}) {}
    void LoadSize(CNodeObj* object, const NodeFrame& frame) override;
    bool GetSize(double& x, double& y, double& z) override;
    bool Validate() override;

protected:
    const int* SizedControls() const override;
};

// The baffle and the inclined block: dy and dz describe a slope that length and angle also give.
class CSlopedSizePage : public CSizePageBase
{
public:
    explicit CSlopedSizePage(uint32_t templateId) : CSizePageBase(templateId, {true, true, true}) {}
    bool OnCmdMsg(int id, int code) override;

protected:
    // The height the slope rises above (the inclined block's thickness); 0 for the baffle.
    virtual double SlopeBase() const { return 0.0; }
    void DeriveSlope();

private:
    void OnSlopeEdited();
    void OnSidesEdited();
};

class CSizePage_Baffle : public CSlopedSizePage
{
public:
    CSizePage_Baffle() : CSlopedSizePage(248) {}
    void LoadSize(CNodeObj* object, const NodeFrame& frame) override;
};

class CSizePage_IBlock : public CSlopedSizePage
{
public:
    CSizePage_IBlock() : CSlopedSizePage(512) {}
    void LoadSize(CNodeObj* object, const NodeFrame& frame) override;
    // The shown thickness is the shape's incline, which the size carries; nothing to apply.
    bool GetThickness(double&) override { return false; }

protected:
    double SlopeBase() const override { return m_thickness; }
};
