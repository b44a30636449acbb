// One holder's handle on the computer-wide starter lock: a lock file held with flock. The lock
// belongs to the open file, so a solver that inherits the descriptor keeps it held while it runs,
// even when the server that took it is gone.
#pragma once

#include "starter/client/StarterResult.h"

#include <string>

namespace fx {

class StarterLockFile
{
public:
    explicit StarterLockFile(std::string path) : m_path(std::move(path)) {}
    ~StarterLockFile(); // closes without unlocking: an inheriting solver keeps the lock
    StarterLockFile(const StarterLockFile&) = delete;
    StarterLockFile& operator=(const StarterLockFile&) = delete;

    // Takes the lock without waiting: S_OK taken, S_FALSE held by another open of the file, or
    // the Win32 form of the error.
    HRESULT TryLock();
    // Gives the lock back now, for every holder of this open file.
    void Unlock();
    bool Holds() const { return m_held; }
    int Descriptor() const { return m_fd; } // valid while held

    // S_OK when anyone holds the lock, S_FALSE when it is free; the probe never keeps it.
    static HRESULT Probe(const std::string& path);

private:
    std::string m_path;
    int m_fd = -1;
    bool m_held = false;
};

} // namespace fx
