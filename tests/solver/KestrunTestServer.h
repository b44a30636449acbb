// A Kestrun server of a test's own on the loopback, in a folder of its own, with the stand-in
// solver behind the solver names unless they are disabled; and the token its clients send.
#pragma once

#include "starter/KestrunConfig.h"
#include "starter/KestrunServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <sys/stat.h>

namespace fxtest {

inline constexpr const char* kTestServerToken = "solver-runs-token-1c2d";

struct TTestServer
{
    TTestServer(const QString& root, bool solvers = true, int leaseMs = 60000)
    {
        QDir().mkpath(root + QStringLiteral("/work"));
        config.listen = "127.0.0.1:0";
        config.tokenFile = (root + QStringLiteral("/token")).toStdString();
        config.lockFile = (root + QStringLiteral("/lock")).toStdString();
        config.workingFolder = (root + QStringLiteral("/work")).toStdString();
        config.leaseMs = leaseMs;
        QFile token(QString::fromStdString(config.tokenFile));
        EXPECT_TRUE(token.open(QIODevice::WriteOnly));
        token.write(kTestServerToken);
        token.close();
        ::chmod(config.tokenFile.c_str(), 0600);
        for (const std::string& name : fx::SolverNames())
            config.solvers[name] = solvers ? std::string(FX_STANDIN_FOLDER "/Solver") : std::string();
        server = std::make_unique<fx::KestrunServer>(config);
        std::string error;
        EXPECT_TRUE(server->Start(error)) << error;
    }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(server->Port()); }
    QString WorkingFolder() const { return QString::fromStdString(config.workingFolder); }
    // Ends whatever the server left running.
    void StopSolver() const
    {
        QFile stop(WorkingFolder() + QStringLiteral("/stop.dat"));
        if (stop.open(QIODevice::WriteOnly))
            stop.write("TF");
    }

    fx::KestrunConfig config;
    std::unique_ptr<fx::KestrunServer> server;
};

} // namespace fxtest
