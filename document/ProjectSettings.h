// CProjectSettings: the project's snap grid and snapping radius, the closely-spaced-lines
// thresholds, the minimum allowed object size with its digit count, two precision tolerances and
// the report file settings.
#pragma once

#include "platform/RuntimeClass.h"

#include <cstdint>
#include <memory>

class CReportFileSettings;

class CProjectSettings : public CObject
{
    FX_DECLARE_SERIAL(CProjectSettings)

public:
    static constexpr uint32_t kSchema = 5;
    static constexpr double kDefaultMinObjectSize = 0.001; // m

    // For loading: the defaults, no document until Serialize takes it from the archive.
    CProjectSettings();
    // A new project's settings, with report file settings of the document.
    explicit CProjectSettings(CObject* document);
    ~CProjectSettings() override;
    CProjectSettings(const CProjectSettings&) = delete;
    CProjectSettings& operator=(const CProjectSettings&) = delete;

    // Every value at its default; the report file settings at theirs.
    void SetDefaults();

    // Schema 5; a newer schema is refused (bad schema). Older schemas get fixed values; digits A
    // is 3 after every load, and a minimum object size that is not positive is damaged data.
    void Serialize(CArchive& ar) override;

    // A size of the user's: its digits ceil(-log10(size)), not the default any more. False, with
    // nothing changed, for a size that is not a positive number.
    bool SetMinObjectSize(double size);
    // 1 mm with 3 digits, the default.
    void SetDefaultMinObjectSize();
    double GetMinObjectSize() const { return m_dMinObjectSize; }
    int32_t GetObjectSizeDigits() const { return m_nObjectSizeDigits; }
    bool IsDefaultMinObjectSize() const { return m_bDefaultObjectSize != 0; }

    double GetToleranceA() const { return m_dToleranceA; }
    double GetToleranceB() const { return m_dToleranceB; }

    CReportFileSettings* GetReportFileSettings() const { return m_reportFile.get(); }

    CObject* GetDocument() const { return m_pDocument; }
    void SetDocument(CObject* document);

    double m_dSnapRadius = 0.01;                // fraction of the enclosure size
    double m_dSnapStep[3] = {0.6096, 0.3048, 0.6096}; // m, along X, Y, Z
    int32_t m_nDigitsA = 3;
    double m_dCloseSpacingThreshold = 0.002;    // fraction of the grid's extent along the axis
    double m_dCloseSpacingFloor = 1e-7;         // fraction of the model size
    int32_t m_nDigitsB = 7;

private:
    void UpdateTolerances();

    double m_dToleranceA = 0.001;                 // 10^-digits A, derived
    std::unique_ptr<CReportFileSettings> m_reportFile;
    int32_t m_nObjectSizeDigits = 3;
    double m_dMinObjectSize = kDefaultMinObjectSize;
    uint8_t m_bDefaultObjectSize = 1;
    double m_dToleranceB = 1e-7;                  // 10^-digits B, derived
    CObject* m_pDocument = nullptr;               // not owned
};

// The digits of a positive length: ceil(-log10(size)), so 0.0015 m gives 3 and 0.00025 m gives 4.
int32_t ObjectSizeDigits(double size);
// True for a size that a project may use as its minimum object size: positive and finite.
bool IsValidMinObjectSize(double size);
