// One point typed in by hand: the readers of the five start panels, the start handlers that fill the
// start record in all four forms, the radio buttons that switch the panels of both sides, and the
// single-point transformation.
//
// Geographic points are held in degrees (latitude, longitude east positive), projected ones in metres.
// A failure never shows a computed-looking result: a point the grid does not hold, or that the target
// projection refuses, stops the computation with a message and leaves the target record unchanged.
#include "app/forms/tqv_single.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/globals.h"
#include "app/texts/geoid_messages.h"
#include "app/texts/status_texts.h"
#include "geodesy/cartesian.h"
#include "geodesy/gauss_kruger.h"
#include "geoid/geoid_evaluators.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

using platform::Tr;

namespace {

// ---- texts and fields ------------------------------------------------------------------------------

constexpr auto& Format = FormatText;

// The edit's text as the records hold it (Windows-1252).
std::string EditText(const QLineEdit* e) { return platform::Utf8ToCp1252(e->text().toStdString()); }

std::string BoxText(const QComboBox* box) { return platform::Utf8ToCp1252(box->currentText().toStdString()); }

template <std::size_t N>
std::string FieldText(const char (&f)[N]) {
    return std::string(f, ::strnlen(f, N));
}

void SetName(PointRecord& p, const std::string& name) { CopyField(p.name, name.c_str()); }
void CopyName(PointRecord& to, const PointRecord& from) { std::memcpy(to.name, from.name, sizeof to.name); }

// Point names: the edit's text; empty gives "NoName", a longer one keeps its first 30 characters.
constexpr std::size_t kPointNameMax = 30;
std::string PointName(const QLineEdit* e) {
    std::string name = EditText(e);
    if (name.empty()) return "NoName";
    if (name.size() > kPointNameMax) name.resize(kPointNameMax);
    return name;
}

// A failing field: red text and the focus. Entering a start edit begins a new input (black texts, the
// status "new calculation"); that must not wipe the report of the failure the user is sent to correct,
// so the red mark and the status text are laid on again once the field has the focus.
void MarkField(QLineEdit* e) {
    const std::string status = QV->StatusPanelText(0);
    formctl::SetTextColour(e, kTextRed);
    e->setFocus(Qt::OtherFocusReason);
    formctl::SetTextColour(e, kTextRed);
    QV->SetStatusPanel(0, status);
}

// A numeric field through the input check; the number is the cleaned text's decimal value.
bool ReadNumber(QLineEdit* e, const std::string& status, double* value) {
    std::string text = EditText(e);
    if (!CheckNumericInput(text, status)) {
        MarkField(e);
        return false;
    }
    *value = std::strtod(text.c_str(), nullptr);
    return true;
}

// A coordinate field: as ReadNumber, but a field without a number (empty, or only a sign or a point)
// is an input error with the field's message, not a coordinate of 0.
bool ReadCoordinate(QLineEdit* e, const std::string& status, double* value) {
    std::string text = EditText(e);
    if (!CheckRequiredNumericInput(text, status)) {
        MarkField(e);
        return false;
    }
    *value = std::strtod(text.c_str(), nullptr);
    return true;
}

bool ReadSign(QLineEdit* e, const std::string& status, std::string* sign) {
    std::string text = EditText(e);
    if (!CheckSignInput(text, status)) {
        MarkField(e);
        return false;
    }
    *sign = text;
    return true;
}

void InfoBox(const std::string& text) { platform::ShowMessage("Info", text, platform::Icon::Information); }

// A value near zero kept off zero with its sign (the formulas divide by it).
double OffZero(double v, double floor) {
    if (std::fabs(v) < floor) return v >= 0.0 ? floor : -floor;
    return v;
}

// UTM central meridian of the start handler: the preset, or the zone digits of the easting; into
// [-180, 180].
// The meridian of the zone digits in front of an easting, 6 * zone - 183, in double so that a huge
// easting cannot overflow; kept within the int range (such a meridian fails every later test).
double ZoneDigitsMeridian(double easting) { return 6.0 * std::trunc(easting * 0.000001) - 183.0; }

int ToMeridian(double cm) {
    if (!(cm > -1e6 && cm < 1e6)) return cm > 0 ? 1000000 : -1000000;
    return static_cast<int>(cm);
}

int UtmMeridianFromEasting(const SystemState& s, double easting) {
    if (s.UtmMeridianPreset != -1) return s.UtmMeridianPreset;
    double cm = ZoneDigitsMeridian(easting);
    if (cm < -180) cm += 360;
    if (cm > 180) cm -= 360;
    return ToMeridian(cm);
}

// ---- projection refusals ---------------------------------------------------------------------------
// The projection formulas answer a point they refuse with 0, 0, and beyond their reach they still
// return numbers that are no image of the point. The prepared sides take every projected point back
// (forward after inverse, inverse after forward) and report a point that does not return as refused;
// a true image of exactly 0, 0 (a projection's origin) returns and passes.

// A geographic point the normalisation brought into range. The inverse series, far outside their
// reach (an easting of 1e14 m), give magnitudes that no normalisation folds back: no position.
bool GeographicUsable(const PointRecord& geo) {
    return std::fabs(geo.x) <= 90.0 && std::fabs(geo.y) <= 180.0;  // false for NaN
}

// Latitude and longitude of magnitudes the normalisation folds into range (false for NaN).
bool WithinNormalisation(const PointRecord& geo) { return std::fabs(geo.x) <= 1e6 && std::fabs(geo.y) <= 1e6; }

// The boxes of a point that did not go through leave their report on the status bar as well, so that
// it never says "ok" after them.
void ReportProjectionRefused() {
    platform::ShowMessage(Tr("Fehler", "Error"),
                          Tr("Fehler: Der Punkt liegt außerhalb des Definitionsbereichs der Abbildung!",
                             "Error: The point lies outside the domain of the projection!"),
                          platform::Icon::Error);
    QV->SetStatusPanel(0, texts::kProjectionRefusedStatus.Tr());
}

void ReportUnknownProjection() {
    ShowUnknownProjection();
    QV->SetStatusPanel(0, texts::kUnknownProjectionStatus.Tr());
}

// A side whose record was never given a system (a first start: the lists empty).
bool NoSystemChosen(const SystemState& s) { return !s.Crs.area[0] && !s.Crs.datum[0] && !s.Crs.projection[0]; }

// ---- derived forms of the start point ----------------------------------------------------------------

// Longitude and latitude of a stored point normalised (through locals: the record's doubles are packed).
void NormalizeGeographic(PointRecord& geo) {
    double lat = geo.x, lon = geo.y;
    NormalizeLongitude(&lon);
    NormalizeLatitude(&lat);
    geo.x = lat;
    geo.y = lon;
}

// Projected form from the geographic one: the zone system by the longitude's zone, any other
// projection by its formula, taken back to tell a true image from the numbers the series return far
// beyond their reach (as for the target's projected form).
// False when the system's projection code is unknown (its box is shown), or when the projection
// cannot map the point: then the refusal is reported and field (when given) marked.
bool DeriveProjected(const PreparedSide& side, SystemState& s, QLineEdit* field) {
    switch (side.DeriveProjected(s)) {
    case ChainOutcome::Done: return true;
    case ChainOutcome::UnknownProjection: ReportUnknownProjection(); return false;
    default:
        ReportProjectionRefused();
        if (field) MarkField(field);
        return false;
    }
}

// ---- panels -----------------------------------------------------------------------------------------

// The control's own visible and enabled flags, whatever its parents show.
bool ShownAndEnabled(const QWidget* w) { return w->isVisibleTo(w->parentWidget()) && w->isEnabledTo(w->parentWidget()); }

enum class PanelType { GK, UTM, EllDez, EllDMS, XYZ };

QFrame* Panel(PanelType t, bool start) {
    switch (t) {
    case PanelType::GK: return start ? QV->PanelEdit1GK : QV->PanelEdit2GK;
    case PanelType::UTM: return start ? QV->PanelEdit1UTM : QV->PanelEdit2UTM;
    case PanelType::EllDez: return start ? QV->PanelEdit1EllDez : QV->PanelEdit2EllDez;
    case PanelType::EllDMS: return start ? QV->PanelEdit1EllDMS : QV->PanelEdit2EllDMS;
    case PanelType::XYZ: return start ? QV->PanelEdit1XYZ : QV->PanelEdit2XYZ;
    }
    return nullptr;
}

QRadioButton* StartRadio(PanelType t) {
    switch (t) {
    case PanelType::GK: return QV->RdBtn1GK;
    case PanelType::UTM: return QV->RdBtn1UTM;
    case PanelType::EllDez: return QV->RdBtn1EllDez;
    case PanelType::EllDMS: return QV->RdBtn1EllDMS;
    case PanelType::XYZ: return QV->RdBtn1XYZ;
    }
    return nullptr;
}

// One radio handler for both sides: the start side when the sender is the start button of the type,
// the target side for anything else (the target button, or the pipeline's sender).
void SwitchPanel(PanelType type, QObject* sender) {
    const bool start = sender == StartRadio(type);
    SystemState& side = start ? StartSystem : TargetSystem;
    if (type == PanelType::EllDez) side.GeoDecimal = 1;
    if (type == PanelType::EllDMS) side.GeoDecimal = 0;

    if (!QV->MenuManuelleEingabe->isChecked()) {  // file input: only the format labels
        ShowDataFormatLabels(&StartSystem);
        return;
    }
    for (PanelType t : {PanelType::GK, PanelType::UTM, PanelType::EllDez, PanelType::EllDMS, PanelType::XYZ})
        Panel(t, start)->setVisible(t == type);

    if (start) {
        QV->EditEPSG1->setText(QString::fromStdString(Format("%d", type == PanelType::GK ? StartSystem.Crs.epsg : -1)));
        return;
    }
    const SystemState& t = TargetSystem;
    std::string warning;
    if (type == PanelType::GK && t.Crs.type == 0) {
        const double dist = MeridianDistanceDeg(t.GeoPoint.y, t.Crs.i1);
        if (dist > MaxMeridianDistanceGK)
            warning = Format(Tr("Vorsicht GK-Zone!\nAbstand zum Hauptmeridian %d° sehr groß (~ %.1f°).",
                                "Attention zone code!\nLong distance to central meridian %d° (~ %.1f°)."),
                             t.Crs.i1, dist);
    } else if (type == PanelType::UTM) {
        const double dist = MeridianDistanceDeg(t.GeoPoint.y, t.UtmMeridian);
        if (dist > MaxMeridianDistanceUTM)
            warning = Format(Tr("Vorsicht UTM-Zone!\nAbstand zum Hauptmeridian %d° sehr groß (~ %.1f°).",
                                "Attention UTM-Zone!\nLong distance to central meridian %d° (~ %.1f°)."),
                             t.UtmMeridian, dist);
    }
    if (!warning.empty()) {
        InfoBox(warning);
        QV->SetStatusPanel(0, warning);
    }
    ShowSystemCoordinates(TargetSystem, 2);
}

bool IsStartControl(const QObject* sender) {
    return sender == QV->SpdBtn1To2 || sender == QV->BitBtnStart1To2GK || sender == QV->BitBtnStart1To2UTM ||
           sender == QV->BitBtnStart1To2XYZ || sender == QV->BitBtnStart1To2EllDez ||
           sender == QV->BitBtnStart1To2EllDMS || sender == QV->BitBtnStart1To2File ||
           sender == QV->IDM_StartderTransformation1;
}

}  // namespace

