/*
 * Lets the user choose the geoid model, its database and a height shift, and try the model at a
 * WGS84 position. A row's number in the model list serves directly as the model code, for the
 * description, the evaluation and the stored setting. The choice goes into the global
 * CurrentGeoid, partly while the dialog is still open, so FormShow keeps a copy that Cancel writes
 * back. OK closes the dialog even after a bad height shift; GeoidDialogValid then makes
 * TQV::GeoidmodellClick open it again. The form has to be constructed before that command or a
 * language change can reach it.
 */
#include "app/forms/geoid_model.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/forms/whole_text_tip.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/status_texts.h"
#include "app/texts/text_table.h"
#include "geodesy/gauss_kruger.h"
#include "geoid/dfhbf_library.h"
#include "geoid/egm_grids.h"
#include "geoid/geoid_catalogue.h"
#include "geoid/geoid_database.h"
#include "geoid/geoid_evaluators.h"
#include "geoid/trimble_grid.h"
#include "platform/services.h"
#include "points/input_checks.h"

// Set by the constructor and cleared by the destructor; the language setter and the main window's
// command test it for null and do nothing without a form.
TFormGeoidmodellBrelmond* FormGeoidmodellBrelmond = nullptr;

namespace {

using platform::Tr;
using texts::Prop;
using texts::TextRow;

// The height shift is tested in a working buffer of 128 bytes: a longer text counts as invalid.
constexpr std::size_t kHeightShiftTextMax = 127;
// The database path field holds at most this many characters before its terminator.
constexpr std::size_t kDatabasePathMax = sizeof(GeoidSettings::databasePath) - 1;  // 257

// Stands in the path field for the models that take no database path, in both languages.
constexpr const char* kInternalDatabase = "Internal Database";

// ---- texts ---------------------------------------------------------------------------------------

constexpr Prop C = Prop::Caption;

// clang-format off
const TextRow kGeoidModelTexts[] = {
    {"", Prop::Form, "BRELMOND: Geoidmodell", "BRELMOND: Geoid model"},
    {"LabelGeoidmodell", C, "Geoidmodell", "Geoid model"},
    {"Label_Offset", C, "Höhenshift [m]", "Height shift [m]"},
    {"LabelGeoidDatabase", C, "Datenbank", "Database"},
    {"BitBtnCancel", C, "Abbrechen", "Cancel"},
    {"LabelCalcGeoid", C, "Berechnung Geoidhöhe", "Geoid Calculation"},
    {"LabelLaenge1EllDMS", C, "Länge [°  '  '']", "Lon [°  '  '']"},
    {"LabelBreite1EllDMS", C, "Breite [°  '  '']", "Lat [°  '  '']"},
    {"BtnCalcGeoid", C, "Rechnen", "Calc"},
    {"LabelUndulation", C, "Geoid Höhe [m]", "Geoid Height [m]"},
};
// clang-format on

// The list rows the setter writes (0 to 18), in its order; rows 19 to 26 keep their form texts.
constexpr int kTranslatedRowOrder[] = {0, 3, 2, 9, 8, 5, 6, 7, 18, 1, 10, 11, 12, 13, 14, 15, 16, 17, 4};

// The description lines of the built-in rows 1 to 26. The first line names the model, its publisher
// and, where known for certain, the responsible scientists; the fourth the publisher's web address.
struct ModelInfo {
    // Row 0 holds only null pointers; UpdateGeoidModelInfo reads the table from row 1 on.
    const char* lines[4];
};

#define AREA_NL "Area: Lat 50°31'30\" N - 53°40'30\" N, Lon: 3°12'30\" E - 7°27'30\"E"
// Joins neighbouring string literals, so the address must be a literal as well and cannot be a
// variable.
#define WEB(address) "More Info: " address " (2009)"

// clang-format off
const ModelInfo kModelInfo[kGeoidBuiltInModels] = {
    {{nullptr, nullptr, nullptr, nullptr}},
    {{"EGM2008 *** published by NGA (N. K. Pavlis et al.)",
      "Area: Lat 90°S - 90°N, Lon: 180°W - 180°E", "Grid: 10' x 10'", WEB("https://earth-info.nga.mil")}},
    {{"EGM96 *** published by NASA GSFC and NIMA",
      "Area: Lat 90°S - 90°N, Lon: 180°W - 180°E", "Grid: 15' x 15'", WEB("https://earth-info.nga.mil")}},
    {{"EGG97 *** published by IfE Hannover (H. Denker, W. Torge)",
      "Area: Lat 25°N - 77°N, Lon: 35°W - 67°30'E", "Database G10M15M.BIN: Grid: 10' x 15' (Lat x Lon)",
      WEB("https://www.ife.uni-hannover.de")}},
    {{"South-East Asia Geoid 1999 *** South East Asia Gravity Project",
      "Area: Lat 15°S - 25°N, Lon: 90°E - 140°E", "Grid: 0.5° x 0.5° (Lat x Lon)", ""}},
    {{"GCG05 *** published by BKG and IfE Hannover (G. Liebsch, H. Denker)",
      "Area: Lat 47°N - 55°N, Lon: 5°E - 15°E", "Grid: 1' x 1.5' (Lat x Lon)", WEB("https://www.bkg.bund.de")}},
    {{"RAF98 *** published by IGN-ESGT (H. Duquenne)",
      "Area: Lat 42°N - 51.5°N, Lon: 5.5°W - 8.5°E", "Grid: 1.5' x 2.0' (Lat x Lon)", WEB("https://geodesie.ign.fr")}},
    {{"IGG2005 (Spain and Portugal) *** V. Corchete, M. Chourak, D. Khattach",
      "Area: Lat 35°N - 44°N, Lon: 10°W - 4°E", "Grid: 1' 30\" x 1' 30\" (Lat x Lon)", ""}},
    {{"NLGEO2004 (Netherlands)", AREA_NL, WEB("https://www.ncgeo.nl"), ""}},
    {{"De Min Geoid (Netherlands) *** 1996, published by TU Delft (E. de Min)", AREA_NL,
      WEB("https://www.tudelft.nl"), ""}},
    {{"BSL95A *** Baltic Sea Level Project",
      "Area: Lat 48°57'30\"N - 70°12'30\"N, Lon: 0°5'E - 42°35'E", "Grid: 5' x 10.0' (Lat x Lon)", ""}},
    {{"GEOID96 (Cont. USA) *** published by NGS",
      "Area: Lat 24°N - 53°N, Lon: 130°W - 66°W", "Grid: 2' x 2'", WEB("https://geodesy.noaa.gov")}},
    {{"GEOID96 (Alaska) *** published by NGS",
      "Area: Lat 49°N - 72°N, Lon: 188°W - 126°W", "Grid: 2' x 4' (Lat x Lon)", WEB("https://geodesy.noaa.gov")}},
    {{"GEOID96 (Hawaii) *** published by NGS",
      "Area: Lat 18°N - 24°N, Lon: 161°W - 154°W", "Grid: 2' x 2' (Lat x Lon)", WEB("https://geodesy.noaa.gov")}},
    {{"MORGEO (Marocco) *** V. Corchete, M. Chourak, D. Khattach",
      "Area: Lat 27°N - 36.975°N, Lon: 14°W - 0.025°W", "Grid: 1' 30\" x 1' 30\" (Lat x Lon)",
      WEB("https://www.isgeoid.polimi.it")}},
    {{"MEXICO97 (Mexico) *** published by NGS and INEGI (D. A. Smith, D. G. Milbert)",
      "Area: Lat 14°N - 33°N, Lon: 113°W - 75°W", "Grid: 2' x 2' (Lat x Lon)", ""}},
    {{"SWEN_08_RH2000 (Sweden) *** published by Lantmäteriet",
      "Area: Lat 54°N - 70°N, Lon: 10°E - 25°E", "Grid: 0.02° x 0.04° (Lat x Lon)",
      "More Info: https://www.lantmateriet.se"}},
    {{"SWEN_08_RH70 (Sweden) *** published by Lantmäteriet",
      "Area: Lat 54°N - 70°N, Lon: 10°E - 25°E", "Grid: 0.02° x 0.04° (Lat x Lon)",
      "More Info: https://www.lantmateriet.se"}},
    {{"GAR07 (Argentina) *** Geoid of Argentina 2007",
      "Area: Lat 56°S - 21°S, Lon: 75°W - 53°W", "Grid: 1' 30\" x 1' 30\" (Lat x Lon)", ""}},
    {{"Austria-Geoid (WGS84) *** published by TU Wien",
      "Area: Lat 46°20'N - 49°06'N, Lon: 9°30'E - 17°10'30\"E", "Grid: 1' x 1'30\" (Lat x Lon)", ""}},
    {{"GGR99 (Reunion)",
      "Area: Lat: 21°30'S - 21°45'36\"S, Lon 55°08'24\"E - 55°56'24\"E", "Grid: 1'12\" x 1'12\" (Lat x Lon)",
      "More info: Institut Geographique National"}},
    {{"GEOID09 (Cont. USA) *** published by NGS",
      "Area: Lat 24°N - 58°N, Lon: 130°W - 60°W", "Grid: 1' x 1'", WEB("https://geodesy.noaa.gov")}},
    {{"GEOID09 (Alaska) *** published by NGS",
      "Area: Lat 49°N - 72°N, Lon: 188°W - 126°W", "Grid: 1' x 1'", WEB("https://geodesy.noaa.gov")}},
    {{"GEOID09 (Hawaii) *** published by NGS",
      "Area: Lat 18°N - 24°N, Lon: 199°E - 206°E", "Grid: 1' x 1'", WEB("https://geodesy.noaa.gov")}},
    {{"RAF09 (France)",
      "Area: Lat: 42°00'N - 51°30'N, Lon 5°30'W - 8°30'E", "Grid: 1.5' x 2' (Lat x Lon)", "More info:"}},
    {{"hBG03 (Belgium)",
      "Area: Lat: 48°30'N - 52°30'N, Lon 1°00'E - 7°00'E", "Grid: 1' x 1' (Lat x Lon)", "More info:"}},
    {{"CR2005 (Czech)",
      "Area: Lat: 48°18'N - 51°12'N, Lon 11°42'E - 19°19'30\"E", "Grid: 1' x 1.5' (Lat x Lon)", "More info:"}},
};
// clang-format on

#undef AREA_NL
#undef WEB

// ---- small helpers -------------------------------------------------------------------------------

std::string Fmt(const char* format, double v) {
    return FormatText(format, v);
}

// The overload follows the value's type, not the format: "%3d" needs an int and "%.3lf" a double,
// and a mismatch would misread the argument.
std::string Fmt(const char* format, int v) {
    return FormatText(format, v);
}

QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

// Gives UTF-8, so size() of the result counts bytes: a "°" counts as two.
std::string EditText(const QLineEdit* e) { return e->text().toStdString(); }

// Takes the row to an index of GgfGridTable. Row -1, nothing selected, gives a negative index and
// so false; the second limit keeps the index below kGgfMaxGrids whatever count says.
bool IsTrimbleRow(int r) {
    const int k = r - kGeoidFirstTrimbleCode;
    return k >= 0 && k < GgfGridTable.count && k < kGgfMaxGrids;
}

// These are the rows for which EvaluateRow passes xi and eta on to the evaluator. Both places must
// change together, or the dialog would show zeros as a deflection or hide a computed one.
bool ShowsDeflection(int r) { return r == 1 || r == 3 || r == 5 || r == 8 || r == 9; }

void BadInputBox() {
    platform::ShowMessage(Tr("Fehler", "Error"), Tr("Falsche Eingabe !", "Bad input !"), platform::Icon::Error);
}

// The undulation [m] and the deflection of the vertical [arc seconds] of list row r at a WGS84
// position in degrees, through the row's own evaluator; false when it fails or the row has none.
bool EvaluateRow(int r, const std::string& databasePath, double lat, double lon, double* N, double* xi,
                 double* eta) {
    // The evaluators report success differently: some return 0, the database reader kDbOk, others
    // a value that counts as true. Each branch turns its own into true for success.
    if (r == 1) return ReadEGM2008(lat, lon, N, xi, eta) == 0;
    if (r == 3 || r == 5) {
        // Passed by address, hence a variable of its own, set anew for every evaluation.
        int window = 2;
        return GeoidFromDatabase(lat, lon, databasePath.c_str(), N, xi, eta, &window, r) == kDbOk;
    }
    // Rows 8, 9 and 2 take the position in radians, the other evaluators in degrees.
    if (r == 8) return InterpolateNLGeo2004(lat * kGeoidDegToRad, lon * kGeoidDegToRad, N, xi, eta) == 0;
    if (r == 9) return InterpolateDeMin(lat * kGeoidDegToRad, lon * kGeoidDegToRad, N, xi, eta) == 0;
    if (r == 2) return GeoidUndulationEGM96(lat * kGeoidDegToRad, lon * kGeoidDegToRad, N);
    // Rows 2, 3, 5, 8 and 9 have been dealt with above, so this takes the remaining built-in rows
    // except 0.
    if (r == 4 || r == 6 || r == 7 || (r >= 10 && r < kGeoidBuiltInModels)) return GeoidUndulationOwnGrid(r, lat, lon, N);
    if (IsTrimbleRow(r)) return GeoidUndulationTrimble(r - kGeoidFirstTrimbleCode, lat, lon, N);
    // Reached by row 0, by -1 for no selection and by any row without an evaluator; the results
    // stay as the caller set them.
    return false;
}

}  // namespace

