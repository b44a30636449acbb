// Collects the texture libraries that the looks of a tree's components paint from, by library
// name, in the order they are first met.
#pragma once

#include "model/tree/NodeTraversal.h"

#include <QtCore/QStringList>

class ITexture;

class CTexturesLibsCollector : public INodeProcessor
{
public:
    bool Process(const TNodeVisit& visit) override;

    const QStringList& GetLibraryNames() const { return m_names; }

private:
    void AddTextureOf(const ITexture* texture);

    QStringList m_names;
};
