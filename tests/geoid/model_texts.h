// The geoid model list as the user reads it: the row texts of the 27 built-in models in German and
// English (rows 19 to 26 alike in both) and the name the main window shows for each model.
#pragma once

namespace geoidtest {

struct ModelTexts {
    const char* rowDe;
    const char* rowEn;
    const char* name;  // the main window's name; row 0 names "Kein Geoidmodell" / "No Geoidmodel"
};

inline constexpr ModelTexts kModelTexts[27] = {
    {"Kein Geoidmodell", "No geoid model", nullptr},
    {"EGM2008 (Globales Geoidmodell)", "EGM2008 (Global geoid model)", "EGM2008"},
    {"EGM96 (Globales Geoidmodell)", "EGM96 (Global geoid model)", "EGM96"},
    {"EGG97 (Europäisches Geoidmodell)", "EGG97 (European geoid model)", "EGG97"},
    {"South-Asia Geoid 1999", "South-Asia Geoid 1999", "SE-Asia Geoid"},
    {"GCG05 (Deutschland)", "GCG05 (Germany)", "GCG05"},
    {"RAF98 (Frankreich)", "RAF98 (France)", "RAF98"},
    {"IGG2005 (Iberien)", "IGG2005 (Iberia)", "IGG2005"},
    {"NLGeo2004 (Niederlande)", "NLGeo2004 (Netherlands)", "NLGeo2004"},
    {"De-Min-Geoide (Niederlande)", "De-Min-Geoide (Netherlands)", "De-Min-Geoide"},
    {"BSL95a (Ostseeraum)", "BSL95a (Baltic)", "BSL95a"},
    {"GEOID96 (Cont. USA)", "GEOID96 (Cont. USA)", "GEOID96 (USA)"},
    {"GEOID96 (Alaska)", "GEOID96 (Alaska)", "GEOID96 (Alaska)"},
    {"GEOID96 (Hawaii)", "GEOID96 (Hawaii)", "GEOID96 (Hawaii)"},
    {"MORGEO (Marokko)", "MORGEO (Marocco)", "MORGEO"},
    {"MEXICO97 (Mexico)", "MEXICO97 (Mexico)", "MEXICO97"},
    {"SWEN_08_RH2000 (Schweden)", "SWEN_08_RH2000 (Sweden)", "SWEN_08_RH2000"},
    {"SWEN_08_RH70 (Schweden)", "SWEN_08_RH70 (Sweden)", "SWEN_08_RH70"},
    {"GAR07 (Argentinien)", "GAR07 (Argentina)", "GAR07"},
    {"Austria-Geoid WGS84 (Österreich)", "Austria-Geoid WGS84 (Österreich)", "Austria-Geoid (WGS84)"},
    {"GGR99 (Reunion)", "GGR99 (Reunion)", "GGR99 (Reunion)"},
    {"GEOID09 (Cont. USA)", "GEOID09 (Cont. USA)", "GEOID09 (USA)"},
    {"GEOID09 (Alaska)", "GEOID09 (Alaska)", "GEOID09 (Alaska)"},
    {"GEOID09 (Hawaii)", "GEOID09 (Hawaii)", "GEOID09 (Hawaii)"},
    {"RAF09 (France)", "RAF09 (France)", "RAF09 (France)"},
    {"hBG03 (Belgium)", "hBG03 (Belgium)", "hBG03 (Belgium)"},
    {"CR2005 (Czech)", "CR2005 (Czech)", "CR2005 (Czech)"},
};

}  // namespace geoidtest
