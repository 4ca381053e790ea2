// Preloaded into a copy of the tests to kill it, as a power cut or a kill would, right after the
// n-th system call that changes the names in a folder (VT_KILL_DIR, VT_KILL_AFTER), Qt's own
// calls included. With VT_NO_UNNAMED set the folder's disk has no unnamed temporary files
// (O_TMPFILE), as network disks have none, so that Qt names its temporary copies from the start.
// With VT_FAIL_UNLINK naming a file, deleting that file fails with EIO, as a network disk's delete
// can, for as long as the file that VT_FAIL_WHILE names exists. With VT_NO_RENAME_FLAGS set the
// folder's disk swaps no names and cannot refuse to replace one (renameat2 with flags: EINVAL).
// A test in the copy may also ask (VtLoseReplyAt, found with dlsym) that the n-th such call from
// then on, once done, be answered with an error instead, as a network disk whose reply was lost;
// VtCallsCounted tells how many came since.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int gCalls = 0;
int gLoseAt = 0;
int gLoseErrno = 0;

bool InFolder(const char* path)
{
    const char* folder = std::getenv("VT_KILL_DIR");
    return folder && path && std::strncmp(path, folder, std::strlen(folder)) == 0;
}

// Counts a call that changed a name in the folder; the one that the test names is the last, or
// is answered with the error of a lost reply (a descriptor it opened is closed).
int Counted(int result, const char* path, const char* other = nullptr, bool opened = false)
{
    if (result < 0 || !(InFolder(path) || InFolder(other)))
        return result;
    const char* after = std::getenv("VT_KILL_AFTER");
    if (++gCalls == (after ? std::atoi(after) : -1))
        ::kill(::getpid(), SIGKILL);
    if (gCalls != gLoseAt)
        return result;
    if (opened)
        ::close(result);
    errno = gLoseErrno;
    return -1;
}

bool UnlinkFails(const char* path)
{
    const char* failing = std::getenv("VT_FAIL_UNLINK");
    const char* flag = std::getenv("VT_FAIL_WHILE");
    struct stat info;
    return failing && flag && path && std::strcmp(path, failing) == 0 && ::stat(flag, &info) == 0;
}

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Unnamed(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE;
}

template <typename Call>
int Opened(const char* path, int flags, Call call)
{
    if (Unnamed(flags) && InFolder(path) && std::getenv("VT_NO_UNNAMED")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = call();
    return (flags & O_CREAT) || Unnamed(flags) ? Counted(fd, path, nullptr, true) : fd;
}

mode_t ModeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || Unnamed(flags) ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

void VtLoseReplyAt(int call, int error)
{
    gCalls = 0;
    gLoseAt = call;
    gLoseErrno = error;
}

int VtCallsCounted()
{
    return gCalls;
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened(path, flags, [&] { return Next<int (*)(const char*, int, ...)>("open")(path, flags, mode); });
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened(path, flags, [&] { return Next<int (*)(const char*, int, ...)>("open64")(path, flags, mode); });
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened(path, flags,
                  [&] { return Next<int (*)(int, const char*, int, ...)>("openat")(dirfd, path, flags, mode); });
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened(path, flags,
                  [&] { return Next<int (*)(int, const char*, int, ...)>("openat64")(dirfd, path, flags, mode); });
}

int mkdir(const char* path, mode_t mode)
{
    return Counted(Next<int (*)(const char*, mode_t)>("mkdir")(path, mode), path);
}

int rmdir(const char* path)
{
    return Counted(Next<int (*)(const char*)>("rmdir")(path), path);
}

int unlink(const char* path)
{
    if (UnlinkFails(path)) {
        errno = EIO;
        return -1;
    }
    return Counted(Next<int (*)(const char*)>("unlink")(path), path);
}

int link(const char* from, const char* to)
{
    return Counted(Next<int (*)(const char*, const char*)>("link")(from, to), to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    using LinkAt = int (*)(int, const char*, int, const char*, int);
    return Counted(Next<LinkAt>("linkat")(fromDir, from, toDir, to, flags), to);
}

int rename(const char* from, const char* to)
{
    return Counted(Next<int (*)(const char*, const char*)>("rename")(from, to), from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned int);
    // As a disk that cannot refuse to replace a name.
    if (flags != 0 && std::getenv("VT_NO_RENAME_FLAGS") && (InFolder(from) || InFolder(to))) {
        errno = EINVAL;
        return -1;
    }
    return Counted(Next<RenameAt2>("renameat2")(fromDir, from, toDir, to, flags), from, to);
}

} // extern "C"
