/*
 * Reads and writes whole files through POSIX calls, and lets a test make a chosen step fail. The
 * operations that change or flush something pass through Step, and a refusal there makes them
 * return false; reads and lookups are not counted. A caller can write a new file with
 * WriteFileFlushed, move it into place with RenameFile and then call SyncRunDirectory, so that the
 * contents reach the disk before the new name does.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

int g_fault_at = 0;    // 0: no fault
bool g_crash = false;  // every step from g_fault_at on fails
int g_steps = 0;

// Counts one step; false when this is the step that is made to fail.
bool Step() {
    ++g_steps;
    if (g_fault_at == 0) return true;
    // With g_fault_at at 2, a single fault lets steps 1 and 3 pass, while a crash lets only step 1
    // pass.
    return g_crash ? g_steps < g_fault_at : g_steps != g_fault_at;
}

}  // namespace

void InjectFileFault(int n) {
    g_fault_at = n;
    g_crash = false;
    g_steps = 0;
}

void InjectFileCrash(int n) {
    // This call also clears g_crash, so the flag has to be set after it.
    InjectFileFault(n);
    g_crash = n != 0;
}

int FileStepsCounted() { return g_steps; }

FileReadResult ReadWholeFile(const std::string& path, std::size_t cap, std::string& bytes) {
    bytes.clear();
    // Without waiting: a named pipe opens at once and is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileReadResult::kMissing;
        return errno == ENXIO || errno == EISDIR ? FileReadResult::kNotAFile : FileReadResult::kFailed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return FileReadResult::kFailed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileReadResult::kNotAFile;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > cap) {
        ::close(fd);
        return FileReadResult::kTooLarge;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return FileReadResult::kFailed;
        }
        if (got == 0) break;
        // The file may have grown since fstat, so the cap is checked again on what is really read.
        if (data.size() + static_cast<std::size_t>(got) > cap) {
            ::close(fd);
            return FileReadResult::kTooLarge;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Handed over only now, so every earlier return leaves bytes empty.
    bytes = std::move(data);
    return FileReadResult::kOk;
}

bool WriteFileFlushed(const std::string& path, std::string_view bytes) {
    if (!Step()) return false;
    // A link is not followed and a named pipe not waited on; whatever is not
    // a regular file is refused before it is emptied.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as a failure, or the loop might never end.
        if (put <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    if (!Step() || ::fsync(fd) != 0) {
        ::close(fd);
        return false;
    }
    const bool closed = ::close(fd) == 0;
    // The descriptor is closed before the third step is counted, so a fault injected there leaves
    // no file open.
    return Step() && closed;
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (!Step()) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    if (!Step()) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // lstat looks at the entry itself, so a link whose target is gone still counts.
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SyncRunDirectory() {
    if (!Step()) return false;
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // close stands first in the condition so that it also runs after a failed fsync.
    return ::close(fd) == 0 && synced;
}

}  // namespace platform
