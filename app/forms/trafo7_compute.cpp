#include "app/forms/trafo7_compute.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo7_views.h"
#include "app/forms/trafo_para.h"
#include "app/help.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/text_table.h"
#include "estimation/adjustment.h"
#include "estimation/protocol.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

TTrafo7Compute* Trafo7Compute = nullptr;

namespace {

using platform::Tr;
using texts::Prop;

// Longest path the dialog keeps (a longer choice is cut).
constexpr std::size_t kMaxPathChars = 255;
// Arc seconds to radians, as the estimation takes its start values.
constexpr double kArcSecToRad = 4.848136811111111e-06;

// clang-format off
const texts::TextRow kComputeTexts[] = {
    {"", Prop::Form, "BRELMOND: Berechnung von Transformationsparametern (Bursa-Wolf-Modell)",
     "BRELMOND: Calculation of transformation parameter (Bursa-Wolf-Model)"},
    {"LabelDateiCaption", Prop::Caption, "1) Dateiauswahl (3d-kartesische Koordinaten XYZ)", "1) Select files (3d-cartesian coordinates XYZ)"},
    {"LabelDateiStart", Prop::Caption, "Datei Startsystem (3D):", "File start system (3D):"},
    {"LabelDateiZiel", Prop::Caption, "Datei Zielsystem (3D):", "File target system (3D):"},
    {"LabelDatensaetzeStart", Prop::Caption, "Daten:", "Data:"},
    {"Label2", Prop::Caption, "2) Auswahl der Stützpunkte und Einzel-Gewichtung:", "2) Select identical points and weighting:"},
    {"Label4", Prop::Caption, "Punkt-Name", "Point name"},
    {"Label5", Prop::Caption, "X-Start", "X Start"},
    {"Label6", Prop::Caption, "Y-Start", "Y Start"},
    {"Label7", Prop::Caption, "Z-Start", "Z Start"},
    {"Label8", Prop::Caption, "X-Ziel", "X Target"},
    {"Label9", Prop::Caption, "Y-Ziel", "Y Target"},
    {"Label10", Prop::Caption, "Z-Ziel", "Z Target"},
    {"Label11", Prop::Caption, "Gewicht", "Weight"},
    {"Label12", Prop::Caption, "Stützpunkt", "Ident. point"},
    {"LabelAnzStuetzGesamt", Prop::Caption, "Anzahl der Stützpunkte: 0", "Number of identical points: 0"},
    {"LabelAuswahlStuetzpunkte", Prop::Caption, "Ausgewählte Stützpunkte: 0", "Selected identical points: 0"},
    {"btnGewicht", Prop::Caption, "Gewicht", "Weighting"},
    {"btnPunktwahl", Prop::Caption, "Gebiet", "Area"},
    {"LabelBerechnung", Prop::Caption, "3) Parameter der Ausgleichung", "3) Parameter of Adjustment"},
    {"RdBtnL2Norm", Prop::Caption, "Standard-Ausgleichung (L2-Norm)", "L2-Adjustment (Default)"},
    {"LabelMaxIteration1", Prop::Caption, "Max. Iterationen", "Max. iterations"},
    {"RdBtnRobust", Prop::Caption, "Robuste Parameterschätzung", "Robust Adjustment"},
    {"LabelC", Prop::Caption, "Faktor Re-Gewichtung", "Factor for new weighting"},
    {"LabelSigmaNull", Prop::Caption, "s0 der Re-Gewichtung [m]", "s0 of new weighting [m]"},
    {"LabelMaxIteration2", Prop::Caption, "Max. Iterationen", "Max. iterations"},
    {"CheckBoxAusreisser", Prop::Caption, "Ausreisser-Test", "Test for outliers"},
    {"CheckBoxFinalL2", Prop::Caption, "Abschlußlauf: Standard L2-Norm", "Final Run: L2-Adjustment"},
    {"CheckBoxPointElimination", Prop::Caption, "Punktelimination", "Eliminate point"},
    {"LabelSchwellwert", Prop::Caption, "Schwellwert", "Threshold"},
    {"LabelDateiErgebnis", Prop::Caption, "Datei Ergebnisprotokoll:", "File for protocol:"},
    {"Label3", Prop::Caption, "4) Ergebnis", "4) Result"},
    {"Labels0", Prop::Caption, "s0 der  Gewichtseinheit: ", "s0 of weighting unit "},
    {"ButtonBerechnung", Prop::Caption, "Start der Berechnung   ", "Start calculation   "},
    {"ButtonAbspeichern", Prop::Caption, "Transformationsparameter abspeichern", "Save transformation parameter"},
    {"BtnDruck", Prop::Caption, "Drucken...", "Print..."},
    {"BitBtn2", Prop::Caption, "Abbrechen", "Cancel"},
    {"LabelSchaetzparameter", Prop::Caption, "Feste Parameter in der Ausgleichung:", "Fixed parameter in adjustment:"},
    {"SpdBtnDateiStart", Prop::Hint, "Öffnet Datei im Startsystem (3d-kartesische Koordinaten !)", "Open file in start system (3d-cartesian coordinates !)"},
    {"SpdBtnDateiZiel", Prop::Hint, "Öffnet Datei im Zielsystem ((3d-kartesische Koordinaten !)", "Open file in target system (3d-cartesian coordinates !)"},
    {"SpdBtnDateiErgebnis", Prop::Hint, "Öffnet Ergebnisdatei", "Open protocol file"},
    {"btnGoogleEarth", Prop::Hint, "Zeige Punkte in Google Earth", "Show points in Google Earth"},
    {"btnPunktwahl", Prop::Hint, "Wähle Transformationsgebiet für Punktauswahl", "Selet area of transformation for point selection"},
    {"btnGewicht", Prop::Hint, "Wähle Gewichtung der Stützpunkte", "Set weighting of identical points"},
};
// clang-format on

using formctl::Make;
using formctl::MakeLabel;

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    return formctl::MakeButton(parent, name, text, x, y, w, 24);
}

QToolButton* MakeOpenButton(QWidget* parent, const char* name, int x, int y) {
    auto* b = Make<QToolButton>(parent, name, x, y, 24, 22);
    b->setText("...");
    return b;
}

QLineEdit* MakeReadOnly(QWidget* parent, const char* name, int x, int y, int w) {
    auto* e = Make<QLineEdit>(parent, name, x, y, w, 20);
    e->setReadOnly(true);
    return e;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int x, int y, int w) {
    auto* m = Make<QPlainTextEdit>(parent, name, x, y, w, 22);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return m;
}

