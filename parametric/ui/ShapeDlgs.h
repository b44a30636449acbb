// The construction dialogs: each fills a new plain group with ordinary components once (a block
// with a hole, a cylinder sector, a cylinder cutout, a hollow cylinder, an inclined block). The
// group keeps no dimensions, so each dialog class remembers the values it applied last for as
// long as the program runs (never in the profile) and opens with them. The shape shows at once:
// the opening applies; OK keeps the group as one step, Cancel takes it out again.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "foundation/BoxGeometry.h"
#include "foundation/ui/UnitLabel.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ShapeBuilders.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CDlgBuilder;
class CGroupObj;

class CShapeDlgBase : public CPropDlgBase
{
public:

    CShapeDlgBase(uint32_t templateId, CGroupObj* group, CFernixDoc* doc, QWidget* parent);
    ~CShapeDlgBase() override;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    // The group named and built anew from the values, the power shared, the values remembered.
    void ApplyToModel() override;
    // The document's construction ends: OK keeps the group, Cancel takes it out.
    void EndEdit(bool committed) override;
    // A refused field is enabled and shown before it takes the focus.
    bool FocusControl(int controlId, bool selectAll) override;

    CGroupObj* GetGroup() const { return m_pGroup.Get(); }
    // The parts' properties (null until the first Apply or "Pr&operties...").
    CModelProps* GetProps() const { return m_pProps.Get(); }

protected:
    // The kind of the parts' properties; -1 for a dialog whose parts bring their own.
    virtual int32_t PropsKind() const { return 0; }
    virtual void LoadLastUsed() = 0;
    virtual void SaveLastUsed() = 0;
    virtual void Build(CGroupObj& group, const CModelProps* props) = 0;
    // The controls whose enabling follows others, after the controls were filled.
    virtual void UpdateEnabling() {}

    // A label whose "%s" shows the unit of the quantity.
    void AttachUnitLabel(int controlId, int quantity);
    // Each edit's change, and each button's click, enables "&Apply" (then runs also, when given).
    void MapEdits(std::initializer_list<int> edits, const std::function<void()>& also = {});
    void MapClicks(std::initializer_list<int> buttons, const std::function<void()>& also = {});
    void EnableApply(bool enable = true);
    bool Refuse(int controlId, uint32_t messageId);
    // "Pr&operties...": the controls read, the properties made when missing, their own dialog.
    void OnProperties();

private:
    fx::RefPtr<CGroupObj> m_pGroup;
    fx::RefPtr<CModelProps> m_pProps;
    std::vector<std::unique_ptr<CUnitLabel>> m_labels;
    bool m_bShowing = false; // while the program fills the controls

protected:
    QString m_name;
};

// The dialogs of an elliptic outline: name, Circular / Elliptic, the size and the segment count.
// While Circular is chosen, y is disabled and shows whatever is typed into x.
class CEllipticShapeDlg : public CShapeDlgBase
{
public:
    enum : int {
        kName = 10415, kCircular = 10360, kElliptic = 10372, kSizeLabel = 10463, kSizeX = 10368, kSizeY = 10369,
        kSizeZ = 10370, kSegments = 10462, kProperties = 10452,
    };
    // The quadrant check boxes of the block and the sector: +x +y, -x +y, -x -y, +x -y.
    static constexpr std::array<int, 4> kQuadrantIds = {10382, 10383, 10384, 10385};

    CEllipticShapeDlg(uint32_t templateId, CGroupObj* group, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

protected:
    // The name, the shape radios, the size (with its labels) and the segment list.
    void BuildOutline(CDlgBuilder& b, const char* shapeTitle, const char* sizeTitle, const char* const xyz[3],
                      const QStringList& segmentItems);
    void UpdateEnabling() override;
    void OnShapeChanged();
    void MirrorX();
    bool IsCircular() const;

    int m_shape = 0;        // 0 circular, 1 elliptic
    TPoint3d m_size{0.1, 0.1, 0.1};
    int m_segmentIndex = 0; // in the segment list
};

class CBlockWithHoleDlg : public CEllipticShapeDlg
{
public:
    static constexpr uint32_t kTemplateId = 185;

    struct TLastUsed
    {
        int shape = 0;
        TPoint3d size{0.1, 0.1, 0.1};
        int segmentIndex = 1; // 12
        std::array<int, 4> quadrants{1, 1, 1, 1};
    };
    static TLastUsed& LastUsed();

    CBlockWithHoleDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent);
    void DoDataExchange(CDataExchange& dx) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void LoadLastUsed() override;
    void SaveLastUsed() override;
    void Build(CGroupObj& group, const CModelProps* props) override;

private:
    std::array<int, 4> m_quadrants{1, 1, 1, 1};
};

class CCylinderSectorDlg : public CEllipticShapeDlg
{
public:
    static constexpr uint32_t kTemplateId = 187;
    enum : int { kHollow = 10685, kInteriorLabel = 10683, kInterior = 10682 };

    struct TLastUsed
    {
        int shape = 0;
        TPoint3d size{0.1, 0.1, 0.1};
        int segmentIndex = 1;
        std::array<int, 4> quadrants{1, 1, 1, 1};
        int hollow = 0;
        double interior = 0.02;
    };
    static TLastUsed& LastUsed();

    CCylinderSectorDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    // The largest interior diameter of the values in the fields; kept while they do not parse.
    void UpdateInteriorLimit();
    double GetInteriorLimit() const { return m_interiorLimit; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void LoadLastUsed() override;
    void SaveLastUsed() override;
    void Build(CGroupObj& group, const CModelProps* props) override;
    void UpdateEnabling() override;

private:
    std::array<int, 4> m_quadrants{1, 1, 1, 1};
    int m_hollow = 0;
    double m_interior = 0.02;
    double m_interiorLimit = 0;
};

class CCylinderCutoutDlg : public CEllipticShapeDlg
{
public:
    static constexpr uint32_t kTemplateId = 186;

    struct TLastUsed
    {
        int shape = 0;
        TPoint3d size{0.1, 0.1, 0.1};
        int segmentIndex = 2; // 7
    };
    static TLastUsed& LastUsed();

    CCylinderCutoutDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    int32_t PropsKind() const override { return -1; }
    void LoadLastUsed() override;
    void SaveLastUsed() override;
    void Build(CGroupObj& group, const CModelProps* props) override;
};

class CHollowCylinderDlg : public CEllipticShapeDlg
{
public:
    static constexpr uint32_t kTemplateId = 188;
    enum : int {
        kArc = 10407, kStartLabel = 10466, kStart = 10465, kEndLabel = 10387, kEnd = 10386, kThicknessLabel = 10488,
        kThickness = 10487,
    };

    struct TLastUsed
    {
        int shape = 0;
        TPoint3d size{0.1, 0.1, 0.1};
        int segmentIndex = 1;
        double start = 0;
        double end = 3.14159265358979323846;
        double thickness = 0.001;
    };
    static TLastUsed& LastUsed();

    CHollowCylinderDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    int32_t PropsKind() const override { return 3; }
    void LoadLastUsed() override;
    void SaveLastUsed() override;
    void Build(CGroupObj& group, const CModelProps* props) override;
    void UpdateEnabling() override;

private:
    int m_arc = 0;
    double m_start = 0;
    double m_end = 0;
    double m_thickness = 0;
};

class CInclinedBlockDlg : public CShapeDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 189;
    enum : int {
        kName = 10233, kWidthLabel = 10242, kWidth = 10241, kDepthLabel = 10228, kDepth = 10227, kHeightLabel = 10230,
        kHeight = 10229, kOverhangLabel = 10235, kOverhang = 10234, kLengthLabel = 10232, kLength = 10231,
        kAlphaLabel = 10226, kAlpha = 10225, kEndForm0 = 10237, kProperties = 10236,
    };

    struct TLastUsed
    {
        double depth = 0.1;
        double height = 0.1;
        double width = 0.1;
        double alpha = 0;
        int endForm = 0;
    };
    static TLastUsed& LastUsed();

    CInclinedBlockDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void LoadLastUsed() override;
    void SaveLastUsed() override;
    void Build(CGroupObj& group, const CModelProps* props) override;

private:
    // The linked fields: each rewrites the others from what was typed, under the guard.
    void OnAlphaChanged();
    void OnHeightChanged();
    void OnLengthChanged();
    void OnOverhangChanged();
    bool ReadField(int id, int quantity, double& si) const;
    void WriteField(int id, int quantity, double si);
    void DeriveFromAlpha();

    double m_width = 0.1;
    double m_depth = 0.1;
    double m_height = 0.1;
    double m_overhang = 0;
    double m_length = 0.1;
    double m_alpha = 0;
    int m_endForm = 0;
    bool m_guard = false;
};
