/*
 * Names the input files of a run and writes them one after another. Two factories fill the same
 * set of paths, and the writer takes whichever set it is given. The object number map is filled by
 * the model-tree export and then read by the elements file, so those two steps cannot change
 * places. Each step that fails ends the sequence and leaves its reason in the caller's error text,
 * which may be null.
 */
#include "solver/SolverInputFiles.h"

#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/TaskFile.h"
#include "solver/ZelExport.h"

#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/tree/SmBoundaryData.h"

#include <QtCore/QDir>

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

TSolverInputPaths TSolverInputPaths::InFolder(const QString& folder)
{
    const QDir dir(folder);
    // The braces fill the struct by position, and all six fields are strings: a field moved in the
    // header would send files to the wrong names without a compile error.
    return {dir.filePath(QStringLiteral("task.dat")),     dir.filePath(QStringLiteral("elements.dat")),
            dir.filePath(QStringLiteral("grid.dat")),     dir.filePath(QStringLiteral("zel.dat")),
            dir.filePath(QStringLiteral("sbdstub.dat")),  dir.filePath(QStringLiteral("sbdblock.dat"))};
}

TSolverInputPaths TSolverInputPaths::BesideProject(const QString& base)
{
    return {base + QStringLiteral(".tsk"), base + QStringLiteral(".elm"), base + QStringLiteral(".grd"),
            base + QStringLiteral(".zel"), base + QStringLiteral(".kvs"), base + QStringLiteral(".kvd")};
}

bool WriteSolverInputFiles(CFernixDoc& doc, const TSolverInputPaths& paths, QString* error)
{
    // Number 65535 would read as "not numbered" and the next wrap to 0: elements would name the
    // wrong objects.
    const int32_t components = CountExportedComponents(doc);
    if (components > kMaxExportedComponents) {
        SetError(error, QStringLiteral("The model has %1 objects to export; the elements file can number at most %2.")
                            .arg(components)
                            .arg(kMaxExportedComponents));
        return false;
    }
    doc.GetModelData();
    // Null when there is no element tree or its root is of another type; the archive step at the
    // end is then skipped.
    auto* root = dynamic_cast<CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements());
    if (!WriteTaskFile(doc, paths.task, error) || !WriteGridFile(doc, paths.grid, error))
        return false;
    CObjectNumberMap numbers;
    if (!WriteZelFile(doc, paths.zel, numbers, error) || !WriteElementsFile(doc, paths.elements, numbers, error))
        return false;
    const CPackageObj* package = doc.GetPackage();
    // A model without a package or without boundary data writes no such file and still succeeds.
    if (const CSmBoundaryData* boundary = package ? package->GetBoundaryData() : nullptr) {
        if (!boundary->WriteFile(paths.boundaryData)) {
            SetError(error, QStringLiteral("\"%1\" could not be saved: the submodel boundary data was not written; "
                                           "check the folder's space and permissions.")
                                .arg(QDir::toNativeSeparators(paths.boundaryData)));
            return false;
        }
    }
    // The archive comes last, so its result is the result of the whole sequence.
    if (!paths.projectArchive.isEmpty() && root && root->CountElementsOfKindInTree(kKindSMO) > 0)
        return doc.WriteSubmodelStub(paths.projectArchive, error);
    return true;
}
