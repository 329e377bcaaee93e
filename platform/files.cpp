#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

int g_fault_at = 0;  // 0: no fault
int g_steps = 0;

// Counts one step; false when this is the step that is made to fail.
bool Step() {
    ++g_steps;
    return g_fault_at == 0 || g_steps != g_fault_at;
}

}  // namespace

void InjectFileFault(int n) {
    g_fault_at = n;
    g_steps = 0;
}

int FileStepsCounted() { return g_steps; }

FileReadResult ReadWholeFile(const std::string& path, std::size_t cap, std::string& bytes) {
    bytes.clear();
    // Opened without blocking: a named pipe or a device in the file's place
    // must not hang the game before it is found not to be a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? FileReadResult::kMissing : FileReadResult::kFailed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileReadResult::kFailed;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > cap) {  // refused before anything is read
        ::close(fd);
        return FileReadResult::kTooLarge;
    }
    std::string data;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return FileReadResult::kFailed;
        }
        if (got == 0) break;
        if (data.size() + static_cast<std::size_t>(got) > cap) {
            ::close(fd);
            return FileReadResult::kTooLarge;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    bytes = std::move(data);
    return FileReadResult::kOk;
}

bool WriteFileFlushed(const std::string& path, std::string_view bytes) {
    if (!Step()) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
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
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace platform