// ---- readers ----------------------------------------------------------------------------------------

bool ReadStartGK(SystemState* s) {
    double east = 0.0, north = 0.0;
    if (!ReadCoordinate(QV->EditRechts1GK,
                        texts::kGkEastInputErrorStatus.Tr(), &east))
        return false;
    s->GKPoint.x = east;
    if (!ReadCoordinate(QV->EditHoch1GK,
                        texts::kGkNorthInputErrorStatus.Tr(), &north))
        return false;
    s->GKPoint.y = north;
    if (s->Crs.type != 0) return true;

    // Zone system: the zone digits lead the easting.
    const int i0 = s->Crs.i0;
    const double k = east * 0.000001;
    const bool zoneOk = i0 == 3 ? (k >= 0.0 && k <= 121.0) : (k >= 1.0 && k <= 60.0);
    if (!zoneOk) {
        ShowInputError(i0 == 3 ? texts::kWrongZoneCodeGk3Status.Tr() : texts::kWrongZoneCodeStatus.Tr());
        MarkField(QV->EditRechts1GK);
        return false;
    }
    if (std::fabs(north) > MeridianQuadrantLength(*s)) {
        ShowInputError(texts::kNorthTooLargeStatus.Tr());
        MarkField(QV->EditHoch1GK);
        return false;
    }
    const int cm = CentralMeridianFromZoneEasting(east, i0);
    if (cm < -1 || cm > 179) {
        ShowInputError(texts::kGk3EastOnlyStatus.Tr());
        MarkField(QV->EditRechts1GK);
        return false;
    }
    PointRecord geo{};
    GKToEll(&geo, s->GKPoint, s->Ellipsoid, cm, i0);
    const double dist = std::fabs(geo.y - cm);
    // (a point with no usable position gets no note: the start handler reports it)
    if (dist > MaxMeridianDistanceGK && WithinNormalisation(geo))
        InfoBox(Format(Tr("Abstand zum Hauptmeridian %d° sehr groß (~ %.1lf°).",
                          "Long distance to Central meridian  %d° (~ %.1lf°)."),
                       cm, dist));
    s->GKPoint.y = OffZero(north, 1e-12);
    return true;
}