// ---- the form ------------------------------------------------------------------------------------

namespace {

using formctl::Make;
using formctl::PathText;
using formctl::SetTextColour;
using formctl::MakeLabel;

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLength = 0, bool bold = false) {
    auto* e = Make<QLineEdit>(parent, name, x, y, w, 21);
    // A maxLength of 0 leaves Qt's own limit in place.
    if (maxLength > 0) e->setMaxLength(maxLength);
    if (bold) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    return e;
}

// The frame is a sibling of the controls it surrounds, not their parent. It has to be created
// before them, because later siblings lie on top of earlier ones.
QFrame* MakeBevel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* f = Make<QFrame>(parent, name, x, y, w, h);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace

TFormGeoidmodellBrelmond::TFormGeoidmodellBrelmond(QWidget* parent) : QDialog(parent) {
    // Has to come before FormCreate, whose call of SetLanguageGeoidmodell2 finds the form only
    // through this pointer.
    FormGeoidmodellBrelmond = this;
    setObjectName("FormGeoidmodellBrelmond");
    setModal(true);
    // The controls stand at fixed pixel positions and do not follow a change of size.
    setFixedSize(483, 355);
    formctl::SmallFont(this);

    // Upper half: the model list, its description, the database and the height shift.
    Bevel1 = MakeBevel(this, "Bevel1", 4, 4, 475, 222);
    LabelGeoidmodell = MakeLabel(this, "LabelGeoidmodell", "Geoidmodell", 10, 8, 190);
    ListBoxGeoidModell = Make<QListWidget>(this, "ListBoxGeoidModell", 10, 26, 190, 124);
    ListBoxGeoidModell->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxGeoidModell->setTextElideMode(Qt::ElideNone);  // long rows scroll sideways instead
    formctl::ShowWholeTextWhenCut(ListBoxGeoidModell);     // and show whole when pointed at
    // Appended in the order of the codes, which makes the row number the model code. Language 0 is
    // only the starting text; FormCreate brings the rows that have translations into the current
    // language.
    for (int code = 0; code < kGeoidBuiltInModels; ++code)
        ListBoxGeoidModell->addItem(U(GeoidModelRowText(code, 0)));

    ListBoxGeoidInfo = Make<QListWidget>(this, "ListBoxGeoidInfo", 10, 156, 463, 66);
    // For reading only: a disabled list takes neither clicks nor keys.
    ListBoxGeoidInfo->setEnabled(false);
    ListBoxGeoidInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    LabelGeoidDatabase = MakeLabel(this, "LabelGeoidDatabase", "Pfad zur EGG97-Datenbank", 208, 26, 240);
    EditPfadDatabase = MakeEdit(this, "EditPfadDatabase", 208, 44, 237);
    // The path cannot be typed; it changes through the button beside it, where
    // SpdBtnEGG97PfadClick checks its length.
    EditPfadDatabase->setReadOnly(true);
    EditPfadDatabase->setEnabled(false);
    SpdBtnEGG97Pfad = Make<QToolButton>(this, "SpdBtnEGG97Pfad", 449, 44, 24, 21);
    SpdBtnEGG97Pfad->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    texts::ApplyHint(SpdBtnEGG97Pfad, "Database of geoid model");

    Label_Offset = MakeLabel(this, "Label_Offset", "Höhenshift [m]", 208, 74, 120);
    Edit_Offset = MakeEdit(this, "Edit_Offset", 208, 92, 100);
    // Stands only until FormShow puts the stored height shift here and enables the field.
    Edit_Offset->setText("Edit_Offset");
    Edit_Offset->setEnabled(false);

    LabelDFHBF = MakeLabel(this, "LabelDFHBF", "DFHBF", 330, 74, 100);
    ListBoxDatabaseDFHBF = Make<QListWidget>(this, "ListBoxDatabaseDFHBF", 330, 92, 143, 44);
    LabelDFHBF->setVisible(false);
    ListBoxDatabaseDFHBF->setVisible(false);

    // Lower half: the test computation at a WGS84 position.
    Bevel2 = MakeBevel(this, "Bevel2", 4, 230, 475, 88);
    LabelCalcGeoid = MakeLabel(this, "LabelCalcGeoid", "Berechnung Geoidhöhe", 10, 234, 200);
    {
        QFont f = LabelCalcGeoid->font();
        f.setBold(true);
        LabelCalcGeoid->setFont(f);
    }
    LabelLaenge1EllDMS = MakeLabel(this, "LabelLaenge1EllDMS", "Länge [°  '  '']", 10, 254, 80);
    EditLaengeVZ1EllDMS = MakeEdit(this, "EditLaengeVZ1EllDMS", 92, 252, 20, 0, true);
    // The length limits leave room for what BtnCalcGeoidClick writes back: 3 characters for
    // degrees and minutes, 8 for seconds such as "59.99999". QLineEdit would cut a longer text.
    EditLaengeGrad1EllDMS = MakeEdit(this, "EditLaengeGrad1EllDMS", 114, 252, 44, 6, true);
    EditLaengeMin1EllDMS = MakeEdit(this, "EditLaengeMin1EllDMS", 160, 252, 34, 4, true);
    EditLaengeSek1EllDMS = MakeEdit(this, "EditLaengeSek1EllDMS", 196, 252, 76, 10, true);
    LabelBreite1EllDMS = MakeLabel(this, "LabelBreite1EllDMS", "Breite [°  '  '']", 10, 278, 80);
    EditBreiteVZ1EllDMS = MakeEdit(this, "EditBreiteVZ1EllDMS", 92, 276, 20, 0, true);
    EditBreiteGrad1EllDMS = MakeEdit(this, "EditBreiteGrad1EllDMS", 114, 276, 44, 6, true);
    EditBreiteMin1EllDMS = MakeEdit(this, "EditBreiteMin1EllDMS", 160, 276, 34, 4, true);
    EditBreiteSek1EllDMS = MakeEdit(this, "EditBreiteSek1EllDMS", 196, 276, 76, 10, true);
    // Set before Wire connects the edits, as a change of text afterwards would also take the
    // focus.
    EditLaengeVZ1EllDMS->setText("+");
    EditBreiteVZ1EllDMS->setText("+");
    LabelWGS84 = MakeLabel(this, "LabelWGS84", "(WGS84)", 10, 300, 80);

    BtnCalcGeoid = Make<QToolButton>(this, "BtnCalcGeoid", 276, 252, 60, 45);
    BtnCalcGeoid->setText("Calc");

    LabelUndulation = MakeLabel(this, "LabelUndulation", "Geoid Höhe [m]", 342, 234, 130);
    EditUndulation = MakeEdit(this, "EditUndulation", 342, 252, 130);
    EditUndulation->setReadOnly(true);
    LabelXi = MakeLabel(this, "LabelXi", "Xi [\"]", 342, 276, 62);
    EditXi = MakeEdit(this, "EditXi", 342, 294, 62);
    EditXi->setReadOnly(true);
    LabelEta = MakeLabel(this, "LabelEta", "Eta [\"]", 410, 276, 62);
    EditEta = MakeEdit(this, "EditEta", 410, 294, 62);
    EditEta->setReadOnly(true);

    OK = Make<QPushButton>(this, "OK", 300, 324, 80, 26);
    OK->setText("OK");
    // Enter in one of the edits presses this button.
    OK->setDefault(true);
    BitBtnCancel = Make<QPushButton>(this, "BitBtnCancel", 392, 324, 80, 26);
    BitBtnCancel->setText("Abbrechen");

    // The signals are connected once all controls exist. FormCreate comes last because it
    // translates the texts of finished controls and appends to the model list.
    Wire();
    FormCreate();
}

