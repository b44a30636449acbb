/*
 * Shows and edits the import settings of the solids selected in the import window, and supplies
 * the panel shown when nothing is selected. Values travel from a CStlObject into members by
 * LoadFrom, on to the controls through DoDataExchange, and back by Validate followed by StoreTo.
 * StoreTo copies members without reading the edit fields, so Validate has to succeed first. User
 * edits set m_changed, while m_loading keeps the page's own filling of the controls from counting
 * as an edit.
 */
#include "exchange/ui/StlInfoPage.h"

#include "dialogs/ColorButton.h"
#include "document/FernixDoc.h"
#include "exchange/StlObject.h"
#include "exchange/ui/StlImportWnd.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

namespace {

const QString kSpacingText = QStringLiteral("&Remove spacings smaller than (%s)");

} // namespace

CStlInfoPage::CStlInfoPage(CStlImportWnd& window) : m_window(window)
{
    const auto changed = [this] {
        if (!m_loading)
            m_changed = true;
    };
    MapNotify(kImportTo, CBN_SELCHANGE, [this] { OnChoiceChanged(); });
    MapNotify(kAccuracy, EN_CHANGE, changed);
    MapNotify(kSpacing, EN_CHANGE, changed);
    MapCommand(kAutoSpacing, [this] { OnAutoSpacing(); });
    MapCommand(kEditProps, [this] { OnEditProps(); });
    MapCommand(kColor, [this] { OnColorPicked(); });
}

void CStlInfoPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Import Properties"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Import to"));
    QComboBox* choices = b.DropList(kImportTo);
    // The row number is the stored value: DDX_CBIndex exchanges m_choice as an index, so rows must
    // stay in the order of the choice constants, with none skipped or sorted.
    for (int32_t c = 0; c < kStlKindChoiceCount; ++c)
        choices->addItem(StlKindChoiceText(c));
    b.Label(IDC_STATIC, QStringLiteral("Import &Accuracy (%)"));
    b.Edit(kAccuracy);
    b.Label(IDC_STATIC, QStringLiteral("Properties"));
    b.Button(kEditProps, QStringLiteral("&Edit..."));
    b.Label(IDC_STATIC, QStringLiteral("&Color"));
    m_color = b.Add(kColor, new CColorButton);
    b.Label(kSpacingLabel, kSpacingText);
    b.BeginRow();
    b.Edit(kSpacing);
    b.CheckBox(kAutoSpacing, QStringLiteral("Automatic"));
    b.EndRow();
    b.EndGrid();
    b.EndGroup();
    b.Stretch();
    // The spacing row is kept for the objects' settings, not shown.
    for (int id : {kSpacingLabel, kSpacing, kAutoSpacing})
        ShowDlgItem(this, id, false);
}

void CStlInfoPage::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kImportTo, m_choice);
    DDX_Number(dx, kAccuracy, m_accuracy);
    // Exchanged before the spacing because the next test needs the fresh check state. When saving
    // with Automatic on, the spacing text is not parsed, so leftover text there can't refuse the
    // page.
    DDX_Check(dx, kAutoSpacing, m_autoSpacing);
    if (!m_autoSpacing || !dx.m_bSaveAndValidate)
        DDX_UnitValueInUnit(dx, kSpacing, m_spacing, GetAppFacade().GetUnitsTable(), CUnitsTable::qLength,
                            m_window.GetUnit());
    // Written as a negated comparison so that NaN is refused too; zero passes.
    if (dx.m_bSaveAndValidate && !m_autoSpacing && !(m_spacing >= 0)) {
        dx.PrepareEditCtrl(kSpacing);
        AfxMessageBox(IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
        dx.Fail();
    }
}

void CStlInfoPage::LoadFrom(const CStlObject& object, int selectedCount)
{
    // Filling the controls can fire the same change notifications as typing, so the flag stays up
    // until the end, after m_changed is cleared.
    m_loading = true;
    m_choice = object.m_kindChoice;
    m_accuracy = object.m_accuracy;
    m_autoSpacing = object.m_autoSpacing;
    m_spacing = object.m_minSpacing;
    m_selectedCount = selectedCount;
    UpdateData(false);
    if (m_color)
        m_color->SetColor(object.m_color);
    EnableDlgItem(this, kEditProps, selectedCount == 1);
    EnableDlgItem(this, kSpacing, !m_autoSpacing);
    UpdateUnitLabel();
    m_changed = false;
    m_loading = false;
}

void CStlInfoPage::StoreTo(CStlObject& object) const
{
    object.m_kindChoice = m_choice;
    object.m_accuracy = m_accuracy;
    object.m_autoSpacing = m_autoSpacing;
    // With Automatic on, the object keeps its earlier spacing, which reappears when the option is
    // switched off.
    if (!m_autoSpacing)
        object.m_minSpacing = m_spacing;
    if (m_color)
        object.m_color = m_color->GetColor();
}

bool CStlInfoPage::Validate()
{
    return UpdateData(true);
}

void CStlInfoPage::UpdateUnitLabel()
{
    const CUnitsTable* table = GetAppFacade().GetUnitsTable();
    const CUnitsQuantity* length = table ? table->GetQuantity(CUnitsTable::qLength) : nullptr;
    const int32_t unit = m_window.GetUnit();
    // A missing table or an out-of-range unit gives an empty name, so the label ends in "()"; a
    // unit named "mm" gives "(mm)".
    const QString name = length && unit >= 0 && unit < length->GetUnitCount() ? length->GetUnit(unit)->m_name
                                                                              : QString();
    SetDlgItemText(kSpacingLabel, QString(kSpacingText).replace(QLatin1String("%s"), name));
}

void CStlInfoPage::OnChoiceChanged()
{
    if (m_loading)
        return;
    m_changed = true;
    auto* combo = GetDlgItemAs<QComboBox>(kImportTo);
    const int choice = combo ? combo->currentIndex() : -1;
    // The board and the LED have no properties of their own to edit.
    EnableDlgItem(this, kEditProps, m_selectedCount == 1 && choice != kStlDetailedPcbBoard && choice != kStlBoundingLed);
}

void CStlInfoPage::OnAutoSpacing()
{
    if (m_loading)
        return;
    m_changed = true;
    const auto* box = GetDlgItemAs<QAbstractButton>(kAutoSpacing);
    EnableDlgItem(this, kSpacing, !(box && box->isChecked()));
}

// Edits the property object that GetKindProps returns for the single selected solid. These edits
// bypass StoreTo, which carries no properties. The kind comes from the combo rather than m_choice,
// since m_choice lags behind the list until the next Validate.
void CStlInfoPage::OnEditProps()
{
    if (m_selectedCount != 1)
        return;
    CStlObject* object = nullptr;
    for (const auto& candidate : m_window.GetObjects())
        if (m_window.IsSelected(*candidate)) {
            object = candidate.get();
            break;
        }
    auto* combo = GetDlgItemAs<QComboBox>(kImportTo);
    CModelProps* props = nullptr;
    if (!object || !combo || !object->GetKindProps(combo->currentIndex(), &props, nullptr, nullptr) || !props)
        return;
    if (props->EditModal(nullptr, m_window.GetDocument(), this))
        m_changed = true;
}

void CStlInfoPage::OnColorPicked()
{
    // Unlike the other fields, a colour is handed to the window at once instead of waiting for the
    // page to be stored.
    m_changed = true;
    m_window.OnPageColorPicked();
}

void CStlDummyInfoPage::BuildTemplate(CDlgBuilder& b)
{
    b.Label(IDC_STATIC, QStringLiteral("No Selection"));
    b.Stretch();
}
