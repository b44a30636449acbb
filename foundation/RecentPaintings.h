// The colours and textures used last for painting, newest first, as the views and the painting
// combo boxes reach them through the application facade. The shell owns the one list.
#pragma once

#include <cstdint>

class CTexture;

class IRecentPaintings
{
public:
    static constexpr int kCapacity = 10;
    // Hint bit of "the recent paintings changed", which the painting combo boxes listen to.
    static constexpr uint32_t kHintPaintingsChanged = 0x10000000;

    virtual int GetItemCount() const = 0;
    // The index must lie in 0 ... count - 1.
    virtual bool IsTexture(int index) const = 0;
    virtual uint32_t GetColor(int index) const = 0;
    virtual CTexture* GetTexture(int index) const = 0;

    virtual void AddColor(uint32_t color) = 0;
    virtual void AddTexture(CTexture* texture) = 0;
    // The combo box's pick: indices outside 1 ... count - 1 change nothing.
    virtual void MoveToFront(int index) = 0;

protected:
    virtual ~IRecentPaintings() = default;
};
