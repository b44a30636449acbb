// CPckgModeBar, the mode bar of package and components mode: the current object's name, its
// position in the current container, its size on the page that suits its shape, the room side
// it stands on and quarter turns, with the object's property and painting commands. Apply writes
// every unlocked value in one undo step (the library's when the object lies in the open library).
#pragma once

#include "app/ModeBarBase.h"
#include "app/SizePages.h"
#include "foundation/ui/UnitLabel.h"

#include <array>
#include <memory>

class CNodeObj;

class CPckgModeBar : public CModeBarBase
{
public:
    static constexpr uint32_t kTemplateId = 182;
    static constexpr int kName = 10293;
    static constexpr int kNameplate = 11309;
    static constexpr int kSizeArea = 10295;
    static constexpr int kPositionLabel = 10294;
    static constexpr int kX = 10313, kY = 10315, kZ = 10317;
    static constexpr int kXLabel = 10314, kYLabel = 10316, kZLabel = 10318;
    static constexpr int kSide = 10308;
    static constexpr int kSideLabel = 10309;
    static constexpr int kApply = 1;
    // Rotation buttons by axis, for 90, 180 and 270 degrees; then the axis labels.
    static constexpr int kRotateIds[3][3] = {{10298, 10296, 10297}, {10301, 10299, 10300}, {10304, 10302, 10303}};
    static constexpr int kRotateLabels[3] = {10305, 10306, 10307};
    enum EPage : int { kPageNone = -1, kPageBox, kPageRect, kPageRectThick, kPageBaffle, kPageIBlock, kPageCount };

    CPckgModeBar();
    ~CPckgModeBar() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    void Apply() override;
    // Whether the name, the size or the position holds a typed value not yet applied.
    bool HasUnappliedEdits() const;
    void UpdateUnitLabels() override;
    void LoadFromModel() override;

    void ShowPage(int index);
    int GetCurrentPage() const { return m_currentPage; }
    CSizePageBase* GetPage(int index) const;
    // The page for an object (kPageNone for none).
    static int ChoosePage(CNodeObj* object);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    struct TLocks
    {
        bool name = false;
        bool size = false;
        bool position = false;
    };
    TLocks LocksOf(CNodeObj* object) const;
    void LoadEmpty();
    bool PositionEdited() const;

    CUnitLabel m_positionLabel;
    std::array<std::unique_ptr<CSizePageBase>, kPageCount> m_pages;
    int m_currentPage = kPageNone;
    QWidget* m_pageArea = nullptr;
    QString m_loadedPosition[3]; // the texts LoadFromModel showed
};