TFormGeoidmodellBrelmond::~TFormGeoidmodellBrelmond() {
    // Withdraws the entry made in FormCreate, which holds this form's pointer.
    UnregisterWindowPlace(this);
    // A form constructed later may have taken over the pointer, which must then stay.
    if (FormGeoidmodellBrelmond == this) FormGeoidmodellBrelmond = nullptr;
}

void TFormGeoidmodellBrelmond::Wire() {
    connect(ListBoxGeoidModell, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBoxGeoidModellClick(); });
    // Keyboard moves in the list change the selection as a click does.
    connect(ListBoxGeoidModell, &QListWidget::currentRowChanged, this, [this](int) {
        // The focus test leaves out rows set by code: FormShow selects the row and then refreshes
        // the dialog itself.
        if (ListBoxGeoidModell->hasFocus()) ListBoxGeoidModellClick();
    });
    connect(ListBoxDatabaseDFHBF, &QListWidget::itemClicked, this,
            [this](QListWidgetItem*) { ListBoxDatabaseDFHBFClick(); });
    connect(SpdBtnEGG97Pfad, &QAbstractButton::clicked, this, [this] { SpdBtnEGG97PfadClick(); });
    connect(BtnCalcGeoid, &QAbstractButton::clicked, this, [this] { BtnCalcGeoidClick(); });
    // Closes in any case; whether the input was good is left in GeoidDialogValid for the caller.
    connect(OK, &QAbstractButton::clicked, this, [this] {
        OKClick();
        accept();
    });
    // Connected to reject, which Escape and the title bar's close button also reach, so each of
    // these ways restores the settings.
    connect(BitBtnCancel, &QAbstractButton::clicked, this, &TFormGeoidmodellBrelmond::reject);
    // The position edits react to every change of their text, also one made by code.
    auto onChange = [this](QLineEdit* e, void (TFormGeoidmodellBrelmond::*handler)()) {
        // textChanged also comes from setText. That lets the position written back by
        // BtnCalcGeoidClick clear a red mark just as typing does.
        connect(e, &QLineEdit::textChanged, this, [this, handler](const QString&) { (this->*handler)(); });
    };
    onChange(EditLaengeVZ1EllDMS, &TFormGeoidmodellBrelmond::EditLaengeVZ1EllDMSChange);
    onChange(EditLaengeGrad1EllDMS, &TFormGeoidmodellBrelmond::EditLaengeGrad1EllDMSChange);
    onChange(EditLaengeMin1EllDMS, &TFormGeoidmodellBrelmond::EditLaengeMin1EllDMSChange);
    onChange(EditLaengeSek1EllDMS, &TFormGeoidmodellBrelmond::EditLaengeSek1EllDMSChange);
    onChange(EditBreiteVZ1EllDMS, &TFormGeoidmodellBrelmond::EditBreiteVZ1EllDMSChange);
    onChange(EditBreiteGrad1EllDMS, &TFormGeoidmodellBrelmond::EditBreiteGrad1EllDMSChange);
    onChange(EditBreiteMin1EllDMS, &TFormGeoidmodellBrelmond::EditBreiteMin1EllDMSChange);
    onChange(EditBreiteSek1EllDMS, &TFormGeoidmodellBrelmond::EditBreiteSek1EllDMSChange);
}

