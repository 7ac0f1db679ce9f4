// POSIX file-system services. Root may write any file, so read-only means "no write
// permission bit" here, as a user would see it in a file manager.
#include "platform/file_system.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


std::FILE* OpenForReading(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    struct stat info;
    if (file && (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
        const int cause = S_ISDIR(info.st_mode) ? EISDIR : errno;
        std::fclose(file);
        errno = cause;
        return nullptr;
    }
    return file;
}

std::FILE* CreateNewFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const KeptError kept;
        close(fd);
        unlink(path.c_str());
    }
    return file;
}

bool PathExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool FileSize(std::FILE* file, uint64_t& size) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || info.st_size < 0) return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool SeekTo(std::FILE* file, uint64_t position) {
    if (position > static_cast<uint64_t>(INT64_MAX)) return false;
    return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

bool WriteToFile(std::FILE* file, const uint8_t* bytes, size_t length) {
    return std::fwrite(bytes, 1, length, file) == length;
}

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool IsWritableFile(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
        return false;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        return false;
    }
    return access(path.c_str(), W_OK) == 0;
}

bool CopyPermissions(const std::string& model, std::FILE* file, const std::string&) {
    struct stat info;
    if (stat(model.c_str(), &info) != 0) return false;
    // Only root can hand a file to another owner (root may be fixing a user's game);
    // anyone else already owns the new file, so a refusal there changes nothing. The
    // mode comes after the owner, which may clear set-id bits.
    const int fd = fileno(file);
    const bool owned = fchown(fd, info.st_uid, info.st_gid) == 0 || geteuid() != 0;
    return owned && fchmod(fd, info.st_mode & 07777) == 0;
}

bool ReplaceAtomically(const std::string& source, const std::string& target, Durability durability) {
    if (std::rename(source.c_str(), target.c_str()) != 0) return false;
    if (durability == Durability::cached) return true;
    // The rename itself is done; syncing the folder makes it survive a power cut. Where
    // a folder cannot be synced there is nothing more to do.
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        static_cast<void>(fsync(fd));
        close(fd);
    }
    return true;
}

bool RemoveTemporaryFile(const std::string& path) {
    if (unlink(path.c_str()) == 0) return true;
    // A folder under our name is removed when empty; unlink answers EISDIR or EPERM.
    if (errno != EISDIR && errno != EPERM) return false;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        errno = EPERM;
        return false;
    }
    return rmdir(path.c_str()) == 0;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const KeptError kept;
    closedir(dir);
    return names;
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }
