// Elements that exactly one list of a study owns. A damaged file can name one element in two lists
// (or twice in one) through a back reference; the second owner is refused, so nothing is deleted
// twice.
#pragma once

#include "foundation/ObjectArrayArchive.h"
#include "platform/Exceptions.h"

#include <memory>
#include <vector>

namespace fx {

class COwnedElement
{
public:
    // Marks the element owned; the generic archive error when it already is.
    void Adopt(CArchive& ar)
    {
        if (m_owned)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("one list element is stored in two places"));
        m_owned = true;
    }

private:
    bool m_owned = false;
};

template <class T>
using TOwnedList = std::vector<std::unique_ptr<T>>;

template <class T>
void WriteOwnedList(CArchive& ar, const TOwnedList<T>& items)
{
    ar << static_cast<int32_t>(items.size());
    for (const auto& item : items)
        ar.WriteObject(item.get());
}

// Appends the stored elements of class T; a missing (null) element is the generic error, since
// the lists never hold one.
template <class T>
void ReadOwnedList(CArchive& ar, TOwnedList<T>& items)
{
    ReadHeldObjectArray<T>(ar, [&](T* item) {
        if (!item)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("a list holds a null element"));
        item->Adopt(ar);
        items.emplace_back(item);
    });
}

} // namespace fx
