// The UTM parameter dialog and the main window's command that opens it for either side. The radio
// buttons and the hemisphere box run their handlers on every change of their state, also one made
// by the command while it fills the dialog; the zone field runs its handlers when the user enters
// and leaves it.
#include "app/forms/gk_para.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_single.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/status_texts.h"
#include "app/texts/text_table.h"
#include "geodesy/gauss_kruger.h"
#include "platform/services.h"
#include "points/input_checks.h"

TQVGKPara* QVGKPara = nullptr;

namespace {

constexpr int kFirstZone = 1;
constexpr int kLastZone = 60;
constexpr double kSouthFalseNorthingM = 10000000.0;
constexpr const char* kAutomatic = "Automatic";

constexpr texts::Prop C = texts::Prop::Caption;
// clang-format off
const texts::TextRow kTexts[] = {
    {"", texts::Prop::Form, "BRELMOND: UTM-Parameter", "BRELMOND: UTM-Parameter"},
    {"Label1", C, "UTM-Parameter", "UTM parameter"},
    {"LabelLongitude", C, "Ursprung Länge [°]", "Origin Longitude [°]"},
    {"LabelLatitude", C, "Ursprung Breite [°]", "Origin Latitude [°]"},
    {"LabelScaleUTM", C, "Maßstabsfaktor", "Scale factor"},
    {"Label2", C, "Rechtsvorgabe [m]:", "False Easting [m]:"},
    {"Label3", C, "Hochvorgabe [m]:", "False Northing [m]:"},
    {"Label4", C, "(Kennziffer)", "(Zone Code)"},
    {"RdBtnHMAutoUTM", C, "UTM-Zone --> Automatic", "UTM-Zone --> Automatic"},
    {"RdBtnHMUserUTM", C, "Vorgabe UTM-Zone", "Fixed UTM-Zone"},
    {"ChkBoxHMKz1UTM", C, "Rechtswert mit Zonenkennziffer", "Easting with zone code"},
    {"CheckBoxSouthHemi", C, "Südliche Hemisphere", "Southern Hemisphere"},
    {"BitBtn2", C, "Abbrechen", "Cancel"},
};
// clang-format on

QString U8(const char* s) { return QString::fromUtf8(s); }

constexpr auto& Format = FormatText;

QString QFormat(const char* format, int value) { return QString::fromStdString(Format(format, value)); }
QString QMetres(double value) { return QString::fromStdString(Format("%.3lf", value)); }

// The integer value of a zone text: its leading whole number, 0 when it has none.
int ZoneValue(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

const char* WrongZoneText() { return platform::Tr("Falsche UTM-Zonenkennziffer!", "Wrong UTM zone code."); }

using formctl::Make;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    return formctl::MakeLabel(parent, name, text, x, y, w, 18);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, bool readOnly) {
    auto* e = Make<QLineEdit>(parent, name, x, y, w, 21);
    e->setReadOnly(readOnly);
    return e;
}

}  // namespace

int UtmZoneOfMeridian(int meridianDeg) { return meridianDeg > 0 ? meridianDeg / 6 + 31 : meridianDeg / 6 + 30; }

int UtmMeridianOfZone(int zone) { return zone * 6 - 183; }

// ---- dialog -----------------------------------------------------------------------------------------

