// Checks of the records that the settings and the profile files store as raw bytes, made before a
// stored record is taken over.
#pragma once

#include "geodesy/records.h"
#include "geoid/geoid_settings.h"

// Checks of stored records before they are taken over: every text field terminated, formats, axis
// orders and switches in range, the zone width of a Gauss-Krueger system 3 or 6, axes positive and no
// NaN or infinity anywhere. A geoid record's model code is taken whatever it is (a code without an
// evaluator gives no undulation), as are the fields that only the height-offset fit writes.
bool StoredSystemStateValid(const SystemState& s);
bool StoredGeoidSettingsValid(const GeoidSettings& g);