void TFormGeoidmodellBrelmond::FormCreate() {
    setWindowTitle(platform::UiLanguage == 1 ? "BRELMOND: Geoid model" : "BRELMOND: Geoidmodell");
    ReadWindowPlace(this, "Geoidmodell", false);
    RegisterWindowPlace("Geoidmodell", this);
    // The setter captures no form and goes through the global pointer, so a language change after
    // the form is gone finds null and returns.
    RegisterLanguageSetter("SetLanguageGeoidmodell2", [](int language) { SetLanguageGeoidmodell2(language); });
    SetLanguageGeoidmodell2(platform::UiLanguage);
    // Appended after the built-in rows and in table order, because IsTrimbleRow and EvaluateRow
    // get the grid's index by subtracting kGeoidFirstTrimbleCode from the row. The text is already
    // in the current language, as SetLanguageGeoidmodell2 does not touch these rows.
    for (int k = 0; k < GgfGridTable.count && k < kGgfMaxGrids; ++k)
        ListBoxGeoidModell->addItem(U(GeoidModelRowText(kGeoidFirstTrimbleCode + k, platform::UiLanguage)));
}

void TFormGeoidmodellBrelmond::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as after minimising. Running FormShow
    // then would replace the backup and whatever has been entered.
    if (!event->spontaneous()) FormShow();
}

