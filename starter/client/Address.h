// Host names as clients give them, turned into gRPC targets, and the loopback test that decides
// whether plaintext is allowed.
#pragma once

#include <string>

namespace fx {

// "\\\\name" -> "name:port", "name:9" stays, "::1" -> "[::1]:port".
std::string StarterTarget(std::string host, int defaultPort);

// True for 127.0.0.0/8, ::1 and "localhost", with or without a port ("host:port", "[::1]:port").
bool IsLoopbackAddress(const std::string& address);

} // namespace fx
