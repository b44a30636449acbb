// CGridUi: the document's grid-editing mode. It holds the selected grid line, the axes that
// Refine and Smooth work on and the line-insertion settings, and runs every edit of the main
// grid's lines as one undoable change of the document. It answers the grid mode bar's commands.
#pragma once

#include "foundation/Arrays.h"
#include "grid/GridEditing.h"
#include "model/services/ServiceSlot.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <optional>

class CFernixDoc;
class CGridAndElements;
class CGridGenSettings;
class CGridInsSettings;
class CGridNode;
class CGridUi;
class CGridUiPersistentData;
class CNodeObj;
class CSolverGrid;
struct NodeFrame;
struct TBox3d;
struct TPoint3d;

// A grid line by axis (0-2) and index; (-1, -1) is none.
struct TGridLineRef
{
    int32_t axis = -1;
    int32_t index = -1;

    bool IsNone() const { return index < 0; }
    friend bool operator==(const TGridLineRef&, const TGridLineRef&) = default;
};

// The Grid Settings sheet, which the window library installs; without it Grid Settings is
// disabled.
class IGridSettingsSheet
{
public:
    struct TResult
    {
        bool ok = false;
        // Cancel after a Reset: the defaults were written at once, so the change is kept.
        bool keepPending = false;
    };
    // Runs the sheet modally on the settings of the main grid. modelExtent scales the anchor
    // tolerances; zoneExtent is the largest dimension of the main grid's zone.
    virtual TResult RunGridSettings(CGridUi& ui, CGridGenSettings& settings, bool gridMode, double modelExtent,
                                    double zoneExtent) = 0;

protected:
    ~IGridSettingsSheet() = default;
};
using TGridSettingsSheetSlot = TServiceSlot<IGridSettingsSheet>;

class CGridUi : public IGridEditing
{
public:
    static constexpr uint32_t kHintGrid = 0x10000;
    static constexpr uint32_t kHintGridAndTree = 0x10200;
    static constexpr uint32_t kHintLineSelection = 0x40000;

    explicit CGridUi(CFernixDoc& doc);
    ~CGridUi() override;
    CGridUi(const CGridUi&) = delete;
    CGridUi& operator=(const CGridUi&) = delete;

    // The pipeline whose main grid is edited (not owned); the selection is cleared.
    void SetPipeline(CGridAndElements* pipeline);
    CGridAndElements* GetPipeline() const { return m_pipeline; }
    CFernixDoc& GetDocument() const { return m_doc; }

    // ---- Queries --------------------------------------------------------------------------------
    // Without generating it; null without a pipeline.
    CSolverGrid* GetMainGrid() const;
    bool IsMainGridAutomatic() const override;
    bool IsLineEditable(int32_t axis, int32_t index) const override;
    bool IsLineEditable(const TGridLineRef& line) const { return IsLineEditable(line.axis, line.index); }
    // The stored axis with -1 when nothing is selected; (-1, -1) when the index lies past the axis.
    TGridLineRef GetSelectedLine() const;
    void GetSelectedLine(int32_t& axis, int32_t& index) const override;
    // The line's coordinate in the main grid (model axes); none when there is no such line.
    std::optional<double> GetLineCoordinate(int32_t axis, int32_t index) const override;
    // Zones keep no stepping of their lines: none on every axis.
    std::optional<double> GetLineStep(int32_t /*axis*/) const override { return std::nullopt; }
    CGridNode* GetLineNode(int32_t axis, int32_t index) const;
    // Cells per axis of the main grid (0 without one) and their 64-bit product.
    int64_t GetCellCounts(int32_t counts[3]) const;
    // The main grid's cell on the axis that holds the point's coordinate; false outside the axis.
    bool HitTestLine(int32_t axis, const TPoint3d& point, TGridLineRef& cell) const;
    bool HitTestLine(int32_t axis, const TPoint3d& point, int32_t& hitAxis, int32_t& index) override;
    // The main-grid line inside the box on an axis other than the excluded one, nearest the box's
    // centre; an editable line ends the search. False when none lies inside.
    bool FindLineInBox(const TBox3d& box, int32_t excludedAxis, TGridLineRef& line) const;
    // The coordinates of the grid's lines on the axis, placed by the frame (sign and translation
    // of the frame's axis there). A null grid, or useMainGrid, takes the main grid.
    void GetLineCoordinates(const NodeFrame& frame, int32_t axis, TDoubleArray& list, const CSolverGrid* grid,
                            bool useMainGrid) const;

