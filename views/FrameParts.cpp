/*
 * Keeps one process-wide set of factories, built empty on first use.
 */
#include "views/FrameParts.h"

TFrameParts& GetFrameParts()
{
    static TFrameParts parts;
    return parts;
}
