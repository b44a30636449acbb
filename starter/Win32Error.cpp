/*
 * Translates errno values through a switch in which 0 stays 0, EACCES and EPERM share one code,
 * and the folder flag matters only for ENOENT.
 */
#include "starter/Win32Error.h"

#include <cerrno>

namespace fx {

std::uint32_t Win32ErrorFromErrno(int error, bool folder)
{
    switch (error) {
    case 0:
        return 0;
    case ENOENT:
        return folder ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EBUSY:
        return ERROR_BUSY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace fx
