#include "platform/appended_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

long long FileLength(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool TakeBackAppend(const std::string& path, long long lengthBefore) {
    if (lengthBefore < 0 || FileLength(path) <= lengthBefore) return true;
    return ::truncate(path.c_str(), static_cast<off_t>(lengthBefore)) == 0;
}

}  // namespace platform
