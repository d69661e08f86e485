#include "estimation/xyz_point_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

bool ReadXyzPointFile(std::FILE* file, std::vector<PointRecord>* points) {
    char line[200];
    PointRecord rec{};
    try {
        while (std::fgets(line, sizeof line, file)) {
            if (std::strlen(line) < 5) continue;
            char name[100];
            double x = rec.x, y = rec.y, z = rec.z;
            const int got = std::sscanf(line, "%99s %lf %lf %lf", name, &x, &y, &z);
            if (got >= 1) {
                std::memset(rec.name, 0, sizeof rec.name);
                std::memcpy(rec.name, name, std::min(std::strlen(name), sizeof rec.name - 1));
            }
            // A field that does not read keeps the value of the record before.
            if (got >= 2) rec.x = x;
            if (got >= 3) rec.y = y;
            if (got >= 4) rec.z = z;
            points->push_back(rec);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
