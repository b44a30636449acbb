// The save dialog of the project report: HTML or XML, the extension following the filter.
#pragma once

#include <QtCore/QString>

class QWidget;

class CWriteReportDlg
{
public:
    // format: 0 HTML, 1 XML; other values leave the filter at the first entry.
    CWriteReportDlg(const QString& defaultName, int format, QWidget* parent = nullptr);

    // Runs the dialog through the modal runner; true on OK.
    bool DoModal();
    QString GetPathName() const { return m_path; }
    // 0 for the HTML filter, 1 for XML, -1 for any other.
    int GetSelectedFormat() const;
    int GetFilterIndex() const { return m_filterIndex; }
    // "htm" for filter 1, "xml" for 2, none otherwise.
    static QString DefaultExtensionOf(int filterIndex);

private:
    QString m_defaultName;
    QWidget* m_parent;
    int m_filterIndex = 1; // 1-based, as the filter list counts
    QString m_path;
};
