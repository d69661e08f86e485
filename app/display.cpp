// Result display: fixed printf formats of the design ("%13.4lf" for metres, "%13.10lf" for decimal
// degrees, "%8.5lf" for seconds of arc), numbers always with a point (the C numeric locale).
#include "app/display.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/texts/geoid_messages.h"
#include "geodesy/gauss_kruger.h"
#include "geoid/geoid_evaluators.h"
#include "geoid/trimble_grid.h"
#include "platform/services.h"
#include "platform/text_files.h"

namespace {

using platform::Cp1252ToUtf8;

// The width in a format is a minimum, not a limit: "%13.4lf" turns 1234.5 into "1234.5000" with
// four leading blanks, while a longer number simply makes a longer text, because FormatText
// measures the result before it prints.
std::string Fmt(const char* format, double v) {
    return FormatText(format, v);
}

using platform::Cp1252ToUtf8;

// Kept apart from Fmt because the argument must match the conversion: an int handed to Fmt would
// become a double and no longer fit "%d".
std::string FmtInt(const char* format, int v) {
    return FormatText(format, v);
}

// For the fixed character arrays of the records. The array length is deduced, so strnlen stops at
// the end of a field that is filled to its last byte and has no terminator. A plain pointer does
// not match this signature.
template <std::size_t N>
QString RecordText(const char (&field)[N]) {
    return formctl::FromCp1252(std::string(field, ::strnlen(field, N)));
}

// Expects UTF-8, which is what fromStdString decodes. Text from a record is in code page 1252 and
// has to go through RecordText instead.
QString U(const std::string& s) { return QString::fromStdString(s); }

// A read-only name field shows the beginning of a name longer than the field, not its end.
void SetNameField(QLineEdit* e, const QString& text) {
    e->setText(text);
    // setText leaves the cursor behind the last character, so the field would scroll to the end of
    // a long name.
    e->setCursorPosition(0);
}

// The main window's control of that name (the side's digit for "#"). A search through the window's
// several hundred children takes longer than everything else a shown result needs, so each control
// found is remembered for as long as it and its window live.
template <class T>
T* Control(const std::string& pattern, int side) {
    if (!QV) return nullptr;
    std::string name = pattern;
    const auto at = name.find('#');
    // Only the first "#" is replaced: "EditRechts#GK" with side 2 becomes "EditRechts2GK". A
    // pattern without "#" names the same control for either side.
    if (at != std::string::npos) name.replace(at, 1, std::to_string(side));
    // Statics of a template exist once per T, so each control type has its own window and map and
    // notices a change of window at its own next call.
    static QPointer<QObject> window;
    static std::unordered_map<std::string, QPointer<QObject>> found;
    // The QPointer turns null when its window is destroyed, so a new window is recognised even if
    // it is created at the same address. Without the clearing, entries of the earlier window could
    // still be returned while that window lives.
    if (window != QV) {
        found.clear();
        window = QV;
    }
    const std::string key = name + '\x1f' + typeid(T).name();
    const auto it = found.find(key);
    // The cast needs no check because findChild<T*> with the same T stored the entry. An entry
    // whose control was destroyed reads as null and is searched for again.
    if (it != found.end() && it->second) return static_cast<T*>(it->second.data());
    T* control = QV->findChild<T*>(QString::fromStdString(name));
    // A miss is not remembered: a control created later is found by the next call, at the price of
    // a full search for each call until then.
    if (control) found[key] = control;
    return control;
}

// A name without a matching control is passed over silently, so a misspelt pattern shows up only
// as a field that does not change.
void SetEdit(const std::string& pattern, int side, const QString& text) {
    if (auto* e = Control<QLineEdit>(pattern, side)) e->setText(text);
}

void SetLabel(const std::string& pattern, int side, const QString& text) {
    if (auto* l = Control<QLabel>(pattern, side)) l->setText(text);
}

// A missing button counts as not checked, which lets CheckedKind ask for each kind without knowing
// whether the side has it.
bool Checked(const std::string& pattern, int side) {
    auto* r = Control<QRadioButton>(pattern, side);
    return r && r->isChecked();
}

// Splits an angle into sign, degrees, minutes and seconds, each with its own field. The sign is
// written separately because the parts are taken from the magnitude: -7.5125 gives "-", 7, 30 and
// 45.00000. For -0.5 the degrees are 0 and could not carry the minus at all.
void ShowDms(const char* prefix, int side, double valueDeg) {
    const std::string p(prefix);
    SetEdit("Edit" + p + "VZ#EllDMS", side, valueDeg < 0.0 ? "-" : "+");
    int d = 0, m = 0;
    double s = 0.0;
    // Seconds that would show as 60.00000 carry into the minutes (DegToDMS).
    DegToDMS(std::fabs(valueDeg), &d, &m, &s);
    SetEdit("Edit" + p + "Grad#EllDMS", side, U(FmtInt("%3d", d)));
    SetEdit("Edit" + p + "Min#EllDMS", side, U(FmtInt("%3d", m)));
    SetEdit("Edit" + p + "Sek#EllDMS", side, U(Fmt("%8.5lf", s)));
}

// Field words of one coordinate type and format (Part of the data-format labels).
std::string FormatWords(const char* pairOrder0, const char* pairOrder1, int format, int order, bool german) {
    // Order 0 takes the first pair of words and any other value the second, so the caller decides
    // what comes first for its coordinate type.
    const std::string pair = order == 0 ? pairOrder0 : pairOrder1;
    const std::string height = german ? " Höhe" : " Height";
    // Odd formats add the height and formats from 2 up put the name in front: format 3 with order
    // 1 gives "Name Hoch Rechts Höhe" for German projected coordinates. A value outside 0 to 3
    // gives "n/a" rather than a wrong description.
    switch (format) {
    case 0: return pair;
    case 1: return pair + height;
    case 2: return "Name " + pair;
    case 3: return "Name " + pair + height;
    default: return "n/a";
    }
}

// The coordinate type a side is set to, as read from its radio buttons. OtherFormat can occur on
// the start side only; None means that no known button is checked.
enum class CoordKind { Projected, Utm, GeoDecimal, GeoDms, Cartesian, OtherFormat, None };

// The buttons themselves are the state: nothing is cached, so the labels and the EPSG field follow
// whatever is checked at the moment of the call. The first checked button in this order decides.
CoordKind CheckedKind(int side) {
    if (Checked("RdBtn#GK", side)) return CoordKind::Projected;
    if (Checked("RdBtn#UTM", side)) return CoordKind::Utm;
    if (Checked("RdBtn#EllDez", side)) return CoordKind::GeoDecimal;
    if (Checked("RdBtn#EllDMS", side)) return CoordKind::GeoDms;
    if (Checked("RdBtn#XYZ", side)) return CoordKind::Cartesian;
    // The side has to be tested here because this pattern has no "#": a call for side 2 would
    // otherwise find the start side's button and report its state.
    if (side == 1 && Checked("RdBtn1InputFormat", side)) return CoordKind::OtherFormat;
    return CoordKind::None;
}

// Builds the whole label as UTF-8 text in the interface language. The record supplies the format
// and order numbers, the radio buttons decide which pair of them applies.
std::string DataFormatText(const SystemState& r, int side) {
    const bool german = platform::UiLanguage == 0;
    const bool start = side == 1;
    const std::string prefix = start ? (german ? "Eingabeformat: " : "Input Format: ")
                                     : (german ? "Ausgabeformat: " : "Output Format: ");
    const char* eastNorth = german ? "Rechts Hoch" : "East North";
    const char* northEast = german ? "Hoch Rechts" : "North East";
    switch (CheckedKind(side)) {
    case CoordKind::Projected: return prefix + FormatWords(eastNorth, northEast, r.GKFormat, r.GKOrder, german);
    case CoordKind::Utm:
        // Two English texts of the design that differ from the rule, kept as they are.
        if (!german && r.UTMOrder == 1 && r.UTMFormat == 3)
            return start ? "InputFormat: Name North East Height" : "Output: Name North East Height";
        return prefix + FormatWords(eastNorth, northEast, r.UTMFormat, r.UTMOrder, german);
    case CoordKind::GeoDecimal:
    case CoordKind::GeoDms:
        // This one English text reads "Lat Long", where the general rule below would give "Lat
        // Lon".
        if (!german && r.GeoOrder == 0 && r.GeoFormat == 0) return prefix + "Lat Long";
        // Order 0 means latitude first here, whereas for projected and UTM coordinates it means
        // east first.
        return prefix + FormatWords(german ? "Breite Länge" : "Lat Lon", german ? "Länge Breite" : "Lon Lat",
                                    r.GeoFormat, r.GeoOrder, german);
    case CoordKind::Cartesian:
        // Cartesian coordinates have no order setting and no separate height, so FormatWords does
        // not fit; only formats 0 and 1 are known.
        if (r.XYZFormat == 0) return prefix + (german ? "X-Wert Y-Wert Z-Wert" : "X-Value Y-Value Z-Value");
        if (r.XYZFormat == 1) return prefix + (german ? "Name X-Wert Y-Wert Z-Wert" : "Name X-Value Y-Value Z-Value");
        return prefix + "n/a";
    case CoordKind::OtherFormat:
        // CheckedKind yields this kind for side 1 alone, so the input wording is right without
        // asking for the side.
        return (german ? "Eingabeformat: " : "Input Format: ") +
               (QV ? QV->ComboFileformat->currentText().toStdString() : std::string());
    case CoordKind::None: break;
    }
    // With no button checked the data-format label becomes empty, unlike the coordinate-type
    // label, which then keeps its text.
    return {};
}

}  // namespace

