// Halvorn, the geometry pre-processor run on every elements file written.
#pragma once

#include <QtCore/QString>

#include <string>
#include <vector>

class TModelServices;

// "Halvorn" in the services' program folder, started in the elements file's folder with the arguments
// "a", "<n>.grd", "<n>.elm", "<n>.grh" (n: the file name without its folder and its last four
// characters), waited for without a limit. Its exit code and outputs are not read; when it
// cannot be started the step is skipped with a line in the services' session log. False then.
bool RunGeometryPreprocessor(const QString& elementsPath, const TModelServices& services);
// The argument list, argv[0] included.
std::vector<std::string> GeometryPreprocessorArguments(const QString& elementsPath);
