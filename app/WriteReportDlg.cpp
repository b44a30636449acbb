/*
 * Asks for a report's file name and format through a save dialog. The one-based filter index
 * carries the format: the constructor derives it, DoModal updates it, and GetSelectedFormat turns
 * it back.
 */
#include "app/WriteReportDlg.h"

#include "app/FileFilter.h"
#include "document/ReportFileSettings.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

namespace {
}

CWriteReportDlg::CWriteReportDlg(const QString& defaultName, int format, QWidget* parent)
    : m_defaultName(defaultName), m_parent(parent)
{
    if (format == CReportFileSettings::kFormatHtml || format == CReportFileSettings::kFormatXml)
        m_filterIndex = format + 1;
}

QString CWriteReportDlg::DefaultExtensionOf(int filterIndex)
{
    // Filters 1 and 2 stand for formats 0 and 1; another index has no extension.
    return filterIndex == 1 || filterIndex == 2 ? GetReportFormatExtension(filterIndex - 1) : QString();
}

int CWriteReportDlg::GetSelectedFormat() const
{
    return m_filterIndex == 1 || m_filterIndex == 2 ? m_filterIndex - 1 : -1;
}

bool CWriteReportDlg::DoModal()
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtFileFilters(LoadString(IDS_FILTER_REPORT));
    dialog.setNameFilters(filters);
    if (m_filterIndex >= 1 && m_filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(m_filterIndex - 1));
    dialog.setDefaultSuffix(DefaultExtensionOf(m_filterIndex));
    // The extension follows the filter the user picks.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // A filter that is not found gives -1 + 1 = 0, which means no format and no suffix.
        m_filterIndex = static_cast<int>(filters.indexOf(filter)) + 1;
        dialog.setDefaultSuffix(DefaultExtensionOf(m_filterIndex));
    });
    const QFileInfo name(m_defaultName);
    // A relative name leaves the dialog's starting directory alone.
    if (name.isAbsolute())
        dialog.setDirectory(name.absolutePath());
    if (!m_defaultName.isEmpty())
        dialog.selectFile(name.fileName());
    if (GetModalRunner().RunStandardDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Read again on acceptance, so the result rests on the final filter even if filterSelected was
    // never emitted.
    m_filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    m_path = dialog.selectedFiles().first();
    return true;
}