// Fills all five panels whichever type is chosen, so switching panels needs no new display. The
// radio buttons must already be set, because the EPSG field and the coordinate-type label are
// derived from them.
void ShowSystemCoordinates(SystemState s, int side) {
    if (!QV || (side != 1 && side != 2)) return;
    // setEditText changes only the text of an editable box and selects no item, so a record's text
    // appears even if the list does not contain it.
    if (auto* c = Control<QComboBox>("ComboArea#", side)) c->setEditText(RecordText(s.Crs.area));
    if (auto* c = Control<QComboBox>("ComboGeoDatum#", side)) c->setEditText(RecordText(s.Crs.datum));
    if (auto* c = Control<QComboBox>("ComboProjection#", side)) c->setEditText(RecordText(s.Crs.projection));

    // The code belongs to the projected system; with another type checked the field shows -1.
    const int code = Checked("RdBtn#GK", side) ? s.Crs.epsg : -1;
    SetEdit("EditEPSG#", side, U(FmtInt("%d", code)));
    // The caption goes by the size of the record's code, not by the radio button: 31467 reads
    // "EPSG-Code", 102100 reads "ESRI-Code".
    SetLabel("Label#EPSG", side, s.Crs.epsg > 99999 ? "ESRI-Code" : "EPSG-Code");

    auto metres = [](double v) { return U(Fmt("%13.4lf", v)); };
    SetEdit("EditName#GK", side, RecordText(s.GKPoint.name));
    SetEdit("EditRechts#GK", side, metres(s.GKPoint.x));
    SetEdit("EditHoch#GK", side, metres(s.GKPoint.y));
    SetEdit("EditHoehe#GK", side, metres(s.GKPoint.z));

    SetEdit("EditName#XYZ", side, RecordText(s.XYZPoint.name));
    SetEdit("EditX#XYZ", side, metres(s.XYZPoint.x));
    SetEdit("EditY#XYZ", side, metres(s.XYZPoint.y));
    SetEdit("EditZ#XYZ", side, metres(s.XYZPoint.z));

    SetEdit("EditName#UTM", side, RecordText(s.UTMPoint.name));
    SetEdit("EditRechts#UTM", side, metres(s.UTMPoint.x));
    SetEdit("EditHoch#UTM", side, metres(s.UTMPoint.y));
    SetEdit("EditHoehe#UTM", side, metres(s.UTMPoint.z));

    SetEdit("EditName#EllDez", side, RecordText(s.GeoPoint.name));
    // In the geographic point x is the latitude and y the longitude, while x of the projected and
    // UTM points is the east value. Swapping them here would go unnoticed by the compiler.
    SetEdit("EditBreite#EllDez", side, U(Fmt("%13.10lf", s.GeoPoint.x)));
    SetEdit("EditLaenge#EllDez", side, U(Fmt("%13.10lf", s.GeoPoint.y)));
    SetEdit("EditHoehe#EllDez", side, metres(s.GeoPoint.z));

    SetEdit("EditName#EllDMS", side, RecordText(s.GeoPoint.name));
    SetEdit("EditHoehe#EllDMS", side, metres(s.GeoPoint.z));
    // Both geographic panels show the same point, but only this one folds the longitude: 350.5
    // stays 350.5 in the decimal panel and appears here as "-", 9, 30, 0.
    ShowDms("Breite", side, s.GeoPoint.x);
    // Longitudes above 180 degrees are shown west of Greenwich.
    ShowDms("Laenge", side, s.GeoPoint.y > 180.0 ? s.GeoPoint.y - 360.0 : s.GeoPoint.y);

    const QString system = "[" + RecordText(s.Crs.datum) + "]";
    for (const char* label : {"LabelSystem#GK", "LabelSystem#EllDez", "LabelSystem#EllDMS", "LabelSystem#XYZ",
                              "LabelSystem#UTM", "LabelSystem#Datei"})
        SetLabel(label, side, system);
    // The address of the by-value copy is enough, since the label routine reads it during the call
    // and keeps nothing.
    ShowCoordTypeLabel(&s, side);
}

