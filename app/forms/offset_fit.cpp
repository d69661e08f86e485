#include "app/forms/offset_fit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <unistd.h>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/trafo7_views.h"
#include "app/globals.h"
#include "app/settings.h"
#include "estimation/offset_fit.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "points/input_checks.h"

TFormGeoidmodell* FormGeoidmodell = nullptr;

namespace {

constexpr std::size_t kDatabasePathMax = sizeof(GeoidSettings::databasePath) - 1;  // 257
constexpr const char* kEggProgram = "EGGPRO.EXE";
constexpr std::size_t kEggProgramLength = 10;

using formctl::Make;
using formctl::PathText;
using formctl::SetTextColour;
using formctl::MakeLabel;
using formctl::MakeButton;

std::string Fmt(const char* format, double v) {
    return FormatText(format, v);
}

// The parameter block of a fit kind, null for a kind without one.
double* BlockOf(GeoidSettings& g, int kind) {
    switch (kind) {
    case kOffsetConstant:
        return g.constBlock;
    case kOffsetPlane:
        return g.planeBlock;
    case kOffsetSurface:
        return g.surfaceBlock;
    case kOffsetParaboloid:
        return g.paraboloidBlock;
    default:
        return nullptr;
    }
}

void ShowBox(const FitBox& box) {
    platform::ShowMessage(box.caption, box.text, box.error ? platform::Icon::Error : platform::Icon::Information);
}

// Checks a radio row of a group; -1 (or a row the group lacks) leaves none checked, which an
// exclusive group allows only while its exclusiveness is off.
void CheckRow(QButtonGroup* group, int row) {
    if (QAbstractButton* b = group->button(row)) {
        b->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

template <std::size_t N>
int CheckedRow(const std::array<QRadioButton*, N>& items) {
    for (std::size_t i = 0; i < N; ++i)
        if (items[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

}  // namespace

TFormGeoidmodell::TFormGeoidmodell(QWidget* parent) : QDialog(parent) {
    FormGeoidmodell = this;
    setObjectName("FormGeoidmodell");
    setModal(true);
    setFixedSize(422, 372);
    formctl::SmallFont(this);

    QVGeoidmodell = Make<QGroupBox>(this, "QVGeoidmodell", 8, 6, 200, 74);
    QVGeoidmodell->setTitle("Geoidmodell");
    const char* models[2] = {"Kein Geoidmodell", "EGG97 (Europa)"};
    for (int i = 0; i < 2; ++i) {
        const std::string name = "QVGeoidmodell_" + std::to_string(i);
        QVGeoidmodellItems[static_cast<std::size_t>(i)] = Make<QRadioButton>(QVGeoidmodell, name.c_str(), 10, 22 + 24 * i, 180, 20);
        QVGeoidmodellItems[static_cast<std::size_t>(i)]->setText(QString::fromUtf8(models[i]));
    }

    LabelEGG97 = MakeLabel(this, "LabelEGG97", "Pfad zum EGG97", 216, 14, 190);
    EditPfadEGG97 = Make<QLineEdit>(this, "EditPfadEGG97", 216, 32, 172, 21);
    EditPfadEGG97->setReadOnly(true);
    SpdBtnEGG97Pfad = Make<QToolButton>(this, "SpdBtnEGG97Pfad", 390, 32, 24, 21);
    SpdBtnEGG97Pfad->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    QVAblage = Make<QGroupBox>(this, "QVAblage", 8, 86, 406, 118);
    QVAblage->setTitle("Art der Lagerung");
    const char* kinds[4] = {"Konstante [dZ = a]", "Ebene [dZ = aX + bY +c]", "Fläche 1. Ordnung [dZ = aX + bY +cXY + d]",
                            "Hyperbolisches Paraboloid [dZ = aX^2 + bY^2 + c]"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "QVAblage_" + std::to_string(i);
        QVAblageItems[static_cast<std::size_t>(i)] = Make<QRadioButton>(QVAblage, name.c_str(), 10, 22 + 23 * i, 386, 20);
        QVAblageItems[static_cast<std::size_t>(i)]->setText(QString::fromUtf8(kinds[i]));
    }

    GroupBox1 = Make<QGroupBox>(this, "GroupBox1", 8, 210, 406, 82);
    GroupBox1->setTitle("Lagerungsparameter");
    Label_a = MakeLabel(GroupBox1, "Label_a", "a = ", 10, 26, 28);
    Edit_a = Make<QLineEdit>(GroupBox1, "Edit_a", 38, 23, 150, 21);
    Label_b = MakeLabel(GroupBox1, "Label_b", "b = ", 210, 26, 28);
    Edit_b = Make<QLineEdit>(GroupBox1, "Edit_b", 238, 23, 150, 21);
    Label_c = MakeLabel(GroupBox1, "Label_c", "c = ", 10, 54, 28);
    Edit_c = Make<QLineEdit>(GroupBox1, "Edit_c", 38, 51, 150, 21);
    Label_d = MakeLabel(GroupBox1, "Label_d", "d = ", 210, 54, 28);
    Edit_d = Make<QLineEdit>(GroupBox1, "Edit_d", 238, 51, 150, 21);

    ButtonBerechnen = MakeButton(this, "ButtonBerechnen", "Berechnen", 8, 300, 96);
    ButtonView = MakeButton(this, "ButtonView", "View", 112, 300, 96);
    ButtonReset = MakeButton(this, "ButtonReset", "Reset", 216, 300, 96);
    BitBtn1 = MakeButton(this, "BitBtn1", "OK", 236, 338, 86);
    BitBtn1->setDefault(true);
    BitBtn2 = MakeButton(this, "BitBtn2", "Abbrechen", 328, 338, 86);

    Wire();
    FormCreate();
}

TFormGeoidmodell::~TFormGeoidmodell() {
    if (FormGeoidmodell == this) FormGeoidmodell = nullptr;
}

void TFormGeoidmodell::Wire() {
    // The radio handlers run on every change of the checked row, also one made by code.
    models_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) models_->addButton(QVGeoidmodellItems[static_cast<std::size_t>(i)], i);
    connect(models_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) QVGeoidmodellClick();
    });
    kinds_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) kinds_->addButton(QVAblageItems[static_cast<std::size_t>(i)], i);
    connect(kinds_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) QVAblageClick();
    });
    connect(SpdBtnEGG97Pfad, &QAbstractButton::clicked, this, [this] { SpdBtnEGG97PfadClick(); });
    connect(ButtonBerechnen, &QAbstractButton::clicked, this, [this] { ButtonBerechnenClick(); });
    connect(ButtonView, &QAbstractButton::clicked, this, [this] { ButtonViewClick(); });
    connect(ButtonReset, &QAbstractButton::clicked, this, [this] { ButtonResetClick(); });
    connect(BitBtn1, &QAbstractButton::clicked, this, [this] {
        if (BitBtn1Click()) accept();
    });
    connect(BitBtn2, &QAbstractButton::clicked, this, &TFormGeoidmodell::reject);
}

