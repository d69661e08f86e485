// Messages of the main window's system choice and shown result, and the fixed status texts of the
// main window in both languages, as data: the language switch finds the status text on show in them
// and writes it again in the new language.
#pragma once

#include <string>

#include "app/texts/text_pair.h"

namespace texts {

// clang-format off
// Transform with no system chosen on a side (a first start leaves the lists empty): the box (caption
// "Info") and status panel 0.
inline constexpr TextPair kNoSystemChosen = {
    "Es ist kein Koordinatensystem gewählt.\nBitte zuerst Start- und Zielsystem wählen (Gebiet, Datum und Abbildung).",
    "No coordinate system is selected.\nPlease select the start and the target system first (area, datum and projection)."};
inline constexpr TextPair kNoSystemChosenStatus = {
    "Status: bad | Start- und Zielsystem wählen!", "Status: bad | Select start and target system!"};
// Save while the result on show was computed for other systems than the ones now chosen: the box
// (caption "Info") and status panel 0.
inline constexpr TextPair kResultOfOtherSystems = {
    "Das angezeigte Ergebnis wurde für andere Koordinatensysteme berechnet und wird nicht gespeichert.\n"
    "Bitte den Punkt neu berechnen.",
    "The result shown was calculated for other coordinate systems and is not saved.\n"
    "Please calculate the point again."};
inline constexpr TextPair kResultOfOtherSystemsStatus = {
    "Status: bad | Nicht gespeichert: Ergebnis anderer Systeme!", "Status: bad | Not saved: result of other systems!"};
// Status texts after the error boxes of a point that did not go through.
inline constexpr TextPair kOutsideGridStatus = {"Status: bad | Punkt außerhalb des Gitters!", "Status: bad | Point outside of grid!"};
inline constexpr TextPair kGridMismatchStatus = {
    "Status: bad | Ziel- oder Startsystem passen nicht zum Gitter!", "Status: bad | Systems do not match the grid!"};
inline constexpr TextPair kProjectionRefusedStatus = {
    "Status: bad | Punkt außerhalb des Definitionsbereichs der Abbildung!",
    "Status: bad | Point outside the domain of the projection!"};
inline constexpr TextPair kUnknownProjectionStatus = {
    "Status: bad | Abbildungstyp unbekannt!", "Status: bad | Could not find projection type"};
inline constexpr TextPair kProjectionNotFoundStatus = {
    "Status: bad | Abbildung nicht gefunden!", "Status: bad | Could not found projection!"};
// Status panel 0 after a language switch when the text on show is none of the fixed ones.
inline constexpr TextPair kLanguageSwitched = {"Status: ok | Sprache: Deutsch", "Status: ok | Language: English"};
// clang-format on

// The status text `shown` in the language (0 German, 1 English) when it is one of the fixed texts
// in either language; empty when it is none of them.
std::string StatusTextInLanguage(const std::string& shown, int language);

}  // namespace texts