bool ReadStartUTM(SystemState* s) {
    double east = 0.0, north = 0.0;
    if (!ReadCoordinate(QV->EditRechts1UTM,
                        texts::kUtmEastInputErrorStatus.Tr(),
                        &east))
        return false;
    s->UTMPoint.x = east;
    if (!ReadCoordinate(QV->EditHoch1UTM,
                        texts::kUtmNorthInputErrorStatus.Tr(),
                        &north))
        return false;
    s->UTMPoint.y = north;
    if (std::fabs(north) > MeridianQuadrantLength(*s)) {
        ShowInputError(texts::kNorthTooLargeStatus.Tr());
        MarkField(QV->EditHoch1UTM);
        return false;
    }
    int cm = 0;
    if (s->UtmZoneInEasting) {
        const double zoneCm = s->UtmMeridianPreset != -1 ? s->UtmMeridianPreset : ZoneDigitsMeridian(east);
        cm = ToMeridian(zoneCm);
        if (!(zoneCm >= -180 && zoneCm <= 180)) {
            ShowInputError(texts::kWrongMeridianZoneStatus.Tr());
            MarkField(QV->EditRechts1UTM);
            return false;
        }
    } else {
        // No zone in the easting: the note uses the meridian the start handler will use.
        cm = UtmMeridianFromEasting(*s, east);
    }
    PointRecord geo{};
    UTMToEll(&geo, s->UTMPoint, s->Ellipsoid, cm, s->UtmSouth != 0, s->UtmZoneInEasting != 0);
    const double dist = std::fabs(geo.y - cm);
    if (dist > MaxMeridianDistanceUTM && WithinNormalisation(geo))
        InfoBox(Format(Tr("Abstand zum Hauptmeridian %d° sehr groß (~ %.1lf°).",
                          "Long distance to central meridan %d° (~ %.1lf°)."),
                       cm, dist));
    s->UTMPoint.y = OffZero(north, 1e-12);
    return true;
}