void TFormGeoidmodell::FormCreate() {
    ButtonView->setEnabled(false);
    setWindowTitle("BRELMOND: Geoidmodell");
    // The geoid model dialog's place; this dialog stores none of its own.
    ReadWindowPlace(this, "Geoidmodell", false);
}

void TFormGeoidmodell::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFormGeoidmodell::FormShow() {
    backup_ = CurrentGeoid;
    CheckRow(models_, CurrentGeoid.model);
    CheckRow(kinds_, CurrentGeoid.offsetSurfaceKind);
    RefreshOffsetFit();
    EditPfadEGG97->setText(PathText(GeoidDatabasePath(CurrentGeoid)));
}

int TFormGeoidmodell::ModelRow() const { return CheckedRow(QVGeoidmodellItems); }
int TFormGeoidmodell::KindRow() const { return CheckedRow(QVAblageItems); }

void TFormGeoidmodell::RefreshOffsetFit() {
    EditPfadEGG97->setText(PathText(GeoidDatabasePath(CurrentGeoid)));
    const int kind = CurrentGeoid.offsetSurfaceKind;
    const double* block = BlockOf(CurrentGeoid, kind);
    // Per kind: the print format of a, b, c, d and whether d (and for the constant b, c) can be edited.
    const char* formats[4] = {"%.6lf", "%.6lf", "%.6lf", "%.1lf"};
    bool editable[4] = {true, true, true, false};
    if (kind == kOffsetConstant) {
        formats[0] = "%.4lf";
        formats[1] = formats[2] = "%.1lf";
        editable[1] = editable[2] = false;
    } else if (kind == kOffsetSurface) {
        formats[3] = "%.6lf";
        editable[3] = true;
    }
    const std::array<QLineEdit*, 4> edits = Edits();
    for (std::size_t j = 0; j < 4; ++j) {
        SetTextColour(edits[j], kTextBlack);
        if (!block) {
            // A stored kind without a block: nothing to show or edit.
            edits[j]->clear();
            edits[j]->setEnabled(false);
            continue;
        }
        edits[j]->setEnabled(editable[j]);
        edits[j]->setText(QString::fromStdString(Fmt(formats[j], block[j])));
    }
    const bool model = CurrentGeoid.model != 0;
    QVAblage->setEnabled(model);
    SpdBtnEGG97Pfad->setEnabled(model);
    GroupBox1->setVisible(model);
}

void TFormGeoidmodell::QVGeoidmodellClick() {
    const int row = ModelRow();
    if (row >= 0) CurrentGeoid.model = row;
    RefreshOffsetFit();
}

