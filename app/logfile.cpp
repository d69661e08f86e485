// The logfile's entry and commands. Texts of the window (labels, the geoid model edit) and of the
// program are UTF-8 and go to the file as Windows-1252; record texts (datum and projection names,
// point names) are Windows-1252 already and go as they are. Point lines come from the point-line
// writers, so they follow the side's data format exactly as the point files do.
#include "app/logfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/text_editor.h"
#include "app/texts/status_texts.h"
#include "geodesy/ntv2.h"
#include "platform/appended_file.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"
#include "points/point_lines.h"

namespace {

using platform::Tr;

constexpr int kSeparatorLength = 74;

// A program text in the language, as the file's bytes.
std::string T(const char* german, const char* english) { return platform::Utf8ToCp1252(Tr(german, english)); }

template <std::size_t N>
std::string Rec(const char (&field)[N]) {
    return std::string(field, ::strnlen(field, N));
}

std::string Caption(const QLabel* l) { return platform::Utf8ToCp1252(l->text().toStdString()); }

void Put(std::FILE* f, const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), f); }

bool ShownAndEnabled(const QWidget* w) { return w->isVisibleTo(w->parentWidget()) && w->isEnabledTo(w->parentWidget()); }
bool Shown(const QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

using Writer = void (*)(std::FILE*, const SystemState&, char*, const char*);

// The point's line through the side's writer, the name without white space and no annotation.
void PutPoint(std::FILE* f, Writer write, const SystemState& s, const PointRecord& p) {
    char name[sizeof p.name] = {};
    const std::string stripped = StripBlanks(Rec(p.name));
    std::memcpy(name, stripped.data(), std::min(stripped.size(), sizeof name - 1));
    write(f, s, name, "");
}

// The coordinate type of a side in file mode by its first checked radio button (order projected,
// DMS, decimal, cartesian, UTM); empty when none of them is checked (another input format).
std::string FileCoordType(QRadioButton* gk, QRadioButton* dms, QRadioButton* dez, QRadioButton* xyz,
                          QRadioButton* utm, const SystemState& s) {
    if (gk->isChecked()) return T("Abbildung: ", "Projection: ") + Rec(s.Crs.projection) + "\n";
    if (dms->isChecked()) return T("Geographische Koordinaten (DMS)\n", "Geographical coordinates (DMS)\n");
    if (dez->isChecked()) return T("Geographische Koordinaten (dezimal)\n", "Geographical coordinates (decimal)\n");
    if (xyz->isChecked()) return T("3d-Kartesische Koordinaten\n", "3d-cartesian coordinates\n");
    if (utm->isChecked()) return T("UTM Koordinaten\n", "UTM coordinates\n");
    return {};
}

void PutStartSide(std::FILE* f, const TQV& qv) {
    const SystemState& s = StartSystem;
    const std::string head = "\nStartsystem: " + Rec(s.Crs.datum) + ", ";
    if (ShownAndEnabled(qv.PanelEdit1GK)) {
        // The projected header names the projection in both languages.
        Put(f, head + Rec(s.Crs.projection) + "\n");
        PutPoint(f, WritePointLineGK, s, s.GKPoint);
    } else if (ShownAndEnabled(qv.PanelEdit1EllDez)) {
        Put(f, head + T("Geographische Koordinaten (dezimal)\n", "Geographical coordinates (decimal)\n"));
        PutPoint(f, WritePointLineGeo, s, s.GeoPoint);
    } else if (ShownAndEnabled(qv.PanelEdit1EllDMS)) {
        Put(f, head + T("Geographische Koordinaten (DMS)\n", "Geographical coordinates (DMS)\n"));
        PutPoint(f, WritePointLineGeo, s, s.GeoPoint);
    } else if (ShownAndEnabled(qv.PanelEdit1XYZ)) {
        Put(f, head + T("XYZ-Koordinaten\n", "XYZ-coordinates\n"));
        PutPoint(f, WritePointLineXYZ, s, s.XYZPoint);
    } else if (ShownAndEnabled(qv.PanelEdit1UTM)) {
        Put(f, head + T("UTM-Koordinaten\n", "UTM-coordinates\n"));
        PutPoint(f, WritePointLineUTM, s, s.UTMPoint);
    } else {
        // File transformation: the input file and its format.
        Put(f, "\nStartsystem: " + Rec(s.Crs.datum) + ",\t");
        Put(f, FileCoordType(qv.RdBtn1GK, qv.RdBtn1EllDMS, qv.RdBtn1EllDez, qv.RdBtn1XYZ, qv.RdBtn1UTM, s));
        Put(f, T("Datenformat: ", "Data format: ") + Caption(qv.LabelFormat1) + "\n");
        Put(f, T("Eingabedatei: ", "Inputfile: ") + platform::Utf8ToCp1252(Rec(s.PointFile)) + "\n");
    }
}

void PutDatumShift(std::FILE* f, const TQV& qv) {
    if (qv.ActiveGrid && qv.ActiveGrid->type == kGridTypeNTv2) {
        Put(f, T("\nGitter Datumsübergang: ", "\nGrid-Shift: ") + platform::Utf8ToCp1252(qv.ActiveGrid->listName) + "\n");
        return;
    }
    // The seven parameters exactly as the window shows them.
    std::string line = T("\nDatumsübergang: ", "\nDatum shift: ");
    const QLabel* labels[] = {qv.LabelXPara,  qv.LabelYPara,  qv.LabelZPara,  qv.LabelexPara,
                              qv.LabeleyPara, qv.LabelezPara, qv.LabelppmPara};
    for (std::size_t i = 0; i < std::size(labels); ++i) line += (i ? ", " : "") + Caption(labels[i]);
    Put(f, line + "\n");
}

void PutGeoid(std::FILE* f, const TQV& qv) {
    Put(f, T("Geoidmodell: ", "Geoid model: ") + platform::Utf8ToCp1252(qv.EditNameGeoidmodell->text().toStdString()) +
               T("\tHöhenshift: ", "\tHeight shift: ") + Caption(qv.GeoidOffset) + "\n\n");
}

void PutTargetSide(std::FILE* f, const TQV& qv) {
    const SystemState& s = TargetSystem;
    const std::string datum = Rec(s.Crs.datum);
    const std::string head = T("Zielsystem: ", "Target system: ") + datum;
    if (Shown(qv.PanelEdit2EllDMS)) {
        Put(f, head + T(", Geographische Koordinaten (DMS)\n", ", Geographical coordinates (DMS)\n"));
        PutPoint(f, WritePointLineGeo, s, s.GeoPoint);
    } else if (Shown(qv.PanelEdit2EllDez)) {
        Put(f, head + T(", Geographische Koordinaten (dezimal)\n", ", Geographical coordinates (decimal)\n"));
        PutPoint(f, WritePointLineGeo, s, s.GeoPoint);
    } else if (Shown(qv.PanelEdit2GK)) {
        Put(f, head + ", " + Rec(s.Crs.projection) + "\n");
        PutPoint(f, WritePointLineGK, s, s.GKPoint);
    } else if (Shown(qv.PanelEdit2XYZ)) {
        Put(f, head + T(",  XYZ-Koordinaten\n", ",  XYZ-coordinates\n"));
        PutPoint(f, WritePointLineXYZ, s, s.XYZPoint);
    } else if (Shown(qv.PanelEdit2UTM)) {
        Put(f, head + T(",  UTM-Koordinaten\n", ",  UTM-coordinates\n"));
        PutPoint(f, WritePointLineUTM, s, s.UTMPoint);
    } else {
        // File transformation: the output file and its format.
        Put(f, head + ",\t");
        Put(f, FileCoordType(qv.RdBtn2GK, qv.RdBtn2EllDMS, qv.RdBtn2EllDez, qv.RdBtn2XYZ, qv.RdBtn2UTM, s));
        Put(f, T("Datenformat: ", "Data format: ") + Caption(qv.LabelFormat2) + "\n");
        Put(f, T("Ausgabedatei: ", "Outputfile: ") + platform::Utf8ToCp1252(Rec(s.PointFile)) + "\n");
    }
}

}  // namespace

