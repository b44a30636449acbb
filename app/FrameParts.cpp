/*
 * Holds the one shared TFrameParts, built on the first call.
 */
#include "app/FrameParts.h"

TFrameParts& GetFrameParts()
{
    static TFrameParts parts;
    return parts;
}
