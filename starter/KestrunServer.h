// The Kestrun gRPC server: checks every call's token, maps calls onto the session table, and
// refuses to listen off the loopback without TLS. gRPC stays inside the .cpp.
#pragma once

#include "starter/KestrunConfig.h"

#include <memory>
#include <string>

namespace fx {

class KestrunServer
{
public:
    explicit KestrunServer(KestrunConfig config);
    ~KestrunServer(); // stops the server; running solvers go on
    KestrunServer(const KestrunServer&) = delete;
    KestrunServer& operator=(const KestrunServer&) = delete;

    // Reads the token, prepares the working folder and binds; false with a sentence on failure.
    bool Start(std::string& error);
    int Port() const;           // the bound port, once started
    std::string Address() const; // host:port as bound
    void Shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Reads a token file: it must be a regular file that only its owner may read or write.
bool ReadTokenFile(const std::string& path, std::string& token, std::string& error);

} // namespace fx