void SetCoordinateEditColors(const QColor& start, const QColor& target) {
    if (!QV) return;
    for (int side : {1, 2}) {
        const QColor& colour = side == 1 ? start : target;
        for (QLineEdit* e : QV->CoordinateEdits(side)) formctl::SetTextColour(e, colour);
    }
}

namespace {

// One routine sets both states from one list of controls, so unlocking reaches exactly what
// locking did. It does not count: a single unlock ends any number of locks, and it enables the
// controls whatever their state was before.
void SetStartInputsLocked(bool locked) {
    if (!QV) return;
    // Read-only rather than disabled, so that the values can still be selected and copied.
    for (QLineEdit* e : QV->CoordinateEdits(1)) e->setReadOnly(locked);
    for (QPushButton* b : {QV->ButtonStart1GK, QV->ButtonStart1UTM, QV->ButtonStart1XYZ, QV->ButtonStart1EllDez,
                           QV->ButtonStart1EllDMS, QV->BitBtnStart1To2GK, QV->BitBtnStart1To2UTM,
                           QV->BitBtnStart1To2XYZ, QV->BitBtnStart1To2EllDez, QV->BitBtnStart1To2EllDMS,
                           QV->BitBtnStart1To2File})
        b->setEnabled(!locked);
    QV->SpdBtn1To2->setEnabled(!locked);
    QV->IDM_StartderTransformation1->setEnabled(!locked);
}

}  // namespace

