// A library with entry points for the tests of the library loader.
#include <cstdint>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int32_t FxEntrySucceeds()
{
    setenv("FX_TEST_ENTRY_CALLED", "succeeds", 1);
    return 1; // S_FALSE is a success too
}

extern "C" __attribute__((visibility("default"))) int32_t FxEntryFails()
{
    setenv("FX_TEST_ENTRY_CALLED", "fails", 1);
    return static_cast<int32_t>(0x80004005u);
}