void TFormGeoidmodellBrelmond::FormShow() {
    // Taken before anything here can change the settings: choosing a database writes to
    // CurrentGeoid at once, not only on OK.
    backup_ = CurrentGeoid;
    const int model = CurrentGeoid.model;
    // A stored code may have no row. Nothing is selected then, SelectedRow gives -1 and OKClick
    // leaves the code alone.
    if (model >= 0 && model < ListBoxGeoidModell->count())
        ListBoxGeoidModell->setCurrentRow(model);
    else {
        ListBoxGeoidModell->setCurrentRow(-1);
        ListBoxGeoidModell->clearSelection();
    }
    // Opens the database selected in the second list; without a selected row the call returns at
    // once.
    if (model == kGeoidDfhbfCode) ListBoxDatabaseDFHBFClick();
    // Works on the selected row, so the selection has to be set before.
    RefreshGeoidDialog();
    EditPfadDatabase->setText(PathText(GeoidDatabasePath(CurrentGeoid)));
    ListBoxGeoidModell->setEnabled(true);
    Edit_Offset->setEnabled(true);
}

// Goes by the selection and not by the current row, which a list view keeps apart from it. Callers
// must expect -1.
int TFormGeoidmodellBrelmond::SelectedRow() const {
    const QList<QListWidgetItem*> selected = ListBoxGeoidModell->selectedItems();
    if (selected.isEmpty()) return -1;
    return ListBoxGeoidModell->row(selected.first());
}

void TFormGeoidmodellBrelmond::RefreshGeoidDialog() {
    UpdateGeoidModelInfo();
    Edit_Offset->setEnabled(true);
    // Takes away the red mark of a refused input, since the stored shift now replaces the text.
    SetTextColour(Edit_Offset, kTextBlack);
    // Three decimals: a stored 1.25 shows as "1.250".
    Edit_Offset->setText(U(Fmt("%.3lf", CurrentGeoid.heightShift())));
}

