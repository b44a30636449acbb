// The application's colour table: colours (0x00BBGGRR) by id for views, exports and new looks.
#pragma once

#include <cstdint>

// Colour ids that the model uses.
inline constexpr int32_t kColorNewComponents = 15;  // the starting colour of new looks
inline constexpr int32_t kColorFirstKind = 200;     // 200-237: the kinds' colours, by kind type id
inline constexpr int32_t kColorLastKind = 237;

class IColorLookupTable
{
public:
    virtual uint32_t GetColor(int32_t id) const = 0;

protected:
    virtual ~IColorLookupTable() = default;
};
