#include "checks/ChecksClasses.h"

#include "checks/CheckedModelData.h"
#include "checks/ModelErrorSettings.h"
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
    RegisterSolidReportRecords();
    RegisterFlowReportRecords();
}