bool ReadStartXYZ(SystemState* s) {
    struct Axis {
        QLineEdit* edit;
        int status;
        const texts::TextPair& tooBig;
    };
    const Axis axes[] = {
        {QV->EditX1XYZ, 9, texts::kXTooLargeStatus},
        {QV->EditY1XYZ, 10, texts::kYTooLargeStatus},
        {QV->EditZ1XYZ, 11, texts::kZTooLargeStatus},
    };
    constexpr double kMaxCoordinateM = 1e12;
    for (int k = 0; k < 3; ++k) {
        const Axis& a = axes[k];
        double v = 0.0;
        if (!ReadCoordinate(a.edit, InputStatusTexts[a.status], &v)) return false;
        // stored as it passes the number check, also when it is too large
        if (k == 0) s->XYZPoint.x = v;
        if (k == 1) s->XYZPoint.y = v;
        if (k == 2) s->XYZPoint.z = v;
        if (std::fabs(v) > kMaxCoordinateM) {
            ShowInputError(a.tooBig.Tr());
            MarkField(a.edit);
            return false;
        }
    }
    SetName(s->XYZPoint, PointName(QV->EditName1XYZ));
    return true;
}

namespace {

// Range of a geographic input: a box and the status text, no mark and no sound.
bool LongitudeInRange(double lon) {
    if (lon >= -360.0 && lon <= 360.0) return true;
    const std::string text = texts::kLongitudeOutOfRange.Tr();
    platform::ShowMessage("Info", text, platform::Icon::Error);
    QV->SetStatusPanel(0, text);
    return false;
}

bool LatitudeInRange(double lat) {
    if (lat >= -90.0 && lat <= 90.0) return true;
    const std::string text = texts::kLatitudeOutOfRange.Tr();
    platform::ShowMessage("Info", text, platform::Icon::Error);
    QV->SetStatusPanel(0, text);
    return false;
}

// Degrees and minutes count as whole numbers (the integer part of the checked text), seconds as a
// real number; minutes and seconds lie in [0, 60); the sign field negates the sum unless it is "+".
bool ReadDMS(QLineEdit* deg, QLineEdit* min, QLineEdit* sec, QLineEdit* sign, int firstStatus, double* value) {
    double d = 0.0, m = 0.0, s = 0.0;
    std::string vz;
    if (!ReadCoordinate(deg, InputStatusTexts[firstStatus], &d)) return false;
    if (!ReadCoordinate(min, InputStatusTexts[firstStatus + 1], &m)) return false;
    // 75 minutes or 99.5 seconds are no part of an angle (8 75 99.5 is not 9 16 39.5)
    if (!MinutesOrSecondsInRange(std::trunc(m))) {
        ShowInputError(InputStatusTexts[firstStatus + 1]);
        MarkField(min);
        return false;
    }
    if (!ReadCoordinate(sec, InputStatusTexts[firstStatus + 2], &s)) return false;
    if (!MinutesOrSecondsInRange(s)) {
        ShowInputError(InputStatusTexts[firstStatus + 2]);
        MarkField(sec);
        return false;
    }
    if (!ReadSign(sign, InputStatusTexts[firstStatus + 3], &vz)) return false;
    long double v = std::trunc(d) + std::trunc(m) * (1.0L / 60.0L) + s * (1.0L / 3600.0L);
    if (vz != "+") v = -v;
    *value = static_cast<double>(v);
    return true;
}

}  // namespace

bool ReadStartGeoDecimal(SystemState* s) {
    double lon = 0.0, lat = 0.0, h = 0.0;
    if (!ReadCoordinate(QV->EditLaenge1EllDez, InputStatusTexts[0], &lon)) return false;
    if (!LongitudeInRange(lon)) return false;
    NormalizeLongitude(&lon);
    s->GeoPoint.y = lon;
    if (!ReadCoordinate(QV->EditBreite1EllDez, InputStatusTexts[4], &lat)) return false;
    if (!LatitudeInRange(lat)) return false;
    NormalizeLatitude(&lat);
    s->GeoPoint.x = OffZero(lat, 1e-15);
    SetName(s->GeoPoint, PointName(QV->EditName1EllDez));
    if (!ReadNumber(QV->EditHoehe1EllDez, InputStatusTexts[8], &h)) return false;
    s->GeoPoint.z = h;
    return true;
}

