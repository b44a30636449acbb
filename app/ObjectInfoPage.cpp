/*
 * Shows figures about one subject, the document's current object or else the settings item picked
 * in the manager, in a grid of label and value texts. OnAppIdle chooses the subject, takes its
 * lines and totals from Source() and compares them with the stored ones. Redisplay then writes the
 * stored state into the rows. OnDocUpdate either rewrites the rows at once or sets m_force and
 * runs the idle step itself. The mode flags and m_gridRowShown decide what each row means, so they
 * must be set before Redisplay runs.
 */
#include "app/ObjectInfoPage.h"

#include "app/ObjectsManagerWnd.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeDummies.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QLabel>

namespace {

// Tested with &, so one bit is enough: 0x22 is 0x20 and 0x2.
constexpr uint32_t kHintRelabel = 0x22;       // units, document replaced
constexpr uint32_t kHintRecompute = 0x10800;  // properties, grid

// Six significant digits without trailing zeros: 0.125 stays "0.125", 1234567 becomes
// "1.23457e+06".
QString FormatG(double value)
{
    return QString::asprintf("%g", value);
}

} // namespace

CObjectInfoPage::CObjectInfoPage(CObjectsManagerWnd* owner) : m_owner(owner)
{
    // The other caption of row 3, for a group's own grid; the template holds the one for the whole
    // grid.
    m_objectCellsLabel = LoadString(IDS_NO_OF_GRID_CELLS);
}

// The first four captions are read back by OnInitDialog, and the second must keep its "%s", where
// LoadFromModel puts the unit.
void CObjectInfoPage::BuildTemplate(CDlgBuilder& b)
{
    const char* labels[kRowCount] = {"Type:", "Total Power (%s):", "Objects with power:", "Total Grid Cells:", "", "", ""};
    b.BeginGrid(2);
    for (int row = 0; row < kRowCount; ++row) {
        b.Label(kLabelIds[row], QString::fromLatin1(labels[row]));
        b.Label(kValueIds[row], QString());
    }
    b.EndGrid();
}

bool CObjectInfoPage::OnInitDialog()
{
    // The captions are read before the first Redisplay below, which writes over these controls;
    // after it the "%s" would be gone from the power label.
    m_typeLabel = GetDlgItemText(kLabelIds[0]);
    m_powerCountLabel = GetDlgItemText(kLabelIds[2]);
    m_powerLabelFormat = GetDlgItemText(kLabelIds[1]);
    m_totalCellsLabel = GetDlgItemText(kLabelIds[3]);
    // The value labels stretch with the panel (the grid's second column).
    CDlgPanelBase::OnInitDialog();
    // 0x20 is a relabel hint, so the rows get their first texts here without any figures being
    // computed.
    OnDocUpdate(nullptr, 0x20, 0, nullptr);
    return true;
}

IObjectInfoSource& CObjectInfoPage::Source() const
{
    return m_source ? *m_source : GetDefaultObjectInfoSource();
}

void CObjectInfoPage::LoadFromModel()
{
    // In settings mode row 1 holds a settings line, whose label the power caption would overwrite.
    if (m_settingsMode)
        return;
    const QString unit = m_pUnitsTable ? m_pUnitsTable->GetCurrentUnitName(CUnitsTable::qPower) : QString();
    QString text = m_powerLabelFormat;
    text.replace(QLatin1String("%s"), unit);
    SetDlgItemText(kLabelIds[1], text);
}

// The two tests are independent: a hint such as 0x820 first rewrites the rows and then recomputes.
void CObjectInfoPage::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    if (hintLow & kHintRelabel) {
        LoadFromModel();
        Redisplay();
    }
    if (hintLow & kHintRecompute) {
        // The subject is still the same node after a change of its properties, so without the flag
        // OnAppIdle would return early.
        m_force = true;
        OnAppIdle();
    }
}