std::string LogfilePath() { return platform::JoinPath(platform::ProgramDir, kLogfileName); }

std::string LogfileTimeText(std::time_t t) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %s %2d %02d:%02d:%02d %d", kDays[(tm.tm_wday % 7 + 7) % 7],
                  kMonths[(tm.tm_mon % 12 + 12) % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  tm.tm_year + 1900);
    return buf;
}

bool WriteLogfileEntry() {
    if (!QV) return false;
    const std::string path = LogfilePath();
    std::FILE* f = std::fopen(path.c_str(), "a+");
    if (!f) {
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Fehler: Logfile \"qvlog.txt\" kann nicht geoeffnet werden!",
                                 "Error: Could not open logfile \"qvlog.txt\" !"),
                              platform::Icon::Error);
        return false;
    }
    const long long lengthBefore = platform::FileLength(path);
    Put(f, T("Datum und Uhrzeit der Berechnung:\t\t", "Date and time of calculation:\t\t") +
               LogfileTimeText(std::time(nullptr)) + "\n");
    PutStartSide(f, *QV);
    PutDatumShift(f, *QV);
    PutGeoid(f, *QV);
    PutTargetSide(f, *QV);
    Put(f, std::string(kSeparatorLength, '-') + "\n\n");
    const bool written = std::fflush(f) == 0 && !std::ferror(f);
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    // A full disk or a lost drive: the part of the entry that got through is taken back, so that the
    // next entry does not run into it, and the user is told.
    platform::TakeBackAppend(path, lengthBefore);  // the box below tells it all the same
    platform::ShowMessage(Tr("Fehler", "Error"),
                          Tr("Fehler: Logfile \"qvlog.txt\" kann nicht geschrieben werden!",
                             "Error: Could not write logfile \"qvlog.txt\" !"),
                          platform::Icon::Error);
    return false;
}

