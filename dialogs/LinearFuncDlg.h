// CLinearFuncDlg: edits a piecewise-linear curve as a table and as a graph at once: a grid with a
// header row and one row per point (plus a pending new row not yet a point), the graph editor
// over the same points, row commands, copy and paste, and for temperature-dependent values the
// curve's temperature source (probe T1 and a probe or constant T2). It works on a curve editor
// attached to its owner's working copy; values are kept in SI and shown in each column's unit.
#pragma once

#include "dialogs/GraphEditorWnd.h"
#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "dialogs/PropDlgBase.h"
#include "model/kinds/PieceLinearFunc.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDependentPropObjImpl;

// How an extra column derives from its source column; Inverse takes an entry back.
class IScalarMapping
{
public:
    virtual ~IScalarMapping() = default;
    virtual double Map(double v) const = 0;
    virtual double Inverse(double v) const = 0;
    // False when entries cannot be taken back (the column is then empty and read-only).
    virtual bool IsInvertible() const = 0;
};

// value x factor; a factor of 0 or one that is not finite cannot be taken back.
class BuddyColumnMapping final : public IScalarMapping
{
public:
    explicit BuddyColumnMapping(double factor) : m_factor(factor) {}
    double Map(double v) const override { return v * m_factor; }
    double Inverse(double v) const override { return v / m_factor; }
    bool IsInvertible() const override;

private:
    double m_factor;
};

// The monitor-probe picker of the active document: the application fills it in.
class IProbePicker
{
public:
    // True with the chosen probe's path when the user confirmed one.
    virtual bool PickProbe(QWidget* parent, QString& path) = 0;

protected:
    ~IProbePicker() = default;
};
// Not owned; null when there is none (the Select buttons then do nothing). Answers the previous.
IProbePicker* SetProbePicker(IProbePicker* picker);

class CLinearFuncDlg : public CPropDlgBase,
                       public IGraphPointEditor,
                       public IGridCtrlListener,
                       public CInPlaceTextBox::ICompletionListener
{
public:
    static constexpr uint32_t kTemplateId = 221;
    enum : int {
        kGrid = 10267, kGraph = 10264, kSourceGroup = 10791, kT1Label = 10793, kT1Name = 10796,
        kSelectT1 = 10799, kT2FromProbe = 10739, kT2Name = 10797, kSelectT2 = 10800,
        kConstantT2Radio = 10820, kConstantT2 = 10798, kCopy = 11004, kPaste = 10740, kAdd = 10262,
        kChange = 10263, kRemove = 10265, kRemoveAll = 10266, kAltitudeAdjust = 10974, 
    };
    static constexpr int kCellEditId = 1000;
    // Clipboard text of this many bytes or more is not pasted.
    static constexpr int kPasteLimit = 4096;

    using Validation = std::function<uint32_t(double x, double y)>;

    // editor: attached to the working curve (not owned); dependent: the value whose temperature
    // source is edited, or null.
    CLinearFuncDlg(QWidget* parent, CPieceLinearFunc::CEditor& editor, CDependentPropObjImpl* dependent);
    ~CLinearFuncDlg() override;

    void Setup(const QString& title, const QString& argumentTitle, int argumentQuantity, const QString& valueTitle,
               int valueQuantity, bool sortByValue);
    void SetOptions(bool altitudeOffered, double altitudeFactor, bool adjusted);
    void SetValidation(Validation validation) { m_validation = std::move(validation); }
    // A third column showing mapping(value of the source column: 0 argument, 1 value).
    void AddColumn(const QString& title, int quantity, std::shared_ptr<IScalarMapping> mapping, int source);
    // After OK: whether adjustment was offered and is on.
    bool IsAdjusted() const { return m_bAltitudeOffered && m_bAdjusted; }

    CGridCtrl* GetGrid() const { return m_pGrid; }
    CGraphEditorWnd* GetGraph() const { return m_pGraph; }
    CInPlaceTextBox* GetCellEditor() const { return m_pCellEdit.data(); }
    bool HasPendingRow() const { return m_pendingRow.has_value(); }

    // ---- Commands ----------------------------------------------------------------------------
    void OnAdd();
    void OnChange();
    void OnRemove();
    void OnRemoveAll();
    void OnCopy();
    void OnPaste();
    void OnT2ModeChanged();
    void OnSelectT1();
    void OnSelectT2();
    void OnAltitudeAdjust();
    // Starts editing the current cell with the text (the cell's own text when null).
    bool BeginCellEdit(const QString* initialText);
    void CommitNewRow(int editedColumn);

    // ---- The dialog ------------------------------------------------------------------------------
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    bool Validate() override;
    void OnOK() override;

    // ---- IGraphPointEditor (display units) -----------------------------------------------------
    int GetPointCount() const override;
    void GetPoint(int index, double& x, double& y) const override;
    int GetSelectedPoint() const override;
    void SelectPoint(int index) override;
    int MovePoint(int index, double x, double y) override;
    int AddPoint(double x, double y) override;
    void RemoveSelectedPoint(int index) override;

    // ---- Grid events and the cell editor ---------------------------------------------------------
    void OnGridRowColChange(CGridCtrl& grid) override;
    void OnGridDblClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;
    bool OnGridKeyPress(CGridCtrl& grid, const QString& text) override;
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    struct TColumn
    {
        QString title;
        QString heading; // title, then " (%s)" when the column has a unit
        int quantity = -1;
        std::shared_ptr<IScalarMapping> mapping;
        int source = 0;
    };
    struct TCell
    {
        double value = 0.0;
        bool has = false;
    };
    using TRow = std::vector<TCell>;

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    int KeyColumn() const { return m_bSortByValue ? 1 : 0; }
    bool IsReadOnlyColumn(int col) const;
    bool IsDifferenceColumn(int col) const { return col == 0 && m_pDependent; }
    double ToDisplay(int col, double si) const;
    double ToSI(int col, double shown) const;
    QString FormatCell(int col, const TCell& cell) const;
    TRow PointToRow(int index) const;
    TRow EmptyRow() const { return TRow(m_columns.size()); }
    static TPoint2d RowToPoint(const TRow& row);
    TRow ReadRowFromGrid(int gridRow) const;
    void WriteRowToGrid(int gridRow, const TRow& row);
    void PropagateColumns(TRow& row, int col) const;
    void FillGrid();
    bool InsertPointAndSelect(const TPoint2d& point);
    bool ReplacePointAndSelect(int index, const TPoint2d& point);
    void RefillKeepingConstantText(int currentPoint);
    bool PasteText(const QByteArray& text);
    void ScaleArguments(double factor);
    void EnableRowControls();
    bool CheckProbes();
    void EndCellEdit();

    CPieceLinearFunc::CEditor& m_editor;
    CDependentPropObjImpl* m_pDependent;
    std::vector<TColumn> m_columns;
    int m_xColumn = 0;
    int m_yColumn = 1;
    bool m_bSortByValue = false;
    QString m_title;
    std::optional<TRow> m_pendingRow;

    QString m_t1Name;
    QString m_t2Name;
    double m_constantT2 = 0.0;
    int m_t2Mode = 0;

    bool m_bAltitudeOffered = false;
    double m_altitudeFactor = 1.0;
    bool m_bAdjusted = false;
    bool m_bShownAdjusted = false;
    Validation m_validation;

    CGridCtrl* m_pGrid = nullptr;
    CGraphEditorWnd* m_pGraph = nullptr;
    QPointer<CInPlaceTextBox> m_pCellEdit;
    int m_editRow = -1;
    int m_editCol = -1;
};