void TFormGeoidmodellBrelmond::UpdateGeoidModelInfo() {
    const int r = SelectedRow();

    // The rows for which EvaluateRow uses the database path; a further model with a database has
    // to be added in both places.
    const bool database = r == 3 || r == 5;
    SpdBtnEGG97Pfad->setEnabled(database);
    EditPfadDatabase->setEnabled(database);
    EditPfadDatabase->setText(database ? PathText(GeoidDatabasePath(CurrentGeoid)) : QString(kInternalDatabase));
    LabelDFHBF->setVisible(false);
    ListBoxDatabaseDFHBF->setVisible(false);

    // Row 0 stands for no model: there is nothing to shift or to calculate. Without a selection
    // (-1) the fields stay enabled, and a calculation ends in the error message.
    const bool model = r != 0;
    for (QWidget* w : {static_cast<QWidget*>(Edit_Offset), static_cast<QWidget*>(BtnCalcGeoid),
                       static_cast<QWidget*>(EditLaengeVZ1EllDMS), static_cast<QWidget*>(EditLaengeGrad1EllDMS),
                       static_cast<QWidget*>(EditLaengeMin1EllDMS), static_cast<QWidget*>(EditLaengeSek1EllDMS),
                       static_cast<QWidget*>(EditBreiteVZ1EllDMS), static_cast<QWidget*>(EditBreiteGrad1EllDMS),
                       static_cast<QWidget*>(EditBreiteMin1EllDMS), static_cast<QWidget*>(EditBreiteSek1EllDMS)})
        w->setEnabled(model);
    // Has to follow the line that fills the path field, which has just put kInternalDatabase there
    // for row 0.
    if (!model) EditPfadDatabase->clear();

    // Only hides the fields; BtnCalcGeoidClick fills them for every row.
    const bool deflection = ShowsDeflection(r);
    for (QWidget* w : {static_cast<QWidget*>(LabelXi), static_cast<QWidget*>(LabelEta), static_cast<QWidget*>(EditXi),
                       static_cast<QWidget*>(EditEta)})
        w->setVisible(deflection);

    ListBoxGeoidInfo->clear();
    if (r >= 1 && r < kGeoidBuiltInModels) {
        for (const char* line : kModelInfo[r].lines) ListBoxGeoidInfo->addItem(QString::fromUtf8(line));
    } else if (IsTrimbleRow(r)) {
        // IsTrimbleRow has checked that this index lies within the table.
        const GgfHeader& h = GgfGridTable.headers[r - kGeoidFirstTrimbleCode];
        // snprintf cuts at the buffer's end, which matters for a header with huge values: "%.8lf"
        // can print a double with more than 300 digits.
        char area[256], grid[160];
        std::snprintf(area, sizeof area, "Area: Lat: [%.8lf ; %.8lf], Lon: [%.8lf ; %.8lf]", h.latMin, h.latMax,
                      h.lonMin, h.lonMax);
        std::snprintf(grid, sizeof grid, "Grid: %.8lf x %.8lf (Lat x Lon)", h.latStep, h.lonStep);
        ListBoxGeoidInfo->addItem(U(GeoidModelRowText(r, platform::UiLanguage)));
        ListBoxGeoidInfo->addItem(QString::fromLatin1(area));
        ListBoxGeoidInfo->addItem(QString::fromLatin1(grid));
        ListBoxGeoidInfo->addItem("More info: Trimble Navigation (https://www.trimble.com)");
    }
}

void TFormGeoidmodellBrelmond::ListBoxGeoidModellClick() { UpdateGeoidModelInfo(); }

void TFormGeoidmodellBrelmond::ListBoxDatabaseDFHBFClick() {
    // Row i of the list is entry i of the last listing of the height reference surface library.
    const QList<QListWidgetItem*> chosen = ListBoxDatabaseDFHBF->selectedItems();
    // Happens when FormShow calls this with nothing chosen in the list; the settings stay
    // unchanged.
    if (chosen.isEmpty()) return;
    const int row = ListBoxDatabaseDFHBF->row(chosen.first());
    // Guards the table read below, should the list and the last listing differ in length.
    if (row < 0 || row >= DfhbfDatabaseCount) return;
    const std::string name = DfhbfDatabaseName(DfhbfDatabases[row]);
    // An entry gives two texts: the name is stored and shown, while the opening argument goes to
    // InitDfhbf.
    const std::string openingArgument = DfhbfOpeningArgument(DfhbfDatabases[row]);
    CopyField(CurrentGeoid.databasePath, name.c_str());  // at most 255 of 257 characters
    RefreshGeoidDialog();
    // Comes after RefreshGeoidDialog, which puts kInternalDatabase into this field for rows other
    // than 3 and 5.
    EditPfadDatabase->setText(PathText(GeoidDatabasePath(CurrentGeoid)));
    InitDfhbf(openingArgument.c_str());
}

void TFormGeoidmodellBrelmond::FillDfhbfDatabaseList() {
    // Goes in as the number of entries the array can take and comes back as the number found.
    int count = kDfhbfMaxDatabases;
    const int result = ListDfhbfDatabases(&count, DfhbfDatabases);
    ListBoxDatabaseDFHBF->clear();
    // The count comes from the library: never more entries than the list holds.
    DfhbfDatabaseCount = result == 0 ? std::clamp(count, 0, kDfhbfMaxDatabases) : 0;
    // A failed or empty listing leaves the list empty and the stored path as it was.
    if (DfhbfDatabaseCount == 0) return;
    const std::string first = DfhbfDatabaseName(DfhbfDatabases[0]);
    // The first entry becomes the stored database; the check above makes sure that there is one.
    CopyField(CurrentGeoid.databasePath, first.c_str());
    for (int i = 0; i < DfhbfDatabaseCount; ++i)
        ListBoxDatabaseDFHBF->addItem(PathText(DfhbfDatabaseName(DfhbfDatabases[i])));
    ListBoxDatabaseDFHBFClick();
}