bool ReadStartGeoDMS(SystemState* s) {
    double lon = 0.0, lat = 0.0, h = 0.0;
    if (!ReadDMS(QV->EditLaengeGrad1EllDMS, QV->EditLaengeMin1EllDMS, QV->EditLaengeSek1EllDMS,
                 QV->EditLaengeVZ1EllDMS, 0, &lon))
        return false;
    if (!LongitudeInRange(lon)) return false;
    NormalizeLongitude(&lon);
    s->GeoPoint.y = lon;
    if (!ReadDMS(QV->EditBreiteGrad1EllDMS, QV->EditBreiteMin1EllDMS, QV->EditBreiteSek1EllDMS,
                 QV->EditBreiteVZ1EllDMS, 4, &lat))
        return false;
    if (!LatitudeInRange(lat)) return false;
    NormalizeLatitude(&lat);
    s->GeoPoint.x = OffZero(lat, 1e-15);
    SetName(s->GeoPoint, PointName(QV->EditName1EllDMS));
    if (!ReadNumber(QV->EditHoehe1EllDMS, InputStatusTexts[8], &h)) return false;
    s->GeoPoint.z = h;
    return true;
}

// ---- the pipeline ------------------------------------------------------------------------------------

namespace {

// Says which file or library a model lacks, once for each of them in a run of the program: the name
// field and the height captions keep saying it afterwards.
void TellGeoidDataMissingOnce(const GeoidSettings& g, const GeoidDataCheck& data) {
    static std::set<std::string> told;
    const std::string name = GeoidModelDisplayName(g.model, platform::UiLanguage);
    const std::string key = std::to_string(g.model) + '\n' + data.path;
    if (!told.insert(key).second) return;
    const std::string path = formctl::PathText(data.path).toStdString();
    std::string text;
    switch (data.missing) {
    case GeoidDataMissing::Nothing: return;
    case GeoidDataMissing::NoModel: text = Format(texts::kGeoidCodeWithoutModel.Tr(), g.model); break;
    case GeoidDataMissing::NoModelData: text = Format(texts::kGeoidNoModelData.Tr(), name.c_str()); break;
    case GeoidDataMissing::File: text = Format(texts::kGeoidFileMissing.Tr(), name.c_str(), path.c_str()); break;
    case GeoidDataMissing::Library:
        text = Format(texts::kGeoidLibraryMissing.Tr(), name.c_str(), path.c_str());
        break;
    }
    platform::ShowMessage("Info", text, platform::Icon::Warning);
}

}  // namespace

PreparedTransformation SinglePointChain() {
    ShiftChoice shift;
    shift.grid = QV->ActiveGrid;
    shift.user7Para = QV->CheckBoxUser7Para->isChecked();
    shift.inversePara = QV->CheckBoxInversePara->isChecked();
    shift.startDatumText = BoxText(QV->ComboGeoDatum1);
    shift.targetDatumText = BoxText(QV->ComboGeoDatum2);
    shift.gridRule = GridFitRule::SpanishGridBySemiMajorAxes;
    // A model whose data are missing is not evaluated (no loader's box for every point): the target
    // keeps its ellipsoidal heights, and the computation says so.
    GeoidSettings geoid = CurrentGeoid;
    if (CheckGeoidModelData(geoid).missing != GeoidDataMissing::Nothing) geoid.model = 0;
    PreparedTransformation chain(StartSystem, TargetSystem, shift, geoid);
    if (chain.GridOutOfMemory()) ShowGridMemoryMessage();
    return chain;
}