    // ---- Selection (no undo step) ---------------------------------------------------------------
    void SelectLine(int32_t axis, int32_t index) override;
    void SelectNextLine() override;
    void SelectPrevLine() override;

    // ---- Edits (one undo step each) -------------------------------------------------------------
    // A user line at the point's coordinate on the axis; false when a line lies within the merge
    // tolerance (no undo step then).
    bool InsertLineAt(int32_t axis, const TPoint3d& point);
    bool DeleteLine(int32_t axis, int32_t index);
    bool MoveSelectedLine(double coordinate) override;
    // Fills the cell with lines by the insertion settings.
    bool InsertLines(int32_t axis, int32_t cell);
    void SetAutomaticGrid(bool automatic) override;
    void RefreshIfCellsShown() override;
    void OnCheck();
    void OnClear();
    void OnDefault();
    void OnRefine();
    void OnSmooth();
    // Grid Settings: the sheet edits the main grid's settings inside one change, kept on OK.
    void OnGridSettings();
    // The sheet's Apply: the main grid is generated again with what the sheet stored, the change
    // is kept and a new one opened; answers the main grid's settings (null without a pipeline).
    CGridGenSettings* ApplySettings();
    // The sheet's zone list: the pending change closes (kept when keepPending), the zone becomes
    // the current node and its grid the main grid, and a new change opens. Answers the new main
    // grid's settings and, in zoneExtent, the largest dimension of its zone.
    CGridGenSettings* SwitchZone(CNodeObj* zone, bool keepPending, double& zoneExtent);

    // ---- Settings ---------------------------------------------------------------------------------
    bool GetAxisFlag(int32_t axis) const override { return axis >= 0 && axis <= 2 && m_axisFlags[axis] != 0; }
    void SetAxisFlag(int32_t axis, bool on) override
    {
        if (axis >= 0 && axis <= 2)
            m_axisFlags[axis] = on ? 1 : 0;
    }
    CGridInsSettings& GetInsSettings() override { return *m_insSettings; }
    const CGridInsSettings& GetInsSettings() const { return *m_insSettings; }
    // An older project's selection and insertion settings. A selection on an axis outside 0-2 or
    // at an index past its axis is dropped.
    void LoadPersistentData(const CGridUiPersistentData& data);

    // ICommandTarget: the grid mode bar's commands. Grid Settings stays disabled while no settings
    // sheet is installed.
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

private:
    bool CellsShown() const;
    void MarkEdited();
    void Commit(uint32_t hint);
    // Regenerates the main grid's lines and keeps the open change with the grid and tree hint.
    void CommitSettings();
    // One undo step around a pipeline operation on the main grid.
    void RunPipelineEdit(void (*edit)(CGridAndElements&, const CGridUi&), bool clearSelection);
    void ClearSelectionQuietly() { m_selected = TGridLineRef(); }

    CFernixDoc& m_doc;
    int32_t m_axisFlags[3] = {1, 1, 1};
    CGridAndElements* m_pipeline = nullptr;
    TGridLineRef m_selected;
    fx::RefPtr<CGridInsSettings> m_insSettings;
};

// The document's grid-editing mode, or null when none is installed.
CGridUi* GetGridUi(const CFernixDoc& doc);
// Clears the grid-line selection (Escape in grid mode).
void ClearGridLineSelection(CGridUi& gridUi);