void TFormGeoidmodell::QVAblageClick() {
    const int row = KindRow();
    if (row >= 0) CurrentGeoid.offsetSurfaceKind = row;
    RefreshOffsetFit();
}

void TFormGeoidmodell::SpdBtnEGG97PfadClick() {
    platform::FileDialogRequest request;  // the form's OpenDialog: no filter
    request.title = "EGG97: EGGPRO.EXE";
    request.fileName = GeoidDatabasePath(CurrentGeoid);
    const std::optional<std::string> chosen = platform::Current().fileDialogs->GetOpenFileName(request);
    if (chosen && chosen->size() >= kEggProgramLength) {
        std::string name = *chosen;
        std::string tail = name.substr(name.size() - kEggProgramLength);
        for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (tail != kEggProgram) {
            platform::ShowMessage("Error", "Error: Gewählte Datei ist nicht EGGPRO.EXE!", platform::Icon::Error);
            return;
        }
        // The settings field holds at most 257 characters: a longer name would lose its end, so it
        // is refused and the stored path stays.
        if (name.size() > kDatabasePathMax || name.find('\0') != std::string::npos) {
            platform::ShowMessage("Error",
                                  "Der Dateiname ist zu lang (höchstens 257 Zeichen):\n" + PathText(name).toStdString(),
                                  platform::Icon::Error);
            return;
        }
        name.replace(name.size() - kEggProgramLength, kEggProgramLength, tail);
        CopyField(CurrentGeoid.databasePath, name.c_str());
    }
    RefreshOffsetFit();
}

bool TFormGeoidmodell::BitBtn1Click() {
    const int row = ModelRow();
    // A stored code that the two rows do not offer stays as it is while no row is checked.
    if (row >= 0) CurrentGeoid.model = row;
    const std::string path = EditPfadEGG97->text().toLocal8Bit().toStdString();
    if (path.size() <= kDatabasePathMax) CopyField(CurrentGeoid.databasePath, path.c_str());

    double values[4] = {};
    const std::array<QLineEdit*, 4> edits = Edits();
    for (std::size_t j = 0; j < 4; ++j) {
        std::string text = edits[j]->text().toStdString();
        if (!CheckNumericInput(text, "Status: ok")) {
            SetTextColour(edits[j], kTextRed);
            edits[j]->setFocus(Qt::OtherFocusReason);
            platform::ShowMessage("Fehler", "Falsche Eingabe !!!", platform::Icon::Error);
            return false;
        }
        values[j] = std::strtod(text.c_str(), nullptr);
    }
    if (double* block = BlockOf(CurrentGeoid, CurrentGeoid.offsetSurfaceKind))
        for (std::size_t j = 0; j < 4; ++j) block[j] = values[j];
    return true;
}

void TFormGeoidmodell::BitBtn2Click() { CurrentGeoid = backup_; }

void TFormGeoidmodell::reject() {
    BitBtn2Click();
    QDialog::reject();
}

void TFormGeoidmodell::ButtonResetClick() {
    for (int kind = kOffsetConstant; kind <= kOffsetParaboloid; ++kind) {
        double* block = BlockOf(CurrentGeoid, kind);
        for (int j = 0; j < 4; ++j) block[j] = 0.0;  // the two means stay
    }
    RefreshOffsetFit();
    ButtonView->setEnabled(false);
}

void TFormGeoidmodell::ButtonBerechnenClick() {
    const OffsetFitRun run = RunOffsetFit(platform::ProgramDir, &CurrentGeoid, std::time(nullptr));
    if (!run.computed) {
        for (const FitBox& box : run.boxes) ShowBox(box);
        return;
    }
    // The fits' own boxes, then the refreshed parameters and the closing box.
    for (std::size_t i = 0; i + 1 < run.boxes.size(); ++i) ShowBox(run.boxes[i]);
    RefreshOffsetFit();
    if (!run.boxes.empty()) ShowBox(run.boxes.back());
    protocolPath_ = run.protocolPath;
    ButtonView->setEnabled(true);
}

void TFormGeoidmodell::ButtonViewClick() {
    TViewErgebnisTrafoBerechnung* view = ViewErgebnisTrafoBerechnung;
    if (!view || protocolPath_.empty()) return;
    [[maybe_unused]] const int entered = ::chdir(platform::ProgramDir);
    platform::Current().cursor->Hourglass();
    view->show();
    QString text;
    const bool read = ReadViewText(protocolPath_, &text);
    if (read) view->MemoErgebnis->setPlainText(text);
    else view->MemoErgebnis->clear();
    platform::Current().cursor->Restore();
    if (!read)
        platform::ShowMessage("Info", "Fehler: Outputdatei " + protocolPath_ + " konnte nicht geoeffnet werden.",
                              platform::Icon::Error);
}