bool TransformSinglePoint(const PreparedTransformation& chain, SystemState* S, GeoidSettings G, QObject* sender,
                          StartPointForm form) {
    SystemState* T = S + 1;
    SystemState t = *T;  // the target record changes only when the point went through
    ChainOutcome r = chain.Apply(*S, t, false, form);
    if (r == ChainOutcome::ZeroSetOnDifferentEllipsoids) {
        const int answer = platform::ShowMessage(
            Tr("Warnung", "Warning"),
            Tr("Fehler wahrscheinlich, da Null-Parametersatz gewählt trotz unterschiedlicher "
               "Ellipsoide!\nTrotzdem transformieren?",
               "Error possible! Null-Parameter set is selected although the ellipsoids are "
               "different!\nContinue anyway?"),
            platform::Icon::Warning, platform::Buttons::YesNo);
        if (answer != platform::IDYES) return false;
        r = chain.Apply(*S, t, true, form);
    }
    switch (r) {
    case ChainOutcome::ProjectionRefused:
        // a start point its projection could not take to the ellipsoid, or a target point beyond the
        // reach of the target projection
        ReportProjectionRefused();
        return false;
    case ChainOutcome::GridMismatch:
        platform::ShowMessage("Error",
                              Tr("Fehler: Ziel- oder Startsystem passen nicht zu den Gitter-Systemen!",
                                 "Error: Start- or Target-System does not match to the Grid systems!"),
                              platform::Icon::Error);
        QV->SetStatusPanel(0, texts::kGridMismatchStatus.Tr());
        return false;
    case ChainOutcome::OutsideGrid:
        platform::ShowMessage(Tr("Fehler", "Error"), Tr("Punkt außerhalb des Gitters!", "Point outside of grid!"),
                              platform::Icon::Error);
        QV->SetStatusPanel(0, texts::kOutsideGridStatus.Tr());
        return false;
    case ChainOutcome::UnknownProjection:
        ReportUnknownProjection();  // no stale point is shown
        return false;
    default: break;
    }

    // Heights above the geoid only where the model gave the undulation; otherwise the projected and
    // UTM heights are ellipsoidal and shown under their own caption.
    const GeoidDataCheck geoidData = G.model != 0 ? CheckGeoidModelData(G) : GeoidDataCheck{};
    const bool geoidMissing = geoidData.missing != GeoidDataMissing::Nothing;
    const bool geoidOk = r != ChainOutcome::GeoidFailed && !geoidMissing;
    SetTargetHeightsWithoutUndulation(G.model != 0 && !geoidOk);

    *T = t;
    NoteResultSystems();
    const DatumShiftKind kind = chain.Shift().Kind();
    if (kind == DatumShiftKind::Copy || kind == DatumShiftKind::ViaWgs84) {
        if (QV->SetAutomatic7P) QV->SetAutomatic7P();
        ShowTransformationParameters(*T, G);
    }

    // A model without an undulation leaves ellipsoidal heights, which are not saved on their own: the
    // user is told and decides. A missing file or library is named once; a model that has its data
    // but gave no undulation for this point gives its box every time.
    ShowGeoidModelName(G);
    ShowHeightCaptions(G);
    if (geoidMissing) {
        TellGeoidDataMissingOnce(G, geoidData);
    } else if (!geoidOk) {
        if (platform::UiLanguage == 0)
            platform::ShowMessage("Fehlermeldung", "Fehler beim Berechnen der Geoidundulation\n", platform::Icon::Error);
        else
            platform::ShowMessage("Error", "Error calculation Geoidundulation\n", platform::Icon::Error);
    }

    SetCoordinateEditColors(kTextNavy, kTextNavy);
    ShowSystemCoordinates(*S, 1);

    if (QV->MenuSound->isChecked())
        platform::PlaySound(platform::Sound::ID_WAVE_OK2);
    else
        QV->SetStatusPanel(0, texts::kCalculationDoneStatus.Tr());

    LockStartInputs();

    if (QV->RdBtn2GK->isChecked())
        QV->RdBtn1GKClick(sender);
    else if (QV->RdBtn2UTM->isChecked())
        QV->RdBtn1UTMClick(sender);
    else if (QV->RdBtn2EllDez->isChecked())
        QV->RdBtn1EllDezClick(sender);
    else if (QV->RdBtn2EllDMS->isChecked())
        QV->RdBtn1EllDMSClick(sender);
    else
        QV->RdBtn1XYZClick(sender);

    if (QV->MenuAutoSave->isChecked() && geoidOk && QV->SpdBtnSaveStep)
        QV->SpdBtnSaveStep(sender);
    else
        QV->SpdBtnSave->setEnabled(true);
    return true;
}

bool TransformSinglePoint(SystemState* S, GeoidSettings G, QObject* sender, StartPointForm form) {
    return TransformSinglePoint(SinglePointChain(), S, G, sender, form);
}

// ---- the main window's handlers -------------------------------------------------------------------------

bool TQV::SpdBtn1To2Click(QObject* sender) {
    bool result = false;
    if (NoSystemChosen(StartSystem) || NoSystemChosen(TargetSystem)) {
        // Nothing can be read or computed in no system: the user is asked to choose them.
        SetStatusPanel(0, texts::kNoSystemChosenStatus.Tr());
        platform::ShowMessage("Info", texts::kNoSystemChosen.Tr(), platform::Icon::Information);
    } else if (ShownAndEnabled(PanelEdit1XYZ))
        result = ButtonStartXYZClick(sender);
    else if (ShownAndEnabled(PanelEdit1EllDez) || ShownAndEnabled(PanelEdit1EllDMS))
        result = ButtonStart1EllDezClick(sender);
    else if (ShownAndEnabled(PanelEdit1GK))
        result = ButtonStart1GKClick(sender);
    else if (ShownAndEnabled(PanelEdit1UTM))
        result = ButtonStart1UTMClick(sender);
    else if (TransformFileStep)
        result = TransformFileStep(sender);

    // The Google Earth and map buttons show the result: on only while there is one to show, so a
    // computation that failed leaves them off.
    for (QPushButton* b : {ButtonGoogleEarthGK, ButtonGoogleEarthXYZ, ButtonGoogleEarthEllDMS, ButtonGoogleEarthEllDez,
                           ButtonMapGK, ButtonMapXYZ, ButtonMapEllDMS, ButtonMapEllDez})
        b->setEnabled(result);
    const bool zoneInEasting = TargetSystem.UtmZoneInEasting == 1;
    ButtonGoogleEarthUTM->setEnabled(result && zoneInEasting);
    ButtonMapUTM->setEnabled(result && zoneInEasting);
    ButtonGoogleEarthDatei->setEnabled(result && !(RdBtn2UTM->isChecked() && !zoneInEasting));

    if (result && LogfileActive && IsStartControl(sender) && WriteLogfileEntryStep) WriteLogfileEntryStep(sender);
    return result;
}

