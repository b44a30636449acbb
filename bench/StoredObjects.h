// The floor of reading a file: making and freeing the objects its records stand for, as the archive
// makes them (each stored object's class, made for loading), without reading a byte. The classes
// come from storing the loaded model once, so the floor holds exactly the file's objects.
#pragma once

#include "platform/Archive.h"
#include "platform/RuntimeClass.h"

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <memory>
#include <vector>

namespace fx::bench {

// The class of every object an archive stores for root (with root as the document context), in
// the order they are written.
inline std::vector<const CRuntimeClass*> StoredObjectClasses(CObject& root)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar.m_pDocument = &root;
    root.Serialize(ar);
    std::vector<const CRuntimeClass*> classes;
    for (const CArchive::TObjectEntry& entry : ar.GetStoredObjectsOf(RUNTIME_CLASS(CObject)))
        if (entry.object)
            classes.push_back(entry.object->GetRuntimeClass());
    ar.Close();
    return classes;
}

// Makes one object of each class the way a load does, keeps them all until the last is made, then
// frees them.
inline void MakeAndFreeObjects(const std::vector<const CRuntimeClass*>& classes)
{
    std::vector<std::unique_ptr<CObject>> made;
    made.reserve(classes.size());
    for (const CRuntimeClass* cls : classes)
        made.emplace_back(cls->CreateForLoading());
    benchmark::DoNotOptimize(made.data());
}

} // namespace fx::bench