void LockStartInputs() { SetStartInputsLocked(true); }
void UnlockStartInputs() { SetStartInputsLocked(false); }

// Codes fall into four groups: 0 for no model, 1 to 26 for the fixed table, 1000 for DFHBF, and
// from 27 on the loaded Trimble grids. The index in kNames is the code itself, so entries may not
// be reordered or removed. The result is UTF-8.
std::string GeoidModelDisplayName(int32_t model, int language) {
    // clang-format off
    static const char* const kNames[] = {
        nullptr, "EGM2008", "EGM96", "EGG97", "SE-Asia Geoid", "GCG05", "RAF98", "IGG2005", "NLGeo2004",
        "De-Min-Geoide", "BSL95a", "GEOID96 (USA)", "GEOID96 (Alaska)", "GEOID96 (Hawaii)", "MORGEO", "MEXICO97",
        "SWEN_08_RH2000", "SWEN_08_RH70", "GAR07", "Austria-Geoid (WGS84)", "GGR99 (Reunion)", "GEOID09 (USA)",
        "GEOID09 (Alaska)", "GEOID09 (Hawaii)", "RAF09 (France)", "hBG03 (Belgium)", "CR2005 (Czech)",
    };
    // clang-format on
    if (model == 0) return language == 0 ? "Kein Geoidmodell" : "No Geoidmodel";
    if (model >= 1 && model <= 26) return kNames[model];
    // Tested before the grid range, so 1000 is not taken for grid 973.
    if (model == 1000) return "DFHBF";
    // Code 29 gives k = 2, the third header in the table. The same code names another grid when
    // the table is filled in another order.
    const int k = model - 27;
    // k is negative for codes below 27, and both upper bounds must hold before headers[k] is read.
    if (k >= 0 && k < GgfGridTable.count && k < kGgfMaxGrids) {
        const char* name = GgfGridTable.headers[k].modelName;
        return Cp1252ToUtf8(std::string(name, ::strnlen(name, sizeof GgfGridTable.headers[k].modelName)));
    }
    return {};
}

