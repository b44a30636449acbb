/*
 * Keeps, copies, compares and archives the values of two kinds of model object: a region with its
 * own fluid, and a submodel known by a file name. Construction goes through SetDefaults, and
 * setters, CopyValues or Serialize change the values later. When a fluid region is loaded, the
 * stored schema number decides which values are read, and the rest get the same defaults as a new
 * object. A submodel name from a setter or an archive is tested as a bare file name before it is
 * kept, and GetFilePath joins the kept name to a project folder.
 */
#include "model/kinds/Props_RGN.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/FileNameCheck.h"
#include "model/services/DocFacade.h"
#include "model/kinds/ObjKinds.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CProps_RGN, CModelProps, VERSIONABLE_SCHEMA | CProps_RGN::kSchema)
FX_IMPLEMENT_SERIAL(CProps_SMO, CModelProps, VERSIONABLE_SCHEMA | CProps_SMO::kSchema)

// ---- Fluid region -----------------------------------------------------------------------------

CProps_RGN::CProps_RGN()
{
    // The member initializers in the header are mostly zeros, so this call is what gives a new
    // region usable values.
    SetDefaults(0);
}

CProps_RGN::~CProps_RGN() = default;

void CProps_RGN::CopyValues(const CProps_RGN& other)
{
    // A new member has to be added here, in EqualValues and in Serialize, or copies, comparisons
    // and files will disagree about it.
    m_nFluidType = other.m_nFluidType;
    m_dLiquidConductivity = other.m_dLiquidConductivity;
    m_dLiquidSpecificHeat = other.m_dLiquidSpecificHeat;
    m_viscosity = other.m_viscosity;
    m_density = other.m_density;
    m_dMolecularMass = other.m_dMolecularMass;
    m_dGasHeatCapacity = other.m_dGasHeatCapacity;
    m_dCharacteristicEnergy = other.m_dCharacteristicEnergy;
    m_dCollisionDiameter = other.m_dCollisionDiameter;
    m_nMonatomic = other.m_nMonatomic;
    m_dRelativeHumidity = other.m_dRelativeHumidity;
    m_dInitialTemperature = other.m_dInitialTemperature;
}

void CProps_RGN::SetDefaults(int32_t)
{
    m_nFluidType = kFluidLiquid;
    m_dLiquidConductivity = 0.606;
    m_dLiquidSpecificHeat = 4181.0;
    // SetDefaults can also run on a region already in use, so a curve set earlier is dropped
    // before the constant is stored.
    m_viscosity.ReplaceFunction(nullptr);
    m_viscosity.SetValue(0.000959);
    m_density.ReplaceFunction(nullptr);
    m_density.SetValue(1000.0);
    // Shared with Serialize, which calls it for files without gas values; changing these numbers
    // also changes how such files load.
    SetGasDefaults();
    m_dInitialTemperature = 293.15;
}

void CProps_RGN::SetGasDefaults()
{
    m_dMolecularMass = 28.96;
    m_dGasHeatCapacity = 1007.0;
    m_dCharacteristicEnergy = 78.6;
    m_dCollisionDiameter = 3.711;
    m_nMonatomic = 0;
    m_dRelativeHumidity = 0.0;
}

int32_t CProps_RGN::GetTablePointCount() const
{
    // The larger count, not the sum: 5 density points and 3 viscosity points give 5.
    return std::max(GetDependentPropPointCount(m_density), GetDependentPropPointCount(m_viscosity));
}

bool CProps_RGN::EqualValues(const CProps_RGN& other) const
{
    // Doubles are compared exactly, without a tolerance. Gas values count even while the fluid is
    // a liquid, so two regions can differ in a value that their fluid type does not use.
    return m_nMonatomic == other.m_nMonatomic && m_viscosity.Compare(other.m_viscosity) &&
           m_density.Compare(other.m_density) && m_dCharacteristicEnergy == other.m_dCharacteristicEnergy &&
           m_dCollisionDiameter == other.m_dCollisionDiameter && m_dLiquidConductivity == other.m_dLiquidConductivity &&
           m_dLiquidSpecificHeat == other.m_dLiquidSpecificHeat && m_dGasHeatCapacity == other.m_dGasHeatCapacity &&
           m_dMolecularMass == other.m_dMolecularMass && m_dRelativeHumidity == other.m_dRelativeHumidity &&
           m_nFluidType == other.m_nFluidType && m_dInitialTemperature == other.m_dInitialTemperature;
}

