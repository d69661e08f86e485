// Result display of the main window: the two side records, the parameter set, the grid and the geoid
// model written into the main window's controls; the colours of the coordinate texts; the lock of the
// start inputs while a result is shown; the data-format and coordinate-type labels of the file panels.
// These routines change no record. Side n is 1 (start) or 2 (target).
#pragma once

#include <QColor>

#include "geodesy/records.h"
#include "geoid/geoid_settings.h"

// Colours of the coordinate texts.
inline const QColor kTextBlack(0, 0, 0);
inline const QColor kTextGrey(128, 128, 128);   // target at start-up and for a new input; both sides on opening a file
inline const QColor kTextNavy(0, 0, 128);       // both sides after a computation
inline const QColor kTextGreen(0, 128, 0);      // both sides after the point was saved
inline const QColor kTextRed(255, 0, 0);        // a field that failed its check

// Area, datum and projection texts, EPSG field, the point in all five panels, the system labels and
// the coordinate-type label of side n.
void ShowSystemCoordinates(SystemState s, int side);

// Font colour of the 26 start edits and of the 26 target edits.
void SetCoordinateEditColors(const QColor& start, const QColor& target);

// Result state: the start edits read-only, the start controls disabled. Unlock undoes exactly this.
void LockStartInputs();
void UnlockStartInputs();

// Parameter set (signs follow the inverse switch), grid, geoid model, height shift and height captions.
void ShowTransformationParameters(SystemState s, GeoidSettings g);

// Its geoid part alone: the model's name, the height shift and the four height captions.
void ShowGeoidModel(GeoidSettings g);
// The model's name; a model whose data are missing says so ("EGM96 (fehlt)", "Geoidmodell 77 fehlt").
void ShowGeoidModelName(GeoidSettings g);
// "Ell.-Höhe" / "Ell.-Height" on both sides, "Orthom. Höhe" / "MSL-Height" on the side whose heights
// are above the geoid while a model is chosen that has its data and gave the shown target point its
// undulation.
void ShowHeightCaptions(GeoidSettings g);

// The shown target point was computed with a geoid model that gave no undulation: its projected and
// UTM heights are ellipsoidal, under their own caption. Set by every single-point computation.
void SetTargetHeightsWithoutUndulation(bool without);
bool TargetHeightsWithoutUndulation();

// The parameter column for the set the next computation uses, with the current geoid settings: the
// start record's own set while "Nutzer definierte 7P" is checked, otherwise the target's "Automatic"
// set of the two chosen systems (recomputed first); a chosen grid shows itself either way.
void ShowParametersInUse();

// The data-format labels of both file panels from the start record and the target record behind it,
// the two coordinate-type labels, and the first line of the start file.
void ShowDataFormatLabels(const SystemState* start);

// The coordinate-type label of side n's file panel, by the side's checked radio button.
void ShowCoordTypeLabel(const SystemState* r, int side);

// Name of the geoid model of a stored code as the main window shows it ("Kein Geoidmodell" for 0,
// a Trimble grid's header name for 27 + k); empty for a code that names no model of this run.
std::string GeoidModelDisplayName(int32_t model, int language);