void TQV::LogfileonClick() {
    LogfileActive = !LogfileActive;
    Logfileon->setChecked(LogfileActive);
    SetStatusPanel(0, Logfileon->isChecked() ? texts::kLogfileOnStatus.Tr() : texts::kLogfileOffStatus.Tr());
}

void TQV::ShowLogfileClick() {
    SetStatusPanel(0, texts::kLoadingDataStatus.Tr());
    const std::string file = LogfilePath();
    const platform::ProcessOutcome started = StartTextEditor(file);
    // before a box: nothing is loading any more, and the status says whether the logfile is open
    SetStatusPanel(0, started ? std::string("Status: ok | View Logfile")
                              : Tr("Status: bad | Logfile nicht geöffnet", "Status: bad | Logfile not opened"));
    ShowNotOpened(file, started);  // nothing opened it: the box says why
}

void TQV::ClearLogfileClick() {
    if (platform::ShowMessage(Tr("Sicherheitsabfrage", "Question"), Tr("Logfile löschen?", "Delete logfile?"),
                              platform::Icon::Question, platform::Buttons::YesNo) != platform::IDYES)
        return;
    // Emptied, never deleted.
    if (std::FILE* f = std::fopen(LogfilePath().c_str(), "w+")) {
        std::fclose(f);
        return;
    }
    platform::ShowMessage(Tr("Fehler", "Error"),
                          Tr("Fehler: Logfile \"qvlog.txt\" kann nicht geloescht werden!",
                             "Error: Could not delete logfile qvlog.txt!"),
                          platform::Icon::Error);
}

void WireLogfile(TQV& qv) {
    // The menu item's check mark follows the switch, which the handler toggles (a click by the user,
    // never a check mark set by code).
    QObject::connect(qv.Logfileon, &QAction::triggered, &qv, [&qv] { qv.LogfileonClick(); });
    QObject::connect(qv.ShowLogfile, &QAction::triggered, &qv, [&qv] { qv.ShowLogfileClick(); });
    QObject::connect(qv.SpeedLogfile, &QAbstractButton::clicked, &qv, [&qv] { qv.ShowLogfileClick(); });
    QObject::connect(qv.ClearLogfile, &QAction::triggered, &qv, [&qv] { qv.ClearLogfileClick(); });
    qv.WriteLogfileEntryStep = [](QObject*) { WriteLogfileEntry(); };
}