void TFormGeoidmodellBrelmond::SpdBtnEGG97PfadClick() {
    platform::FileDialogRequest request;  // the form's OpenDialog: no filter
    request.title = Tr("Datenbank des Geoidmodells öffnen", "Open database of geoid model");
    const std::string stored = GeoidDatabasePath(CurrentGeoid);
    // Hands the stored path to the dialog as its file name.
    request.fileName = stored;
    const std::optional<std::string> chosen = platform::Current().fileDialogs->GetOpenFileName(request);
    // Empty when the dialog was cancelled: the stored path stays and is only shown again.
    if (chosen) {
        if (chosen->empty()) return;
        // The settings field holds at most 257 characters: a longer name is refused and the stored
        // path stays.
        if (chosen->size() > kDatabasePathMax || chosen->find('\0') != std::string::npos) {
            platform::ShowMessage(Tr("Fehler", "Error"),
                                  Tr("Der Dateiname ist zu lang (höchstens 257 Zeichen):\n",
                                     "The file name is too long (at most 257 characters):\n") +
                                      PathText(*chosen).toStdString(),
                                  platform::Icon::Error);
        } else {
            // The length check leaves room for the terminator, as kDatabasePathMax is the field's
            // size less one.
            CopyField(CurrentGeoid.databasePath, chosen->c_str());
        }
    }
    RefreshGeoidDialog();
    EditPfadDatabase->setText(PathText(GeoidDatabasePath(CurrentGeoid)));
}

// Typing into a field marked red makes it black again. The focus follows each changed text, so
// after a written-back position it rests on the last field that really changed.
void TFormGeoidmodellBrelmond::PositionEditChange(QLineEdit* edit) {
    SetTextColour(edit, kTextBlack);
    edit->setFocus(Qt::OtherFocusReason);
}

// One handler for each field, in the form without arguments that onChange in Wire takes.
void TFormGeoidmodellBrelmond::EditLaengeVZ1EllDMSChange() { PositionEditChange(EditLaengeVZ1EllDMS); }
void TFormGeoidmodellBrelmond::EditLaengeGrad1EllDMSChange() { PositionEditChange(EditLaengeGrad1EllDMS); }
void TFormGeoidmodellBrelmond::EditLaengeMin1EllDMSChange() { PositionEditChange(EditLaengeMin1EllDMS); }
void TFormGeoidmodellBrelmond::EditLaengeSek1EllDMSChange() { PositionEditChange(EditLaengeSek1EllDMS); }
void TFormGeoidmodellBrelmond::EditBreiteVZ1EllDMSChange() { PositionEditChange(EditBreiteVZ1EllDMS); }
void TFormGeoidmodellBrelmond::EditBreiteGrad1EllDMSChange() { PositionEditChange(EditBreiteGrad1EllDMS); }
void TFormGeoidmodellBrelmond::EditBreiteMin1EllDMSChange() { PositionEditChange(EditBreiteMin1EllDMS); }
void TFormGeoidmodellBrelmond::EditBreiteSek1EllDMSChange() { PositionEditChange(EditBreiteSek1EllDMS); }

void TFormGeoidmodellBrelmond::BtnCalcGeoidClick() {
    // Degrees and minutes count as whole numbers (the integer part of the checked text), seconds as a
    // decimal number; the sign edit negates the sum unless it reads "+".
    auto fail = [](QLineEdit* e) {
        // Marks the field, shows the message and returns false, so that readDMS can leave with a
        // single return at the first bad field.
        SetTextColour(e, kTextRed);
        e->setFocus(Qt::OtherFocusReason);
        BadInputBox();
        return false;
    };
    // The four status texts of a coordinate follow each other from firstStatus as degrees,
    // minutes, seconds and sign: 0 to 3 for the longitude, 4 to 7 for the latitude. *value is
    // written only when all four fields pass.
    auto readDMS = [&fail](QLineEdit* deg, QLineEdit* min, QLineEdit* sec, QLineEdit* sign, int firstStatus,
                           double* value) {
        std::string d = EditText(deg), m = EditText(min), s = EditText(sec), vz = EditText(sign);
        if (!CheckNumericInput(d, InputStatusTexts[firstStatus])) return fail(deg);
        if (!CheckNumericInput(m, InputStatusTexts[firstStatus + 1])) return fail(min);
        if (!CheckNumericInput(s, InputStatusTexts[firstStatus + 2])) return fail(sec);
        if (!CheckSignInput(vz, InputStatusTexts[firstStatus + 3])) return fail(sign);
        // 7, 30 and 36 give 7 + 0.5 + 0.01 = 7.51. Degrees of "7.9" count as 7, as the fraction is
        // cut off.
        long double v = std::trunc(std::strtod(d.c_str(), nullptr)) +
                        std::trunc(std::strtod(m.c_str(), nullptr)) * (1.0L / 60.0L) +
                        std::strtod(s.c_str(), nullptr) * (1.0L / 3600.0L);
        // Negating the whole sum lets 0 degrees 30 minutes with "-" become -0.5; a sign on the
        // degrees alone would be lost at 0.
        if (vz != "+") v = -v;
        *value = static_cast<double>(v);
        return true;
    };

    double lon = 0.0, lat = 0.0;
    if (!readDMS(EditLaengeGrad1EllDMS, EditLaengeMin1EllDMS, EditLaengeSek1EllDMS, EditLaengeVZ1EllDMS, 0, &lon))
        return;
    // Written as a negated range test so that a value that is not a number is refused too, since
    // every comparison with it is false.
    if (!(lon >= -360.0 && lon <= 360.0)) {
        platform::ShowMessage("Info",
                              texts::kLongitudeOutOfRange.Tr(),
                              platform::Icon::Error);
        return;
    }
    // Up to a full turn either way is accepted, so 350 may be entered for 10 degrees west; the
    // evaluators get the normalised value.
    NormalizeLongitude(&lon);
    // The latitude is read only after the longitude has passed, so one press reports one bad
    // input.
    if (!readDMS(EditBreiteGrad1EllDMS, EditBreiteMin1EllDMS, EditBreiteSek1EllDMS, EditBreiteVZ1EllDMS, 4, &lat))
        return;
    if (!(lat >= -90.0 && lat <= 90.0)) {
        platform::ShowMessage("Info",
                              texts::kLatitudeOutOfRange.Tr(),
                              platform::Icon::Error);
        return;
    }
    NormalizeLatitude(&lat);

    // The normalised position written back, latitude first.
    auto writeBack = [](double v, QLineEdit* sign, QLineEdit* deg, QLineEdit* min, QLineEdit* sec) {
        int d = 0, m = 0;
        double s = 0.0;
        // Splits the absolute value, with the sign going to its own field: -0.5 is split as 0.5
        // and shown with "-".
        DegToDMS(std::fabs(v), &d, &m, &s);
        sign->setText(v >= 0.0 ? "+" : "-");
        // The widths pad with blanks, 7 becoming "  7"; strtod skips them when the field is read
        // again.
        deg->setText(U(Fmt("%3d", d)));
        min->setText(U(Fmt("%3d", m)));
        sec->setText(U(Fmt("%8.5lf", s)));
    };
    // Done before the evaluation, so the fields show the position really used even when that
    // fails.
    writeBack(lat, EditBreiteVZ1EllDMS, EditBreiteGrad1EllDMS, EditBreiteMin1EllDMS, EditBreiteSek1EllDMS);
    writeBack(lon, EditLaengeVZ1EllDMS, EditLaengeGrad1EllDMS, EditLaengeMin1EllDMS, EditLaengeSek1EllDMS);

    // Models without a deflection leave xi and eta at 0.
    double N = 0.0, xi = 0.0, eta = 0.0;
    // Uses the selected row and not the stored model, so a model can be tried before OK. The
    // height shift is not passed to the evaluation.
    if (!EvaluateRow(SelectedRow(), GeoidDatabasePath(CurrentGeoid), lat, lon, &N, &xi, &eta)) {
        if (platform::UiLanguage == 0)
            platform::ShowMessage("Fehlermeldung", "Fehler beim Berechnen der Geoidundulation\n", platform::Icon::Error);
        else
            platform::ShowMessage("Error", "Error calculation Geoidundulation\n", platform::Icon::Error);
        // Replaces the results of an earlier calculation, which would otherwise seem to belong to
        // the new position.
        for (QLineEdit* e : {EditUndulation, EditXi, EditEta}) e->setText("n/a");
        return;
    }
    EditUndulation->setText(U(Fmt("%7.4lf", N)));
    EditXi->setText(U(Fmt("%6.3lf", xi)));
    EditEta->setText(U(Fmt("%6.3lf", eta)));
}

