// Texts of the main window about its point files, German and English: the closing box of a file
// transformation that did not go through whole, and the status after a cancelled swap of the two
// sides. UTF-8; "%lld" a number of lines.
#pragma once

#include "platform/services.h"

namespace texts {

struct FileText {
    const char* german;
    const char* english;
};

// The text of the interface language.
inline const char* Text(const FileText& t) { return platform::Tr(t.german, t.english); }

// The closing box of a file transformation (caption "Brelmond 3.002"): its first line ...
inline constexpr FileText kRunNothingTransformed{"Fehler: Keine Datensätze wurden transformiert.",
                                                 "Error: No data has been transformed."};
inline constexpr FileText kRunNoGeoidHeights{
    "Achtung: %lld Datensätze wurden transformiert und gespeichert, aber für keinen konnte die Geoidundulation "
    "berechnet werden\n(Vermerk \"*** Fehler beim Berechnen der Geoidundulation!!\" in jeder Zeile).",
    "Attention: %lld data has been transformed and stored, but the geoid undulation could not be computed for "
    "any of them\n(note \"*** Error ... geoid undulation!!\" on every line)."};
inline constexpr FileText kRunTransformed{"%lld Datensätze wurden transformiert und gespeichert.",
                                          "%lld data has been transformed and stored."};
// ... and what it adds.
inline constexpr FileText kRunSomeWithoutGeoidHeight{
    "\n%lld davon tragen den Vermerk \"*** Fehler beim Berechnen der Geoidundulation!!\".",
    "\n%lld of them carry the note \"*** Error ... geoid undulation!!\"."};
inline constexpr FileText kRunLinesNotTransformed{
    "\n%lld Zeilen wurden nicht transformiert; die Fehlerliste nennt jede mit ihrem Grund:\n",
    "\n%lld lines have not been transformed; the error list names each with its reason:\n"};
inline constexpr FileText kRunNoPointLine{"\nDie Startdatei enthält keine Punktzeile der gewählten Koordinatenart.",
                                          "\nThe start file holds no point line of the chosen coordinate type."};

// Status panel 0 when the target's file is not chosen for a swap: both sides stay as they were.
inline constexpr FileText kSwapCancelled{"Status: ok | Tausch abgebrochen", "Status: ok | Swap cancelled"};

}  // namespace texts
