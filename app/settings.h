// Settings in the current user's key "Software\BRELMOND 3.002" (through platform::Registry): both side
// records, the geoid settings, the language, three switches and the window places of the main window
// and of twelve dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geodesy/records.h"
#include "geoid/geoid_settings.h"
#include "points/stored_records.h"

class QWidget;
class TQV;

// Writes every value (records, language, switches, window places). Called whenever the main window
// closes. A value that cannot be written ends the writing; the result is then false.
bool SaveSettings();

// The reading of a normal start, in its fixed order: "Ini-Werte", "Geoid-Werte", "Language",
// "LogfileOnOff", "Inverse7P", "User7P", "Fenster\Main\Top", "Fenster\Main\Left". The first missing
// value ends the reading; what follows keeps its default. A stored record that fails its check is not
// taken over (the defaults stay) and the reading goes on. Returns the number of values taken.
int ReadSettings(TQV& qv);

// The stored records that the last ReadSettings found but did not take ("Ini-Werte", "Geoid-Werte"),
// their defaults staying in force.
const std::vector<std::string>& StoredValuesRefusedAtStart();

// Sets a dialog's Top and Left (and Height and Width when withSize) from "Fenster\<key>\...", in that
// order, stopping silently at the first missing value. Top and Left are the client place, as
// SaveSettings stores it. The dialog then opens wholly on the screen it is on, now and at every showing.
void ReadWindowPlace(QWidget* form, const char* key, bool withSize);

// Forms with a stored place make themselves known at creation, so that SaveSettings can take their
// current place. key: "Datenformat", "View1", ... as in the registry names.
void RegisterWindowPlace(const char* key, QWidget* form);
void UnregisterWindowPlace(QWidget* form);

// The stored forms in the order SaveSettings writes them, with whether Height and Width are stored.
struct WindowPlaceKey {
    const char* key;
    bool withSize;
};
const std::vector<WindowPlaceKey>& WindowPlaceKeys();
