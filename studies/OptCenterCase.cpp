/*
 * Stores and loads one case of a study together with its parameter, objective and constraint
 * parts. The parts hold node references instead of nodes, and a case writes its part lists and its
 * own fields in one fixed order that loading must follow. The stored schema tells loading which
 * fields older data lacks. The server session, its name and the staging folder are not written.
 */
#include "studies/OptCenterCase.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "studies/OptCaseInstance.h"

namespace {
}

FX_IMPLEMENT_SERIAL(COptCenterCasePart, CObject, VERSIONABLE_SCHEMA | COptCenterCasePart::kSchema)
FX_IMPLEMENT_SERIAL(COptCenterFuncPart, CObject, VERSIONABLE_SCHEMA | COptCenterFuncPart::kSchema)
FX_IMPLEMENT_SERIAL(COptCenterConstraintPart, CObject, VERSIONABLE_SCHEMA | COptCenterConstraintPart::kSchema)
FX_IMPLEMENT_SERIAL(COptCenterCase, CObject, VERSIONABLE_SCHEMA | COptCenterCase::kSchema)

void COptCenterCasePart::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, object);
        ar << paramType << value;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    object = fx::ReadNodeRef(ar);
    ar >> paramType >> value;
}

void COptCenterFuncPart::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, object);
        ar << kind << result << sense << weight << scale;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    object = fx::ReadNodeRef(ar);
    ar >> kind >> result;
    if (schema >= 1) {
        ar >> sense >> weight >> scale;
    } else {
        // Schema 0 ends after the result, so the missing fields get the values of a new part.
        sense = 0;
        weight = 1.0;
        scale = 1.0;
    }
}

void COptCenterConstraintPart::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, object);
        ar << kind << value << limit << relation;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    object = fx::ReadNodeRef(ar);
    ar >> kind >> value >> limit >> relation;
}

COptCenterCase::COptCenterCase() = default;
COptCenterCase::~COptCenterCase() = default;

void COptCenterCase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteOwnedList(ar, caseParts);
        fx::WriteOwnedList(ar, funcParts);
        ar << state << name;
        fx::WriteOwnedList(ar, constraintParts);
        ar << total << penalty << mapFlag;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Constraint parts are not read below schema 2, so a reused case would otherwise keep its old
    // ones.
    caseParts.clear();
    funcParts.clear();
    constraintParts.clear();
    fx::ReadOwnedList(ar, caseParts);
    fx::ReadOwnedList(ar, funcParts);
    ar >> state;
    // Defaults for what older data lacks: schema 0 ends after the state, 1 adds the name, 2 the
    // constraints, total and penalty, 3 the map flag.
    name.clear();
    total = DBL_MAX;
    penalty = 0.0;
    mapFlag = 0;
    if (schema >= 1)
        ar >> name;
    if (schema >= 2) {
        fx::ReadOwnedList(ar, constraintParts);
        ar >> total >> penalty;
    }
    if (schema >= 3)
        ar >> mapFlag;
}

void COptCenterCase::SetDefaultName(int32_t index)
{
    // Index 0 gets the number 1.
    name = LoadString(IDS_OPT_CASE_NAME).replace(QLatin1String("%d"), QString::number(index + 1));
}
