/*
 * Holds a project's snapping, spacing and precision values and carries them through archives of
 * schema 0 to 5. Defaults, user changes and loading all write the same fields; the two tolerances
 * are derived from their digit counts and never stored, so UpdateTolerances has to follow any
 * change of those counts. The report file settings are an owned object that must exist before
 * SetDefaults or SetDocument runs, as both call into it.
 */
#include "document/ProjectSettings.h"

#include "document/ReportFileSettings.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <cmath>

FX_IMPLEMENT_SERIAL(CProjectSettings, CObject, VERSIONABLE_SCHEMA | CProjectSettings::kSchema)

int32_t ObjectSizeDigits(double size)
{
    // Needs a size that passed IsValidMinObjectSize, because the logarithm of zero or less has no
    // value to cast. Sizes of 1 m and more give zero or negative digits: 20 m gives ceil(-1.3) =
    // -1.
    return static_cast<int32_t>(std::ceil(-std::log10(size)));
}

bool IsValidMinObjectSize(double size)
{
    return std::isfinite(size) && size > 0.0;
}

CProjectSettings::CProjectSettings() : CProjectSettings(nullptr) {}

CProjectSettings::CProjectSettings(CObject* document)
    : m_reportFile(std::make_unique<CReportFileSettings>(document)), m_pDocument(document)
{
    SetDefaults();
}

// Defined here, where CReportFileSettings is complete, as the unique_ptr needs the full type to
// delete it.
CProjectSettings::~CProjectSettings() = default;

void CProjectSettings::SetDefaults()
{
    m_dSnapRadius = 0.01;
    m_dSnapStep[0] = 0.6096;
    m_dSnapStep[1] = 0.3048;
    m_dSnapStep[2] = 0.6096;
    m_nDigitsA = 3;
    m_dCloseSpacingThreshold = 0.002;
    m_dCloseSpacingFloor = 1e-7;
    m_nDigitsB = 7;
    m_reportFile->SetDefaults();
    SetDefaultMinObjectSize();
    UpdateTolerances();
}

void CProjectSettings::SetDocument(CObject* document)
{
    m_pDocument = document;
    m_reportFile->SetDocument(document);
}

bool CProjectSettings::SetMinObjectSize(double size)
{
    if (!IsValidMinObjectSize(size))
        return false;
    m_dMinObjectSize = size;
    m_nObjectSizeDigits = ObjectSizeDigits(size);
    m_bDefaultObjectSize = 0;
    return true;
}

void CProjectSettings::SetDefaultMinObjectSize()
{
    m_nObjectSizeDigits = 3;
    m_dMinObjectSize = kDefaultMinObjectSize;
    m_bDefaultObjectSize = 1;
}

void CProjectSettings::UpdateTolerances()
{
    m_dToleranceA = std::pow(10.0, -double(m_nDigitsA));
    m_dToleranceB = std::pow(10.0, -double(m_nDigitsB));
}

void CProjectSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // This order is the file format: the loading branch reads the same sequence for schema 5,
        // so a new member needs a higher schema and a branch there.
        ar << m_nObjectSizeDigits << m_nDigitsB << m_dSnapRadius << m_dSnapStep[0] << m_dSnapStep[1] << m_dSnapStep[2]
           << m_nDigitsA << m_dCloseSpacingThreshold << m_dCloseSpacingFloor;
        ar.WriteObject(m_reportFile.get());
        ar << m_dMinObjectSize << m_bDefaultObjectSize;
        return;
    }

    m_pDocument = ar.m_pDocument;
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ar >> m_nObjectSizeDigits >> m_nDigitsB;
    // Schemas 0 and 1 hold two integers here that are read just to keep the position right.
    if (schema < 2) {
        int32_t unused = 0;
        ar >> unused >> unused;
    }
    ar >> m_dSnapRadius >> m_dSnapStep[0] >> m_dSnapStep[1] >> m_dSnapStep[2];
    // Set before the reads, for schemas that lack them: schema 0 stores neither value, schema 1
    // only the threshold.
    m_dCloseSpacingThreshold = 0.0001;
    m_dCloseSpacingFloor = 1e-7;
    if (schema >= 1) {
        ar >> m_nDigitsA >> m_dCloseSpacingThreshold;
        if (schema >= 2)
            ar >> m_dCloseSpacingFloor;
    } else {
        double unused = 0.0;
        ar >> unused;
    }
    m_nDigitsA = 3;

    // Read before the old one goes, so a file that fails here leaves the object whole.
    std::unique_ptr<CReportFileSettings> reportFile;
    if (schema >= 3)
        reportFile.reset(ReadObjectOf<CReportFileSettings>(ar));
    // Covers both schemas below 3 and a stored null, so m_reportFile is never left empty.
    if (!reportFile) {
        reportFile = std::make_unique<CReportFileSettings>();
        reportFile->SetDefaults();
    }
    reportFile->SetDocument(m_pDocument);
    m_reportFile = std::move(reportFile);

    if (schema >= 4) {
        double size = 0.0;
        ar >> size;
        // Every length comparison of the model is made against it: zero or less can't be meant.
        if (!IsValidMinObjectSize(size))
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("minimum object size %1").arg(size));
        m_dMinObjectSize = size;
        // The digits are worked out again from the size, replacing the count read at the start;
        // below schema 4 that count stays.
        m_nObjectSizeDigits = ObjectSizeDigits(size);
        m_bDefaultObjectSize = 0;
    } else {
        m_dMinObjectSize = kDefaultMinObjectSize;
    }
    // Schema 4 has a size but no flag, so the flag comes from a relative comparison: 0.001 differs
    // by 0 and is the default, 0.0015 differs by 0.5 and is not.
    if (schema >= 5)
        ar >> m_bDefaultObjectSize;
    else
        m_bDefaultObjectSize =
            std::abs(m_dMinObjectSize - kDefaultMinObjectSize) / kDefaultMinObjectSize < 1e-5 ? 1 : 0;
    UpdateTolerances();
}
