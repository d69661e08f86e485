// Texts of the main window about its point files, German and English: the closing box of a file
// transformation that did not go through whole, and the status after a cancelled swap of the two
// sides. UTF-8; "%lld" a number of lines.
#pragma once

#include "app/texts/text_pair.h"

namespace texts {

// The closing box of a file transformation (caption "Brelmond 3.002"): its first line ...
inline constexpr TextPair kRunNothingTransformed{"Fehler: Keine Datensätze wurden transformiert.",
                                                 "Error: No data has been transformed."};
inline constexpr TextPair kRunNoGeoidHeights{
    "Achtung: %lld Datensätze wurden transformiert und gespeichert, aber für keinen konnte die Geoidundulation "
    "berechnet werden\n(Vermerk \"*** Fehler beim Berechnen der Geoidundulation!!\" in jeder Zeile).",
    "Attention: %lld data has been transformed and stored, but the geoid undulation could not be computed for "
    "any of them\n(note \"*** Error ... geoid undulation!!\" on every line)."};
inline constexpr TextPair kRunTransformed{"%lld Datensätze wurden transformiert und gespeichert.",
                                          "%lld data has been transformed and stored."};
// ... and what it adds.
inline constexpr TextPair kRunSomeWithoutGeoidHeight{
    "\n%lld davon tragen den Vermerk \"*** Fehler beim Berechnen der Geoidundulation!!\".",
    "\n%lld of them carry the note \"*** Error ... geoid undulation!!\"."};
inline constexpr TextPair kRunOneWithoutGeoidHeight{
    "\n1 davon trägt den Vermerk \"*** Fehler beim Berechnen der Geoidundulation!!\".",
    "\n1 of them carries the note \"*** Error ... geoid undulation!!\"."};
inline constexpr TextPair kRunLineNotTransformed{
    "\n1 Zeile wurde nicht transformiert; die Fehlerliste nennt sie mit ihrem Grund:\n",
    "\n1 line has not been transformed; the error list names it with its reason:\n"};
inline constexpr TextPair kRunLinesNotTransformed{
    "\n%lld Zeilen wurden nicht transformiert; die Fehlerliste nennt jede mit ihrem Grund:\n",
    "\n%lld lines have not been transformed; the error list names each with its reason:\n"};
inline constexpr TextPair kRunNoPointLine{"\nDie Startdatei enthält keine Punktzeile der gewählten Koordinatenart.",
                                          "\nThe start file holds no point line of the chosen coordinate type."};

// Status panel 0 when the target's file is not chosen for a swap: both sides stay as they were.
inline constexpr TextPair kSwapCancelled{"Status: ok | Tausch abgebrochen", "Status: ok | Swap cancelled"};

}  // namespace texts
