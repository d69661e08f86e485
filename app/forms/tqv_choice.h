// Choice of area, datum and projection on the two sides of the main window: the three lists of a side
// are built from the system table in table order, and when the three texts name a row, that row is
// copied into the side's record (with its ellipsoid) and shown. The lists work on the current texts of
// the boxes, not on their selected entries.
//
// The lists hold every name the table offers (built-in and user rows); a rebuild removes entries left
// over from a longer earlier list.
#pragma once

#include "geodesy/records.h"

class QObject;

// Both area lists: the distinct areas of the table. The box texts stay as they are.
void FillAreaCombos();

// The side's datum and projection lists for the text of its area box; with keep false the lists are
// cleared first and the first datum and projection are chosen. The system is selected and the flag
// shown. A text that names no area empties nothing more and leaves the side's system in force.
void AreaChanged(SystemState* side, bool isTarget, bool keep);

// The side's projection list for its area and datum texts; the system is selected.
void DatumChanged(SystemState* side, bool isTarget, bool keep);

// The lists rebuilt around the datum and projection stored in the side's record (after a swap or a
// copy of sides); the system selected, the flag shown.
void RestoreSystemCombos(SystemState* side, bool isTarget);
void RestoreProjectionCombo(SystemState* side, bool isTarget);

// The side's datum list for the text of its area box and its projection list for the area and datum
// texts, the texts kept and no row taken (a loaded profile's records stay as they are).
void ListSystemsOfShownTexts(bool isTarget);

// The first row whose area, datum and projection equal the three box texts is copied into the side's
// record, with its ellipsoid; the side is shown and the automatic parameter set recomputed. False
// when no row matches (nothing changes).
bool SelectSystem(SystemState* side, bool isTarget);

// The target's "Automatic" parameter set recomputed from the two chosen systems (start shift minus
// target shift; zeros on the same area and datum) and, while the user set is not in use, shown in the
// parameter column with the geoid settings.
void SetAutomatic7P();

// True while a result is shown: the start inputs are locked until the user begins a new input.
bool ResultShown();

// While a result is shown (the start inputs locked), the point is computed again through
// SpdBtn1To2Click with the sender: the target lists call it after a change of the target system, the
// grid and geoid commands after a new choice. When the point does not go through with the new choice
// (a grid that does not fit the systems or does not hold the point, a projection that cannot take it,
// a question answered No), the result state ends as for a new input, so that no figures of the former
// choice stay on show, or can be saved, under the new one; the status text the recompute wrote and the
// red of a start field it refused stay.
void RecomputeShownResult(QObject* sender);

// The systems a result was computed for: noted by the pipeline when a point went through. The shown
// result belongs to the systems shown while neither side's chosen system has changed since (the
// central meridian the zone system took for the point aside); Save writes only such a result.
void NoteResultSystems();
bool ShownResultBelongsToSystems();
// Save of a result computed for other systems: nothing is written; the box says why, and the result
// state ends as for a new input, so that the point can be computed in the systems shown.
void RefuseResultOfOtherSystems(QObject* sender);

// A change of a target list while a result is shown: the point is computed again when the chosen
// systems are no longer the ones it was computed for (a text that names no system, or the same
// system chosen again, computes nothing, so Auto-Save writes no line twice).
void RecomputeForChangedSystems(QObject* sender);

// A target area picked from its list: the chain down to the first datum and projection, then the
// recompute (typing in the box computes when the box is left).
void TargetAreaPicked();

// The start-up's and the user-systems reload's filling of the lists: FillAreaCombos, then AreaChanged
// of the start and of the target side, each keeping its texts.
void FillSystemCombos();
