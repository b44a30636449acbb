// The colours and textures used last for painting, newest first, at most ten, kept in the
// profile's "-LastPaintingTextures" and "-LastPaintingColors" lists. Each texture entry holds a
// reference, so a listed texture stays alive; entries whose texture went missing leave at the
// next texture change.
#pragma once

#include "foundation/RecentPaintings.h"
#include "foundation/UpdateListener.h"

#include <cstdint>
#include <vector>

class CAppObj;
class CTexture;

class CMruPainting : public IRecentPaintings, public IUpdateListener
{
public:
    explicit CMruPainting(CAppObj& app);
    ~CMruPainting() override;
    CMruPainting(const CMruPainting&) = delete;
    CMruPainting& operator=(const CMruPainting&) = delete;

    int GetItemCount() const override { return static_cast<int>(m_entries.size()); }
    bool IsTexture(int index) const override { return m_entries[index].texture != nullptr; }
    uint32_t GetColor(int index) const override { return m_entries[index].color; }
    CTexture* GetTexture(int index) const override { return m_entries[index].texture; }

    void AddColor(uint32_t color) override;
    void AddTexture(CTexture* texture) override;
    void MoveToFront(int index) override;
    // Rebuilds the list from the profile (start-up, after the texture libraries opened).
    void Load();

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    struct TEntry
    {
        uint32_t color = 0;
        CTexture* texture = nullptr; // one reference held
    };
    void Add(TEntry entry, bool save);
    void Save();
    static bool Equal(const TEntry& a, const TEntry& b);
    static void Free(TEntry& entry);

    CAppObj& m_app;
    std::vector<TEntry> m_entries;
};
