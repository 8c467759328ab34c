/*
 * Hands each step on to the kernel or the volume source. Sync, flush and rename turn a failed call
 * into its errno value, so a caller can test the result as an error.
 */
#include "TransferSystem.h"

#include "WriteFully.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace olvec {

int TransferSystem::write(Step, int fd, const QByteArray &bytes)
{
    return writeFully(fd, bytes);
}

int TransferSystem::sync(Step, int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

int TransferSystem::flush(int fd)
{
    return ::syncfs(fd) == 0 ? 0 : errno;
}

int TransferSystem::rename(int dir, const char *from, const char *to)
{
    return ::renameat(dir, from, dir, to) == 0 ? 0 : errno;
}

long TransferSystem::read(Step, int fd, char *buffer, unsigned long size)
{
    // A short count or EINTR is passed on as it is; VolumeRoot::read loops over both.
    return long(::read(fd, buffer, size));
}

std::vector<Volume> TransferSystem::volumes(const VolumeSource &source)
{
    return source.volumes();
}

TransferSystem &TransferSystem::real()
{
    // Made on the first call and shared by its callers from then on.
    static TransferSystem system;
    return system;
}

} // namespace olvec
