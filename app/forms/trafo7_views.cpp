#include "app/forms/trafo7_views.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>
#include <new>

#include "app/forms/form_controls.h"
#include "app/forms/trafo7_compute.h"
#include "app/help.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/text_table.h"
#include "platform/services.h"
#include "platform/text_files.h"

int WeightingMode = 0;

TViewErgebnisTrafoBerechnung* ViewErgebnisTrafoBerechnung = nullptr;
TQV7PGewichtung* QV7PGewichtung = nullptr;
TFormStuetzpunktfilter* FormStuetzpunktfilter = nullptr;

bool ReadViewText(const std::string& path, QString* text) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string all, line;
    try {
        while (platform::ReadLine(f, line)) {
            all += line;
            all += '\n';
        }
    } catch (const std::bad_alloc&) {
        std::fclose(f);
        return false;
    }
    std::fclose(f);
    if (!all.empty()) all.pop_back();
    *text = formctl::FromCp1252(all);
    return true;
}

namespace {

using platform::Tr;
using texts::Prop;

// clang-format off
// The four rows come before the group's caption.
const texts::TextRow kWeightingTexts[] = {
    {"", Prop::Form, "BRELMOND: Gewichtung", "BRELMOND: Weights"},
    {"RadioGroupGewicht_0", Prop::Caption, "Gleich (pi = 1.0)", "Equal (pi = 1.0)"},
    {"RadioGroupGewicht_1", Prop::Caption, "Linear (pi = const/si)", "Linear (pi = const/si)"},
    {"RadioGroupGewicht_2", Prop::Caption, "Quadratwurzel (pi = const / sqrt(si) )", "Square root (pi = const / sqrt(si) )"},
    {"RadioGroupGewicht_3", Prop::Caption, "nat. Logarithmus (pi = const / ln(1+si) )", "Log nat. (pi = const / ln(1+si) )"},
    {"RadioGroupGewicht", Prop::Caption, "Gewichtung", "Weights"},
    {"CancelBtn", Prop::Caption, "Abbrechen", "Cancel"},
};

const texts::TextRow kFilterTexts[] = {
    {"", Prop::Form, "BRELMOND: Transformationsgebiet", "BRELMOND: Area of transformation"},
    {"QVStuetzpunkt", Prop::Caption, "Transformationsgebiet", "Area of transformation"},
    {"LabelMittelpunkt", Prop::Caption, "Mittelpunkt (WGS84)", "Center point (WGS84)"},
    {"LabelLaenge", Prop::Caption, "Geogr. Länge (dez)", "Longitude (dez)"},
    {"LabelBreite", Prop::Caption, "Geogr. Breite (dez)", "Latitude (dez)"},
    {"LabelHoehe", Prop::Caption, "Mittlere ell. Höhe (m)", "Mean ell. Height (m)"},
    {"LabelRadius", Prop::Caption, "Radius (km)", "Radius (km)"},
    {"BitBtnCancel", Prop::Caption, "Abbrechen", "Cancel"},
};
// clang-format on

using formctl::Make;
using formctl::MakeLabel;
using formctl::MakeButton;
using formctl::SmallFont;

}  // namespace

// ---- protocol view ------------------------------------------------------------------------------

TViewErgebnisTrafoBerechnung::TViewErgebnisTrafoBerechnung(QWidget* parent) : QWidget(parent, Qt::Window) {
    ViewErgebnisTrafoBerechnung = this;
    setObjectName("ViewErgebnisTrafoBerechnung");
    SetHelpContext(this, kHelpContextEstimation);
    setWindowTitle(QString::fromUtf8("Ergebnis der Berechnung der Transformationsparameter"));
    resize(686, 300);
    MemoErgebnis = new QPlainTextEdit(this);
    MemoErgebnis->setObjectName("MemoErgebnis");
    MemoErgebnis->setReadOnly(true);
    MemoErgebnis->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoErgebnis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoErgebnis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    MemoErgebnis->setFont(mono);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MemoErgebnis);
    FormCreate();
}

TViewErgebnisTrafoBerechnung::~TViewErgebnisTrafoBerechnung() {
    UnregisterWindowPlace(this);
    if (ViewErgebnisTrafoBerechnung == this) ViewErgebnisTrafoBerechnung = nullptr;
}

void TViewErgebnisTrafoBerechnung::FormCreate() {
    setWindowTitle(QString::fromUtf8(Tr("BRELMOND: Ergebnis der Berechnung der Transformationsparameter",
                                        "BRELMOND: Result of calculation transformation parameter")));
    ReadWindowPlace(this, "View3", true);
    RegisterWindowPlace("View3", this);
}

void TViewErgebnisTrafoBerechnung::closeEvent(QCloseEvent* event) {
    // FormClose: the estimation dialog's view box follows the closing (its handler hides the view).
    if (Trafo7Compute) Trafo7Compute->CheckBoxViewErgebnis->setChecked(false);
    event->accept();
}

// ---- weighting ----------------------------------------------------------------------------------