QListWidget* MakeList(QWidget* parent, const char* name, std::initializer_list<const char*> items, int x, int y,
                      int w) {
    auto* l = Make<QListWidget>(parent, name, x, y, w, 40);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* s : items) l->addItem(QString::fromUtf8(s));
    return l;
}

std::string Fmt(const char* format, double v) {
    return FormatText(format, v);
}

std::string FmtInt(const char* format, int v) {
    return FormatText(format, v);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

std::string CutPath(std::string path) {
    if (path.size() > kMaxPathChars) path.resize(kMaxPathChars);
    return path;
}

void SetRed(QLineEdit* e, bool red) { formctl::SetTextColour(e, red ? Qt::red : Qt::black); }

void InputErrorMessage() {
    platform::ShowMessage(Tr("Fehler", "Error"), Tr("Bitte Eingabefehler korrigieren", "Please correct input error"),
                          platform::Icon::Error);
}

// Checks a field as a number and writes its normalised text back; a failing field turns red and the
// error box is shown.
bool CheckField(QLineEdit* e, double* value) {
    std::string t = S(e);
    const bool ok = CheckNumericInput(t, "");
    e->setText(Q(t));
    if (!ok) {
        SetRed(e, true);
        InputErrorMessage();
        return false;
    }
    SetRed(e, false);
    *value = std::strtod(t.c_str(), nullptr);
    return true;
}

constexpr auto& Formatted = FormatText;

// Names the lines of a file of identical points that are no point (a coordinate missing or not a
// number): they are not read, so that none becomes a point with another point's coordinates.
void ShowRefusedLines(const std::string& path, const XyzReadReport& report) {
    std::string text = Formatted(Tr("Datei %s:\n%d Zeile(n) ohne Punkt, nicht gelesen:\n",
                                    "File %s:\n%d line(s) without a point, not read:\n"),
                                 path.c_str(), report.refusedCount);
    for (const XyzRefusedLine& line : report.refused) {
        const std::string shown = platform::Cp1252ToUtf8(line.text);
        text += Formatted(Tr("Zeile %d: ", "Line %d: "), line.lineNumber);
        text += Formatted(line.missing ? Tr("falsche Eingabe: %s Koordinaten fehlen !\n",
                                            "Wrong input: %s Coordinates missing !\n")
                                       : Tr("falsche Eingabe: %s ungültige Zahl !\n", "Wrong input: %s Invalid number !\n"),
                          shown.c_str());
    }
    const int more = report.refusedCount - static_cast<int>(report.refused.size());
    if (more > 0) text += Formatted(Tr("... und %d weitere\n", "... and %d more\n"), more);
    platform::ShowMessage(Tr("Fehler", "Error"), text, platform::Icon::Warning);
}

// The progress form as the adjustment drives it.
class FormProgressDriver final : public AdjustmentProgress {
public:
    void Begin(double step) override {
        step_ = step;
        position_ = 0.0;
        if (!FormProgress) return;
        FormProgress->ProgressBarComp->setValue(0);
        FormProgress->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void Pass(const std::string& caption) override {
        if (!FormProgress) return;
        FormProgress->setWindowTitle(Q(caption));
        QProgressBar* bar = FormProgress->ProgressBarComp;
        // The position is kept in fractions: at 250 iterations a pass moves the bar 0.4 per cent.
        position_ += step_;
        bar->setValue(std::min(bar->maximum(), bar->minimum() + static_cast<int>(position_)));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void End() override {
        if (FormProgress) FormProgress->hide();
    }

private:
    double step_ = 1.0;
    double position_ = 0.0;
};

}  // namespace

// ---- the form -----------------------------------------------------------------------------------

TTrafo7Compute::TTrafo7Compute(QWidget* parent) : QDialog(parent) {
    Trafo7Compute = this;
    setObjectName("Trafo7Compute");
    SetHelpContext(this, kHelpContextEstimation);
    setModal(true);
    formctl::SmallFont(this);
    setFixedSize(790, 640);
    auto bold = [](QLabel* l) {
        QFont b = l->font();
        b.setBold(true);
        l->setFont(b);
    };

    // 1) files
    LabelDateiCaption = MakeLabel(this, "LabelDateiCaption", "1) Dateiauswahl (3d-kartesische Koordinaten XYZ)", 10, 8, 500);
    bold(LabelDateiCaption);
    LabelDatensaetzeStart = MakeLabel(this, "LabelDatensaetzeStart", "Daten:", 600, 14, 80);
    SpdBtnDateiStart = MakeOpenButton(this, "SpdBtnDateiStart", 10, 30);
    LabelDateiStart = MakeLabel(this, "LabelDateiStart", "Datei Startsystem (3D):", 40, 33, 150);
    MemoDateiStart = MakeMemo(this, "MemoDateiStart", 190, 30, 404);
    EditAnzDataStart = MakeReadOnly(this, "EditAnzDataStart", 600, 31, 110);
    CheckBoxViewStart = Make<QCheckBox>(this, "CheckBoxViewStart", 720, 32, 60, 18);
    CheckBoxViewStart->setText("View");
    SpdBtnDateiZiel = MakeOpenButton(this, "SpdBtnDateiZiel", 10, 56);
    LabelDateiZiel = MakeLabel(this, "LabelDateiZiel", "Datei Zielsystem (3D):", 40, 59, 150);
    MemoDateiZiel = MakeMemo(this, "MemoDateiZiel", 190, 56, 404);
    EditAnzDataZiel = MakeReadOnly(this, "EditAnzDataZiel", 600, 57, 110);
    CheckBoxViewZiel = Make<QCheckBox>(this, "CheckBoxViewZiel", 720, 58, 60, 18);
    CheckBoxViewZiel->setText("View");
    SpdBtnDateiZiel->setEnabled(false);
    LabelDateiZiel->setEnabled(false);

    // 2) identical points
    Label2 = MakeLabel(this, "Label2", "2) Auswahl der Stützpunkte und Einzel-Gewichtung:", 10, 90, 400);
    bold(Label2);
    btnPunktwahl = MakeButton(this, "btnPunktwahl", "Gebiet", 420, 86, 80);
    texts::ApplyHint(btnPunktwahl, "Wähle Transformationsgebiet für Punktauswahl");
    btnGoogleEarth = MakeButton(this, "btnGoogleEarth", "Google E.", 506, 86, 80);
    ButtonGoogleEarthEllDMS1 = Make<QToolButton>(this, "ButtonGoogleEarthEllDMS1", 506, 86, 30, 24);
    ButtonGoogleEarthEllDMS1->setText("GE");
    ButtonGoogleEarthEllDMS1->setVisible(false);
    btnGewicht = MakeButton(this, "btnGewicht", "Gewicht", 592, 86, 80);
    texts::ApplyHint(btnGewicht, "Wähle Gewichtung der Stützpunkte");
    LabelAnzStuetzGesamt = MakeLabel(this, "LabelAnzStuetzGesamt", "Anzahl der Stützpunkte: 0", 10, 112, 250);
    LabelAuswahlStuetzpunkte = MakeLabel(this, "LabelAuswahlStuetzpunkte", "Ausgewählte Stützpunkte: 0", 270, 112, 250);

    struct Col {
        const char* heading;
        const char* headingText;
        const char* editName;
        std::array<QLineEdit*, 3>* edits;
        int x, w;
    } cols[] = {
        {nullptr, nullptr, "Editlfd", &Editlfd, 10, 34},
        {"Label4", "Punkt-Name", "EditName", &EditName, 46, 96},
        {"Label5", "X-Start", "EditXs", &EditXs, 144, 82},
        {"Label6", "Y-Start", "EditYs", &EditYs, 228, 82},
        {"Label7", "Z-Start", "EditZs", &EditZs, 312, 82},
        {"Label8", "X-Ziel", "EditXz", &EditXz, 396, 82},
        {"Label9", "Y-Ziel", "EditYz", &EditYz, 480, 82},
        {"Label10", "Z-Ziel", "EditZz", &EditZz, 564, 82},
        {"Label11", "Gewicht", "EditP", &EditP, 648, 60},
    };
    int h = 0;
    for (const Col& c : cols) {
        if (c.heading) GridHeadings[h++] = MakeLabel(this, c.heading, c.headingText, c.x, 132, c.w);
        for (int r = 0; r < 3; ++r) {
            const std::string name = std::string(c.editName) + std::to_string(r + 1);
            (*c.edits)[r] = Make<QLineEdit>(this, name.c_str(), c.x, 150 + 22 * r, c.w, 20);
            // Only the weights are typed; the other columns are read-only.
            (*c.edits)[r]->setReadOnly(c.edits != &EditP);
        }
    }
    GridHeadings[h++] = MakeLabel(this, "Label12", "Stützpunkt", 712, 132, 70);
    for (int r = 0; r < 3; ++r) {
        const std::string name = "ChkBoxStuetz" + std::to_string(r + 1);
        ChkBoxStuetz[r] = Make<QCheckBox>(this, name.c_str(), 730, 151 + 22 * r, 20, 18);
        ChkBoxStuetz[r]->setEnabled(false);
        EditP[r]->installEventFilter(this);
    }
    UpDownNr = Make<QWidget>(this, "UpDownNr", 756, 150, 22, 64);
    UpDownNrUp = Make<QToolButton>(UpDownNr, "UpDownNrUp", 0, 0, 22, 32);
    UpDownNrUp->setArrowType(Qt::UpArrow);
    UpDownNrDown = Make<QToolButton>(UpDownNr, "UpDownNrDown", 0, 32, 22, 32);
    UpDownNrDown->setArrowType(Qt::DownArrow);

    // 3) adjustment
    LabelBerechnung = MakeLabel(this, "LabelBerechnung", "3) Parameter der Ausgleichung", 10, 226, 400);
    bold(LabelBerechnung);
    RdBtnL2Norm = Make<QRadioButton>(this, "RdBtnL2Norm", 10, 246, 230, 18);
    RdBtnL2Norm->setText(QString::fromUtf8("Standard-Ausgleichung (L2-Norm)"));
    LabelMaxIteration1 = MakeLabel(this, "LabelMaxIteration1", "Max. Iterationen", 28, 268, 110);
    ListBoxMaxIteration1 = MakeList(this, "ListBoxMaxIteration1", {"3", "5", "10", "25", "100"}, 140, 266, 60);
    RdBtnRobust = Make<QRadioButton>(this, "RdBtnRobust", 10, 314, 230, 18);
    RdBtnRobust->setText(QString::fromUtf8("Robuste Parameterschätzung"));
    LabelMaxIteration2 = MakeLabel(this, "LabelMaxIteration2", "Max. Iterationen", 28, 336, 110);
    ListBoxMaxIteration2 = MakeList(this, "ListBoxMaxIteration2", {"10", "25", "50", "100", "250"}, 140, 334, 60);
    LabelC = MakeLabel(this, "LabelC", "Faktor Re-Gewichtung", 28, 380, 140);
    ListBoxC = MakeList(this, "ListBoxC", {"1", "2", "3"}, 170, 378, 60);
    LabelSigmaNull = MakeLabel(this, "LabelSigmaNull", "s0 der Re-Gewichtung [m]", 28, 424, 152);
    ListBoxSigmaNull = MakeList(this, "ListBoxSigmaNull",
                                {"s0 of adjsustment", "0.0001", "0.001", "0.01", "0.02", "0.03", "0.05", "0.10", "0.25",
                                 "0.50", "1.00"},
                                182, 422, 130);
    CheckBoxFinalL2 = Make<QCheckBox>(this, "CheckBoxFinalL2", 28, 468, 240, 18);
    CheckBoxFinalL2->setText(QString::fromUtf8("Abschlußlauf: Standard L2-Norm"));
    CheckBoxAusreisser = Make<QCheckBox>(this, "CheckBoxAusreisser", 300, 246, 200, 18);
    CheckBoxAusreisser->setText(QString::fromUtf8("Ausreisser-Test"));
    LabelSchwellwert = MakeLabel(this, "LabelSchwellwert", "Ausreißerschwellwert", 318, 268, 120);
    EditSchwellwert = Make<QLineEdit>(this, "EditSchwellwert", 440, 266, 60, 20);
    EditSchwellwert->setText("0,10");
    LabelSchwellwertEinheit = MakeLabel(this, "LabelSchwellwertEinheit", "m", 504, 268, 20);
    RdGroupSN = Make<QGroupBox>(this, "RdGroupSN", 318, 290, 190, 64);
    RdGroupSN->setTitle("S = 1-alpha");
    const char* levels[4] = {"0,90", "0,95", "0,99", "0,999"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "RdGroupSN_" + std::to_string(i);
        RdGroupSNItems[i] = Make<QRadioButton>(RdGroupSN, name.c_str(), 8 + 90 * (i % 2), 20 + 20 * (i / 2), 84, 18);
        RdGroupSNItems[i]->setText(levels[i]);
    }
    RdGroupSNItems[1]->setChecked(true);
    CheckBoxPointElimination = Make<QCheckBox>(this, "CheckBoxPointElimination", 318, 360, 190, 18);
    CheckBoxPointElimination->setText("Punktelimination");

    LabelSchaetzparameter = MakeLabel(this, "LabelSchaetzparameter", "Feste Parameter in der Ausgleichung:", 540, 246, 240);
    const char* estNames[7] = {"X0", "Y0", "Z0", "EX", "EY", "EZ", "PPM"};
    const char* estBoxes[7] = {"CheckBoxEstX0", "CheckBoxEstY0", "CheckBoxEstZ0", "CheckBoxEstEX",
                               "CheckBoxEstEY", "CheckBoxEstEZ", "CheckBoxEstPPM"};
    const char* estEdits[7] = {"EditEstX0", "EditEstY0", "EditEstZ0", "EditEstEX", "EditEstEY", "EditEstEZ", "EditEstPPM"};
    const char* estUnits[7] = {"m", "m", "m", "[\"]", "[\"]", "[\"]", "ppm"};
    for (int k = 0; k < 7; ++k) {
        const int y = 266 + 24 * k;
        CheckBoxEst[k] = Make<QCheckBox>(this, estBoxes[k], 540, y + 1, 60, 18);
        CheckBoxEst[k]->setText(estNames[k]);
        EditEst[k] = Make<QLineEdit>(this, estEdits[k], 604, y, 110, 20);
        EditEst[k]->setMaxLength(12);
        MakeLabel(this, ("LabelEst" + std::string(estNames[k])).c_str(), estUnits[k], 718, y + 2, 40);
    }

    // 4) result
    Label3 = MakeLabel(this, "Label3", "4) Ergebnis", 10, 500, 200);
    bold(Label3);
    ButtonBerechnung = MakeButton(this, "ButtonBerechnung", "Start der Berechnung      ", 10, 520, 180);
    LabelName7P = MakeLabel(this, "LabelName7P", "Name ", 10, 552, 40);
    EditName7P = Make<QLineEdit>(this, "EditName7P", 50, 550, 140, 20);
    struct Res {
        QLineEdit** value;
        const char* valueName;
        QLineEdit** sigma;
        const char* sigmaName;
        const char* label;
    } res[] = {
        {&Editx0, "Editx0", &Editsx0, "Editsx0", "x0 [m]: "},   {&Edity0, "Edity0", &Editsy0, "Editsy0", "y0 [m]:"},
        {&Editz0, "Editz0", &Editsz0, "Editsz0", "z0 [m]:"},    {&Editex, "Editex", &Editsex, "Editsex", "ex [\"]:"},
        {&Editey, "Editey", &Editsey, "Editsey", "ey [\"]:"},   {&Editez, "Editez", &Editsez, "Editsez", "ez [\"]:"},
        {&Editppm, "Editppm", &Editsppm, "Editsppm", "m [ppm]:"},
    };
    for (int k = 0; k < 7; ++k) {
        const int col = k < 4 ? 0 : 1, row = k < 4 ? k : k - 4;
        const int x = 260 + 270 * col, y = 500 + 22 * row;
        const std::string n = res[k].valueName;
        MakeLabel(this, ("Label" + n.substr(4)).c_str(), res[k].label, x, y + 2, 56);
        *res[k].value = MakeReadOnly(this, res[k].valueName, x + 58, y, 90);
        MakeLabel(this, ("LabelPM" + n.substr(4)).c_str(), "+/-", x + 152, y + 2, 20);
        *res[k].sigma = MakeReadOnly(this, res[k].sigmaName, x + 174, y, 80);
    }
    Labels0 = MakeLabel(this, "Labels0", "s0 der  Gewichtseinheit: ", 530, 570, 254);
    ButtonAbspeichern = MakeButton(this, "ButtonAbspeichern", "Transformationsparameter abspeichern", 10, 578, 240);
    SpdBtnDateiErgebnis = MakeOpenButton(this, "SpdBtnDateiErgebnis", 10, 608);
    LabelDateiErgebnis = MakeLabel(this, "LabelDateiErgebnis", "Datei Ergebnisprotokoll:", 40, 611, 140);
    MemoDateiErgebnis = MakeMemo(this, "MemoDateiErgebnis", 184, 608, 238);
    CheckBoxViewErgebnis = Make<QCheckBox>(this, "CheckBoxViewErgebnis", 428, 610, 18, 18);
    LabelViewErgebnsi = MakeLabel(this, "LabelViewErgebnsi", "View", 448, 611, 34);
    BtnDruck = MakeButton(this, "BtnDruck", "Drucken...", 486, 606, 70);
    ButtonResetDefault = MakeButton(this, "ButtonResetDefault", "Reset ", 560, 606, 56);
    BitBtnOk = MakeButton(this, "BitBtnOk", "OK", 622, 606, 76);
    BitBtn2 = MakeButton(this, "BitBtn2", "Abbrechen", 704, 606, 76);
    texts::ApplyHint(SpdBtnDateiStart, "Öffnet Datei im Startsystem (3d-kartesische Koordinaten !)");
    texts::ApplyHint(SpdBtnDateiZiel, "Öffnet Datei im Zielsystem ((3d-kartesische Koordinaten !)");
    texts::ApplyHint(SpdBtnDateiErgebnis, "Öffnet Ergebnisdatei");
    texts::ApplyHint(btnGoogleEarth, "Zeige Punkte in Google Earth");
    for (QLabel* l : {LabelDateiStart, LabelDateiZiel, LabelDateiErgebnis, LabelViewErgebnsi}) l->installEventFilter(this);

    // Each control to the handler of its name. Check boxes and radio buttons follow changes made by
    // code as well, as the dialog's resets rely on.
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpdBtnDateiStart, &QToolButton::clicked, this, [this] { SpdBtnDateiStartClick(); });
    connect(SpdBtnDateiZiel, &QToolButton::clicked, this, [this] { SpdBtnDateiZielClick(); });
    connect(SpdBtnDateiErgebnis, &QToolButton::clicked, this, [this] { SpdBtnDateiErgebnisClick(); });
    connect(CheckBoxViewStart, &QCheckBox::toggled, this, [this] { CheckBoxViewStartClick(); });
    connect(CheckBoxViewZiel, &QCheckBox::toggled, this, [this] { CheckBoxViewZielClick(); });
    connect(CheckBoxViewErgebnis, &QCheckBox::toggled, this, [this] { CheckBoxViewErgebnisClick(); });
    connect(UpDownNrUp, &QToolButton::clicked, this, [this] { UpDownNrClick(UpDownButton::Up); });
    connect(UpDownNrDown, &QToolButton::clicked, this, [this] { UpDownNrClick(UpDownButton::Down); });
    connect(ButtonBerechnung, &QPushButton::clicked, this, [this] { ButtonBerechnungClick(); });
    connect(RdBtnL2Norm, &QRadioButton::toggled, this, [this](bool on) { if (on) RdBtnL2NormClick(); });
    connect(RdBtnRobust, &QRadioButton::toggled, this, [this](bool on) { if (on) RdBtnRobustClick(); });
    connect(CheckBoxAusreisser, &QCheckBox::toggled, this, [this] { CheckBoxAusreisserClick(); });
    connect(CheckBoxPointElimination, &QCheckBox::toggled, this, [this] { CheckBoxPointEliminationClick(); });
    connect(CheckBoxFinalL2, &QCheckBox::toggled, this, [this] { CheckBoxFinalL2Click(); });
    connect(btnGewicht, &QPushButton::clicked, this, [this] { btnGewichtClick(); });
    connect(btnPunktwahl, &QPushButton::clicked, this, [this] { btnPunktwahlClick(); });
    connect(ButtonAbspeichern, &QPushButton::clicked, this, [this] { ButtonAbspeichernClick(); });
    connect(ButtonResetDefault, &QPushButton::clicked, this, [this] { ButtonResetDefaultClick(); });
    WireOutputCommands();
    FormCreate();
}

TTrafo7Compute::~TTrafo7Compute() {
    UnregisterWindowPlace(this);
    if (Trafo7Compute == this) Trafo7Compute = nullptr;
}

void TTrafo7Compute::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormCreate();
}

