/*
 * Stores, loads and checks the definition rows of a study. Each Serialize handles its fields in
 * one fixed order, node reference first, so the storing and loading halves have to change
 * together. Each Validate tests for missing choices before mismatches, because the later tests use
 * the object and kind that the earlier ones proved present. Refuse supplies the reason along with
 * the false result.
 */
#include "studies/OptCaseInstance.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/NodeObj.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"
#include "studies/CmdParameter.h"
#include "studies/OptKinds.h"

// The schema number lets loading code branch on an archive's age, as CObjFuncInstance does. A new
// stored field needs a higher kSchema and a branch that fills the field for older archives.
FX_IMPLEMENT_SERIAL(COptCaseInstance, CObject, VERSIONABLE_SCHEMA | COptCaseInstance::kSchema)
FX_IMPLEMENT_SERIAL(CObjFuncInstance, CObject, VERSIONABLE_SCHEMA | CObjFuncInstance::kSchema)
FX_IMPLEMENT_SERIAL(CConstraintInstance, CObject, VERSIONABLE_SCHEMA | CConstraintInstance::kSchema)

void fx::WriteNodeRef(CArchive& ar, const CNodeObj* node)
{
    ar.WriteObject(node);
}

CNodeObj* fx::ReadNodeRef(CArchive& ar)
{
    return ReadObjectOf<CNodeObj>(ar);
}

COptCaseInstance::COptCaseInstance() = default;
COptCaseInstance::~COptCaseInstance() = default;

void COptCaseInstance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, m_pObject);
        ar << m_paramType;
        fx::WriteObjRef(ar, m_parameter);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    m_pObject = fx::ReadNodeRef(ar);
    ar >> m_paramType;
    fx::ReadObjRef(ar, m_parameter);
}

void CObjFuncInstance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, m_pObject);
        ar << m_kind << m_sense << m_weight;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    m_pObject = fx::ReadNodeRef(ar);
    ar >> m_kind;
    // A schema 0 row holds just the node and the kind. Reading on would consume data that belongs
    // to whatever follows, so sense and weight get their defaults here.
    if (schema >= 1) {
        ar >> m_sense >> m_weight;
    } else {
        m_sense = kSenseMinimize;
        m_weight = 1.0;
    }
}

void CConstraintInstance::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteNodeRef(ar, m_pObject);
        ar << m_kind << m_relation << m_limit;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    m_pObject = fx::ReadNodeRef(ar);
    ar >> m_kind >> m_relation >> m_limit;
}

namespace {

bool Refuse(QString& reason, const char* text)
{
    reason = QString::fromLatin1(text);
    return false;
}

} // namespace

bool COptCaseInstance::Validate(QString& reason) const
{
    reason.clear();
    if (!m_pObject)
        return Refuse(reason, "Parameterized Object not selected");
    if (m_paramType == -1)
        return Refuse(reason, "Property not selected");
    if (!m_parameter)
        return Refuse(reason, "Parameter not selected");
    // Asked before HasParam, so a row with both mismatches reports the quantity one. The -1 test
    // above keeps an unchosen property out of the type lookup.
    if (m_parameter->GetQuantity() != GetParamTypeQuantity(m_paramType))
        return Refuse(reason, "Parameter Type and Property incompatible");
    if (!m_pObject->HasParam(m_paramType))
        return Refuse(reason, "Specified Object and Property incompatible");
    return true;
}

// Sense and weight take no part in the verdict; a new row already has usable defaults for both.
bool CObjFuncInstance::Validate(QString& reason) const
{
    reason.clear();
    if (!m_pObject)
        return Refuse(reason, "Object not selected");
    if (m_kind == -1)
        return Refuse(reason, "Objective Function not selected");
    if (!m_pObject->HasObjFunc(m_kind))
        return Refuse(reason, "Specified Object and Objective Function incompatible");
    return true;
}

// Relation and limit are not tested. A new row reads "at most 0.0" and passes as soon as it has an
// object and a kind which that object supports.
bool CConstraintInstance::Validate(QString& reason) const
{
    reason.clear();
    if (!m_pObject)
        return Refuse(reason, "Object not selected");
    if (m_kind == -1)
        return Refuse(reason, "Constraint not selected");
    if (!m_pObject->HasConstraint(m_kind))
        return Refuse(reason, "Specified Object and Constraint Function incompatible");
    return true;
}