bool TQV::ButtonStart1GKClick(QObject* sender) {
    SystemState& s = StartSystem;
    if (!ReadStartGK(&s)) return false;
    const PreparedTransformation chain = SinglePointChain();
    const PreparedSide& side = chain.Start();
    if (side.ZoneSystem()) {
        s.Crs.i1 = CentralMeridianFromZoneEasting(s.GKPoint.x, s.Crs.i0);
        GKToEll(&s.GeoPoint, s.GKPoint, s.Ellipsoid, s.Crs.i1, s.Crs.i0);
    } else {
        double lat = s.GeoPoint.x, lon = s.GeoPoint.y;
        const ChainOutcome r = side.Inverse(s.GKPoint.x, s.GKPoint.y, &lat, &lon);
        if (r == ChainOutcome::UnknownProjection) {
            ReportUnknownProjection();  // the one message
            return false;
        }
        s.GeoPoint.x = lat;
        s.GeoPoint.y = lon;
        if (r != ChainOutcome::Done) {
            ReportProjectionRefused();
            MarkField(EditRechts1GK);
            return false;
        }
    }
    NormalizeGeographic(s.GeoPoint);
    if (!GeographicUsable(s.GeoPoint)) {
        ReportProjectionRefused();
        MarkField(EditRechts1GK);
        return false;
    }

    const std::string name = PointName(EditName1GK);
    SetName(s.GKPoint, name);
    SetName(s.GeoPoint, name);
    double h = 0.0;
    if (!ReadNumber(EditHoehe1GK, texts::kHeightInputErrorStatus.Tr(), &h))
        return false;
    s.GKPoint.z = h;
    s.GeoPoint.z = h;

    side.DeriveUTM(s);
    s.UTMPoint.z = s.GeoPoint.z;
    CopyName(s.UTMPoint, s.GeoPoint);
    EllToXYZ(&s.XYZPoint, s.GeoPoint, s.Ellipsoid);
    CopyName(s.XYZPoint, s.GeoPoint);
    return TransformSinglePoint(chain, &StartSystem, CurrentGeoid, sender, StartPointForm::Geographic);
}

bool TQV::ButtonStart1UTMClick(QObject* sender) {
    SystemState& s = StartSystem;
    if (!ReadStartUTM(&s)) return false;
    const PreparedTransformation chain = SinglePointChain();
    s.UtmMeridian = UtmMeridianFromEasting(s, s.UTMPoint.x);
    UTMToEll(&s.GeoPoint, s.UTMPoint, s.Ellipsoid, s.UtmMeridian, s.UtmSouth != 0, s.UtmZoneInEasting != 0);
    NormalizeGeographic(s.GeoPoint);
    if (!GeographicUsable(s.GeoPoint)) {
        ReportProjectionRefused();
        MarkField(EditRechts1UTM);
        return false;
    }

    const std::string name = PointName(EditName1UTM);
    SetName(s.UTMPoint, name);
    SetName(s.GeoPoint, name);
    double h = 0.0;
    if (!ReadNumber(EditHoehe1UTM, texts::kHeightInputErrorStatus.Tr(), &h))
        return false;
    s.UTMPoint.z = h;
    s.GeoPoint.z = h;

    if (!DeriveProjected(chain.Start(), s, EditRechts1UTM)) return false;
    s.GKPoint.z = s.GeoPoint.z;
    CopyName(s.GKPoint, s.GeoPoint);
    EllToXYZ(&s.XYZPoint, s.GeoPoint, s.Ellipsoid);
    CopyName(s.XYZPoint, s.GeoPoint);
    return TransformSinglePoint(chain, &StartSystem, CurrentGeoid, sender, StartPointForm::Geographic);
}

bool TQV::ButtonStartXYZClick(QObject* sender) {
    SystemState& s = StartSystem;
    if (!ReadStartXYZ(&s)) return false;
    const PreparedTransformation chain = SinglePointChain();
    const PreparedSide& side = chain.Start();
    {
        // The start point's projected form must exist before anything is shown as done.
        SystemState probe = s;
        XYZToEll(&probe.GeoPoint, probe.XYZPoint, probe.Ellipsoid);
        if (!DeriveProjected(side, probe, EditX1XYZ)) return false;
    }
    const bool result = TransformSinglePoint(chain, &StartSystem, CurrentGeoid, sender);

    // The other forms of the start point follow the computation.
    XYZToEll(&s.GeoPoint, s.XYZPoint, s.Ellipsoid);
    CopyName(s.GeoPoint, s.XYZPoint);
    side.DeriveProjected(s);  // the probe above has taken this point: no second box
    s.GKPoint.z = s.GeoPoint.z;
    CopyName(s.GKPoint, s.XYZPoint);
    side.DeriveUTM(s);
    s.UTMPoint.z = s.GeoPoint.z;
    CopyName(s.UTMPoint, s.XYZPoint);
    // The pipeline showed the start side before these forms existed: show them now.
    if (result) ShowSystemCoordinates(StartSystem, 1);
    return result;
}