TQVGKPara::TQVGKPara(QWidget* parent) : QDialog(parent) {
    QVGKPara = this;
    setObjectName("QVGKPara");
    setModal(true);
    setFixedSize(356, 318);

    Label1 = MakeLabel(this, "Label1", "UTM-Parameter", 12, 8, 200);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    LabelLongitude = MakeLabel(this, "LabelLongitude", "Ursprung Länge [°]", 12, 38, 160);
    EditLonUTM = MakeEdit(this, "EditLonUTM", 180, 36, 160, true);
    LabelLatitude = MakeLabel(this, "LabelLatitude", "Ursprung Breite [°]", 12, 66, 160);
    EditLatUTM = MakeEdit(this, "EditLatUTM", 180, 64, 160, true);
    LabelScaleUTM = MakeLabel(this, "LabelScaleUTM", "Maßstabsfaktor", 12, 94, 160);
    EditScaleUTM = MakeEdit(this, "EditScaleUTM", 180, 92, 160, false);
    Label2 = MakeLabel(this, "Label2", "Rechtsvorgabe [m]:", 12, 122, 160);
    EditOstUTM = MakeEdit(this, "EditOstUTM", 180, 120, 160, true);
    Label3 = MakeLabel(this, "Label3", "Hochvorgabe [m]:", 12, 150, 160);
    EditNordUTM = MakeEdit(this, "EditNordUTM", 180, 148, 160, true);

    RdBtnHMAutoUTM = Make<QRadioButton>(this, "RdBtnHMAutoUTM", 12, 182, 200, 20);
    RdBtnHMAutoUTM->setText(U8("UTM-Zone --> Automatic"));
    RdBtnHMUserUTM = Make<QRadioButton>(this, "RdBtnHMUserUTM", 12, 206, 160, 20);
    RdBtnHMUserUTM->setText(U8("Vorgabe UTM-Zone"));
    EditHMUTM = MakeEdit(this, "EditHMUTM", 180, 205, 40, false);
    EditHMUTM->setMaxLength(2);
    Label4 = MakeLabel(this, "Label4", "(Kennziffer)", 228, 207, 112);
    ChkBoxHMKz1UTM = Make<QCheckBox>(this, "ChkBoxHMKz1UTM", 12, 234, 260, 20);
    ChkBoxHMKz1UTM->setText(U8("Rechtswert mit Zonenkennziffer "));
    CheckBoxSouthHemi = Make<QCheckBox>(this, "CheckBoxSouthHemi", 12, 256, 260, 20);
    CheckBoxSouthHemi->setText(U8("Südliche Hemisphere"));

    BitBtn1 = Make<QPushButton>(this, "BitBtn1", 156, 284, 88, 25);
    BitBtn1->setText("OK");
    BitBtn1->setDefault(true);
    BitBtn2 = Make<QPushButton>(this, "BitBtn2", 252, 284, 88, 25);
    BitBtn2->setText(U8("Abbrechen"));

    // Each control to the handler of its name.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(RdBtnHMAutoUTM, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RdBtnHMAutoUTMClick();
    });
    connect(RdBtnHMUserUTM, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RdBtnHMUserUTMClick();
    });
    connect(CheckBoxSouthHemi, &QCheckBox::toggled, this, [this](bool) { CheckBoxSouthHemiClick(); });
    EditHMUTM->installEventFilter(this);
    FormCreate();
}

TQVGKPara::~TQVGKPara() {
    UnregisterWindowPlace(this);
    RegisterLanguageSetter("SetLanguageGKPara", nullptr);
    if (QVGKPara == this) QVGKPara = nullptr;
}