void ShowTransformationParameters(SystemState s, GeoidSettings g) {
    if (!QV) return;
    SetNameField(QV->EditNamePara, RecordText(s.Set7P.name));

    // + 0.0: a zero value turned by the inverse switch shows without a minus sign.
    const double sign = QV->CheckBoxInversePara->isChecked() ? -1.0 : 1.0;
    // User-defined sets are shown with more digits: an X0 of 598.1234 reads "598.123 m" with the
    // box checked and "598.1 m" without it. Only the labels change, not the stored values.
    const bool user = QV->CheckBoxUser7Para->isChecked();
    const ParameterSet& p = s.Set7P;
    // The rotation texts end with a double quote as the arc-second sign.
    QV->LabelXPara->setText(U(Fmt(user ? "X0 = %9.3lf m" : "X0 = %6.1lf m", sign * p.X0 + 0.0)));
    // With the inverse switch on, -1.0 * 0.0 is -0.0, which printf shows with a minus; adding 0.0
    // makes it +0.0. Floating-point options that ignore signed zeros would undo this.
    QV->LabelYPara->setText(U(Fmt(user ? "Y0 = %9.3lf m" : "Y0 = %6.1lf m", sign * p.Y0 + 0.0)));
    QV->LabelZPara->setText(U(Fmt(user ? "Z0 = %9.3lf m" : "Z0 = %6.1lf m", sign * p.Z0 + 0.0)));
    QV->LabelexPara->setText(U(Fmt(user ? "ex = %9.6lf \"" : "ex = %6.2lf \"", sign * p.ex + 0.0)));
    QV->LabeleyPara->setText(U(Fmt(user ? "ey = %9.6lf \"" : "ey = %6.2lf \"", sign * p.ey + 0.0)));
    QV->LabelezPara->setText(U(Fmt(user ? "ez = %9.6lf \"" : "ez = %6.2lf \"", sign * p.ez + 0.0)));
    QV->LabelppmPara->setText(U(Fmt(user ? "m = %9.6lf ppm" : "m = %6.2lf ppm", sign * p.m + 0.0)));

    const bool grid = QV->ActiveGrid && QV->ActiveGrid->type >= 1;
    if (grid) {
        SetNameField(QV->EditGridDatumshift, U(QV->ActiveGrid->listName));
        // Replaces the set's name written at the top of this function, so this has to come after
        // it.
        SetNameField(QV->EditNamePara, "None (Grid-Shift)");
    } else {
        SetNameField(QV->EditGridDatumshift, "None");
    }
    // Set in both directions, so the parameter labels and switches come back as soon as no grid is
    // active.
    for (QWidget* w : std::initializer_list<QWidget*>{QV->LabelXPara, QV->LabelYPara, QV->LabelZPara, QV->LabelexPara,
                                                      QV->LabeleyPara, QV->LabelezPara, QV->LabelppmPara,
                                                      QV->CheckBoxInversePara, QV->CheckBoxUser7Para,
                                                      QV->BtnTrafoPara2, QV->Label4Para})
        w->setVisible(!grid);

    ShowGeoidModel(g);
}

void ShowGeoidModel(GeoidSettings g) {
    if (!QV) return;
    ShowGeoidModelName(g);
    // The shift is shown even if no model is chosen or the model's data are missing.
    QV->GeoidOffset->setText(U(Fmt(" = %6.3lf m", g.heightShift())));
    ShowHeightCaptions(g);
}

namespace {

// Outlives the computation that set it, because the captions are also redrawn without a new one,
// for example through ShowParametersInUse.
bool gTargetHeightsWithoutUndulation = false;

// The format needs one "%s"; a std::string cannot pass through the variable arguments, hence
// c_str().
std::string WithName(const char* format, const std::string& name) { return FormatText(format, name.c_str()); }

}  // namespace

// Only stores the flag. The captions change at the next ShowHeightCaptions, so the flag has to be
// set before the result is shown.
void SetTargetHeightsWithoutUndulation(bool without) { gTargetHeightsWithoutUndulation = without; }
bool TargetHeightsWithoutUndulation() { return gTargetHeightsWithoutUndulation; }

void ShowGeoidModelName(GeoidSettings g) {
    if (!QV) return;
    std::string name = GeoidModelDisplayName(g.model, platform::UiLanguage);
    switch (CheckGeoidModelData(g).missing) {
    case GeoidDataMissing::Nothing: break;
    // This text is built from the code number instead of the name, which is empty for a code that
    // GeoidModelDisplayName does not know.
    case GeoidDataMissing::NoModel: name = FmtInt(texts::kGeoidNameNoModel.Tr(), g.model); break;
    case GeoidDataMissing::NoModelData: name = WithName(texts::kGeoidNameNoData.Tr(), name); break;
    case GeoidDataMissing::File:
    case GeoidDataMissing::Library: name = WithName(texts::kGeoidNameFileMissing.Tr(), name); break;
    }
    SetNameField(QV->EditNameGeoidmodell, U(name));
}