void TTrafo7Compute::done(int result) {
    FormClose();
    QDialog::done(result);
}

bool TTrafo7Compute::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (QLineEdit* e : EditP)
            if (watched == e) EditP1Exit();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The labels beside the file buttons and the protocol's view box act as they do.
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && label->isEnabled()) {
            if (label == LabelDateiStart) SpdBtnDateiStartClick();
            else if (label == LabelDateiZiel) SpdBtnDateiZielClick();
            else if (label == LabelDateiErgebnis) SpdBtnDateiErgebnisClick();
            else if (label == LabelViewErgebnsi) CheckBoxViewErgebnis->toggle();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTrafo7Compute::FormCreate() {
    if (resetting_) return;
    resetting_ = true;
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&resetting_};

    setWindowTitle(QString::fromUtf8(Tr("BRELMOND: Berechnung von Transformationsparametern (Bursa-Wolf-Modell)",
                                        "BRELMOND: Calculation of transformation parameter (Bursa-Wolf-Model)")));
    LabelDateiStart->setEnabled(true);
    SpdBtnDateiStart->setEnabled(true);
    Points.PairCount = 0;
    [[maybe_unused]] const int entered = ::chdir(platform::ProgramDir);
    Points.StartPoints.clear();
    Points.TargetPoints.clear();
    StartFilePath.clear();
    TargetFilePath.clear();
    if (!ResetProtocolFile(platform::ProgramDir, &ProtocolPath)) return;

    MemoDateiErgebnis->setPlainText(Q(ProtocolPath));
    MemoDateiStart->setPlainText(Q(StartFilePath));
    MemoDateiZiel->setPlainText(Q(TargetFilePath));
    EditAnzDataStart->setText(Q(FmtInt("%12d", Points.StartPointCount())));
    EditAnzDataZiel->setText(Q(FmtInt("%12d", Points.TargetPointCount())));

    // A list keeps the item chosen at an earlier opening.
    if (ListBoxMaxIteration1->currentRow() < 0) ListBoxMaxIteration1->setCurrentRow(3);
    if (ListBoxC->currentRow() < 0) ListBoxC->setCurrentRow(0);
    if (ListBoxSigmaNull->currentRow() < 0) ListBoxSigmaNull->setCurrentRow(0);
    if (ListBoxMaxIteration2->currentRow() < 0) ListBoxMaxIteration2->setCurrentRow(3);

    EditName7P->setText("NoName");
    CheckBoxViewStart->setChecked(false);
    CheckBoxViewZiel->setChecked(false);
    CheckBoxViewErgebnis->setChecked(false);
    ShowRows(PointRowsView{});
    LabelAuswahlStuetzpunkte->clear();

    RdBtnL2Norm->setChecked(true);
    RdBtnL2NormClick();
    CheckBoxAusreisser->setChecked(true);
    CheckBoxAusreisserClick();
    RdGroupSNItems[1]->setChecked(true);
    CheckBoxPointElimination->setChecked(true);
    CheckBoxFinalL2->setChecked(true);
    PointElimination = 1;
    FinalL2Run = 1;

    for (QLineEdit* e : {Editx0, Edity0, Editz0, Editex, Editey, Editez, Editppm, Editsx0, Editsy0, Editsz0, Editsex,
                         Editsey, Editsez, Editsppm})
        e->clear();
    for (int k = 0; k < 7; ++k) {
        EditEst[k]->setText("0.0");
        SetRed(EditEst[k], false);
        CheckBoxEst[k]->setChecked(false);
    }
    ButtonBerechnung->setEnabled(false);
    ButtonAbspeichern->setEnabled(false);

    ReadWindowPlace(this, "Trafo7Comp", false);
    RegisterWindowPlace("Trafo7Comp", this);
    SetLanguageTrafo7Compute(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguageTrafo7Compute", SetLanguageTrafo7Compute);
}

void TTrafo7Compute::ReleaseArrays() {
    Points.StartPoints.clear();
    Points.TargetPoints.clear();
    Points.PairStart.clear();
    Points.PairTarget.clear();
    Points.PairSelected.clear();
    Points.PairWeight.clear();
    Points.PairCount = 0;
}

void TTrafo7Compute::FormClose() { ReleaseArrays(); }

// ---- files --------------------------------------------------------------------------------------

void TTrafo7Compute::ReadPointFile(bool start) {
    QCheckBox* view = start ? CheckBoxViewStart : CheckBoxViewZiel;
    if (view->isChecked()) view->setChecked(false);
    platform::FileDialogRequest req;
    req.title = start ? Tr("Datei mit Start-Koordinaten öffnen ...", "Open file of coordinates in start system...")
                      : Tr("Datei mit Ziel-Koordinaten öffnen ...", "Open file of coordinates in target system...");
    req.filter = "*.*|*.*";
    req.mustExist = true;
    const std::optional<std::string> chosen = platform::Current().fileDialogs->GetOpenFileName(req);
    if (!chosen) return;
    platform::Current().cursor->Hourglass();
    std::string& path = start ? StartFilePath : TargetFilePath;
    path = CutPath(*chosen);
    // One open serves the count and the reading.
    std::FILE* f = nullptr;
    if (!OpenFileRetry(&f, path, "r")) {
        platform::Current().cursor->Restore();
        return;
    }
    (start ? MemoDateiStart : MemoDateiZiel)->setPlainText(Q(path));
    (start ? EditAnzDataStart : EditAnzDataZiel)->setText(Q(FmtInt("%12d", CountDataLines(path))));
    std::vector<PointRecord>& points = start ? Points.StartPoints : Points.TargetPoints;
    points.clear();
    XyzReadReport report;
    const bool read = ReadXyzPointFile(f, &points, &report);
    std::fclose(f);
    platform::Current().cursor->Restore();
    if (!read) {
        points.clear();
        return;
    }
    if (report.refusedCount > 0) ShowRefusedLines(path, report);
    if (start) {
        LabelDateiStart->setEnabled(false);
        SpdBtnDateiStart->setEnabled(false);
        LabelDateiZiel->setEnabled(true);
        SpdBtnDateiZiel->setEnabled(true);
    } else {
        LabelDateiZiel->setEnabled(false);
        SpdBtnDateiZiel->setEnabled(false);
        ShowPairing(MatchIdenticalPoints(&Points));
    }
}

void TTrafo7Compute::SpdBtnDateiStartClick() { ReadPointFile(true); }
void TTrafo7Compute::SpdBtnDateiZielClick() { ReadPointFile(false); }

void TTrafo7Compute::SpdBtnDateiErgebnisClick() {
    if (CheckBoxViewErgebnis->isChecked()) CheckBoxViewErgebnis->setChecked(false);
    platform::FileDialogRequest req;
    req.title = Tr("Ergebnisprotokoll speichern unter ...", "Save protocol in file ...");
    req.filter = "*.txt|*.txt|*.*|*.*";
    // The computation replaces the file; an existing one only when the user says so here.
    const std::optional<std::string> chosen = platform::ChooseFileToReplace(req);
    if (!chosen) return;
    ProtocolPath = CutPath(*chosen);
    // Created when missing, to know it can be written; what it holds stays until the computation
    // writes its protocol into it.
    std::FILE* f = nullptr;
    if (!OpenFileRetry(&f, ProtocolPath, "a")) return;
    MemoDateiErgebnis->setPlainText(Q(ProtocolPath));
    std::fclose(f);
}

void TTrafo7Compute::ShowFileView(bool start) {
    QCheckBox* box = start ? CheckBoxViewStart : CheckBoxViewZiel;
    TQVViewDatei* view = start ? static_cast<TQVViewDatei*>(QVViewDatei1) : static_cast<TQVViewDatei*>(QVViewDatei2);
    const std::string& path = start ? StartFilePath : TargetFilePath;
    if (box->isChecked()) {
        std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
        if (!f) {
            box->setChecked(false);  // its handler hides the view
            return;
        }
        std::fclose(f);
        platform::Current().cursor->Hourglass();
        // The count shows the file's data lines; the records used for pairing stay as read. One
        // reading of the file serves the view and the count.
        const bool held = view && view->Memo()->LoadFile(path);
        (start ? EditAnzDataStart : EditAnzDataZiel)
            ->setText(Q(FmtInt("%12d", held ? CountDataLines(view->Memo()->Lines()) : CountDataLines(path))));
        if (view) {
            view->setWindowTitle(Q(path));
            view->show();
        }
        platform::Current().cursor->Restore();
    } else if (view) {
        view->hide();
    }
}

void TTrafo7Compute::CheckBoxViewStartClick() {
    // The start view alone takes the protocol view's place, whichever way its box went.
    if (CheckBoxViewErgebnis->isChecked()) CheckBoxViewErgebnis->setChecked(false);
    ShowFileView(true);
}

void TTrafo7Compute::CheckBoxViewZielClick() { ShowFileView(false); }

void TTrafo7Compute::CheckBoxViewErgebnisClick() {
    TViewErgebnisTrafoBerechnung* view = ViewErgebnisTrafoBerechnung;
    if (!view) return;
    if (!CheckBoxViewErgebnis->isChecked()) {
        view->hide();
        return;
    }
    [[maybe_unused]] const int entered = ::chdir(platform::ProgramDir);
    platform::Current().cursor->Hourglass();
    view->show();
    QString text;
    if (ReadViewText(ProtocolPath, &text)) view->MemoErgebnis->setPlainText(text);
    else platform::ShowMessage("Info", Tr("Stop - Datei ist zum Betrachten zu groß!", "Stop - File to big for viewing!"),
                               platform::Icon::Information);
    platform::Current().cursor->Restore();
}

// ---- the point grid -----------------------------------------------------------------------------

void TTrafo7Compute::ShowPairing(const PairingView& view) {
    LabelAnzStuetzGesamt->setText(Q(view.LabelAnzStuetzGesamt));
    ButtonBerechnung->setEnabled(view.enableCompute);
    ShowRows(view.rows);
}

void TTrafo7Compute::ShowRows(const PointRowsView& view) {
    for (int r = 0; r < 3; ++r) {
        const PointRowTexts& t = view.rows[r];
        Editlfd[r]->setText(Q(t.lfd));
        EditName[r]->setText(Q(t.name));
        EditXs[r]->setText(Q(t.xs));
        EditYs[r]->setText(Q(t.ys));
        EditZs[r]->setText(Q(t.zs));
        EditXz[r]->setText(Q(t.xz));
        EditYz[r]->setText(Q(t.yz));
        EditZz[r]->setText(Q(t.zz));
        EditP[r]->setText(Q(t.weight));
        for (QLineEdit* e : {EditXs[r], EditYs[r], EditZs[r], EditXz[r], EditYz[r], EditZz[r], EditP[r]}) SetRed(e, false);
        ChkBoxStuetz[r]->setChecked(t.shown && t.selected);
    }
    LabelAuswahlStuetzpunkte->setText(Q(view.LabelAuswahlStuetzpunkte));
}

int TTrafo7Compute::RowPair(int r) const {
    const std::string t = StripBlanks(S(Editlfd[r]));
    if (t.empty()) return -1;
    const int i = std::atoi(t.c_str()) - 1;
    return i >= 0 && i < Points.PairCount ? i : -1;
}

void TTrafo7Compute::EditP1Exit() {
    if (Points.PairCount <= 0) return;
    for (int r = 0; r < 3; ++r) {
        const int i = RowPair(r);
        if (i < 0) continue;
        double w = 0.0;
        if (!CheckField(EditP[r], &w)) return;
        if (w >= kMinSelectedWeight) {
            if (w > 10000.0) w = 10000.0;
            EditP[r]->setText(Q(Fmt("%.3lf", w)));
            Points.PairSelected[i] = 1;
        } else {
            w = 1e-12;
            EditP[r]->setText("0.000");
            Points.PairSelected[i] = 0;
        }
        Points.PairWeight[i] = w;
        ChkBoxStuetz[r]->setChecked(Points.PairSelected[i] != 0);
    }
    LabelAuswahlStuetzpunkte->setText(
        Q(FmtInt(Tr("Ausgewählte Stützpunkte: %d", "Selected identical points: %d"), Points.SelectedCount())));
}

bool TTrafo7Compute::UpDownNrClick(UpDownButton button) {
    const int first = RowPair(0);
    if (first < 0 || Points.PairCount <= 0) return true;
    int newFirst = first;
    if (button == UpDownButton::Up) {
        if (first + 1 < 2) return true;
        newFirst = first - 1;
    } else if (button == UpDownButton::Down) {
        const int third = RowPair(2);
        if (third < 0 || third + 1 >= Points.PairCount) return true;
        newFirst = first + 1;
    }

    // The rows that show a pair, column by column.
    for (int r = 0; r < 3; ++r) {
        const int i = RowPair(r);
        if (i < 0) continue;
        const std::string name = platform::Utf8ToCp1252(StripBlanks(S(EditName[r])));
        for (PointRecord* p : {&Points.PairStart[i], &Points.PairTarget[i]}) {
            std::memset(p->name, 0, sizeof p->name);
            std::memcpy(p->name, name.data(), std::min(name.size(), sizeof p->name - 1));
        }
    }
    struct Column {
        std::array<QLineEdit*, 3>* edits;
        bool start;
        int axis;
    } columns[] = {{&EditXs, true, 0}, {&EditYs, true, 1}, {&EditZs, true, 2},
                   {&EditXz, false, 0}, {&EditYz, false, 1}, {&EditZz, false, 2}};
    for (const Column& c : columns) {
        for (int r = 0; r < 3; ++r) {
            const int i = RowPair(r);
            if (i < 0) continue;
            double v = 0.0;
            if (!CheckField((*c.edits)[r], &v)) return false;
            PointRecord& p = c.start ? Points.PairStart[i] : Points.PairTarget[i];
            (c.axis == 0 ? p.x : c.axis == 1 ? p.y : p.z) = v;
        }
    }
    for (int r = 0; r < 3; ++r) {
        const int i = RowPair(r);
        if (i < 0) continue;
        double w = 0.0;
        if (!CheckField(EditP[r], &w)) return false;
        if (w < kMinSelectedWeight) {
            w = 1e-12;
            EditP[r]->setText("0.000");
            Points.PairSelected[i] = 0;
        } else {
            Points.PairSelected[i] = 1;
        }
        Points.PairWeight[i] = w;
    }
    if (button != UpDownButton::CommitOnly)
        ShowRows(ShowPointRows(Points, newFirst, std::min(newFirst + 2, Points.PairCount - 1)));
    return true;
}

// ---- options ------------------------------------------------------------------------------------

void TTrafo7Compute::RdBtnL2NormClick() {
    ListBoxMaxIteration1->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ListBoxMaxIteration2, ListBoxC, ListBoxSigmaNull, CheckBoxFinalL2})
        w->setEnabled(false);
}

