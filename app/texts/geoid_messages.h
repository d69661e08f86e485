// Texts of the main window about a geoid model that gives no undulation, German and English: what
// its name field shows, the box that says once which file or library is missing, and the note of a
// copied point whose height is ellipsoidal. UTF-8; "%s" the model's name or a path, "%d" its code.
#pragma once

#include "app/texts/text_pair.h"

namespace texts {

// Name field (EditNameGeoidmodell): the model's name and what it lacks.
inline constexpr TextPair kGeoidNameFileMissing{"%s (fehlt)", "%s (missing)"};
inline constexpr TextPair kGeoidNameNoData{"%s (keine Daten)", "%s (no data)"};
inline constexpr TextPair kGeoidNameNoModel{"Geoidmodell %d fehlt", "Geoid model %d missing"};

// The box, shown once for each missing file or library (caption "Info").
inline constexpr TextPair kGeoidFileMissing{
    "Geoidmodell %s: die Datei fehlt:\n%s\n\nOhne Geoidundulation zeigt das Fenster die ellipsoidischen Höhen.",
    "Geoid model %s: the file is missing:\n%s\n\nWithout a geoid undulation the window shows the ellipsoidal "
    "heights."};
inline constexpr TextPair kGeoidLibraryMissing{
    "Geoidmodell %s: die Bibliothek fehlt:\n%s\n\nOhne Geoidundulation zeigt das Fenster die ellipsoidischen "
    "Höhen.",
    "Geoid model %s: the library is missing:\n%s\n\nWithout a geoid undulation the window shows the ellipsoidal "
    "heights."};
inline constexpr TextPair kGeoidNoModelData{
    "Geoidmodell %s: es sind keine Modelldaten vorhanden.\n\nOhne Geoidundulation zeigt das Fenster die "
    "ellipsoidischen Höhen.",
    "Geoid model %s: no model data are available.\n\nWithout a geoid undulation the window shows the ellipsoidal "
    "heights."};
inline constexpr TextPair kGeoidCodeWithoutModel{
    "Der gespeicherte Geoidmodell-Code %d nennt kein Geoidmodell.\n\nOhne Geoidundulation zeigt das Fenster die "
    "ellipsoidischen Höhen.",
    "The stored geoid model code %d names no geoid model.\n\nWithout a geoid undulation the window shows the "
    "ellipsoidal heights."};

// Added to the box of a target point copied to the clipboard with an ellipsoidal height.
inline constexpr TextPair kClipboardHeightEllipsoidal{
    "\nDie Höhe ist ellipsoidisch: das Geoidmodell gab keine Undulation.",
    "\nThe height is ellipsoidal: the geoid model gave no undulation."};

// The note of a saved target line without undulation: the file transformation's note (Windows-1252).
inline constexpr TextPair kSavedLineGeoidNote{"    *** Fehler beim Berechnen der Geoidundulation!!",
                                              "    *** Error calculation geoid undulation!!"};

}  // namespace texts
