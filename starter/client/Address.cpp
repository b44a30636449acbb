/*
 * Brings the host text a client is given into the one form a gRPC channel is built from, and
 * judges such text for loopback by its spelling alone, without any name lookup.
 */
#include "starter/client/Address.h"

#include <algorithm>
#include <cctype>

#include <arpa/inet.h>

namespace fx {

std::string StarterTarget(std::string host, int defaultPort)
{
    // The network browser's form of a computer name starts with two backslashes.
    host.erase(0, host.find_first_not_of('\\'));
    const auto colons = std::count(host.begin(), host.end(), ':');
    if (!host.empty() && host.front() == '[')
        return host.find("]:") != std::string::npos ? host : host + ":" + std::to_string(defaultPort);
    // A single colon is read as name:port and the text stands. Two or more mean a bare IPv6
    // address, which needs brackets to keep the port apart: with port 47300, "::1" becomes
    // "[::1]:47300".
    if (colons == 1)
        return host;
    if (colons > 1)
        return "[" + host + "]:" + std::to_string(defaultPort);
    return host + ":" + std::to_string(defaultPort);
}

bool IsLoopbackAddress(const std::string& address)
{
    std::string host = address;
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        // For "[::1]:9" close is 4, so substr(1, 3) gives "::1".
        host = host.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else if (std::count(host.begin(), host.end(), ':') == 1) {
        host = host.substr(0, host.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

} // namespace fx
