// The name checker that keeps submodel file names unique in a model: it collects the file names of
// every submodel below a root, and a name is free when none of them is exactly that name.
#pragma once

#include "foundation/UniqueName.h"

#include <QtCore/QString>

#include <vector>

class CNodeObj;

class CSubmodelFileNameChecker : public INameChecker
{
public:
    // root may be null: then every name is free.
    explicit CSubmodelFileNameChecker(CNodeObj* root);

    bool IsNameValid(const QString& name) const override;
    // Case-sensitive comparison.
    bool IsNameAcceptable(const QString& name) const override;

private:
    std::vector<QString> m_names;
};
