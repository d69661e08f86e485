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
inline constexpr TextPair kOutsideGridStatus = {
    "Status: bad | Punkt außerhalb des Gitters!", "Status: bad | Point outside of grid!"};
inline constexpr TextPair kGridMismatchStatus = {
    "Status: bad | Ziel- oder Startsystem passen nicht zum Gitter!", "Status: bad | Systems do not match the grid!"};
inline constexpr TextPair kProjectionRefusedStatus = {
    "Status: bad | Punkt außerhalb des Definitionsbereichs der Abbildung!",
    "Status: bad | Point outside the domain of the projection!"};
inline constexpr TextPair kUnknownProjectionStatus = {
    "Status: bad | Abbildungstyp unbekannt!", "Status: bad | Could not find projection type"};
inline constexpr TextPair kProjectionNotFoundStatus = {
    "Status: bad | Abbildung nicht gefunden!", "Status: bad | Could not found projection!"};
// The fixed texts that the main window's commands put on status panel 0, and the range boxes of a
// geographic input, whose text also stands on panel 0.
inline constexpr TextPair kProgramStartStatus = {"Status: ok | Programmstart", "Status: ok | program start"};
inline constexpr TextPair kNewCalculationStatus = {
    "Status: ok | Neue Berechnung ...", "Status: ok | New calculation ..."};
inline constexpr TextPair kCalculationDoneStatus = {
    "Status: ok | Berechnung durchgeführt.", "Status: ok | Calculation done."};
inline constexpr TextPair kCalculationStoredStatus = {
    "Status: ok | Berechnung gespeichert", "Status: ok | Calculation stored"};
inline constexpr TextPair kStartFileLoadedStatus = {
    "Status: ok | Start-Datei geladen...", "Status: ok | Load Start-File..."};
inline constexpr TextPair kLoadingDataStatus = {
    "Status: ok | Bitte warten -> Lade Daten in Speicher...", "Status: ok | Please wait -> Load data ..."};
inline constexpr TextPair kLogfileOnStatus = {"Status: ok | Logfile ein", "Status: ok | Logfile on"};
inline constexpr TextPair kLogfileOffStatus = {"Status: ok | Logfile aus", "Status: ok | Logfile off"};
inline constexpr TextPair kUtmZoneChangedStatus = {
    "Status: ok | UTM-Zone gewechselt", "Status: ok | Change in UTM-Zone"};
inline constexpr TextPair kNoDataTransformedStatus = {
    "Status: bad | Keine Daten transformiert!", "Status: bad | No data calculated!"};
inline constexpr TextPair kGkEastInputErrorStatus = {
    "Status: bad | Fehleingabe GK-Rechtswert !!!", "Status: bad | Input error East !!!"};
inline constexpr TextPair kGkNorthInputErrorStatus = {
    "Status: bad | Fehleingabe GK-Hochwert !!!", "Status: bad | Input error North !!!"};
inline constexpr TextPair kUtmEastInputErrorStatus = {
    "Status: bad | Fehleingabe UTM-Rechtswert !!!", "Status: bad | Input error UTM-East !!!"};
inline constexpr TextPair kUtmNorthInputErrorStatus = {
    "Status: bad | Fehleingabe UTM-Hochwert !!!", "Status: bad | Input error UTM-North !!!"};
inline constexpr TextPair kHeightInputErrorStatus = {
    "Status: bad | Fehleingabe Höhe !!!", "Status: bad | Input error height !!!"};
inline constexpr TextPair kWrongZoneCodeGk3Status = {
    "Status: bad | falsche Kennziffer für den Meridianstreifen (nur 1-120)!",
    "Status: bad | wrong zone code (1-120 only)!"};
inline constexpr TextPair kWrongZoneCodeStatus = {
    "Status: bad | falsche Kennziffer für den Meridianstreifen (nur 1-120)",
    "Status: bad | wrong zone code (1-120 only)!"};
inline constexpr TextPair kNorthTooLargeStatus = {
    "Status: bad | Betrag Hochwert zu groß !", "Status: bad | North value to high !"};
inline constexpr TextPair kGk3EastOnlyStatus = {
    "Status: bad | GK (3°) Definition nur für 0°-180° E!", "Status: bad | GK (3°) definition only for 0°-180° E!"};
inline constexpr TextPair kWrongMeridianZoneStatus = {
    "Status: bad | Falsche Zonenziffer für den Meridianstreifen !", "Status: bad | Wrong zone code for meridian !"};
inline constexpr TextPair kXTooLargeStatus = {
    "Status: ungültig | X-Eingabewert zu groß", "Status: bad | X-Value too big"};
inline constexpr TextPair kYTooLargeStatus = {
    "Status: ungültig | Y-Eingabewert zu groß", "Status: bad | Y-Value too big"};
inline constexpr TextPair kZTooLargeStatus = {
    "Status: ungültig | Z-Eingabewert zu groß", "Status: bad | Z-Value too big"};
inline constexpr TextPair kGkAutomaticEastOnlyStatus = {
    "Status: bad | GK automatic: Definition nur für 0°-180° E!",
    "Status: bad | GK automatic: definition only for 0°-180° E!"};
inline constexpr TextPair kLongitudeOutOfRange = {
    "Eingabefehler: Länge muss zwischen -360° und +360° liegen.",
    "Input Error: Longitude must be between -360° and +360°"};
inline constexpr TextPair kLatitudeOutOfRange = {
    "Eingabefehler: Breite muss zwischen -90° und +90° liegen.", "Input Error: Latitude must be between -90° and +90°"};
// Status panel 0 after a language switch when the text on show is none of the fixed ones.
inline constexpr TextPair kLanguageSwitched = {"Status: ok | Sprache: Deutsch", "Status: ok | Language: English"};
// clang-format on

// The status text `shown` in the language (0 German, 1 English) when it is one of the fixed texts
// in either language; empty when it is none of them.
std::string StatusTextInLanguage(const std::string& shown, int language);

}  // namespace texts
