/*
 * Ties the design studies into the program. One function registers their run-time classes and
 * sets, by class name, the factories that build a study object for a given document. The other
 * installs the service that answers which constraint kinds are offered for nodes.
 */
#include "studies/StudiesClasses.h"

#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/ParametrizationCenter.h"

#include "document/DocMembers.h"
#include "document/FernixDoc.h"
#include "model/services/NodeServices.h"
#include "studies/OptKinds.h"

namespace {

// The solver computes these kinds for any node; Total Mass is the objects' own to offer.
class CStudyServices : public IStudyServices
{
public:
    bool IsConstraintForNodes(int32_t kind) const override { return IsSolverConstraintKind(kind); }
};

} // namespace

void RegisterStudiesClasses()
{
    for (const CRuntimeClass* cls : {
             RUNTIME_CLASS(CCmdParameter),
             RUNTIME_CLASS(CCmdParametersLib),
             RUNTIME_CLASS(COptCaseInstance),
             RUNTIME_CLASS(CObjFuncInstance),
             RUNTIME_CLASS(CConstraintInstance),
             RUNTIME_CLASS(COptCenterCasePart),
             RUNTIME_CLASS(COptCenterFuncPart),
             RUNTIME_CLASS(COptCenterConstraintPart),
             RUNTIME_CLASS(COptCenterCase),
             RUNTIME_CLASS(COptCenter),
             RUNTIME_CLASS(CParametrizationCenter),
         })
        CRuntimeClass::Register(cls);
    // The document's study changes and saves that document.
    SetDocMemberFactory("COptCenter", [](CObject* document) -> CObject* {
        auto* study = new COptCenter;
        // The cast gives null when the object passed in is not a CFernixDoc, so SetDocument then
        // receives null.
        study->SetDocument(dynamic_cast<CFernixDoc*>(document));
        return study;
    });
    SetDocMemberFactory("CParametrizationCenter", [](CObject* document) -> CObject* {
        auto* study = new CParametrizationCenter;
        // As above, an object of another class reaches SetDocument as null.
        study->SetDocument(dynamic_cast<CFernixDoc*>(document));
        return study;
    });
}

void InstallStudiesServices()
{
    // The slot is handed an address, so the object is static and outlives this call.
    static CStudyServices services;
    TServiceSlot<IStudyServices>::Set(&services);
}