void TQVGKPara::FormCreate() {
    ReadWindowPlace(this, "GKPara", false);
    RegisterWindowPlace("GKPara", this);
    SetLanguageGKPara(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguageGKPara", SetLanguageGKPara);
}

bool TQVGKPara::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditHMUTM) {
        // Entering and leaving the field by the user's focus; a focus change because another window
        // (a message box, another program) came to the front is neither.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (event->type() == QEvent::FocusIn) EditHMUTMEnter();
                else EditHMUTMExit();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TQVGKPara::ReadZone(const QString& text, int* zone) {
    std::string t = text.toStdString();
    const bool number = CheckNumericInput(
        t, platform::Tr("Status: bad | fehlerhafte Eingabe der UTM-Zone !", "Status: bad | input error for UTM-Zone !"));
    const int z = ZoneValue(t);
    if (!number || z < kFirstZone || z > kLastZone) return false;
    *zone = z;
    return true;
}

void TQVGKPara::EditHMUTMEnter() { SavedUtmZone = ZoneValue(EditHMUTM->text().toStdString()); }

void TQVGKPara::UpdateUtmZone() {
    if (RdBtnHMAutoUTM->isChecked()) {
        EditLonUTM->setText(kAutomatic);
        return;
    }
    int zone = 0;
    if (ReadZone(EditHMUTM->text(), &zone)) {
        EditLonUTM->setText(QFormat("%d", UtmMeridianOfZone(zone)));
        return;
    }
    platform::ShowMessage("Info", WrongZoneText(), platform::Icon::Error);
    EditHMUTM->setText(QFormat("%d", SavedUtmZone));
}

void TQVGKPara::EditHMUTMExit() { UpdateUtmZone(); }

void TQVGKPara::RdBtnHMAutoUTMClick() {
    UpdateUtmZone();
    EditHMUTM->setEnabled(false);
}

void TQVGKPara::RdBtnHMUserUTMClick() {
    UpdateUtmZone();
    EditHMUTM->setEnabled(true);
}

void TQVGKPara::CheckBoxSouthHemiClick() {
    EditNordUTM->setText(CheckBoxSouthHemi->isChecked() ? "10000000.000" : "0.000");
}

void SetLanguageGKPara(int language) {
    if (QVGKPara) texts::ApplyTexts(QVGKPara, kTexts, language);
}

// ---- the main window's command ------------------------------------------------------------------

void TQV::SpdBtn1GKParaClick(QObject* sender) {
    if (!QVGKPara) return;
    TQVGKPara& d = *QVGKPara;
    const bool start = sender == SpdBtn1GKPara || sender == Menu1GKPara;
    SystemState& s = start ? StartSystem : TargetSystem;
    const int side = start ? 1 : 2;

    const int32_t oldPreset = s.UtmMeridianPreset;
    const uint8_t oldZoneInEasting = s.UtmZoneInEasting;
    const uint8_t oldSouth = s.UtmSouth;

    // A zone number that is refused on OK opens the dialog again, filled from the unchanged record.
    for (;;) {
        d.setWindowTitle(U8(start ? platform::Tr("BRELMOND: UTM-Parameter Startsystem",
                                                 "BRELMOND: Settings UTM-Parameter Start-System")
                                  : platform::Tr("BRELMOND: UTM-Parameter Zielsystem",
                                                 "BRELMOND: Settings UTM-Parameter Target-System")));
        d.EditLatUTM->setText("0");
        d.EditScaleUTM->setText("0.9996");
        d.EditNordUTM->setText(QMetres(s.UtmFalseNorthing));
        d.EditOstUTM->setText(QMetres(s.UtmFalseEasting));
        if (s.UtmMeridianPreset == -1) {
            d.EditLonUTM->setText(kAutomatic);
            d.EditHMUTM->setText(QFormat("%d", UtmZoneOfMeridian(s.UtmMeridian)));
            d.RdBtnHMAutoUTM->setChecked(true);
            d.RdBtnHMUserUTM->setChecked(false);
            d.EditHMUTM->setEnabled(false);
        } else {
            d.EditLonUTM->setText(QFormat("%d", s.UtmMeridianPreset));
            d.EditHMUTM->setText(QFormat("%d", UtmZoneOfMeridian(s.UtmMeridianPreset)));
            d.RdBtnHMUserUTM->setChecked(true);
            d.RdBtnHMAutoUTM->setChecked(false);
            d.EditHMUTM->setEnabled(true);
        }
        // The zone shown is the one the field goes back to until the user enters the field.
        d.SavedUtmZone = ZoneValue(d.EditHMUTM->text().toStdString());
        d.ChkBoxHMKz1UTM->setChecked(s.UtmZoneInEasting == 1);
        d.CheckBoxSouthHemi->setChecked(s.UtmSouth == 1);
        // The start side shows the zone-number switch but keeps it as it is.
        d.ChkBoxHMKz1UTM->setEnabled(!start);

        if (d.exec() != QDialog::Accepted) return;  // nothing changed

        int32_t preset = -1;
        if (!d.RdBtnHMAutoUTM->isChecked()) {
            int zone = 0;
            if (!TQVGKPara::ReadZone(d.EditHMUTM->text(), &zone)) {
                platform::ShowMessage("Info", WrongZoneText(), platform::Icon::Information);
                continue;
            }
            preset = UtmMeridianOfZone(zone);
        }
        s.UtmMeridianPreset = preset;
        s.UtmZoneInEasting = d.ChkBoxHMKz1UTM->isChecked() ? 1 : 0;
        s.UtmSouth = d.CheckBoxSouthHemi->isChecked() ? 1 : 0;
        s.UtmFalseNorthing = s.UtmSouth ? kSouthFalseNorthingM : 0.0;
        break;
    }

    if (s.UtmMeridianPreset == oldPreset && s.UtmZoneInEasting == oldZoneInEasting && s.UtmSouth == oldSouth) return;

    // The side's UTM point in the new zone and hemisphere.
    const double longitude = s.GeoPoint.y;
    s.UtmMeridian = s.UtmMeridianPreset == -1 ? UtmCentralMeridianForLongitude(longitude) : s.UtmMeridianPreset;
    PointRecord utm{};
    EllToUTM(&utm, s.GeoPoint, s.Ellipsoid, s.UtmMeridian, s.UtmSouth == 1, s.UtmZoneInEasting == 1);
    utm.z = s.GeoPoint.z;
    std::memcpy(utm.name, s.XYZPoint.name, sizeof utm.name);
    s.UTMPoint = utm;
    ShowSystemCoordinates(s, side);

    // The angle between the point and its meridian: a longitude held beyond 180 degrees (352.75
    // for 7.25 west) is the same meridian as its western form, as the projection takes it.
    double difference = longitude - s.UtmMeridian;
    if (std::isfinite(difference) && std::fabs(difference) > 180.0) difference = std::remainder(difference, 360.0);
    const double distance = std::fabs(difference);
    if (distance > MaxMeridianDistanceUTM)
        SetStatusPanel(0, Format(platform::Tr("Vorsicht UTM-Zone!\nAbstand zum Hauptmeridian %d° sehr groß (~ %.1f°).",
                                              "Attention UTM-Zone!\nLong distance to the central meridian %d° (~ %.1f°)."),
                                 s.UtmMeridian, distance));
    else
        SetStatusPanel(0, texts::kUtmZoneChangedStatus.Tr());
}
