// CExportStlFileDialog, the Save dialog of the STL and STEP exports: Qt's own (non-native) file
// dialog with the export's options below it: the length unit, and for STL the format and whether
// all components go into one file.
#pragma once

#include <QtWidgets/QFileDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;

class CExportStlFileDialog : public QFileDialog
{
public:
    static constexpr uint32_t kStlTemplateId = 402;
    static constexpr uint32_t kStepTemplateId = 505;
    static constexpr int kFormat = 11111;
    static constexpr int kUnits = 11112;
    static constexpr int kSingleFile = 11115;
    enum EFormat : int { kBinary = 0, kAscii = 1 };

    CExportStlFileDialog(bool step, QWidget* parent = nullptr);

    // Through the application's modal runner; true on Export with a file chosen.
    bool Run();

    bool IsStep() const { return m_step; }
    QString GetPath() const;
    int GetFormat() const;
    // An index into the length units.
    int32_t GetUnit() const;
    bool IsSingleFile() const;

private:
    bool m_step;
    QComboBox* m_units = nullptr;
    QComboBox* m_format = nullptr;
    QCheckBox* m_singleFile = nullptr;
};
