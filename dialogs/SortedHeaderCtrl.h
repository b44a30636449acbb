// CSortedHeaderCtrl: a list header that draws the sort column's arrow, titles of several lines
// (split at "\n") and, when asked, a fixed height.
#pragma once

#include <QtWidgets/QHeaderView>

#include <set>

class CSortedHeaderCtrl : public QHeaderView
{
public:
    // fixedHeight -1: the style's height.
    CSortedHeaderCtrl(bool multiLineTitles, int fixedHeight, QWidget* parent = nullptr);

    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_bAscending; }
    // Answers the previous sort column (-1 the first time); that column is drawn by the header.
    int SetSortColumn(int column, bool ascending);
    void SetOwnerDrawAll();
    bool IsOwnerDrawn(int column) const { return m_ownerDrawn.count(column) != 0; }
    // The width a column needs for the title: its widest line plus 20 pixels.
    int MeasureText(const QString& title) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void DrawSortArrow(QPainter& painter, const QRect& rect, int s) const;

    int m_sortColumn = -1;
    bool m_bAscending = true;
    bool m_bMultiLine;
    int m_fixedHeight;
    std::set<int> m_ownerDrawn;
};
