// The grid-file dialog. Every opening reads the main window's chosen file again, so a file that has
// gone since shows as "None" and OK then chooses no grid. The test computation admits only points of
// the sub-grid on show (half-open in both directions: the northern and the eastern edge are outside),
// while the shift itself picks the sub-grid that holds the point, as the transformation does.
#include "app/forms/grid_datum.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/globals.h"
#include "app/language.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

TFormGridDatum* FormGridDatum = nullptr;

namespace {

// clang-format off
const GridListEntry kEntries[] = {
    {"None", "", false},
    {"Australia (ANS84 <--> GRS80)", "National 84 (02.07.01).gsb", false},
    {"Australia (ANS66 <--> GRS80)", "A66 National (13.09.01).gsb", false},
    {"Austria GIS-Grid (MGI <-> ETRS89)", "AT_GIS_GRID.gsb", true},
    {"Canada (NAD27 <--> NAD83)", "NTV2_0.GSB", false},
    {"England & Wales (OSGB36 <--> ETRS89)", "ENGLAND.GSB", false},
    {"France (NTF <--> RGF93)", "ntf_r93.gsb", false},
    {"Germany BeTA2007 (DHDN <--> ETRS89)", "BETA2007.gsb", true},
    {"Germany Hessen HeTA2010 (DHDN <-> ETRS89)", "HeTa2010.gsb", true},
    {"Germany Hochsauerlandkreis (DHDN90 <-> ETRS89) ", "HSK_NTv2.gsb", true},  // trailing blank kept
    {"Germany Sachsen SäTA2010 (RD83 <-> ETRS89)", "SAETA2010.gsb", true},
    {"New Zealand (GD49 <--> GD2000)", "nzgd2kgrid0005.gsb", false},
    {"Portugal (PT73 <--> ETRS89)", "PT73_E89.GSB", false},
    {"Portugal (PTLX <--> ETRS89)", "PTLX_E89.GSB", false},
    {"Scotland (OSGB36 <--> ETRS89)", "SCOTLAND.GSB", false},
    {"Spain (ED50 <-> ETRS89)", "sped2et.gsb", false},
    {"Switzerland (CH1903 <--> CH1903+)", "CHENYX06a.gsb", false},
    {"United Kingdom (OSTN02)", "OSTN02_NTv2.gsb", false},
};

// Where the agencies publish the files of the tested entries (checked pages, not guessed ones).
// BeTA2007 of the German surveying administrations (AdV): the page of the Federal Agency for
// Cartography and Geodesy (BKG) that offers BETA2007.gsb (the set-up command installs a BETA2007.gsb
// from Debian's package proj-data). The Austrian GIS-Grid: the product page of the Federal Office of
// Metrology and Surveying (BEV). HeTa2010: the download centre of Hessen's surveying administration
// (HVBG). The grid of the Hochsauerlandkreis: the district's page on its NTv2 file. SaeTA2010: the
// surveying office of Saxony (GeoSN).
constexpr const char* kBeta2007Url =
    "http://crs.bkg.bund.de/crseu/crs/descrtrans/eu-descrtrans.php?crs_id=REVfREhETiAvIEdLXzM=&op_id="
    "REVfREhETiAoQmVUQSwgMjAwNykgdG8gRVRSUzg5&tr_one=0";
constexpr const char* kAustriaUrl = "https://bev.gv.at/Services/Produkte/Grundlagenvermessung/GIS-Grid.html";
constexpr const char* kHessenUrl = "https://www.gds.hessen.de";
constexpr const char* kHochsauerlandUrl =
    "http://www.hochsauerlandkreis.de/buergerservice/bauen_wohnen_kataster/geo_service/117180100000056445.php";
constexpr const char* kSachsenUrl = "https://www.landesvermessung.sachsen.de";
constexpr const char* kGridFolderText = "\"..\\Brelmond\\GridShift\"";

constexpr texts::Prop C = texts::Prop::Caption;
const texts::TextRow kTexts[] = {
    {"", texts::Prop::Form, "BRELMOND: Gittergestützte Transformation", "BRELMOND: Grid transformation"},
    {"GroupGridTrans", C, "Gittergestützte Transformation", "Grid Transformation"},
    {"LabelA", C, "Grosse Halbachse", "Major semi-axis"},
    {"LabelB", C, "Kleine Halbachse", "Minor semi-axis"},
    {"LabelAnzSubgitter", C, "Anzahl Subgitter", "Number sub-grids"},
    {"LabelGitterdatei", C, "Gitterdatei", "Grid file"},
    {"LabelSubgrid", C, "Subgitter", "Sub-grid"},
    {"LabelNameSubgitter", C, "Name Subgitter", "Name Sub-grid"},
    {"LabelNum", C, "Anzahl Gitterpunkte", "Number grid points"},
    {"LabelTestrechnung", C, "Testrechnung:", "Quick test:"},
    {"LabelLaenge", C, "Laenge [°]", "Long. [°]"},
    {"LabelBreite", C, "Breite [°]", "Lat. [°]"},
    {"BitBtnCancel", C, "Abbrechen", "Cancel"},
    {"BtnCalc", C, "Rechne !", "Calc !"},
};
// clang-format on

constexpr int kEntryCount = static_cast<int>(sizeof kEntries / sizeof kEntries[0]);

QString U(const std::string& s) { return QString::fromStdString(s); }

template <class... A>
QString Fmt(const char* format, A... args) {
    return QString::fromUtf8(FormatText(format, args...).c_str());
}

// A header text of at most 8 characters (stored in Windows-1252).
QString HeaderText(const char* field) { return U(platform::Cp1252ToUtf8(std::string(field, ::strnlen(field, 8)))); }

using formctl::Make;
using formctl::SetTextColour;
using formctl::MakeLabel;

QLineEdit* MakeField(QWidget* parent, const char* name, int x, int y, int w, bool readOnly = true) {
    auto* e = Make<QLineEdit>(parent, name, x, y, w, 21);
    e->setReadOnly(readOnly);
    return e;
}

// The test input read as a number: checked and rewritten (blanks out, decimal comma as point).
bool ReadTestInput(QLineEdit* e, double* value) {
    std::string text = e->text().toStdString();
    if (!CheckNumericInput(text, std::string())) return false;
    *value = std::strtod(text.c_str(), nullptr);
    return true;
}

std::string FilePath(int entry) {
    if (entry <= 0 || entry >= kEntryCount) return {};
    return platform::JoinPath(platform::ProgramDir, std::string("GridShift\\") + kEntries[entry].file);
}

bool Readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

std::span<const GridListEntry> GridListEntries() { return kEntries; }
std::span<const texts::TextRow> GridDatumTexts() { return kTexts; }

std::string GridDownloadHint(int entry, int language) {
    if (language != 0 && language != 1) return {};
    const bool german = language == 0;
    const std::string folder = kGridFolderText;
    if (entry == 7) {
        const std::string url = kBeta2007Url;
        return german ? "Bitte NTV2-Dateien von URL " + url + " kostenfrei downloaden.\n" +
                            "Dann Datei entzippen und in folgenden Ordner kopieren: " + folder + "."
                      : "Please download NTV2-database from URL " + url + ".\n" +
                            "Then unzip and copy files to folder " + folder + ".";
    }
    const char* url = nullptr;
    switch (entry) {
        case 3: url = kAustriaUrl; break;
        case 8: url = kHessenUrl; break;
        case 9: url = kHochsauerlandUrl; break;
        case 10: url = kSachsenUrl; break;
        default: return {};
    }
    const std::string file = std::string("\"") + kEntries[entry].file + "\"";
    return german ? "Bitte Datei " + file + " von URL " + url + " kostenfrei downloaden.\n" +
                        "Dann Datei in folgenden Ordner kopieren: " + folder + "."
                  : "Please download database " + file + " from URL " + url + ".\n" +
                        "Then copy file to folder " + folder + ".";
}

TFormGridDatum::TFormGridDatum(QWidget* parent) : QDialog(parent) {
    FormGridDatum = this;
    setObjectName("FormGridDatum");
    formctl::SmallFont(this);
    setModal(true);
    setFixedSize(600, 566);  // fixed dialog border

    GroupGridTrans = Make<QGroupBox>(this, "GroupGridTrans", 8, 6, 584, 154);
    GroupGridTrans->setTitle(QString::fromUtf8("Gittergestützte Transformation"));
    ListBoxGridTrans = Make<QListWidget>(GroupGridTrans, "ListBoxGridTrans", 10, 20, 564, 98);
    for (const GridListEntry& e : kEntries) ListBoxGridTrans->addItem(QString::fromUtf8(e.text));
    LabelGitterdatei = MakeLabel(GroupGridTrans, "LabelGitterdatei", "Gitterdatei", 10, 127, 80);
    EditGridFile = MakeField(GroupGridTrans, "EditGridFile", 92, 124, 482);

    // File header
    LabelSystem1 = MakeLabel(this, "LabelSystem1", "System 1", 130, 170, 140);
    LabelSystem2 = MakeLabel(this, "LabelSystem2", "System 2", 280, 170, 140);
    LabelNameDatum = MakeLabel(this, "LabelNameDatum", "Name Datum", 12, 190, 116);
    LabelA = MakeLabel(this, "LabelA", "Grosse Halbachse", 12, 215, 116);
    LabelB = MakeLabel(this, "LabelB", "Kleine Halbachse", 12, 240, 116);
    EditSystem1 = MakeField(this, "EditSystem1", 130, 188, 140);
    EditSystem1A = MakeField(this, "EditSystem1A", 130, 213, 140);
    EditSystem1B = MakeField(this, "EditSystem1B", 130, 238, 140);
    EditSystem2 = MakeField(this, "EditSystem2", 280, 188, 140);
    EditSystem2A = MakeField(this, "EditSystem2A", 280, 213, 140);
    EditSystem2B = MakeField(this, "EditSystem2B", 280, 238, 140);
    LabelVersion = MakeLabel(this, "LabelVersion", "Version", 426, 190, 100);
    EditVersion = MakeField(this, "EditVersion", 526, 188, 66);
    LabelAnzSubgitter = MakeLabel(this, "LabelAnzSubgitter", "Anzahl Subgitter", 426, 215, 100);
    EditSubgrids = MakeField(this, "EditSubgrids", 526, 213, 66);

    // Sub-grid on show
    auto* rule = Make<QFrame>(this, "BevelSubgrid", 8, 268, 584, 2);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    LabelSubgrid = MakeLabel(this, "LabelSubgrid", "Subgitter", 12, 282, 116);
    EditSubgitter = MakeField(this, "EditSubgitter", 130, 280, 60);
    ButtonNextGrid = Make<QPushButton>(this, "ButtonNextGrid", 194, 279, 34, 23);
    ButtonNextGrid->setText("->");
    LabelNameSubgitter = MakeLabel(this, "LabelNameSubgitter", "Name Subgitter", 280, 282, 130);
    EditNameSubgitter = MakeField(this, "EditNameSubgitter", 412, 280, 180);
    LabelParent = MakeLabel(this, "LabelParent", "Parent", 12, 307, 116);
    EditParent = MakeField(this, "EditParent", 130, 305, 140);
    LabelNum = MakeLabel(this, "LabelNum", "Anzahl Gitterpunkte", 280, 307, 130);
    EditNumGridpoints = MakeField(this, "EditNumGridpoints", 412, 305, 180);
    LabelCreated = MakeLabel(this, "LabelCreated", "Created", 12, 332, 116);
    EditCreated = MakeField(this, "EditCreated", 130, 330, 140);
    LabelUpdated = MakeLabel(this, "LabelUpdated", "Updated", 280, 332, 130);
    EditUpdated = MakeField(this, "EditUpdated", 412, 330, 180);
    LabelSLAT = MakeLabel(this, "LabelSLAT", "S_LAT", 12, 357, 116);
    EditSLAT = MakeField(this, "EditSLAT", 130, 355, 140);
    LabelWLON = MakeLabel(this, "LabelWLON", "W_LON", 280, 357, 130);
    EditWLON = MakeField(this, "EditWLON", 412, 355, 180);
    LabelNLAT = MakeLabel(this, "LabelNLAT", "N_LAT", 12, 382, 116);
    EditNLAT = MakeField(this, "EditNLAT", 130, 380, 140);
    LabelELON = MakeLabel(this, "LabelELON", "E_LON", 280, 382, 130);
    EditELON = MakeField(this, "EditELON", 412, 380, 180);
    LabelLatInc = MakeLabel(this, "LabelLatInc", "LAT_INC", 12, 407, 116);
    EditLatInc = MakeField(this, "EditLatInc", 130, 405, 140);
    LabelLonInc = MakeLabel(this, "LabelLonInc", "LON_INC", 280, 407, 130);
    EditLonInc = MakeField(this, "EditLonInc", 412, 405, 180);

    // Test computation
    auto* rule2 = Make<QFrame>(this, "BevelTest", 8, 436, 584, 2);
    rule2->setFrameShape(QFrame::HLine);
    rule2->setFrameShadow(QFrame::Sunken);
    LabelTestrechnung = MakeLabel(this, "LabelTestrechnung", "Testrechnung", 12, 448, 116);
    QFont bold = LabelTestrechnung->font();
    bold.setBold(true);
    LabelTestrechnung->setFont(bold);
    LabelTestSystem1 = MakeLabel(this, "LabelTestSystem1", "System 1", 130, 448, 140);
    LabelTestSystem2 = MakeLabel(this, "LabelTestSystem2", "System 2", 280, 448, 140);
    LabelBreite = MakeLabel(this, "LabelBreite", "Breite [°]", 12, 470, 116);
    EditBreite = MakeField(this, "EditBreite", 130, 468, 140, false);
    EditBreite2 = MakeField(this, "EditBreite2", 280, 468, 140);
    LabelLaenge = MakeLabel(this, "LabelLaenge", "Laenge [°]", 12, 495, 116);
    EditLaenge = MakeField(this, "EditLaenge", 130, 493, 140, false);
    EditLaenge2 = MakeField(this, "EditLaenge2", 280, 493, 140);
    BtnCalc = Make<QPushButton>(this, "BtnCalc", 436, 480, 90, 25);
    BtnCalc->setText("Calc !");

    OK = Make<QPushButton>(this, "OK", 404, 532, 90, 26);
    OK->setText("OK");
    OK->setDefault(true);
    BitBtnCancel = Make<QPushButton>(this, "BitBtnCancel", 502, 532, 90, 26);
    BitBtnCancel->setText("Abbrechen");

    // The handlers, each connected once. The list's click handler runs for a choice of the user
    // (mouse or keys); a selection made by the dialog's own code blocks it.
    connect(ListBoxGridTrans, &QListWidget::currentRowChanged, this, [this](int) { ListBoxGridTransClick(); });
    connect(ButtonNextGrid, &QPushButton::clicked, this, [this] { ButtonNextGridClick(); });
    connect(BtnCalc, &QPushButton::clicked, this, [this] { BtnCalcClick(); });
    connect(OK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    EditBreite->installEventFilter(this);
    EditLaenge->installEventFilter(this);

    RegisterLanguageSetter("SetLanguageGridDatum", [this](int language) {
        texts::ApplyTexts(this, GridDatumTexts(), language);
    });
    FormCreate();
}

TFormGridDatum::~TFormGridDatum() {
    RegisterLanguageSetter("SetLanguageGridDatum", nullptr);
    if (FormGridDatum == this) FormGridDatum = nullptr;
}

void TFormGridDatum::FormCreate() {
    setWindowTitle(QString::fromUtf8(platform::Tr("BRELMOND: Gittergestützte Transformation",
                                                  "BRELMOND: Grid transformation")));
    SetLanguageGridDatum(platform::UiLanguage);
    SelectEntry(0);
    ActiveGrid = &GridKeine;
    ClearFields();
}

void TFormGridDatum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

bool TFormGridDatum::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == EditBreite) EditBreiteEnter();
        if (watched == EditLaenge) EditLaengeEnter();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormGridDatum::SelectEntry(int entry) {
    const QSignalBlocker block(ListBoxGridTrans);
    ListBoxGridTrans->setCurrentRow(entry);
}

void TFormGridDatum::FallBackToNone() {
    SelectEntry(0);
    // A click or an arrow key selects its entry only after this handler has run, so the highlight
    // would stay on the entry whose file failed: it is moved to "None" once the event is done.
    QTimer::singleShot(0, this, [this] {
        if (ListBoxGridTrans->currentRow() == 0) SelectEntry(0);
    });
}

void TFormGridDatum::FormShow() {
    const int entry = QV ? QV->GridIndex : 0;
    SelectEntry(entry >= 0 && entry < kEntryCount ? entry : 0);
    ListBoxGridTransClick();
}

void TFormGridDatum::ClearFields() {
    for (QLineEdit* e : {EditGridFile, EditSystem1, EditSystem1A, EditSystem1B, EditSystem2, EditSystem2A,
                         EditSystem2B, EditVersion, EditSubgrids, EditSubgitter, EditNameSubgitter, EditParent,
                         EditCreated, EditUpdated, EditNumGridpoints, EditSLAT, EditNLAT, EditLatInc, EditWLON,
                         EditELON, EditLonInc, EditBreite, EditLaenge, EditBreite2, EditLaenge2})
        e->clear();
    texts::ApplyHint(EditGridFile, std::string());
}

void TFormGridDatum::ListBoxGridTransClick() {
    GridNTv2.current = 0;
    ClearFields();
    int entry = ListBoxGridTrans->currentRow();
    if (entry < 0 || entry >= kEntryCount) entry = 0;

    std::string path = FilePath(entry);
    if (entry != 0 && kEntries[entry].tested && !Readable(path)) {
        platform::ShowMessage("Info", GridDownloadHint(entry, platform::UiLanguage), platform::Icon::None);
        FallBackToNone();
        entry = 0;
        path.clear();
    }

    GridNTv2.listName = kEntries[entry].text;
    GridNTv2.filePath = path;
    ActiveGrid = &GridNTv2;
    EditGridFile->setText(U(path));
    texts::ApplyHint(EditGridFile, path);
    if (path.empty()) return;

    if (!GridNTv2.Load()) {
        if (GridNTv2.status == NTv2ReadResult::NoMemory)
            platform::ShowMessage("Error", kGridMemoryMessage, platform::Icon::None, platform::Buttons::Ok);
        FallBackToNone();
        EditGridFile->clear();
        texts::ApplyHint(EditGridFile, std::string());
        // The dialog stands at "None": the grid's name and path say so too, whatever it still holds.
        GridNTv2.listName = kEntries[0].text;
        GridNTv2.filePath.clear();
        return;
    }

    EditSubgrids->setText(Fmt("%d", GridNTv2.count));
    EditVersion->setText(HeaderText(GridNTv2.VERSION));
    EditSystem1->setText(HeaderText(GridNTv2.SYSTEM_F));
    EditSystem2->setText(HeaderText(GridNTv2.SYSTEM_T));
    EditSystem1A->setText(Fmt("%.5lf", GridNTv2.MAJOR_F));
    EditSystem1B->setText(Fmt("%.5lf", GridNTv2.MINOR_F));
    EditSystem2A->setText(Fmt("%.5lf", GridNTv2.MAJOR_T));
    EditSystem2B->setText(Fmt("%.5lf", GridNTv2.MINOR_T));
    ShowSubGrid(0);
}

void TFormGridDatum::ShowSubGrid(int index) {
    if (index < 0 || index >= static_cast<int>(ActiveGrid->subgrids.size())) return;
    const CSubGridTrans& g = ActiveGrid->subgrids[index];
    EditSubgitter->setText(Fmt("%d", index + 1));
    EditNameSubgitter->setText(HeaderText(g.SUB_NAME));
    EditParent->setText(HeaderText(g.PARENT));
    EditCreated->setText(HeaderText(g.CREATED));
    EditUpdated->setText(HeaderText(g.UPDATED));
    EditSLAT->setText(Fmt("%15.6lf °", g.S_LAT));
    EditNLAT->setText(Fmt("%15.6lf °", g.N_LAT));
    EditLatInc->setText(Fmt("%15.6lf °", g.LAT_INC));
    // The file's longitudes are positive west; the dialog shows them east positive (+ 0.0: the
    // Greenwich edge shows without a minus sign).
    EditELON->setText(Fmt("%15.6lf °", -g.E_LON + 0.0));
    EditWLON->setText(Fmt("%15.6lf °", -g.W_LON + 0.0));
    EditLonInc->setText(Fmt("%15.6lf °", g.LONG_INC));
    EditNumGridpoints->setText(Fmt("%d", g.GS_COUNT));
}

void TFormGridDatum::ButtonNextGridClick() {
    const int n = static_cast<int>(ActiveGrid->subgrids.size());
    if (ActiveGrid->count <= 0 || n <= 0) return;
    int next = ActiveGrid->current + 1;
    if (next >= n || next < 0) next = 0;
    ActiveGrid->current = next;
    ShowSubGrid(next);
}

void TFormGridDatum::BtnCalcClick() {
    auto inputError = [](QLineEdit* e) {
        SetTextColour(e, kTextRed);
        platform::ShowMessage(platform::Tr("Fehler", "Error"),
                              platform::Tr("Bitte Eingabefehler korrigieren", "Please correct input error"),
                              platform::Icon::Error);
    };
    double lat = 0.0, lon = 0.0;
    if (!ReadTestInput(EditBreite, &lat)) return inputError(EditBreite);
    if (!ReadTestInput(EditLaenge, &lon)) return inputError(EditLaenge);

    const int shown = ActiveGrid->current;
    bool inside = false;
    if (ActiveGrid->loaded && shown >= 0 && shown < static_cast<int>(ActiveGrid->subgrids.size())) {
        const CSubGridTrans& g = ActiveGrid->subgrids[shown];
        inside = g.S_LAT <= lat && lat < g.N_LAT && -g.W_LON <= lon && lon < -g.E_LON;
    }
    double lat2 = 0.0, lon2 = 0.0;
    if (inside) {
        inside = ActiveGrid->Forward(lat, lon, &lat2, &lon2);
        // The shift notes the sub-grid it used; the dialog goes on showing (and stepping from) its own.
        ActiveGrid->current = shown;
    }
    if (!inside) {
        platform::ShowMessage(platform::Tr("Fehler", "Error"),
                              platform::Tr("Punkt außerhalb des Gitters!", "Point outside of grid!"),
                              platform::Icon::Error);
        EditBreite2->setText("n/a");
        EditLaenge2->setText("n/a");
        return;
    }
    EditBreite2->setText(Fmt("%.9lf", lat2));
    EditLaenge2->setText(Fmt("%.9lf", lon2));
}

void TFormGridDatum::EditBreiteEnter() { SetTextColour(EditBreite, kTextBlack); }
void TFormGridDatum::EditLaengeEnter() { SetTextColour(EditLaenge, kTextBlack); }

void TFormGridDatum::OKClick() {
    if (QV) {
        const int entry = ListBoxGridTrans->currentRow();
        if (entry <= 0 || entry >= kEntryCount) {
            QV->GridIndex = 0;
            QV->ActiveGrid = &QV->GridKeine;
            QV->GridFile.clear();
        } else {
            QV->GridIndex = entry;
            QV->GridFile = GridNTv2.filePath;
            QV->GridNTv2 = GridNTv2;
            if (QV->GridNTv2.status == NTv2ReadResult::NoMemory)
                platform::ShowMessage("Error", kGridMemoryMessage, platform::Icon::None, platform::Buttons::Ok);
            QV->ActiveGrid = &QV->GridNTv2;
        }
    }
    accept();
}

// ---- the main window's command --------------------------------------------------------------------

void TQV::btnGridDatumshiftClick() {
    SetLanguageGridDatum(platform::UiLanguage);
    const CGridTrans* before = ActiveGrid;
    const std::string beforeFile = ActiveGrid ? ActiveGrid->filePath : std::string();
    if (FormGridDatum) FormGridDatum->exec();
    ShowParametersInUse();
    // A shown result is shifted again by the new choice.
    if (ActiveGrid != before || (ActiveGrid ? ActiveGrid->filePath : std::string()) != beforeFile)
        RecomputeShownResult(btnGridDatumshift);
}
