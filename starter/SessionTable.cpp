/*
 * Maps random session ids to starter objects and ends the sessions whose clients fall silent. Find
 * and Detach renew a lease, and a background thread calls ExpireSessions to drop entries that are
 * overdue and have no stream attached. m_mutex guards the map and the stop flag. Release is called
 * after the mutex is let go, so a slow one does not hold up other sessions.
 */
#include "starter/SessionTable.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/random.h>

namespace fx {

namespace {

std::string NewSessionId()
{
    unsigned char bytes[16] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    char text[sizeof bytes * 2 + 1] = {};
    // Each call writes two digits and a NUL that the next call overwrites; the last NUL takes the
    // 33rd character.
    for (std::size_t i = 0; i < sizeof bytes; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    return text;
}

} // namespace

SessionTable::SessionTable(std::shared_ptr<StarterHost> host, std::chrono::milliseconds lease)
    : m_host(std::move(host)), m_lease(lease)
{
    m_expiry = std::thread([this] {
        // A quarter of the lease within 10 ms to 1 s: a 2 s lease is checked every 500 ms, a 30 s
        // lease every second. A session can therefore outlive its lease by about one period.
        const auto period = std::clamp(m_lease / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, period);
            // ExpireSessions takes the same mutex, which is not recursive.
            lock.unlock();
            ExpireSessions();
            lock.lock();
        }
    });
}

SessionTable::~SessionTable()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The thread uses the members, so it must end before they are destroyed.
    m_expiry.join();
}

std::string SessionTable::Open()
{
    auto impl = std::make_shared<KestrunImpl>(m_host);
    std::lock_guard lock(m_mutex);
    std::string id;
    do {
        id = NewSessionId();
    } while (m_sessions.count(id));
    m_sessions[id] = Entry{std::move(impl), std::chrono::steady_clock::now(), 0};
    return id;
}

std::shared_ptr<KestrunImpl> SessionTable::Find(const std::string& id)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(id);
    if (it == m_sessions.end())
        return nullptr;
    it->second.lastSeen = std::chrono::steady_clock::now();
    // The shared pointer keeps the object alive for the caller even if the session is closed
    // meanwhile.
    return it->second.impl;
}

bool SessionTable::Close(const std::string& id)
{
    std::shared_ptr<KestrunImpl> impl;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(id);
        if (it == m_sessions.end())
            return false;
        // Taken out under the lock, so either Close or the expiry thread releases the object, not
        // both.
        impl = std::move(it->second.impl);
        m_sessions.erase(it);
    }
    impl->Release();
    return true;
}

void SessionTable::Attach(const std::string& id)
{
    std::lock_guard lock(m_mutex);
    if (const auto it = m_sessions.find(id); it != m_sessions.end())
        ++it->second.attached;
}

void SessionTable::Detach(const std::string& id)
{
    std::lock_guard lock(m_mutex);
    // The session may have been closed while the stream was attached; an unknown id is then
    // ignored.
    if (const auto it = m_sessions.find(id); it != m_sessions.end()) {
        --it->second.attached;
        it->second.lastSeen = std::chrono::steady_clock::now();
    }
}

void SessionTable::ExpireSessions()
{
    std::vector<std::shared_ptr<KestrunImpl>> expired;
    {
        std::lock_guard lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            if (it->second.attached == 0 && now - it->second.lastSeen > m_lease) {
                expired.push_back(std::move(it->second.impl));
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& impl : expired)
        impl->Release();
}

} // namespace fx
