/*
 * Enters the document's serialisable classes in the run-time class registry, where
 * CRuntimeClass::FromName looks classes up by their name. Call it before a project is read or a
 * member is created by class name, so that those lookups can find them.
 */
#include "document/DocumentClasses.h"

#include "document/DocHistory.h"
#include "document/DocProperties.h"
#include "document/GlobalSettings.h"
#include "document/ProjectSettings.h"
#include "document/RefPoints.h"
#include "document/ReportFileSettings.h"
#include "document/SolverSettings.h"
#include "platform/RuntimeClass.h"

void RegisterDocumentClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CDocHistory));
    CRuntimeClass::Register(RUNTIME_CLASS(CDocProperties));
    CRuntimeClass::Register(RUNTIME_CLASS(CGlobalSettings));
    CRuntimeClass::Register(RUNTIME_CLASS(CProjectSettings));
    CRuntimeClass::Register(RUNTIME_CLASS(CRefPoints));
    CRuntimeClass::Register(RUNTIME_CLASS(CReportFileSettings));
    CRuntimeClass::Register(RUNTIME_CLASS(CSolverSettings));
}
