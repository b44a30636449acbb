// The update check: one GET of the version page (three "major.minor" lines) and the comparison
// of its third line with the installed release. Only a 2xx answer whose body holds the three
// lines counts; anything else means the server could not tell.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QUrl>

#include <cstdint>

struct TUpdateCheckOptions
{
    QUrl url;
    // major * 256 + minor of the installed release.
    uint32_t installedVersion = 0;
    int connectTimeoutMs = 60000;
    int sendTimeoutMs = 30000;
    int receiveTimeoutMs = 30000;
    int attempts = 3;
    bool useSystemProxy = true;
};

struct TUpdateCheckResult
{
    // 1709 a newer release exists, 1710 up to date, 1711 the server could not be asked.
    uint32_t messageId = 1711;
    int attempts = 0;   // requests sent
    int httpStatus = 0; // of the last answer, 0 without one
};

// The three lines read as "%d.%d\n%d.%d\n%d.%d"; false unless all six numbers are there.
bool ParseVersionPage(const QByteArray& body, int numbers[6]);

// Runs the request and waits for it in a local loop that takes no user input, within the
// options' time-outs.
TUpdateCheckResult CheckForUpdates(const TUpdateCheckOptions& options);
