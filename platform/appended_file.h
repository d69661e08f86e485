// Appending to a file the program adds to line by line (the point files of the single point, the
// log): the file's length before an append, and the cut back to it when the append failed, so that
// no part of a line or an entry stays for the next one to run into. Shortening needs no free space,
// so the cut works on a full disk too.
#pragma once

#include <string>

namespace platform {

// The length of the file the path names [bytes], -1 when it cannot be told.
long long FileLength(const std::string& path);

// Cuts the file back to `lengthBefore`, its length before the failed append. Nothing is cut when
// that length was not known (-1) or the file is not longer now. False when a needed cut failed.
bool TakeBackAppend(const std::string& path, long long lengthBefore);

}  // namespace platform