void ShowHeightCaptions(GeoidSettings g) {
    if (!QV) return;
    const bool german = platform::UiLanguage == 0;
    const QString ell = german ? QString::fromUtf8("Ell.-Höhe") : QString("Ell.-Height");
    const QString msl = german ? QString::fromUtf8("Orthom. Höhe") : QString("MSL-Height");
    // All four captions are reset first and one side is then overwritten; otherwise a caption from
    // an earlier model or side would remain.
    for (QLabel* l : {QV->LabelHoehe1GK, QV->LabelHoehe1UTM, QV->LabelHoehe2GK, QV->LabelHoehe2UTM}) l->setText(ell);
    // A height is never shown under a caption it is not: without an undulation it stays ellipsoidal.
    if (g.model != 0 && !gTargetHeightsWithoutUndulation && CheckGeoidModelData(g).missing == GeoidDataMissing::Nothing) {
        // Only one side is relabelled: the target when geoidHeightLabels is set, the start
        // otherwise. The undulation flag tested above keeps both sides ellipsoidal.
        if (g.geoidHeightLabels) {
            QV->LabelHoehe2GK->setText(msl);
            QV->LabelHoehe2UTM->setText(msl);
        } else {
            QV->LabelHoehe1GK->setText(msl);
            QV->LabelHoehe1UTM->setText(msl);
        }
    }
}

void ShowParametersInUse() {
    if (!QV) return;
    // SetAutomatic7P may be unset; the start record's set is then shown even with the box
    // unchecked.
    if (!QV->CheckBoxUser7Para->isChecked() && QV->SetAutomatic7P)
        QV->SetAutomatic7P();  // recomputes the target's set and shows it
    else
        ShowTransformationParameters(StartSystem, CurrentGeoid);
}

void ShowDataFormatLabels(const SystemState* start) {
    if (!QV || !start) return;
    // The argument must point to the first of two adjacent records, since the target is reached by
    // pointer arithmetic and cannot be checked here. The address of a single copied record would
    // not do.
    const SystemState* target = start + 1;
    QV->LabelFormat1->setText(U(DataFormatText(*start, 1)));
    QV->LabelFormat2->setText(U(DataFormatText(*target, 2)));
    ShowCoordTypeLabel(start, 1);
    ShowCoordTypeLabel(target, 2);

    // The first line of the start file (at most 127 characters); a file that cannot be opened for
    // update leaves the memo as it is.
    const std::string path(start->PointFile, ::strnlen(start->PointFile, sizeof start->PointFile));
    // "r+" neither creates nor truncates the file, but it requires write permission, so a
    // read-only file counts as one that cannot be opened.
    if (std::FILE* f = std::fopen(path.c_str(), "r+")) {
        char line[128] = {};
        // fgets stores at most 127 characters plus the terminator and keeps the line break if it
        // fits. An empty file yields an empty line, which clears the memo.
        if (!std::fgets(line, sizeof line, f)) line[0] = '\0';
        std::fclose(f);
        QV->MemoDateiStart->setPlainText(formctl::FromCp1252(line));
    }
}

void ShowCoordTypeLabel(const SystemState* r, int side) {
    if (!QV || !r || (side != 1 && side != 2)) return;
    const bool german = platform::UiLanguage == 0;
    QString text;
    switch (CheckedKind(side)) {
    // Only this kind takes its text from the record; the others have fixed names.
    case CoordKind::Projected: text = RecordText(r->Crs.projection); break;
    case CoordKind::Utm: text = "UTM"; break;
    case CoordKind::GeoDecimal: text = german ? "Geographisch (Dezimal)" : "Geographical (Decimal)"; break;
    case CoordKind::GeoDms:
        text = german ? "Geographisch (Grad Min. Sek.)" : "Geographical (Deg Min Sec)";
        break;
    case CoordKind::Cartesian: text = german ? "3D-Kartesisch" : "3D-Cartesian"; break;
    case CoordKind::OtherFormat: text = "NMEA-GGA"; break;
    case CoordKind::None: return;  // no radio button checked: the label keeps its text
    }
    (side == 1 ? QV->LabelCoordType1Datei : QV->LabelCoordType2Datei)->setText(text);
}
