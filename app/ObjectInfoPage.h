// CObjectInfoPage, the panel at the bottom of the objects manager: a few figures about the
// document's current object (type, total power, objects with power, volume or grid cells, and
// up to three lines of its kind), or four lines of the Global Settings section selected in the
// manager. It computes at idle time, only when its subject changed or a notification forced it,
// and repaints only when a shown text changed.
#pragma once

#include "app/ObjectInfoSource.h"
#include "dialogs/DlgPanelBase.h"
#include "foundation/ListenerArray.h"
#include "foundation/UpdateListener.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class CObjectsManagerWnd;

class CObjectInfoPage : public CDlgPanelBase, public IUpdateListener, public IIdleListener
{
public:
    static constexpr uint32_t kTemplateId = 215;
    static constexpr int kRowCount = 7;
    // Label and value ids of rows 1 to 7.
    static constexpr int kLabelIds[kRowCount] = {11242, 10271, 11243, 10678, 10959, 10960, 10961};
    static constexpr int kValueIds[kRowCount] = {10272, 10270, 10273, 10687, 10963, 10964, 10965};
    static constexpr int kMaxLines = 4;

    explicit CObjectInfoPage(CObjectsManagerWnd* owner);

    // Tests put their own figures in (not owned; null: the program's).
    void SetSource(IObjectInfoSource* source) { m_source = source; }

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    void OnAppIdle() override;

    // What tests read.
    int RepaintCount() const { return m_repaints; }
    QString RowLabel(int row) const;
    QString RowValue(int row) const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    IObjectInfoSource& Source() const;
    void Redisplay();
    void SetRow(int row, const QString& label, const QString& value);

    CObjectsManagerWnd* m_owner;
    IObjectInfoSource* m_source = nullptr;
    const void* m_lastSubject = nullptr;
    bool m_force = false;
    TInfoTotals m_totals;
    int32_t m_typeNameId = -1;
    bool m_objectMode = false;
    bool m_settingsMode = false;
    QString m_powerLabelFormat;
    int64_t m_gridCells = 0; // 64-bit: a grid of 2,000 lines a side has more than 2^31 cells
    bool m_gridRowShown = false;
    bool m_wholeGrid = false;
    QString m_totalCellsLabel;
    QString m_objectCellsLabel;
    std::vector<TInfoLine> m_lines;
    QString m_typeLabel;
    QString m_powerCountLabel;
    int m_repaints = 0;
};