void CObjectInfoPage::OnAppIdle()
{
    CFernixDoc* doc = GetActiveFernixDoc();
    CNodeObj* object = doc ? doc->GetCurrentNode() : nullptr;
    CNodeObj* shown = m_owner ? m_owner->GetShownNode() : nullptr;
    auto* settingsNode = dynamic_cast<CNodeObjDummy*>(shown);
    bool changed = false;
    // A forced pass skips the test for an unchanged subject and repaints even if the figures come
    // out the same.
    if (m_force) {
        m_force = false;
        changed = true;
        m_lastSubject = object ? static_cast<const void*>(object) : settingsNode;
    } else if (object) {
        if (object == m_lastSubject)
            return;
        m_lastSubject = object;
    } else if (settingsNode) {
        if (settingsNode == m_lastSubject)
            return;
        m_lastSubject = settingsNode;
    } else {
        // No early return here: the first pass after the subject is gone clears the modes and
        // repaints, and later ones find nothing changed.
        m_lastSubject = nullptr;
    }
    const std::vector<TInfoLine> oldLines = m_lines;
    m_lines.clear();
    if (object && doc) {
        changed |= !m_objectMode || m_settingsMode;
        m_objectMode = true;
        m_settingsMode = false;
        const int32_t typeName = object->GetKindNameId();
        changed |= typeName != m_typeNameId;
        m_typeNameId = typeName;
        std::vector<TInfoLine> lines = Source().GetObjectLines(*doc, *object);
        // The volume line goes in front, so four lines become five. Rows 3 to 6 have room for
        // four, and Redisplay leaves out the last.
        if (lines.size() > kMaxLines)
            lines.resize(kMaxLines);
        m_lines = lines;
        const TInfoTotals totals = Source().SumPowerAndVolume(*doc, *object);
        changed |= !(totals == m_totals);
        m_totals = totals;
        const int q = CUnitsTable::qVolume;
        const QString unit = m_pUnitsTable ? m_pUnitsTable->GetCurrentUnitName(q) : QString();
        // Without a units table the SI figure is shown and the brackets of the label stay empty.
        const double shownVolume = m_pUnitsTable ? m_pUnitsTable->FromSI(q, totals.volume) : totals.volume;
        QString label = QStringLiteral("Volume (%s):");
        label.replace(QLatin1String("%s"), unit);
        m_lines.insert(m_lines.begin(), TInfoLine{label, FormatG(shownVolume)});
        // Remembered so that a grid row which disappears also causes a repaint.
        const bool wasShown = m_gridRowShown;
        m_gridRowShown = false;
        CGroupObj* group = object->AsGroupObj();
        if (object->AsPackageObj()) {
            m_gridCells = Source().CollectTotalCells(*doc);
            m_wholeGrid = true;
            m_gridRowShown = true;
            // The cell count is not compared with the former one, so a repaint is asked for each
            // time.
            changed = true;
        } else if (group && group->GetObjectGrid()) {
            int64_t cells = 0;
            // When no grid is found for the group, row 3 keeps the volume line.
            if (Source().FindGroupGridCells(*doc, *group, cells)) {
                m_gridCells = cells;
                m_wholeGrid = false;
                m_gridRowShown = true;
                changed = true;
            }
        }
        changed |= wasShown != m_gridRowShown;
    } else if (settingsNode && doc) {
        changed |= m_objectMode || !m_settingsMode;
        m_objectMode = false;
        m_settingsMode = true;
        std::vector<TInfoLine> lines = Source().GetSettingsLines(*doc, settingsNode->GetTag());
        if (lines.size() > kMaxLines)
            lines.resize(kMaxLines);
        m_lines = lines;
        changed = true;
        // Row 3 belongs to a settings line in this mode.
        m_gridRowShown = false;
    } else {
        changed |= m_objectMode || m_settingsMode;
        m_objectMode = false;
        m_settingsMode = false;
        m_gridRowShown = false;
    }
    changed |= !(oldLines == m_lines);
    if (changed)
        Redisplay();
}

void CObjectInfoPage::SetRow(int row, const QString& label, const QString& value)
{
    SetDlgItemText(kLabelIds[row], label);
    SetDlgItemText(kValueIds[row], value);
}

void CObjectInfoPage::Redisplay()
{
    ++m_repaints;
    const int count = static_cast<int>(m_lines.size());
    // Rows 0 to 2 are fixed in object mode. Settings lines start at row 0, so four of them fill
    // rows 0 to 3 and the rest are blanked.
    int firstLineRow = 3;
    if (m_objectMode) {
        SetDlgItemText(kLabelIds[0], m_typeLabel);
        SetDlgItemText(kValueIds[0], m_typeNameId >= 0 ? LoadString(static_cast<uint32_t>(m_typeNameId)) : QString());
        SetDlgItemText(kLabelIds[2], m_powerCountLabel);
        SetDlgItemText(kValueIds[2], QString::number(m_totals.powered));
        LoadFromModel();
        SetDlgItemUnitValue(this, kValueIds[1], m_totals.power, m_pUnitsTable, CUnitsTable::qPower);
    } else if (m_settingsMode) {
        firstLineRow = 0;
    } else {
        const QString na = LoadString(IDS_NOT_AVAILABLE);
        SetDlgItemText(kLabelIds[0], m_typeLabel);
        SetDlgItemText(kLabelIds[2], m_powerCountLabel);
        LoadFromModel();
        for (int row = 0; row < 3; ++row)
            SetDlgItemText(kValueIds[row], na);
    }
    // Rows beyond the last line are emptied, or they would keep the texts of the former subject.
    for (int row = firstLineRow; row < kRowCount; ++row) {
        const int line = row - firstLineRow;
        if (line < count && (m_objectMode || m_settingsMode))
            SetRow(row, m_lines[static_cast<size_t>(line)].label, m_lines[static_cast<size_t>(line)].value);
        else
            SetRow(row, QString(), QString());
    }
    // Must follow the loop, as it replaces the volume line just written to row 3.
    if (m_gridRowShown)
        SetRow(3, m_wholeGrid ? m_totalCellsLabel : m_objectCellsLabel, QString::number(m_gridCells));
}

QString CObjectInfoPage::RowLabel(int row) const
{
    return GetDlgItemText(kLabelIds[row]);
}

QString CObjectInfoPage::RowValue(int row) const
{
    return GetDlgItemText(kValueIds[row]);
}
