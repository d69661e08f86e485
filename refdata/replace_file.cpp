#include "refdata/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

bool InGroup(gid_t gid) {
    if (::getegid() == gid) return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int got = ::getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

// The permission bits of the class the program belongs to (owner, group, others) grant the access.
// These bits are read for every process: the system's own check passes every file for root.
bool ModeGrants(const struct stat& st, mode_t ownerBit, mode_t groupBit, mode_t otherBit) {
    if (::geteuid() == st.st_uid) return (st.st_mode & ownerBit) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & groupBit) != 0;
    return (st.st_mode & otherBit) != 0;
}

bool Protected(const std::string& path, int accessMode, mode_t ownerBit, mode_t groupBit, mode_t otherBit) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;  // nothing there to protect
    return ::access(path.c_str(), accessMode) != 0 || !ModeGrants(st, ownerBit, groupBit, otherBit);
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

bool WriteProtected(const std::string& path) { return Protected(path, W_OK, S_IWUSR, S_IWGRP, S_IWOTH); }

bool ReadProtected(const std::string& path) { return Protected(path, R_OK, S_IRUSR, S_IRGRP, S_IROTH); }

bool ReplaceFileWith(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    // A file that may not be written stays as it is, and so does every file of a folder that may not
    // be written (the temporary file and the rename need the folder).
    if (WriteProtected(path) || WriteProtected(FolderOf(path))) return false;
    const std::string temp = path + ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = write(f);
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
    return ReplaceFileWith(path, [&bytes](std::FILE* f) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
}
