// What the parametric study tests share: an active document with a room whose interior the tests
// fill, its study, and small file helpers in a temporary folder.
#pragma once

#include "common/TestAppFacade.h"
#include "document/FernixDoc.h"
#include "document/TreeBuilders.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "studies/ParametrizationCenter.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <initializer_list>

namespace fxtest {

class CStudyDoc : public CFernixDoc
{
public:
    explicit CStudyDoc(CTestAppFacade& app, TPoint3d room = {1, 1, 1})
    {
        app.SetDefaultRoomSize(room);
        CDocFacade::SetActive(this);
        InitNewDocument();
    }
    ~CStudyDoc() override
    {
        if (CDocFacade::GetActive() == this)
            CDocFacade::SetActive(nullptr);
    }
    CStudyDoc(const CStudyDoc&) = delete;
    CStudyDoc& operator=(const CStudyDoc&) = delete;

    CGroupObj* Interior() { return GetPackage()->GetInterior(); }
    CParametrizationCenter& Study() { return *dynamic_cast<CParametrizationCenter*>(GetParametrizationCenter()); }
    static CGridGenSettings& GridSettings(CGroupObj* group)
    {
        return *dynamic_cast<CObjectGrid*>(group->GetObjectGrid())->GetSettings();
    }
    // A row of the study for the object's parameter type, with these values (SI).
    COptCaseInstance* AddRow(CNodeObj* object, int32_t type, std::initializer_list<double> values)
    {
        COptCaseInstance* row = Study().InsertDefinition(-1);
        row->SetObject(object);
        row->SetParamType(type);
        for (double v : values)
            row->GetParameter()->AddValue(v);
        return row;
    }
};

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace fxtest