TQV7PGewichtung::TQV7PGewichtung(QWidget* parent) : QDialog(parent) {
    QV7PGewichtung = this;
    setObjectName("QV7PGewichtung");
    setModal(true);
    SmallFont(this);
    setWindowTitle(QString::fromUtf8("BRELMOND: Gewichtung"));
    setFixedSize(330, 190);
    RadioGroupGewicht = Make<QGroupBox>(this, "RadioGroupGewicht", 10, 8, 310, 136);
    RadioGroupGewicht->setTitle(QString::fromUtf8("Gewichtung"));
    const char* rows[4] = {"Gleich (pi = 1.0)", "Linear (pi = const/si)", "Quadratwurzel (pi = const / sqrt(si) )",
                           "nat. Logarithmus (pi = const / ln(1+si) )"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "RadioGroupGewicht_" + std::to_string(i);
        Items[i] = Make<QRadioButton>(RadioGroupGewicht, name.c_str(), 12, 24 + 26 * i, 290, 20);
        Items[i]->setText(QString::fromUtf8(rows[i]));
    }
    Items[1]->setChecked(true);
    OKBtn = MakeButton(this, "OKBtn", "OK", 140, 154, 84);
    CancelBtn = MakeButton(this, "CancelBtn", "Abbrechen", 234, 154, 84);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TQV7PGewichtung::~TQV7PGewichtung() {
    if (QV7PGewichtung == this) QV7PGewichtung = nullptr;
}

void TQV7PGewichtung::FormCreate() {
    SetLanguage7PGewichtung(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguage7PGewichtung", SetLanguage7PGewichtung);
}

int TQV7PGewichtung::ItemIndex() const {
    for (int i = 0; i < 4; ++i)
        if (Items[i]->isChecked()) return i;
    return -1;
}

void TQV7PGewichtung::SetItemIndex(int row) {
    if (row >= 0 && row < 4) {
        Items[row]->setChecked(true);
        return;
    }
    // No row checked: the exclusive group allows that only while it is switched off.
    for (QRadioButton* b : Items) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void SetLanguage7PGewichtung(int language) {
    if (QV7PGewichtung) texts::ApplyTexts(QV7PGewichtung, kWeightingTexts, language);
}

// ---- area filter --------------------------------------------------------------------------------

TFormStuetzpunktfilter::TFormStuetzpunktfilter(QWidget* parent) : QDialog(parent) {
    FormStuetzpunktfilter = this;
    setObjectName("FormStuetzpunktfilter");
    setModal(true);
    SmallFont(this);
    setWindowTitle(QString::fromUtf8("Transformationsgebiet"));
    setFixedSize(330, 214);
    QVStuetzpunkt = Make<QGroupBox>(this, "QVStuetzpunkt", 10, 8, 310, 124);
    QVStuetzpunkt->setTitle(QString::fromUtf8("Transformationsgebiet"));
    LabelMittelpunkt = MakeLabel(QVStuetzpunkt, "LabelMittelpunkt", "Mittelpunkt (WGS84)", 12, 22, 280);
    LabelLaenge = MakeLabel(QVStuetzpunkt, "LabelLaenge", "Geogr. Länge (dez)", 12, 46, 160);
    EditLaenge = Make<QLineEdit>(QVStuetzpunkt, "EditLaenge", 176, 43, 120, 22);
    LabelBreite = MakeLabel(QVStuetzpunkt, "LabelBreite", "Geogr. Breite (dez)", 12, 72, 160);
    EditBreite = Make<QLineEdit>(QVStuetzpunkt, "EditBreite", 176, 69, 120, 22);
    LabelHoehe = MakeLabel(QVStuetzpunkt, "LabelHoehe", "Mittlere ell. Höhe (m)", 12, 98, 160);
    EditHoehe = Make<QLineEdit>(QVStuetzpunkt, "EditHoehe", 176, 95, 120, 22);
    // The radius row: its label inside the group stays hidden behind the one beside the field.
    LabelRadius = MakeLabel(QVStuetzpunkt, "LabelRadius", "Radius (km)", 12, 124, 160);
    LabelRadius->setVisible(false);
    Label1 = MakeLabel(this, "Label1", "Radius (km)", 22, 145, 160);
    EditRadius = Make<QLineEdit>(this, "EditRadius", 186, 142, 120, 22);
    BitBtnOk = MakeButton(this, "BitBtnOk", "&OK", 140, 178, 84);
    BitBtnCancel = MakeButton(this, "BitBtnCancel", "&Abbrechen", 234, 178, 84);
    BitBtnOk->setDefault(true);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TFormStuetzpunktfilter::~TFormStuetzpunktfilter() {
    if (FormStuetzpunktfilter == this) FormStuetzpunktfilter = nullptr;
}

void TFormStuetzpunktfilter::FormCreate() {
    SetLanguageStuetzpunktfilter(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguageStuetzpunktfilter", SetLanguageStuetzpunktfilter);
}

void SetLanguageStuetzpunktfilter(int language) {
    if (FormStuetzpunktfilter) texts::ApplyTexts(FormStuetzpunktfilter, kFilterTexts, language);
}
