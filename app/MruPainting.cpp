/*
 * Keeps a list of recent paintings without duplicates and mirrors it in two parallel profile
 * lists. New entries go through Add, which takes over one texture reference, puts the entry first,
 * drops its older copy and trims the tail. Save then rewrites both lists and notifies the
 * listeners. Since entries have no destructor, each path that discards one must call Free first.
 */
#include "app/MruPainting.h"

#include "app/AppObj.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesLibsContainer.h"

#include <algorithm>

CMruPainting::CMruPainting(CAppObj& app) : m_app(app)
{
    m_app.GetUpdateListeners().Add(this);
}

CMruPainting::~CMruPainting()
{
    m_app.GetUpdateListeners().Remove(this);
    for (TEntry& entry : m_entries)
        Free(entry);
}

// Textures match by pointer. If either entry has a texture the colours are ignored, so colour 0
// never equals a texture entry, whose colour is also 0.
bool CMruPainting::Equal(const TEntry& a, const TEntry& b)
{
    return a.texture || b.texture ? a.texture == b.texture : a.color == b.color;
}

void CMruPainting::Free(TEntry& entry)
{
    if (entry.texture)
        entry.texture->Release();
    entry.texture = nullptr;
}

void CMruPainting::AddColor(uint32_t color)
{
    Add({color, nullptr}, true);
}

void CMruPainting::AddTexture(CTexture* texture)
{
    if (!texture)
        return;
    // This reference belongs to the entry; Add releases it again if the texture is already first.
    texture->AddRef();
    Add({0, texture}, true);
}

void CMruPainting::Add(TEntry entry, bool save)
{
    if (!m_entries.empty() && Equal(m_entries.front(), entry)) {
        Free(entry);
        return; // already first: no save, no notification
    }
    m_entries.insert(m_entries.begin(), entry);
    // Starts behind the new entry, which would otherwise match itself. With A, B, C listed, adding
    // C gives C, A, B, C, and the last C is freed and erased.
    for (auto it = m_entries.begin() + 1; it != m_entries.end();) {
        if (Equal(*it, entry)) {
            Free(*it);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    while (m_entries.size() > static_cast<std::size_t>(kCapacity)) {
        Free(m_entries.back());
        m_entries.pop_back();
    }
    if (save)
        Save();
}

void CMruPainting::MoveToFront(int index)
{
    if (index < 1 || index >= GetItemCount())
        return;
    // The copy carries the reference along with it, so the count stays the same and Free must not
    // be called here.
    const TEntry entry = m_entries[index];
    m_entries.erase(m_entries.begin() + index);
    m_entries.insert(m_entries.begin(), entry);
    Save();
}

void CMruPainting::Save()
{
    CAppProfile& profile = m_app.GetAppProfile();
    profile.lastPaintingTextures.RemoveAll();
    profile.lastPaintingColors.RemoveAll();
    for (const TEntry& entry : m_entries) {
        // Both lists get one item per entry so that their indexes agree; an empty name marks a
        // colour.
        profile.lastPaintingTextures.Add(entry.texture ? entry.texture->GetFullName() : QString());
        profile.lastPaintingColors.Add(entry.texture ? 0 : static_cast<int32_t>(entry.color));
    }
    m_app.NotifyUpdate(nullptr, kHintPaintingsChanged, 0, nullptr);
}

void CMruPainting::Load()
{
    const CAppProfile& profile = m_app.GetAppProfile();
    const TStringArray names = profile.lastPaintingTextures;
    const TIntArray colors = profile.lastPaintingColors;
    // Lists of unequal length are read only as far as both have an item.
    const int n = std::min(names.GetCount(), colors.GetCount());
    CTexturesLibsContainer* textures = m_app.GetTexturesContainer();
    // Oldest first through Add, so the stored order comes back newest first.
    for (int i = n - 1; i >= 0; --i) {
        if (names[i].isEmpty()) {
            // Passing false holds back the save and the notification for each entry; the single
            // Save at the end does both and also writes out the list without the dropped textures.
            Add({static_cast<uint32_t>(colors[i]), nullptr}, false);
        } else if (CTexture* texture = textures ? textures->FindInLibraries(names[i]) : nullptr) {
            texture->AddRef();
            Add({0, texture}, false);
        } // a texture whose library is no longer open is dropped
    }
    Save();
}

void CMruPainting::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    if (!(hintLow & kHintTexturesChanged))
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->texture && it->texture->IsPlaceholder()) {
            Free(*it);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    Save();
}