void TTrafo7Compute::RdBtnRobustClick() {
    ListBoxMaxIteration1->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{ListBoxMaxIteration2, ListBoxC, ListBoxSigmaNull, CheckBoxFinalL2})
        w->setEnabled(true);
}

void TTrafo7Compute::CheckBoxAusreisserClick() {
    const bool on = CheckBoxAusreisser->isChecked();
    EditSchwellwert->setEnabled(on);
    RdGroupSN->setEnabled(on);
    CheckBoxPointElimination->setEnabled(on);
}

void TTrafo7Compute::CheckBoxPointEliminationClick() { PointElimination = CheckBoxPointElimination->isChecked() ? 1 : 0; }
void TTrafo7Compute::CheckBoxFinalL2Click() { FinalL2Run = CheckBoxFinalL2->isChecked() ? 1 : 0; }

int TTrafo7Compute::SignificanceIndex() const {
    for (int i = 0; i < 4; ++i)
        if (RdGroupSNItems[i]->isChecked()) return i;
    return 1;
}

void TTrafo7Compute::btnGewichtClick() {
    if (!QV7PGewichtung) return;
    QV7PGewichtung->SetItemIndex(WeightingMode);
    if (QV7PGewichtung->exec() != QDialog::Accepted) return;
    if (Points.PairCount <= 0) return;  // without pairs the choice is dropped
    WeightingMode = QV7PGewichtung->ItemIndex();
    ComputeDistanceWeights(&Points, WeightingMode);
    ShowRows(ShowPointRows(Points, 0, std::min(2, Points.PairCount - 1)));
    EditP1Exit();
}

