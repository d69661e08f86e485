// EGG97 and GCG05 database files: a model (3 EGG97, otherwise GCG05), a window size and a point
// from the input's first bytes, the rest as the database file.
#include "fuzz_support.h"
#include "geoid/geoid_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const int model = (in.Byte() & 1) ? 3 : 5;
    int window = in.Byte() % 24;
    const double lat = in.Double(), lon = in.Double();
    const std::string path = fuzz::WriteScratch("geoid.db", in.Rest(), in.RestSize());
    GeoidDatabaseInfo = {};
    double N = 0.0, xi = 0.0, eta = 0.0;
    GeoidFromDatabase(lat, lon, path.c_str(), &N, &xi, &eta, &window, model);
    // and at the database's own corners, once its header is known
    const GeoidDatabaseHeader h = GeoidDatabaseInfo;
    for (double la : {h.south, h.north})
        for (double lo : {h.west, h.east}) {
            int w = 2;
            GeoidFromDatabase(la, lo, path.c_str(), &N, &xi, &eta, &w, model);
        }
    return 0;
}
