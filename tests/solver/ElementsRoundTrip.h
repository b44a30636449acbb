// The tests that ask what reached the solver: the document's grid, object-number and elements
// files written into a folder and the elements read back by the independent reader.
#pragma once

#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/SolverFileReader.h"
#include "solver/SolverFilesSupport.h"
#include "solver/ZelExport.h"

namespace fxtest {

// The elements' cell indices are checked against the written grid's blocks.
inline solverread::TElementsFile WriteAndReadElements(CFernixDoc& doc, const QTemporaryDir& dir,
                                                      CObjectNumberMap& numbers)
{
    QString error;
    const QString grid = dir.filePath(QStringLiteral("grid.dat"));
    const QString zel = dir.filePath(QStringLiteral("zel.dat"));
    const QString elements = dir.filePath(QStringLiteral("elements.dat"));
    EXPECT_TRUE(WriteGridFile(doc, grid, &error)) << error.toStdString();
    EXPECT_TRUE(WriteZelFile(doc, zel, numbers, &error)) << error.toStdString();
    EXPECT_TRUE(WriteElementsFile(doc, elements, numbers, &error)) << error.toStdString();
    const std::vector<solverread::TGridBlock> blocks = solverread::ReadGridFile(ReadText(grid));
    return solverread::ReadElementsFile(ReadText(elements), &blocks, numbers.GetCount());
}

} // namespace fxtest
