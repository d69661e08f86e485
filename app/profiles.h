// Profile files of the main window's file menu; the file format and its reading: points/profile_file.h.
#pragma once

#include "points/profile_file.h"

class TQV;

// Connects the file menu's "save profile" and "load profile" items to their handlers
// (TQV::ProfilspeichernClick, TQV::ProfilladenClick); called once after the main form is built.
void WireProfiles(TQV& qv);
