#include "geoid/geoid_settings.h"

#include <cstring>

uint8_t GeoidDialogValid = 1;

void SetGeoidSettingsDefaults(GeoidSettings* g) {
    g->model = 0;
    g->offsetSurfaceKind = 0;
    for (int i = 0; i < 6; ++i) {
        g->constBlock[i] = 0.0;
        g->planeBlock[i] = 0.0;
        g->surfaceBlock[i] = 0.0;
        g->paraboloidBlock[i] = 0.0;
    }
    g->largeEastingFlag = 0;
    g->geoidHeightLabels = 1;
}

std::string GeoidDatabasePath(const GeoidSettings& g) {
    return std::string(g.databasePath, ::strnlen(g.databasePath, sizeof g.databasePath));
}
