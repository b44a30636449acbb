/*
 * Builds one save dialog for two exports and hands back the choices made in it. The constructor's
 * step flag decides the titles, filters and suffix, and also which controls exist: the format and
 * single-file controls are made for STL alone and stay null for STEP. After Run the getters read
 * straight from the widgets, so a caller must keep the dialog alive until it has fetched
 * everything.
 */
#include "exchange/ui/ExportStlFileDialog.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/ModalRunner.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>

CExportStlFileDialog::CExportStlFileDialog(bool step, QWidget* parent) : QFileDialog(parent), m_step(step)
{
    // The options live inside the dialog, which only Qt's own file dialog allows.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly, false);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setObjectName(QString::number(step ? kStepTemplateId : kStlTemplateId));
    setWindowTitle(step ? QStringLiteral("Export Model in STEP Format") : QStringLiteral("Export Model in STL Format"));
    setNameFilters({step ? QStringLiteral("STEP Format Files (*.step *.stp)") : QStringLiteral("STL Format Files (*.stl)"),
                    QStringLiteral("All files (*)")});
    // Qt appends this to a name typed without a suffix, so "part" becomes "part.stl".
    setDefaultSuffix(step ? QStringLiteral("step") : QStringLiteral("stl"));
    setLabelText(QFileDialog::Accept, QStringLiteral("&Export"));

    auto* options = new QGroupBox(QStringLiteral("Export Options"), this);
    auto* form = new QFormLayout(options);
    m_units = new QComboBox(options);
    m_units->setObjectName(QString::number(kUnits));
    // Units are added in the table's order, so the combo's row is also the unit index that GetUnit
    // returns. Without a table the combo stays empty and its index is -1.
    const CUnitsTable* table = GetAppFacade().GetUnitsTable();
    if (const CUnitsQuantity* length = table ? table->GetQuantity(CUnitsTable::qLength) : nullptr) {
        for (int i = 0; i < length->GetUnitCount(); ++i)
            m_units->addItem(length->GetUnit(i)->m_name);
        m_units->setCurrentIndex(length->GetCurrentIndex());
    }
    form->addRow(QStringLiteral("Export &dimensions as :"), m_units);
    if (!step) {
        m_format = new QComboBox(options);
        m_format->setObjectName(QString::number(kFormat));
        // The order must match EFormat: row 0 is kBinary, row 1 is kAscii.
        m_format->addItems({QStringLiteral("STL Binary"), QStringLiteral("STL Ascii")});
        form->addRow(QStringLiteral("STL File &Format Type:"), m_format);
        m_singleFile = new QCheckBox(QStringLiteral("Save &all components in a single file"), options);
        m_singleFile->setObjectName(QString::number(kSingleFile));
        form->addRow(m_singleFile);
    }
    // Rows count from 0, so rowCount() is the first free one: with 4 rows the group goes into row
    // 4, across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());
}

bool CExportStlFileDialog::Run()
{
    return GetModalRunner().RunStandardDialog(*this) == QDialog::Accepted && !GetPath().isEmpty();
}

QString CExportStlFileDialog::GetPath() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

// STEP has no format control and reports kBinary.
int CExportStlFileDialog::GetFormat() const
{
    return m_format ? m_format->currentIndex() : kBinary;
}

int32_t CExportStlFileDialog::GetUnit() const
{
    return m_units->currentIndex();
}

bool CExportStlFileDialog::IsSingleFile() const
{
    return m_singleFile && m_singleFile->isChecked();
}
