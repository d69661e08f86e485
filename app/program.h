// The forms of the program, created once at start in their fixed order and living to the end.
#pragma once

class TQV;

// Creates the main form (whose creation runs the start-up) and then every other form, each a child
// window of the main form, in the program's fixed order. Returns the main form.
TQV* CreateProgramForms();

// Connects the commands of the point input, the system lists and the point files, which their
// units wire themselves, and fills the area, datum and projection lists around the chosen systems
// (the start-up's list step, which needs those units' routines). The program entry calls it once.
void CompleteMainForm(TQV& qv);

// ---- the main window's commands of the other forms ------------------------------------------------
// Each creates its forms when they do not exist yet (where it says so) and connects the main
// window's controls that open them. CompleteMainForm calls them in this order.

// Creates the data-format, UTM and system-view dialogs when they do not exist yet and connects the
// six speed buttons and six menu items of both sides to their commands (SpdBtn1DfParaClick,
// SpdBtn1GKParaClick, SpdBtn1EllParaClick). Called once after the main form is built.
void WireSideDialogs(TQV& qv);

// Connects the main window's menu item Geoidmodell and its button BtnGeoidPara to
// TQV::GeoidmodellClick, and the dialog's hints to the main window's status bar; called once after
// the forms are created.
void WireGeoidModel(TQV& qv);

// Connects the main window's menu item GridShift and button btnGridDatumshift to
// TQV::btnGridDatumshiftClick; called once after the forms are created.
void WireGridDatum(TQV& qv);

// Creates the list and entry dialogs when they do not exist yet and connects the main window's menu
// item MenuTrafoPara and button BtnTrafoPara2 to TQV::MenuTrafoParaClick. Called once after the main
// form is built.
void WireTrafoPara(TQV& qv);

// Creates the estimation dialog and its three small forms when they do not exist yet, lets the file
// views report their closing to it and connects the main window's menu item
// BerechnungderTransformationsParameter1. Called once after the main form is built, after the
// parameter-set list (WireTrafoPara).
void WireTrafo7Compute(TQV& qv);

// Creates the four forms when they do not exist yet and connects the main window's menu items
// MenuEllipsoide to TQV::MenuEllipsoideClick and (hidden) MenuLaengeneinheit to
// TQV::MenuLaengeneinheitClick. Called once after the main form is built.
void WireEllipsoidForms(TQV& qv);

// Connects the main window's hidden menu item "&Prime Meridian" to its handler.
void WirePrimeMeridian(TQV& qv);
