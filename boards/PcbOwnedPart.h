// Parts of a parametric board that exactly one parent owns (gaps, placements, the board and its
// geometry, outline, cutouts, material and layers). A damaged file can name one part twice through
// a back reference; the second owner is refused, so nothing is deleted twice.
#pragma once

#include "foundation/ObjectArrayArchive.h"
#include "platform/Archive.h"
#include "platform/RuntimeClass.h"

#include <memory>
#include <vector>

class CPcbOwnedPart : public CObject
{
public:
    // Marks the part owned; the generic archive error when it already is.
    void Adopt(CArchive& ar);

protected:
    CPcbOwnedPart() = default;
    // A copy belongs to no one yet.
    CPcbOwnedPart(const CPcbOwnedPart&) : CObject() {}
    CPcbOwnedPart& operator=(const CPcbOwnedPart&) { return *this; }

private:
    bool m_adopted = false;
};

// Reads an owned object reference of class T (null allowed) into the member.
template <class T>
void ReadOwnedPart(CArchive& ar, std::unique_ptr<T>& member)
{
    member.reset();
    T* part = ReadHeldObjectOf<T>(ar);
    if (part)
        part->Adopt(ar);
    member.reset(part);
}

// Replaces the list with the stored one; null elements are kept out.
template <class T>
void ReadOwnedParts(CArchive& ar, std::vector<std::unique_ptr<T>>& items)
{
    items.clear();
    ReadHeldObjectArray<T>(ar, [&](T* part) {
        if (!part)
            return;
        part->Adopt(ar);
        items.emplace_back(part);
    });
}

template <class T>
void WriteOwnedParts(CArchive& ar, const std::vector<std::unique_ptr<T>>& items)
{
    ar << static_cast<int32_t>(items.size());
    for (const auto& item : items)
        ar.WriteObject(item.get());
}

// Deep copies of an owned list, element by element.
template <class T>
std::vector<std::unique_ptr<T>> CopyOwnedParts(const std::vector<std::unique_ptr<T>>& items)
{
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(items.size());
    for (const auto& item : items)
        if (item)
            copies.push_back(std::make_unique<T>(*item));
    return copies;
}
