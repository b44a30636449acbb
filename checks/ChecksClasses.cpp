/*
 * Wires the model check into the program at start-up: the settings class and its document factory,
 * the model-data factory, two service slots and four groups of report records.
 */
#include "checks/ChecksClasses.h"

#include "checks/CheckedModelData.h"
#include "checks/ModelErrorSettings.h"
#include "checks/ParametricCheckServices.h"
#include "checks/ProjectReport.h"
#include "checks/PropsReportRecord.h"
#include "document/DocMembers.h"

void RegisterChecksClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CModelErrorSettings));
    SetDocMemberFactory("CModelErrorSettings", [](CObject* document) -> CObject* {
        return new CModelErrorSettings(document);
    });
    SetPreprocModelDataFactory(&CreateCheckedModelData);
    static CProjectReportServices reportServices;
    TProjectReportWriterSlot::Set(&reportServices);
    // Static, so its address stays valid after the call. It is built once, around the service
    // installed before it, and the slot is not set again while it already holds this object.
    static CParametricCheckServices checkServices(TServiceSlot<IModelCheckServices>::Get());
    if (TServiceSlot<IModelCheckServices>::Get() != &checkServices)
        TServiceSlot<IModelCheckServices>::Set(&checkServices);
    RegisterLayoutReportRecords();
    RegisterPackageReportRecords();
    RegisterSolidReportRecords();
    RegisterFlowReportRecords();
}