bool TQV::ButtonStart1EllDezClick(QObject* sender) {
    SystemState& s = StartSystem;
    const bool dms = PanelEdit1EllDMS->isVisibleTo(PanelEdit1EllDMS->parentWidget());
    if (!(dms ? ReadStartGeoDMS(&s) : ReadStartGeoDecimal(&s))) return false;
    const PreparedTransformation chain = SinglePointChain();
    if (chain.Start().ZoneSystem()) {
        if (s.GeoPoint.y < -1.0 || s.GeoPoint.y > 179.0) {
            const std::string text = texts::kGkAutomaticEastOnlyStatus.Tr();
            ShowInputError(text);
            platform::ShowMessage("Info", text, platform::Icon::Error);
            MarkField(dms ? EditLaengeGrad1EllDMS : EditLaenge1EllDez);
            return false;
        }
    }
    if (!DeriveProjected(chain.Start(), s, dms ? EditLaengeGrad1EllDMS : EditLaenge1EllDez)) return false;
    s.GKPoint.z = s.GeoPoint.z;
    CopyName(s.GKPoint, s.GeoPoint);
    chain.Start().DeriveUTM(s);
    s.UTMPoint.z = s.GeoPoint.z;
    CopyName(s.UTMPoint, s.GeoPoint);
    EllToXYZ(&s.XYZPoint, s.GeoPoint, s.Ellipsoid);
    CopyName(s.XYZPoint, s.GeoPoint);
    return TransformSinglePoint(chain, &StartSystem, CurrentGeoid, sender, StartPointForm::Geographic);
}

void TQV::RdBtn1GKClick(QObject* sender) { SwitchPanel(PanelType::GK, sender); }
void TQV::RdBtn1UTMClick(QObject* sender) { SwitchPanel(PanelType::UTM, sender); }
void TQV::RdBtn1EllDezClick(QObject* sender) { SwitchPanel(PanelType::EllDez, sender); }
void TQV::RdBtn1EllDMSClick(QObject* sender) { SwitchPanel(PanelType::EllDMS, sender); }
void TQV::RdBtn1XYZClick(QObject* sender) { SwitchPanel(PanelType::XYZ, sender); }

// ---- wiring -------------------------------------------------------------------------------------------

void TQV::WireSinglePoint() {
    FillSystemLists = FillSystemCombos;
    SetAutomatic7P = ::SetAutomatic7P;

    auto start = [this](QObject* sender) { SpdBtn1To2Click(sender); };
    connect(SpdBtn1To2, &QAbstractButton::clicked, this, [this, start] { start(SpdBtn1To2); });
    for (QPushButton* b : {BitBtnStart1To2GK, BitBtnStart1To2UTM, BitBtnStart1To2XYZ, BitBtnStart1To2EllDez,
                           BitBtnStart1To2EllDMS, BitBtnStart1To2File})
        connect(b, &QAbstractButton::clicked, this, [b, start] { start(b); });
    connect(IDM_StartderTransformation1, &QAction::triggered, this, [this, start] { start(IDM_StartderTransformation1); });

    // Radio buttons of both sides: the handler of the type, when the button becomes checked.
    auto radio = [this](QRadioButton* b, void (TQV::*handler)(QObject*)) {
        connect(b, &QAbstractButton::toggled, this, [this, b, handler](bool on) {
            if (on) (this->*handler)(b);
        });
    };
    radio(RdBtn1GK, &TQV::RdBtn1GKClick);
    radio(RdBtn2GK, &TQV::RdBtn1GKClick);
    radio(RdBtn1UTM, &TQV::RdBtn1UTMClick);
    radio(RdBtn2UTM, &TQV::RdBtn1UTMClick);
    radio(RdBtn1EllDez, &TQV::RdBtn1EllDezClick);
    radio(RdBtn2EllDez, &TQV::RdBtn1EllDezClick);
    radio(RdBtn1EllDMS, &TQV::RdBtn1EllDMSClick);
    radio(RdBtn2EllDMS, &TQV::RdBtn1EllDMSClick);
    radio(RdBtn1XYZ, &TQV::RdBtn1XYZClick);
    radio(RdBtn2XYZ, &TQV::RdBtn1XYZClick);

    // The six lists: a choice from the list or a keystroke in its text runs the handler.
    auto list = [this](QComboBox* c, void (TQV::*handler)()) {
        connect(c, &QComboBox::textActivated, this, [this, handler](const QString&) { (this->*handler)(); });
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, handler](const QString&) { (this->*handler)(); });
    };
    list(ComboArea1, &TQV::ComboArea1Change);
    // The target area: a pick from the list computes a shown point again at once, typing when the
    // box is left (ComboArea2Exit).
    connect(ComboArea2, &QComboBox::textActivated, this, [](const QString&) { TargetAreaPicked(); });
    if (ComboArea2->lineEdit())
        connect(ComboArea2->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { ComboArea2Change(); });
    list(ComboGeoDatum1, &TQV::ComboGeoDatum1Change);
    list(ComboGeoDatum2, &TQV::ComboGeoDatum2Change);
    list(ComboProjection1, &TQV::ComboProjection1Change);
    list(ComboProjection2, &TQV::ComboProjection2Change);
    connect(this, &TQV::ComboArea2Left, this, &TQV::ComboArea2Exit);
}