void TTrafo7Compute::btnPunktwahlClick() {
    TFormStuetzpunktfilter* dlg = FormStuetzpunktfilter;
    if (!dlg) return;
    double lon = 0, lat = 0, h = 0, radius = 0;
    for (;;) {
        dlg->setWindowTitle(QString::fromUtf8(Tr("BRELMOND: Transformationsgebiet", "BRELMOND: Area of Transformation")));
        if (dlg->exec() != QDialog::Accepted) return;
        bool ok = CheckField(dlg->EditLaenge, &lon);
        if (ok) dlg->EditLaenge->setText(Q(Fmt("%.8lf", lon)));
        ok = ok && CheckField(dlg->EditBreite, &lat);
        if (ok) dlg->EditBreite->setText(Q(Fmt("%.8lf", lat)));
        ok = ok && CheckField(dlg->EditHoehe, &h);
        if (ok) dlg->EditHoehe->setText(Q(Fmt("%.3lf", h)));
        if (ok) {
            std::string t = S(dlg->EditRadius);
            const bool number = CheckNumericInput(t, "");
            dlg->EditRadius->setText(Q(t));
            radius = std::strtod(t.c_str(), nullptr);
            if (!number || radius < 0.0) {
                SetRed(dlg->EditRadius, true);
                InputErrorMessage();
                ok = false;
            } else {
                SetRed(dlg->EditRadius, false);
                if (radius < 1e-10) radius = 1e9;
                dlg->EditRadius->setText(Q(Fmt("%.3lf", radius)));
            }
        }
        if (ok) break;
    }
    PairingView view;
    SetPointFilterArea(&Points, lon, lat, h, radius, &view);
    ShowPairing(view);
}