void CProps_RGN::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        // The order here is the file format and must match the reading half below. Values that
        // came with later schemas follow the older ones, which lets the reader stop early for an
        // old file.
        WriteDependentProp(ar, m_viscosity);
        ar << m_dLiquidConductivity;
        WriteDependentProp(ar, m_density);
        ar << m_dLiquidSpecificHeat << m_nFluidType;
        ar << m_dMolecularMass << m_dGasHeatCapacity << m_dCharacteristicEnergy << m_dCollisionDiameter
           << m_nMonatomic << m_dRelativeHumidity << m_dInitialTemperature;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ReadDependentProp(ar, m_viscosity);
    ar >> m_dLiquidConductivity;
    ReadDependentProp(ar, m_density);
    ar >> m_dLiquidSpecificHeat;
    // Each step reads its values only if the file has them. A schema 1 file, for example, supplies
    // the fluid type here, then gets the gas defaults and 293.15 K without reading further.
    if (schema >= 1)
        ar >> m_nFluidType;
    else
        m_nFluidType = kFluidLiquid;
    if (schema >= 2)
        ar >> m_dMolecularMass >> m_dGasHeatCapacity >> m_dCharacteristicEnergy >> m_dCollisionDiameter >>
            m_nMonatomic >> m_dRelativeHumidity;
    else
        SetGasDefaults();
    if (schema >= 3)
        ar >> m_dInitialTemperature;
    else
        m_dInitialTemperature = 293.15;
}

// ---- Submodel ---------------------------------------------------------------------------------

namespace {

// The last element of a stored name, or the default name when that is no bare file name.
QString BareFileNameOf(const QString& stored)
{
    // Both separators count on any platform. For "parts\fan.hqd" the searches give -1 and 5, so
    // the text from index 6, "fan.hqd", is left; with no separator the cut is -1 and the whole
    // name is kept.
    const qsizetype cut = std::max(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\'));
    const QString last = stored.mid(cut + 1);
    return IsSafeFileName(last) ? last : CProps_SMO::MakeDefaultFileName(nullptr);
}

} // namespace

CProps_SMO::CProps_SMO()
{
    SetDefaults(0);
}

CProps_SMO::~CProps_SMO() = default;

void CProps_SMO::CopyValues(const CProps_SMO& other)
{
    m_fileName = other.m_fileName;
}

void CProps_SMO::SetDefaults(int32_t)
{
    SetDefaultsForDocument(nullptr);
}

void CProps_SMO::SetDefaultsForDocument(const CDocFacade* doc)
{
    m_fileName = MakeDefaultFileName(doc);
}

QString CProps_SMO::MakeDefaultFileName(const CDocFacade* doc)
{
    // The extension is put in before the title is joined on, so a "%s" inside a title stays as it
    // is.
    const QString tail = LoadString(IDS_SUBMODEL_FILE_NAME).replace(QLatin1String("%s"), GetAppFacade().GetDocExtension());
    const QString title = doc ? doc->GetTitle() : QString();
    if (title.isEmpty())
        return tail;
    const QString name = title + u'-' + tail;
    // A title may hold characters that a file name cannot, in which case the title is dropped
    // rather than altered.
    return IsSafeFileName(name) ? name : tail;
}

void CProps_SMO::ApplyAmbient(CDocFacade* doc)
{
    if (!doc)
        return;
    const QString unique = doc->MakeUniqueSubmodelFileName(m_fileName);
    // Goes through the setter so that the generated name meets the same check; if it is refused,
    // the present name stays.
    SetFileName(unique);
}

bool CProps_SMO::EqualValues(const CProps_SMO& other) const
{
    return m_fileName == other.m_fileName;
}

bool CProps_SMO::SetFileName(const QString& name)
{
    if (!IsSafeFileName(name))
        return false;
    m_fileName = name;
    return true;
}

bool CProps_SMO::GetFilePath(const QString& projectFolder, QString& path) const
{
    // Cleared first, so that the return for an empty folder cannot leave a caller's earlier path
    // in place.
    path.clear();
    if (projectFolder.isEmpty())
        return false;
    return BuildChildPath(projectFolder, m_fileName, path);
}

void CProps_SMO::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_fileName;
        return;
    }
    // The returned schema number is not needed, as 0 is the only schema and there is nothing to
    // branch on.
    CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    // Read into a local, so that the raw stored name never reaches the member.
    QString stored;
    ar >> stored;
    m_fileName = BareFileNameOf(stored);
}