void TFormGeoidmodellBrelmond::OKClick() {
    const int r = SelectedRow();
    // A stored code without a row (the height reference surface 1000, a Trimble grid no longer found)
    // stays as it is when nothing is selected: -1 names no model, and a stored record carrying it
    // would be refused as a whole at the next start.
    if (r >= 0) CurrentGeoid.model = r;
    // Without a model the shift is set to 0 and the text field is not read, so a bad text there
    // cannot hold up OK.
    if (r == 0) {
        CurrentGeoid.setHeightShift(0.0);
        GeoidDialogValid = 1;
        return;
    }
    std::string text = EditText(Edit_Offset);
    // The length is tested first, and a longer text never reaches CheckNumericInput.
    if (text.size() <= kHeightShiftTextMax && CheckNumericInput(text, "Status: ok")) {
        CurrentGeoid.setHeightShift(std::strtod(text.c_str(), nullptr));
        GeoidDialogValid = 1;
        return;
    }
    SetTextColour(Edit_Offset, kTextRed);
    Edit_Offset->setFocus(Qt::OtherFocusReason);
    BadInputBox();
    // Makes the loop in TQV::GeoidmodellClick open the dialog again; the former height shift stays
    // stored.
    GeoidDialogValid = 0;
}

void TFormGeoidmodellBrelmond::BitBtnCancelClick() {
    CurrentGeoid = backup_;
    // Ends that loop: after a refused OK the value is still 0, and Cancel would only bring the
    // dialog back.
    GeoidDialogValid = 1;
}

void TFormGeoidmodellBrelmond::reject() {
    // The settings are restored before exec() returns, since the caller compares them right
    // afterwards.
    BitBtnCancelClick();
    QDialog::reject();
}

// ---- texts ---------------------------------------------------------------------------------------

void SetLanguageGeoidmodell2(int language) {
    TFormGeoidmodellBrelmond* f = FormGeoidmodellBrelmond;
    // The texts exist for languages 0 and 1 only; any other number leaves the present ones
    // standing.
    if (!f || (language != 0 && language != 1)) return;
    // Controls are found by object name, so a name given in the constructor must match its row in
    // kGeoidModelTexts.
    texts::ApplyTexts(f, kGeoidModelTexts, language);
    for (int row : kTranslatedRowOrder)
        if (QListWidgetItem* item = f->ListBoxGeoidModell->item(row)) item->setText(U(GeoidModelRowText(row, language)));
}

// ---- the main window's command -------------------------------------------------------------------

void TQV::GeoidmodellClick() {
    if (!FormGeoidmodellBrelmond) return;
    // A copy for the comparison at the end. That takes in every byte of the record, so a
    // difference behind the end of the database path also counts as a change.
    const GeoidSettings before = CurrentGeoid;
    do {
        // Blocks until the dialog closes; it repeats only while the last OK was refused, as Cancel
        // sets GeoidDialogValid to 1.
        FormGeoidmodellBrelmond->exec();
    } while (GeoidDialogValid == 0);
    ShowParametersInUse();
    // A shown result takes the heights of the new choice (model, height shift, database, labels).
    if (std::memcmp(&before, &CurrentGeoid, sizeof before) != 0) RecomputeShownResult(BtnGeoidPara);
}
