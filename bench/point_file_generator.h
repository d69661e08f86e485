// Point files for the benchmarks: points spread over an area by a fixed pseudo-random sequence (the
// same file at every run), projected into the side's system by the program itself and written as
// "easting northing height" lines with 4 decimals, heights from 50 to 1550 m.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "geodesy/projection_dispatch.h"

namespace benchfile {

// n points with latitudes from lat0 over latSpan and longitudes from lon0 over lonSpan [deg], in the
// projection of side s. Ends the benchmark when the file cannot be written.
inline void Generate(const std::string& path, long n, SystemState s, double lat0, double latSpan, double lon0,
                     double lonSpan) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    unsigned long long x = 88172645463325252ULL;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<double>(x % 1000000007ULL) / 1000000007.0;
    };
    for (long i = 0; i < n; ++i) {
        s.GeoPoint.x = lat0 + latSpan * next();
        s.GeoPoint.y = lon0 + lonSpan * next();
        const double h = 50.0 + 1500.0 * next();
        ProjectForward(s);
        std::fprintf(f, "%.4f %.4f %.4f\n", s.GKPoint.x, s.GKPoint.y, h);
    }
    std::fclose(f);
}

}  // namespace benchfile
