// CPcbGeomPage, "Board Geometry": the board's name, outline, thickness and its list of cutouts.
// The cutout buttons edit the sheet's working layout at once; leaving the page checks the fields
// and writes the name into the board and the outline and thickness into the working layout.
#pragma once

#include "boards/PcbBoard.h"
#include "dialogs/PropertyPage.h"

#include <QtCore/QString>

class CPcbLayoutDlg;
class QTreeWidget;

class CPcbGeomPage : public CPropertyPage
{
public:
    enum EControl : int {
        kAdd = 12312, kEdit = 12313, kRemove = 12314, kRemoveAll = 12315, kCutouts = 12316, kDimensions = 12317,
        kName = 12329, kThickness = 12367, kXMax = 12381, kXMin = 12382, kYMax = 12389, kYMin = 12390,
    };

    explicit CPcbGeomPage(CPcbLayoutDlg& sheet);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnRemoveAll();
    QTreeWidget* GetList() const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The working layout's geometry with its outline; null for a damaged board, whose values the
    // page then neither shows nor writes.
    CPcbBoardGeom* Geometry() const;
    void ShowRow(int row, const CPcbBoardCutout_Rect& cutout);
    int SelectedRow() const;

    CPcbLayoutDlg& m_sheet;
    QString m_name;
    TPcbRect m_outline;
    double m_thickness = 0.0;
};
