// EGM2008 grid (the 10' binary file): a point from the input's first 16 bytes, and the rest of the
// input written over the two records around it (where the reader takes its four nodes) in a file of
// the grid's full size, sparse on disk. The bytes are cleared again after each input.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fuzz_support.h"
#include "geoid/egm_grids.h"

namespace {
constexpr long kRecordBytes = 4L * kEgm2008RecordWords;
constexpr long kFileBytes = kRecordBytes * kEgm2008Rows;

int GridFile() {
    static const int fd = [] {
        const std::string path = platform::JoinPath(fuzz::ScratchDir(), kEgm2008File);
        const int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (f < 0 || ::ftruncate(f, kFileBytes) != 0) std::abort();
        return f;
    }();
    return fd;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = GridFile();
    fuzz::Input in(data, size);
    const double lat = in.Double(), lon = in.Double();
    // the node row south of the point, as the reader finds it, when the point is on the grid
    long offset = 0;
    if (lat >= -90.0 && lat <= 90.0 && std::fabs(lon) <= 360.0) {
        const double row = std::min<double>(std::max<double>(std::trunc((90.0 - lat) * 6.0) + 1, 1), kEgm2008Rows - 1);
        const double l = lon < 0 ? lon + 360.0 : lon;
        const double col = std::min<double>(std::max<double>(std::trunc(l * 6.0), 0), kEgm2008Columns - 1);
        offset = static_cast<long>(row - 1) * kRecordBytes + 4L * static_cast<long>(col);
    }
    const std::size_t n = std::min<std::size_t>(in.RestSize(), static_cast<std::size_t>(kFileBytes - offset));
    if (n && ::pwrite(fd, in.Rest(), n, offset) != static_cast<ssize_t>(n)) std::abort();
    // the same bytes once more one record further south, so both node rows come from the input
    const long south = offset + kRecordBytes;
    const std::size_t m = south < kFileBytes ? std::min<std::size_t>(n, static_cast<std::size_t>(kFileBytes - south)) : 0;
    if (m && ::pwrite(fd, in.Rest(), m, south) != static_cast<ssize_t>(m)) std::abort();
    double N = 0.0, xi = 0.0, eta = 0.0;
    ReadEGM2008(lat, lon, &N, &xi, &eta);
    const std::vector<uint8_t> zeros(std::max(n, m), 0);
    if (n && ::pwrite(fd, zeros.data(), n, offset) != static_cast<ssize_t>(n)) std::abort();
    if (m && ::pwrite(fd, zeros.data(), m, south) != static_cast<ssize_t>(m)) std::abort();
    return 0;
}
