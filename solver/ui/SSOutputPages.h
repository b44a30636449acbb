// The result-file pages of the Solver Settings sheet: the listing file (whole volume or chosen
// grid planes), the plot file for the post-processor, and the restart (fields) file. They share
// the save box, the path and its Browse button.
#pragma once

#include "foundation/Arrays.h"
#include "solver/ui/SSPageBase.h"

#include <QtCore/QString>

class CSSSteadyPage;
class QLabel;

class CSSFilePageBase : public CSSPageBase
{
public:
    enum : int { kSave = 10544, kPath = 10546, kBrowse = 10538 };

    CSSFilePageBase(uint32_t templateId, const QString& title, CFernixDoc& doc, uint32_t filterId);

    int m_bSave = 0;
    QString m_strPath;

protected:
    // The save box, the path and Browse, as the first rows of the page.
    void BuildFileRows(CDlgBuilder& builder, const QString& saveText);
    void ExchangeFile(CDataExchange& dx);
    // The path the page showed first: a path left as shown is not written back, so its stored
    // form stays as it was.
    bool IsPathEdited() const { return m_strPath != m_strShownPath; }
    void SetShownPath(const QString& path);
    bool IsSaveChecked() const;

private:
    void OnBrowse();

    uint32_t m_filterId;
    QString m_strShownPath;
};

class CSSListingPage : public CSSFilePageBase
{
public:
    static constexpr uint32_t kTemplateId = 253;
    enum : int {
        kUnitsSI = 10584, kUnitsBritish = 10537, kVolume = 10606, kPlanes = 10566,
        kAxisX = 10612, kAxisY = 10614, kAxisZ = 10616,
        kPlane = 10565, kPlaneSpin = 10567, kAdd = 10529, kAddAll = 10530, kRemove = 10573, kRemoveAll = 10574,
        kSelected = 10569,
    };
    static constexpr int kCellIds[7] = {10564, 10588, 10608, 10559, 10609, 10610, 10611}; // P T Vt k Vx Vy Vz
    static constexpr int kFaceIds[3] = {10602, 10557, 10615};                             // T h y+

    explicit CSSListingPage(CFernixDoc& doc);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyChanges() override;

    // The cells of each axis of the grid, as counted when the page was shown.
    int32_t GetCellCount(int axis) const { return m_cells[axis]; }
    const TIntArray& GetPlanes(int axis) const { return m_planes[axis]; }
    int GetShownAxis() const { return m_nAxis; }

    int m_nUnits = 0; // 0 SI, 1 British
    int m_nType = 1;  // 0 volume, 1 planes
    int m_cell[7] = {};
    int m_face[3] = {};

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void CountCells();
    void ShowAxis(int axis);
    void FillPlaneList();
    void EnableControls();
    void OnAxisChosen();
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnPlaneSpin(int step);
    int SelectedPosition() const;

    TIntArray m_planes[3];
    int32_t m_cells[3] = {0, 0, 0};
    int m_selected[3] = {0, 0, 0};
    int m_nAxis = 0;
};

class CSSPlotPage : public CSSFilePageBase
{
public:
    static constexpr uint32_t kTemplateId = 254;
    enum : int { kRefTemperatureLabel = 10600, kRefTemperature = 10599, kRefine = 11397, kSingleFile = 11404 };
    // The variable boxes in the page's order: P, T, V, q, h, y+, Vt, k.
    static constexpr int kVariableIds[8] = {10564, 10588, 10605, 10572, 10550, 10613, 10608, 10559};

    CSSPlotPage(CFernixDoc& doc, CSSSteadyPage* steady);

    // The run kind chosen on the Steady/Transient page: one file for all times applies to a
    // transient run only.
    void SetTransient(bool transient);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    void ApplyChanges() override;

    int m_variables[8] = {};
    double m_dRefTemperature = 0; // K
    int m_bRefine = 0;
    int m_bSingleFile = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnSaveClicked();
    void OnVariableClicked();
    void EnableControls();

    CSSSteadyPage* m_pSteady;
    double m_dShownTemperature = 0.0; // the reference temperature as first shown
};

class CSSRestartPage : public CSSFilePageBase
{
public:
    static constexpr uint32_t kTemplateId = 256;
    enum : int { kFrequency = 10575, kAutoFrequency = 11423, kFilesToKeep = 11422, kAutoFilesToKeep = 10928 };

    CSSRestartPage(CFernixDoc& doc, int32_t runKind);

    // The run kind chosen on the Steady/Transient page; the automatic values follow it.
    void SetRunKind(int32_t runKind);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    void ApplyChanges() override;

    int32_t m_nFrequency = 0;
    int m_bAutoFrequency = 0;
    int32_t m_nFilesToKeep = 0;
    int m_bAutoFilesToKeep = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void EnableControls();
    void ShowAutomaticValues();

    int32_t m_nRunKind;
    QLabel* m_pFrequencyLabel = nullptr;
    QLabel* m_pFilesLabel = nullptr;
};
