// The sessions of one server: each stands for a client's starter object and lives while its lease
// is renewed (or an end-of-run stream is attached). An expired session ends as if its client had
// let go of the object.
#pragma once

#include "starter/KestrunImpl.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace fx {

class SessionTable
{
public:
    SessionTable(std::shared_ptr<StarterHost> host, std::chrono::milliseconds lease);
    ~SessionTable(); // ends the expiry thread; sessions are dropped without unlocking

    std::string Open();
    // The session's object, its lease renewed; null when the session is unknown or has ended.
    std::shared_ptr<KestrunImpl> Find(const std::string& id);
    bool Close(const std::string& id);
    std::chrono::milliseconds Lease() const { return m_lease; }

    // While a stream is attached the session does not expire; detaching renews its lease.
    void Attach(const std::string& id);
    void Detach(const std::string& id);

    // Ends the sessions whose lease has run out; the expiry thread calls it periodically.
    void ExpireSessions();

private:
    struct Entry
    {
        std::shared_ptr<KestrunImpl> impl;
        std::chrono::steady_clock::time_point lastSeen;
        int attached = 0;
    };

    std::shared_ptr<StarterHost> m_host;
    const std::chrono::milliseconds m_lease;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::map<std::string, Entry> m_sessions;
    std::thread m_expiry;
};

} // namespace fx
