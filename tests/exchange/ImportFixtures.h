// What the import tests share: a new project made the active document, and small files written
// into a temporary folder.
#pragma once

#include "common/TestAppFacade.h"
#include "document/FernixDoc.h"
#include "model/tree/GroupObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <initializer_list>
#include <string>
#include <utility>

namespace fxtest {

class CImportProject
{
public:
    CImportProject()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
    }
    ~CImportProject()
    {
        if (CDocFacade::GetActive() == &doc)
            CDocFacade::SetActive(nullptr);
    }
    CImportProject(const CImportProject&) = delete;
    CImportProject& operator=(const CImportProject&) = delete;

    // Writes the bytes to a file of that name in the project's folder; answers its path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    CGroupObj* Components() const { return doc.GetComponentsRoot(); }
    // A new project is in package mode: imports go into the room's interior.
    CGroupObj* Interior() const { return doc.GetPackage()->GetInterior(); }
    // What the last import added: the import makes it the current object.
    CNodeObj* Imported() const { return doc.GetCurrentNode(); }

    CTestAppFacade app;
    CFernixDoc doc;
    QTemporaryDir folder;
};

// Group pairs as a drawing file writes them: the code, a line end, the value, a line end.
inline QByteArray DxfPairs(std::initializer_list<std::pair<int, const char*>> pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + "\n" + value + "\n";
    return QByteArray::fromStdString(text);
}

} // namespace fxtest