// ---- computation and saving ---------------------------------------------------------------------

void TTrafo7Compute::ButtonBerechnungClick() {
    // The visible rows first; a field that is no number leaves nothing computed.
    if (!UpDownNrClick(UpDownButton::CommitOnly)) return;

    std::vector<double> start, target, weights;
    std::vector<PointRecord> startRecords, targetRecords;
    for (int i = 0; i < Points.PairCount; ++i) {
        if (!Points.PairSelected[i]) continue;
        const PointRecord& s = Points.PairStart[i];
        const PointRecord& t = Points.PairTarget[i];
        start.insert(start.end(), {s.x, s.y, s.z});
        target.insert(target.end(), {t.x, t.y, t.z});
        startRecords.push_back(s);
        targetRecords.push_back(t);
        weights.insert(weights.end(), 3, Points.PairWeight[i]);
    }
    const int n = static_cast<int>(start.size());

    AdjustmentOptions o;
    auto listNumber = [](const QListWidget* l) {
        const QListWidgetItem* item = l->currentItem();
        return item ? std::strtod(item->text().toStdString().c_str(), nullptr) : 0.0;
    };
    if (RdBtnL2Norm->isChecked()) {
        o.AdjustmentMethod = 0;
        o.maxIterations = static_cast<int>(listNumber(ListBoxMaxIteration1));
        o.ReweightingFactor = 1.0;
        o.ReweightingSigma = 0.01;
    } else {
        o.AdjustmentMethod = 1;
        o.maxIterations = static_cast<int>(listNumber(ListBoxMaxIteration2));
        o.ReweightingFactor = listNumber(ListBoxC);
        o.ReweightingSigma = ListBoxSigmaNull->currentRow() <= 0 ? -1.0 : listNumber(ListBoxSigmaNull);
    }
    o.outlierTest = CheckBoxAusreisser->isChecked();
    o.SignificanceLevel = SignificanceIndex();
    o.pointElimination = PointElimination != 0;
    o.finalL2Run = FinalL2Run != 0;
    if (!CheckField(EditSchwellwert, &o.outlierThreshold)) return;
    if (o.maxIterations < 3) o.maxIterations = 3;

    int u = 0;
    for (int k = 0; k < kParCount; ++k) {
        double v = 0.0;
        if (!CheckField(EditEst[k], &v)) return;
        o.startValues[k] = k >= kParEx && k <= kParEz ? v * kArcSecToRad : k == kParM ? v * 1e-6 : v;
        o.estimate[k] = !CheckBoxEst[k]->isChecked();
        if (o.estimate[k]) ++u;
    }
    if (n <= 6) {
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Berechnung nicht moeglich, da zu wenig Stützpunkte",
                                 "Calculation not possible - not enough identical points!!\n"),
                              platform::Icon::Information);
        return;
    }

    FormProgressDriver progress;
    EstimationEnvironment env;
    env.protocolPath = ProtocolPath;
    env.startFilePath = StartFilePath;
    env.targetFilePath = TargetFilePath;
    env.openFile = [](const std::string& path, const char* mode) -> std::FILE* {
        std::FILE* f = nullptr;
        OpenFileRetry(&f, path, mode);
        return f;
    };
    env.progress = &progress;
    // The fields show this computation from here on: a set shown before it can no longer be saved.
    ButtonAbspeichern->setEnabled(false);
    AdjustmentResult result;
    const int inUse = Compute7Parameters(start.data(), target.data(), n, u, o, startRecords.data(),
                                         targetRecords.data(), weights.data(), env, &result);
    const bool done = inUse >= 0 && result.hasResult;
    // A run without a result (also one whose protocol could not be written) shows "N/A".
    const ResultFieldTexts& t = result.fields;
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {Editx0, &t.Editx0},   {Edity0, &t.Edity0},   {Editz0, &t.Editz0},   {Editex, &t.Editex},
        {Editey, &t.Editey},   {Editez, &t.Editez},   {Editppm, &t.Editppm}, {Editsx0, &t.Editsx0},
        {Editsy0, &t.Editsy0}, {Editsz0, &t.Editsz0}, {Editsex, &t.Editsex}, {Editsey, &t.Editsey},
        {Editsez, &t.Editsez}, {Editsppm, &t.Editsppm}};
    for (const auto& [edit, text] : fields) edit->setText(Q(done ? *text : std::string("N/A")));
    Labels0->setText(Q(done ? t.Labels0 : std::string("s0 of weighting unit:  N/A")));
    // Only parameters that exist can be saved.
    if (done && inUse >= u) ButtonAbspeichern->setEnabled(true);
    if (CheckBoxViewErgebnis->isChecked()) CheckBoxViewErgebnisClick();
    if (done) {
        platform::ShowMessage("Info", Tr("Ok -> Berechnung durchgeführt.", "Ok -> Calculation done."),
                              platform::Icon::Information);
    } else if (inUse < 0) {
        // The opener has asked to retry and the user gave up.
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Keine Parameter: Das Ergebnisprotokoll konnte nicht geschrieben werden.",
                                 "No parameters: the protocol file could not be written."),
                              platform::Icon::Error);
    } else if (!result.degenerate) {
        // A refused point geometry has been reported by the computation itself.
        platform::ShowMessage("Info",
                              Tr("Kein Ergebnis in der Ausgleichung: Die robuste Schätzung ist nicht konvergiert, "
                                 "oder nach der Elimination blieben zu wenig Beobachtungen.",
                                 "No result in adjustment: the robust estimation did not converge, or too few "
                                 "observations were left after the eliminations."),
                              platform::Icon::Warning);
    }
}

void TTrafo7Compute::ButtonAbspeichernClick() {
    if (!TrafoPara) return;
    // A save that failed has shown its own message; the set can then be saved again.
    if (!TrafoPara->ButtonBerechnungClick(ButtonAbspeichern)) return;
    ButtonAbspeichern->setEnabled(false);
    platform::ShowMessage("Info", Tr("Die Parameter wurden abgespeichet", "Parameter saved"), platform::Icon::Information);
}

void TTrafo7Compute::ButtonResetDefaultClick() {
    LabelDateiStart->setEnabled(true);
    SpdBtnDateiStart->setEnabled(true);
    LabelDateiZiel->setEnabled(false);
    SpdBtnDateiZiel->setEnabled(false);
    ReleaseArrays();
    FormCreate();
}

void SetLanguageTrafo7Compute(int language) {
    if (Trafo7Compute) texts::ApplyTexts(Trafo7Compute, kComputeTexts, language);
}

// ---- the main window's command ------------------------------------------------------------------

void TQV::BerechnungderTransformationsParameter1Click() {
    if (TrafoPara) TrafoPara->ButtonBerechnungClick(BerechnungderTransformationsParameter1);
}
