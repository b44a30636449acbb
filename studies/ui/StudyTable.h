// What the study dialogs' tables share over a CGridCtrl: the one in-place editor open over a cell
// (which kind, which cell, where it goes), the guard around the owner's own moves of the current
// cell, the object cell (picture and name) and the tip that names a resting cursor's object by
// its path.
#pragma once

#include "dialogs/GridCtrl.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <functional>

class CInPlaceComboBox;
class CInPlaceLifetime;
class CInPlaceTextBox;
class CDialogCallButton;
class CMonitorProbeTip;
class CNodeObj;

class CStudyTable
{
public:
    enum EEditor { kNoEditor, kTextBox, kComboBox, kCallButton };
    // The object cell's blanks: before the name (room for the picture) or after it.
    enum EBlanks { kBlanksBefore, kBlanksAfter };
    static constexpr int kPictureSize = 18;
    static constexpr int kComboHeightInCells = 6;

    explicit CStudyTable(CGridCtrl& grid);
    ~CStudyTable();
    CStudyTable(const CStudyTable&) = delete;
    CStudyTable& operator=(const CStudyTable&) = delete;

    CGridCtrl& Grid() const { return m_grid; }

    // ---- The open editor -----------------------------------------------------------------------
    // Remembers the editor now open over (row, col); one at a time. A drop-down list made over
    // ComboRect is brought down to its cell, its dropped list showing the rows below.
    void OpenEditor(EEditor kind, QWidget* editor, int row, int col);
    // Forgets the editor (its listener calls this first thing at the end of editing).
    void CloseEditor();
    bool HasEditor() const { return m_kind != kNoEditor && m_editor; }
    EEditor GetEditorKind() const { return HasEditor() ? m_kind : kNoEditor; }
    int GetEditRow() const { return m_editRow; }
    int GetEditCol() const { return m_editCol; }
    QWidget* GetEditor() const { return m_editor; }
    // For an owner that goes first: an editor still open hears its focus loss now, while the
    // owner and this table are whole, and nothing after.
    void EndEditorForGoingOwner();

    // Where the editors go, in the coordinates of `in`: over the cell (the text box optionally
    // half as wide), a drop-down list six cell heights tall, a "..." button as a square of the
    // cell's height at its right end.
    QRect TextBoxRect(int row, int col, const QWidget* in, bool halfWidth = false) const;
    QRect ComboRect(int row, int col, const QWidget* in) const;
    QRect ButtonRect(int row, int col, const QWidget* in) const;

    // ---- The guard around the owner's own cell moves --------------------------------------------
    class CMoveGuard
    {
    public:
        explicit CMoveGuard(CStudyTable& table) : m_table(table), m_was(table.m_bMoving) { table.m_bMoving = true; }
        ~CMoveGuard() { m_table.m_bMoving = m_was; }
        CMoveGuard(const CMoveGuard&) = delete;
        CMoveGuard& operator=(const CMoveGuard&) = delete;

    private:
        CStudyTable& m_table;
        bool m_was;
    };
    // The current cell is being moved by the owner, not by the user: its change events are its own.
    bool IsMoving() const { return m_bMoving; }

    // ---- The object cell -----------------------------------------------------------------------
    // The node's name with six blanks before or after it; "(undefined)" (with the blanks) for none.
    static QString MakeObjectCellText(const CNodeObj* node, EBlanks blanks);
    // The icon's picture for a cell: 18 x 18, white, the 16 x 16 icon at (1, 1); null for a bad index.
    static const QImage& ObjectPicture(int32_t iconIndex);
    // Text and picture of an object cell.
    void SetObjectCell(int row, int col, const CNodeObj* node, EBlanks blanks);

private:
    CGridCtrl& m_grid;
    EEditor m_kind = kNoEditor;
    QPointer<QWidget> m_editor;
    CInPlaceLifetime* m_lifetime = nullptr;
    int m_editRow = -1;
    int m_editCol = -1;
    bool m_bMoving = false;
};

// The tip over an object column: every 100 ms the cursor is compared with its last place; once
// it has rested for more than the still count of ticks, a 150 ms timer is started, whose tick
// shows the path (from the current container) of the object of the row under the cursor,
// 20 pixels below it. A move hides the tip.
class CObjectPathTip : public QObject
{
public:
    using ObjectAt = std::function<const CNodeObj*(int row)>;
    using Container = std::function<const CNodeObj*()>;
    using CursorPos = std::function<QPoint()>;

    static constexpr int kWatchInterval = 100;
    static constexpr int kShowInterval = 150;
    static constexpr int kBelowCursor = 20;

    // The tip window is a child of owner; the column is the grid's object column.
    CObjectPathTip(QWidget& owner, CGridCtrl& grid, int column, int stillTicks, ObjectAt objectAt,
                   Container container);
    ~CObjectPathTip() override;

    void Start();
    void Stop();
    // Hides a shown tip and stops the 150 ms timer (every key and every editor does this).
    void Hide();
    // Where the cursor is (screen); tests replace it.
    void SetCursorSource(CursorPos source) { m_cursor = std::move(source); }

    // The timers' work, callable by tests.
    void OnWatchTick();
    void OnShowTick();

    bool IsShowTimerRunning() const { return m_showTimer.isActive(); }
    bool IsTipShown() const;
    CMonitorProbeTip& Tip() const { return *m_tip; }

private:
    CGridCtrl& m_grid;
    int m_column;
    int m_stillTicks;
    ObjectAt m_objectAt;
    Container m_container;
    CursorPos m_cursor;
    CMonitorProbeTip* m_tip;
    QTimer m_watchTimer;
    QTimer m_showTimer;
    QPoint m_last{-1, -1};
    int m_ticks = 0;
};
