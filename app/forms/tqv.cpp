// Construction of the main form: every control in code at its fixed place, bound to its member by
// name, and the handlers connected in one place (WireHandlers).
#include "app/forms/tqv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/forms/form_controls.h"
#include "app/forms/tqv_choice.h"
#include "app/forms/whole_text_tip.h"
#include "app/texts/text_table.h"

TQV* QV = nullptr;

namespace {

// Client area of the design, below the menu bar.
constexpr int kClientWidth = 778;
constexpr int kClientHeight = 563;
constexpr int kStatusBarHeight = 20;
constexpr int kSpeedPanelHeight = 30;
constexpr int kColumnTop = 32;
constexpr int kSideWidth = 294;
constexpr int kColumnHeight = kClientHeight - kStatusBarHeight - kColumnTop - 2;
constexpr int kStartX = 2;
constexpr int kMiddleX = 300;
constexpr int kMiddleWidth = 178;
constexpr int kTargetX = 482;
// The six coordinate and file panels of a side share one place.
constexpr int kPanelX = 4, kPanelY = 214, kPanelW = 286, kPanelH = 178;

using formctl::Make;
using formctl::MakeLabel;
using formctl::MakeButton;

// An area, datum or projection box: its list opens as wide as its longest name, whole, so that
// names alike in their beginning and end can be told apart; the box keeps its place and width.
class SystemCombo final : public QComboBox {
public:
    // The lists hold the table's names only: a text typed and ended with Enter is no new entry.
    explicit SystemCombo(QWidget* parent = nullptr) : QComboBox(parent) { setInsertPolicy(QComboBox::NoInsert); }
    void showPopup() override {
        QAbstractItemView* list = view();
        list->setTextElideMode(Qt::ElideNone);
        const int frame = 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
        list->setMinimumWidth(std::max(width(), list->sizeHintForColumn(0) + frame));
        QComboBox::showPopup();
    }

    // Leaving the box keeps its text as it stands, as the user typed it or the program set it (a
    // loaded profile, a copied side): it is no choice from the list. Qt's box would take a text that
    // names an entry as a pick of that entry and run the list's handler, which puts the area's first
    // datum and projection in place of the system shown.
    void focusOutEvent(QFocusEvent* event) override {
        const QString text = currentText();
        const QSignalBlocker block(this);
        QComboBox::focusOutEvent(event);
        if (currentText() != text) setEditText(text);
    }
};

QFrame* MakePanel(QWidget* parent, const char* name, int x, int y, int w, int h, QFrame::Shape shape = QFrame::Panel) {
    auto* f = Make<QFrame>(parent, name, x, y, w, h);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);  // a panel covers the panels stacked beneath it
    return f;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLen, const char* text = "") {
    auto* e = Make<QLineEdit>(parent, name, x, y, w, 20);
    e->setMaxLength(maxLen);
    e->setText(QString::fromUtf8(text));
    return e;
}

QToolButton* MakeSpeed(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 26) {
    auto* b = Make<QToolButton>(parent, name, x, y, w, h);
    b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    return b;
}

QToolButton* MakeSpeedIcon(QWidget* parent, const char* name, QStyle::StandardPixmap pixmap, int x, int y) {
    auto* b = MakeSpeed(parent, name, "", x, y, 26);
    b->setIcon(parent->style()->standardIcon(pixmap));
    return b;
}

void SetBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// One line of a coordinate panel: a caption and its edits.
struct EditSpec {
    const char* name;
    int x, w, maxLen;
    const char* initial;
};
struct RowSpec {
    const char* label;
    const char* text;
    std::vector<EditSpec> edits;
};
struct CoordPanelSpec {
    const char* panel;
    const char* caption;
    const char* captionText;
    const char* system;
    std::vector<RowSpec> rows;
    const char* leftButton;   // start: "Start Berechnung"; target: Google Earth
    const char* rightButton;  // start: "Neue Eingabe"; target: map
    const char* hiddenButton; // start only: "Berechnung", never shown
};

constexpr int kEditX = 112, kEditW = 170;

EditSpec Value(const char* name, int maxLen = 15) { return {name, kEditX, kEditW, maxLen, ""}; }

std::vector<RowSpec> DmsRows(int side) {
    auto n = [side](const char* pattern) {
        static std::vector<std::string> keep;  // names live as long as the program
        std::string s(pattern);
        s.replace(s.find('#'), 1, std::to_string(side));
        keep.push_back(s);
        return keep.back().c_str();
    };
    // sign, degrees, minutes, seconds
    auto angle = [&](const char* vz, const char* grad, const char* min, const char* sek) {
        return std::vector<EditSpec>{{n(vz), kEditX, 22, 1, "+"},
                                     {n(grad), kEditX + 24, 40, 6, ""},
                                     {n(min), kEditX + 66, 34, 4, ""},
                                     {n(sek), kEditX + 102, 68, 10, ""}};
    };
    return {
        {n("LabelLaenge#EllDMS"), "Länge [°  '  '']",
         angle("EditLaengeVZ#EllDMS", "EditLaengeGrad#EllDMS", "EditLaengeMin#EllDMS", "EditLaengeSek#EllDMS")},
        {n("LabelBreite#EllDMS"), "Breite [°  '  '']",
         angle("EditBreiteVZ#EllDMS", "EditBreiteGrad#EllDMS", "EditBreiteMin#EllDMS", "EditBreiteSek#EllDMS")},
        {n("LabelName#EllDMS"), "Punkt-Name", {{n("EditName#EllDMS"), kEditX, kEditW, 30, ""}}},
        {n("LabelHoehe#EllDMS"), "Ell. Höhe [m]", {Value(n("EditHoehe#EllDMS"))}},
    };
}

std::vector<CoordPanelSpec> CoordPanels(int side) {
    const bool start = side == 1;
    if (start) {
        return {
            {"PanelEdit1GK", "LabelCaption1GK", "Ebene Koordinaten", "LabelSystem1GK",
             {{"LabelRechts1GK", "Rechtswert [m]", {Value("EditRechts1GK")}},
              {"LabelHoch1GK", "Hochwert [m]", {Value("EditHoch1GK")}},
              {"LabelName1GK", "Punkt-Name", {Value("EditName1GK", 30)}},
              {"LabelHoehe1GK", "Ell.-Höhe [m]", {Value("EditHoehe1GK")}}},
             "BitBtnStart1To2GK", "ButtonNeu1GK", "ButtonStart1GK"},
            {"PanelEdit1EllDMS", "LabelCaption1EllDMS", "Geographische Koordinaten", "LabelSystem1EllDMS",
             DmsRows(1), "BitBtnStart1To2EllDMS", "ButtonNeu1EllDMS", "ButtonStart1EllDMS"},
            {"PanelEdit1EllDez", "LabelCaption1Ell", "Geographische Koordinaten", "LabelSystem1EllDez",
             {{"LabelLaenge1Ell", "Länge [°]", {Value("EditLaenge1EllDez", 20)}},
              {"LabelBreite1Ell", "Breite [°]", {Value("EditBreite1EllDez", 20)}},
              {"LabelName1Ell", "Punkt-Name", {Value("EditName1EllDez", 30)}},
              {"LabelHoehe1Ell", "Ell. Höhe [m]", {Value("EditHoehe1EllDez")}}},
             "BitBtnStart1To2EllDez", "ButtonNeu1Ell", "ButtonStart1EllDez"},
            {"PanelEdit1XYZ", "LabelCaption1XYZ", "3D-Kartesische Koordinaten", "LabelSystem1XYZ",
             {{"LabelX1XYZ", "X [m]", {Value("EditX1XYZ")}},
              {"LabelY1XYZ", "Y [m]", {Value("EditY1XYZ")}},
              {"LabelZ1XYZ", "Z [m]", {Value("EditZ1XYZ")}},
              {"LabelName1XYZ", "Punkt-Name", {Value("EditName1XYZ", 30)}}},
             "BitBtnStart1To2XYZ", "ButtonNeu1XYZ", "ButtonStart1XYZ"},
            {"PanelEdit1UTM", "LabelCaption1UTM", "UTM-Koordinaten", "LabelSystem1UTM",
             {{"LabelRechts1UTM", "Rechtswert [m]", {Value("EditRechts1UTM")}},
              {"LabelHoch1UTM", "Hochwert [m]", {Value("EditHoch1UTM")}},
              {"LabelName1UTM", "Punkt-Name", {Value("EditName1UTM", 30)}},
              {"LabelHoehe1UTM", "Ell.-Höhe [m]", {Value("EditHoehe1UTM")}}},
             "BitBtnStart1To2UTM", "ButtonNeu1UTM", "ButtonStart1UTM"},
        };
    }
    return {
        {"PanelEdit2GK", "LabelCaption2GK", "Ebene Koordinaten", "LabelSystem2GK",
         {{"LabelRechts2GK", "Rechtswert [m]", {Value("EditRechts2GK")}},
          {"LabelHoch2GK", "Hochwert [m]", {Value("EditHoch2GK")}},
          {"LabelName2GK", "Punkt-Name", {Value("EditName2GK", 30)}},
          {"LabelHoehe2GK", "Ell.-Höhe [m]", {Value("EditHoehe2GK")}}},
         "ButtonGoogleEarthGK", "ButtonMapGK", nullptr},
        {"PanelEdit2EllDMS", "LabelCaption2EllDMS", "Geographische Koordinaten", "LabelSystem2EllDMS", DmsRows(2),
         "ButtonGoogleEarthEllDMS", "ButtonMapEllDMS", nullptr},
        {"PanelEdit2EllDez", "LabelCaption2EllDez", "Geographische Koordinaten", "LabelSystem2EllDez",
         {{"LabelLaenge2EllDez", "Länge [°]", {Value("EditLaenge2EllDez", 20)}},
          {"LabelBreite2EllDez", "Breite [°]", {Value("EditBreite2EllDez", 20)}},
          {"LabelName2EllDez", "Punkt-Name", {Value("EditName2EllDez", 30)}},
          {"LabelHoehe2EllDez", "Ell. Höhe [m]", {Value("EditHoehe2EllDez")}}},
         "ButtonGoogleEarthEllDez", "ButtonMapEllDez", nullptr},
        {"PanelEdit2XYZ", "LabelCaption2XYZ", "3D-Kartesische Koordinaten", "LabelSystem2XYZ",
         {{"LabelX2XYZ", "X [m]", {Value("EditX2XYZ")}},
          {"LabelY2XYZ", "Y [m]", {Value("EditY2XYZ")}},
          {"LabelZ2XYZ", "Z [m]", {Value("EditZ2XYZ")}},
          {"LabelName2XYZ", "Punkt-Name", {Value("EditName2XYZ", 30)}}},
         "ButtonGoogleEarthXYZ", "ButtonMapXYZ", nullptr},
        {"PanelEdit2UTM", "LabelCaption2UTM", "UTM-Koordinaten", "LabelSystem2UTM",
         {{"LabelRechts2UTM", "Rechtswert [m]", {Value("EditRechts2UTM")}},
          {"LabelHoch2UTM", "Hochwert [m]", {Value("EditHoch2UTM")}},
          {"LabelName2UTM", "Punkt-Name", {Value("EditName2UTM", 30)}},
          {"LabelHoehe2UTM", "Ell.-Höhe [m]", {Value("EditHoehe2UTM")}}},
         "ButtonGoogleEarthUTM", "ButtonMapUTM", nullptr},
    };
}

template <class T>
T* Require(QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("main form control missing: ") + name);
    return found;
}

}  // namespace

TQV::TQV(QWidget* parent) : QMainWindow(parent) {
    QV = this;
    setObjectName("QV");
    setWindowTitle("BRELMOND 3.002");
    formctl::SmallFont(this);

    BuildMenu();
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    central->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    setCentralWidget(central);
    BuildSpeedPanel();
    BuildSide(1);
    BuildMiddleColumn();
    BuildSide(2);
    BuildStatusBar();
    BindControls();
    WireHandlers();
    // Fields and panels whose width the design fixes show a name or hint they cut whole as a tool tip.
    for (QWidget* w : {static_cast<QWidget*>(EditNamePara), static_cast<QWidget*>(EditGridDatumshift),
                       static_cast<QWidget*>(statusPanel_[0]), static_cast<QWidget*>(statusPanel_[1])})
        formctl::ShowWholeTextWhenCut(w);

    // Fixed border: the client area of the design below the menu bar.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);

    previousStatus_ = platform::Current().status;
    platform::Current().status = this;

    FormCreate(this);
}

TQV::~TQV() {
    if (platform::Current().status == this) platform::Current().status = previousStatus_;
    if (QV == this) QV = nullptr;
}

void TQV::BuildMenu() {
    QMenuBar* bar = menuBar();
    auto menu = [&](QMenu* parentMenu, const char* name, const char* text) {
        QMenu* m = parentMenu ? parentMenu->addMenu(QString::fromUtf8(text)) : bar->addMenu(QString::fromUtf8(text));
        m->setObjectName(name);
        m->menuAction()->setObjectName(QString::fromLatin1(name) + "Item");
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const char* text, bool checkable = false,
                    const char* shortcut = nullptr) {
        QAction* a = m->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        a->setCheckable(checkable);
        if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        return a;
    };

    QMenu* m = menu(nullptr, "Datei1", "&Datei");
    item(m, "MenuDatei1Open", "Start-&Datei (Datei-Eingabe) öffnen ...");
    m->addSeparator();
    item(m, "MenuDatei1SaveAs", "&Start-Datei (Manuelle Eingabe)  sichern unter...");
    item(m, "MenuDatei2SaveAs", "&Ziel-Datei  sichern unter...");
    m->addSeparator();
    item(m, "MenuDruckereinrichten", "Drucker &einrichten...", false, "Ctrl+D");
    item(m, "MenuDruckStart", "Start-Datei d&rucken ...")->setEnabled(false);
    item(m, "MenuDruckZiel", "Ziel-Datei dr&ucken ...")->setEnabled(false);
    m->addSeparator();
    item(m, "Profilspeichern", "&Profil speichern...");
    item(m, "Profilladen", "Profil &laden...");
    m->addSeparator();
    item(m, "MenuEnde", "&Beenden", false, "Ctrl+X");

    m = menu(nullptr, "Edit1", "&Bearbeiten");
    item(m, "EditStartdatei1", "&Startdatei editieren");
    item(m, "EditZieldatei1", "&Zieldatei editieren");
    m->addSeparator();
    QMenu* sub = menu(m, "NutzerdefinierteSysteme", "&Nutzerdefinierte Systeme");
    item(sub, "NutzerdefinierteSystemeBearbeiten", "&Bearbeiten");
    item(sub, "NutzerdefinierteSystemeRefresh", "&Neu laden");
    m->addSeparator();
    sub = menu(m, "Logfile", "&Logfile");
    item(sub, "Logfileon", "&Logfile on/off", true)->setChecked(true);
    item(sub, "ShowLogfile", "&Show Logfile");
    item(sub, "ClearLogfile", "&Clear Logfile");
    item(m, "Texteditor1", "&Texteditor");

    m = menu(nullptr, "MenuParameter", "&Parameter");
    item(m, "MenuTrafoPara", "&Wahl der Transformations-Parameter...");
    item(m, "Geoidmodell", "&Geoidmodell...");
    item(m, "GridShift", "G&ittergestützte Transformation...");
    item(m, "MenuEllipsoide", "&Ellipsoid-Parameter...");
    m->addSeparator();
    sub = menu(m, "MenuDatenformat", "&Datenformate");
    item(sub, "Menu1Datenformat", "&Start-System ...");
    item(sub, "Menu2Datenformat", "&Ziel-System ...");
    sub = menu(m, "MenuGKPara", "&UTM - Parameter");
    item(sub, "Menu1GKPara", "Startsystem ...");
    item(sub, "Menu2GKPara", "Zielsystem ...");
    sub = menu(m, "MenuEllPara", "&System-Parameter");
    item(sub, "Menu1EllPara", "&Start-System ...");
    item(sub, "Menu2EllPara", "&Ziel-System ...");
    m->addSeparator();
    sub = menu(m, "IDM_Language", "S&prache");
    item(sub, "LangGerman", "&Deutsch");
    item(sub, "LangEnglisch", "&Englisch");
    item(m, "MenuLaengeneinheit", "&Längeneinheit")->setVisible(false);
    item(m, "MenuPrimeMeridianClick", "&Prime Meridian")->setVisible(false);

    m = menu(nullptr, "IDM_Berechnung", "&Berechnung");
    item(m, "IDM_StartderTransformation1", "&Start der Transformation");
    item(m, "BerechnungderTransformationsParameter1", "&Berechnung der Transformations-Parameter...");

    m = menu(nullptr, "Fenster", "&Extras");
    item(m, "MenuStatusBar", "Status&bar", true)->setChecked(true);
    item(m, "MenuPanelSpdBtn", "&Schnellwahl-Leiste", true)->setChecked(true);
    m->addSeparator();
    item(m, "MenuManuelleEingabe", "&Manuelle Eingabe", true)->setChecked(true);
    item(m, "MenuDateiEingabe", "&Datei-Eingabe", true);
    m->addSeparator();
    item(m, "MenuAutoSave", "&Auto-Save", true);
    item(m, "MenuSound", "S&ound", true);
    item(m, "MenuKarte", "&Weltkarte")->setVisible(false);
    m->addSeparator();
    item(m, "MenuSwapStartZiel", "&Tausche Start- und Zielsystem");

    m = menu(nullptr, "HilfeInfo", "&Hilfe");
    item(m, "MenuHilfe", "&Hilfe", false, "Ctrl+H");
    m->addSeparator();
    item(m, "MenuAbout", "&Produktinformation ...");
}

void TQV::BuildSpeedPanel() {
    QWidget* c = centralWidget();
    QFrame* p = MakePanel(c, "SpeedPanel", 0, 0, kClientWidth, kSpeedPanelHeight);
    const int y = 2;
    int x = 4;
    MakeSpeedIcon(p, "SpdBtn1OpenDatei", QStyle::SP_DialogOpenButton, x, y), x += 27;
    MakeSpeedIcon(p, "SpdBtn1FileSaveAs", QStyle::SP_DialogSaveButton, x, y), x += 27;
    MakeSpeedIcon(p, "SpdBtnFromClipboard", QStyle::SP_ArrowDown, x, y), x += 33;
    MakeSpeed(p, "SpdBtn1DfPara", "Df.", x, y, 34), x += 35;
    MakeSpeed(p, "SpdBtn1EllPara", "Geo", x, y, 34), x += 35;
    MakeSpeed(p, "SpdBtn1GKPara", "UTM", x, y, 34);

    x = kMiddleX - 4;
    texts::ApplyHint(MakeSpeed(p, "SpeedLogfile", "Logfile", x, y, 54), "View Logfile"), x += 56;
    MakeSpeed(p, "SpeedButtonSwap", "Swap", x, y, 50), x += 52;
    MakeSpeed(p, "SpdBtnReset", "RESET", x, y, 58);

    x = kTargetX + 2;
    MakeSpeedIcon(p, "SpdBtnSave", QStyle::SP_DriveFDIcon, x, y)->setEnabled(false), x += 27;
    MakeSpeedIcon(p, "SpdBtn2FileSaveAs", QStyle::SP_DialogSaveButton, x, y), x += 27;
    MakeSpeedIcon(p, "SpdBtnToClipboard", QStyle::SP_ArrowUp, x, y), x += 33;
    MakeSpeed(p, "SpdBtn2DfPara", "Df.", x, y, 34), x += 35;
    MakeSpeed(p, "SpdBtn2EllPara", "Geo", x, y, 34), x += 35;
    MakeSpeed(p, "SpdBtn2GKPara", "UTM", x, y, 34);
}

void TQV::BuildSide(int side) {
    const bool start = side == 1;
    QWidget* c = centralWidget();
    QFrame* p = MakePanel(c, start ? "GrundPanel1" : "Panel1", start ? kStartX : kTargetX, kColumnTop, kSideWidth,
                          kColumnHeight);
    auto n = [side](const char* pattern) {
        std::string s(pattern);
        s.replace(s.find('#'), 1, std::to_string(side));
        return s;
    };
    if (start) {
        // Shows through when no coordinate or file panel covers its place.
        QLabel* l = MakeLabel(p, "LabelGrundPanel1", "Dateimodus wurde aktiviert!", kPanelX, kPanelY, kPanelW, kPanelH);
        l->setAlignment(Qt::AlignCenter);
        QLabel* cap = MakeLabel(p, "LabelCaption1", "Start-Koordinatensystem", 8, 8, 200);
        SetBold(cap);
        Make<QLabel>(p, "FlagStart", 232, 4, 33, 25)->setScaledContents(true);
        MakeSpeedIcon(p, "SpBtnStart2Ziel", QStyle::SP_ArrowRight, kSideWidth - 30, 4);
    } else {
        MakeSpeedIcon(p, "SpdBtnZiel2Start", QStyle::SP_ArrowLeft, 4, 4);
        QLabel* cap = MakeLabel(p, "LabelCaption2", "Ziel-Koordinatensystem", 36, 8, 190);
        SetBold(cap);
        Make<QLabel>(p, "FlagTarget", 258, 4, 33, 25)->setScaledContents(true);
    }
    MakeLabel(p, n("Label#EPSG").c_str(), "EPSG-Code:", 4, 38, 82);
    MakeEdit(p, n("EditEPSG#").c_str(), 86, 36, 80, 12)->setReadOnly(true);
    MakeLabel(p, n("Label#Gebiet").c_str(), "Gebiet:", 4, 62, 82);
    Make<SystemCombo>(p, n("ComboArea#").c_str(), 86, 60, 202, 22)->setEditable(true);
    MakeLabel(p, n("Label#Datum").c_str(), "Geod. Datum:", 4, 86, 82);
    Make<SystemCombo>(p, n("ComboGeoDatum#").c_str(), 86, 84, 202, 22)->setEditable(true);
    Make<SystemCombo>(p, n("ComboProjection#").c_str(), 86, 108, 202, 22)->setEditable(true);

    auto radio = [&](const char* pattern, const char* text, int x, int y) {
        auto* r = Make<QRadioButton>(p, n(pattern).c_str(), x, y, 140, 18);
        r->setText(QString::fromUtf8(text));
        return r;
    };
    radio("RdBtn#GK", "Abbildung", 8, 136);
    radio("RdBtn#EllDMS", "Geographisch (DMS)", 8, 154);
    radio("RdBtn#EllDez", "Geographisch (Dez.)", 8, 172);
    radio("RdBtn#XYZ", "3D-Kartesisch", 152, 136);
    radio("RdBtn#UTM", "UTM", 152, 154);
    if (start) {
        radio("RdBtn#InputFormat", "Anderes Format", 152, 172)->setEnabled(false);
        auto* combo = Make<QComboBox>(p, "ComboFileformat", 170, 190, 122, 22);
        combo->addItem("NMEA GGA");
        combo->setEnabled(false);
    }

    BuildFilePanel(side, p);
    BuildCoordinatePanels(side, p);

    MakeLabel(p, n("Label#AnzDate").c_str(), "Anzahl", 8, kPanelY + kPanelH + 12, 50);
    auto* count = MakeEdit(p, n("Edit#AnzData").c_str(), 60, kPanelY + kPanelH + 10, 96, 12, "0");
    count->setReadOnly(true);
    count->setAlignment(Qt::AlignRight);
    MakeButton(p, n("Button#Druck").c_str(), "Datei drucken...", 172, kPanelY + kPanelH + 8, 116, 24);
    auto* view = Make<QCheckBox>(p, n("CheckBox#View").c_str(), 8, kPanelY + kPanelH + 36, 160, 18);
    view->setText("View Datei");
    auto* memo = Make<QPlainTextEdit>(p, n("Memo#DateiName").c_str(), 8, kPanelY + kPanelH + 58, 278, 54);
    memo->setReadOnly(true);
}

void TQV::BuildFilePanel(int side, QWidget* parent) {
    const bool start = side == 1;
    QFrame* p = MakePanel(parent, start ? "PanelDateimodus" : "Panel2", kPanelX, kPanelY, kPanelW, kPanelH);
    SetBold(MakeLabel(p, start ? "LabelDateitransfer" : "DateiverarbeitungLabel2", "Dateiverarbeitung", 6, 4, 276));
    MakeLabel(p, start ? "LabelSystem1Datei" : "LabelSystem2Datei", "", 6, 22, 276);
    MakeLabel(p, start ? "LabelCoordType1Datei" : "LabelCoordType2Datei", "", 6, 44, 276);
    MakeLabel(p, start ? "LabelFormat1" : "LabelFormat2", "", 6, 64, 276);
    if (start) {
        auto* memo = Make<QPlainTextEdit>(p, "MemoDateiStart", 6, 86, 274, 50);
        memo->setReadOnly(true);
        MakeButton(p, "BitBtnStart1To2File", "Start Berechnung", 6, 146, 134);
        MakeButton(p, "Button1", "Manuelle Eingabe", 148, 146, 134);
    } else {
        MakeButton(p, "ButtonGoogleEarthDatei", "Google Earth", 6, 146, 134);
        MakeButton(p, "Button2", "Manuelle Eingabe", 148, 146, 134);
    }
}

void TQV::BuildCoordinatePanels(int side, QWidget* parent) {
    const bool start = side == 1;
    for (const CoordPanelSpec& spec : CoordPanels(side)) {
        QFrame* p = MakePanel(parent, spec.panel, kPanelX, kPanelY, kPanelW, kPanelH);
        SetBold(MakeLabel(p, spec.caption, spec.captionText, 6, 4, 276));
        MakeLabel(p, spec.system, "", 6, 22, 276);
        int y = 44;
        for (const RowSpec& row : spec.rows) {
            MakeLabel(p, row.label, row.text, 6, y + 2, 104);
            for (const EditSpec& e : row.edits) {
                QLineEdit* edit = MakeEdit(p, e.name, e.x, y, e.w, e.maxLen, e.initial);
                edit->setReadOnly(!start);
            }
            y += 24;
        }
        if (start) {
            MakeButton(p, spec.hiddenButton, "Berechnung", 6, 146, 134)->setVisible(false);
            MakeButton(p, spec.leftButton, "Start Berechnung", 6, 146, 134);
            MakeButton(p, spec.rightButton, "Neue Eingabe", 148, 146, 134);
        } else {
            MakeButton(p, spec.leftButton, "Google Earth", 6, 146, 134);
            MakeButton(p, spec.rightButton, "Karte", 148, 146, 134);
        }
    }
}

void TQV::BuildMiddleColumn() {
    QWidget* c = centralWidget();
    auto* col = new QWidget(c);
    col->setObjectName("MiddleColumn");
    col->setGeometry(kMiddleX, kColumnTop, kMiddleWidth, kColumnHeight);

    auto* run = MakeSpeed(col, "SpdBtn1To2", "Rechne", 0, 0, kMiddleWidth, 40);
    run->setAutoRaise(false);
    SetBold(run);

    SetBold(MakeLabel(col, "LabelParaCaption", "7-Parameter", 4, 48, kMiddleWidth - 8));
    QFrame* bevel = MakePanel(col, "BevelPara", 0, 66, kMiddleWidth, 232, QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    MakeEdit(bevel, "EditNamePara", 4, 4, kMiddleWidth - 8, 100)->setReadOnly(true);
    MakeLabel(bevel, "Label4Para", "3D-Datumsübergang mit:", 4, 28, kMiddleWidth - 8);
    QFont mono = font();
    mono.setFamily("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    const char* paraLabels[] = {"LabelXPara", "LabelYPara", "LabelZPara", "LabelexPara",
                                "LabeleyPara", "LabelezPara", "LabelppmPara"};
    int y = 46;
    for (const char* name : paraLabels) {
        MakeLabel(bevel, name, "", 4, y, kMiddleWidth - 8, 15)->setFont(mono);
        y += 15;
    }
    auto* inverse = Make<QCheckBox>(bevel, "CheckBoxInversePara", 4, 156, kMiddleWidth - 8, 18);
    inverse->setText("Inverse Parameter");
    auto* user = Make<QCheckBox>(bevel, "CheckBoxUser7Para", 4, 176, kMiddleWidth - 8, 18);
    user->setText("Nutzer definierte 7P");
    MakeButton(bevel, "BtnTrafoPara2", "7-Parameter wählen", 4, 200, kMiddleWidth - 8);

    MakeLabel(col, "Label1GridBase", "Gitter-Datumsübergang (NTv2)", 0, 306, kMiddleWidth);
    MakeEdit(col, "EditGridDatumshift", 0, 324, kMiddleWidth - 32, 255)->setReadOnly(true);
    MakeButton(col, "btnGridDatumshift", ">>", kMiddleWidth - 28, 323, 28, 22);

    SetBold(MakeLabel(col, "LabelGeoidCaption", "Geoidmodell", 4, 356, kMiddleWidth - 8));
    MakeEdit(col, "EditNameGeoidmodell", 0, 374, kMiddleWidth, 255)->setReadOnly(true);
    MakeButton(col, "BtnGeoidPara", "Geoidmodell wählen", 0, 400, kMiddleWidth);
    MakeLabel(col, "LabelGeoidShift", "Höhenshift", 4, 434, 76);
    MakeLabel(col, "GeoidOffset", "", 80, 434, 86);
}

void TQV::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(kStatusBarHeight);
    statusPanel_[0] = new QLabel("Status: ok", bar);
    statusPanel_[0]->setObjectName("StatusPanel0");
    statusPanel_[0]->setFixedWidth(410);
    statusPanel_[0]->setFrameShape(QFrame::Panel);
    statusPanel_[0]->setFrameShadow(QFrame::Sunken);
    statusPanel_[1] = new QLabel("Info", bar);
    statusPanel_[1]->setObjectName("StatusPanel1");
    statusPanel_[1]->setFrameShape(QFrame::Panel);
    statusPanel_[1]->setFrameShadow(QFrame::Sunken);
    bar->addWidget(statusPanel_[0]);
    bar->addWidget(statusPanel_[1], 1);
    setStatusBar(bar);
}

void TQV::BindControls() {
#define TQV_BIND(type, n) n = Require<type>(this, #n);
#define TQV_BIND_EDIT(n) TQV_BIND(QLineEdit, n)
#define TQV_BIND_LABEL(n) TQV_BIND(QLabel, n)
#define TQV_BIND_BUTTON(n) TQV_BIND(QPushButton, n)
#define TQV_BIND_SPEED(n) TQV_BIND(QToolButton, n)
#define TQV_BIND_RADIO(n) TQV_BIND(QRadioButton, n)
#define TQV_BIND_CHECK(n) TQV_BIND(QCheckBox, n)
#define TQV_BIND_COMBO(n) TQV_BIND(QComboBox, n)
#define TQV_BIND_PANEL(n) TQV_BIND(QFrame, n)
#define TQV_BIND_MEMO(n) TQV_BIND(QPlainTextEdit, n)
#define TQV_BIND_MENU(n) TQV_BIND(QMenu, n)
#define TQV_BIND_ITEM(n) TQV_BIND(QAction, n)
    TQV_LINE_EDITS(TQV_BIND_EDIT)
    TQV_LABELS(TQV_BIND_LABEL)
    TQV_BUTTONS(TQV_BIND_BUTTON)
    TQV_SPEED_BUTTONS(TQV_BIND_SPEED)
    TQV_RADIO_BUTTONS(TQV_BIND_RADIO)
    TQV_CHECK_BOXES(TQV_BIND_CHECK)
    TQV_COMBOS(TQV_BIND_COMBO)
    TQV_PANELS(TQV_BIND_PANEL)
    TQV_MEMOS(TQV_BIND_MEMO)
    TQV_MENUS(TQV_BIND_MENU)
    TQV_MENU_ITEMS(TQV_BIND_ITEM)
    StatusBar = Require<QStatusBar>(this, "StatusBar");
    LabelGrundPanel1->lower();
}

QList<QLineEdit*> TQV::CoordinateEdits(int side) const {
    if (side == 1)
        return {EditRechts1GK,         EditHoch1GK,           EditName1GK,          EditHoehe1GK,
                EditRechts1UTM,        EditHoch1UTM,          EditName1UTM,         EditHoehe1UTM,
                EditX1XYZ,             EditY1XYZ,             EditZ1XYZ,            EditName1XYZ,
                EditLaenge1EllDez,     EditBreite1EllDez,     EditName1EllDez,      EditHoehe1EllDez,
                EditLaengeGrad1EllDMS, EditLaengeMin1EllDMS,  EditLaengeSek1EllDMS, EditLaengeVZ1EllDMS,
                EditBreiteGrad1EllDMS, EditBreiteMin1EllDMS,  EditBreiteSek1EllDMS, EditBreiteVZ1EllDMS,
                EditName1EllDMS,       EditHoehe1EllDMS};
    return {EditRechts2GK,         EditHoch2GK,          EditName2GK,          EditHoehe2GK,
            EditRechts2UTM,        EditHoch2UTM,         EditName2UTM,         EditHoehe2UTM,
            EditX2XYZ,             EditY2XYZ,            EditZ2XYZ,            EditName2XYZ,
            EditLaenge2EllDez,     EditBreite2EllDez,    EditName2EllDez,      EditHoehe2EllDez,
            EditLaengeGrad2EllDMS, EditLaengeMin2EllDMS, EditLaengeSek2EllDMS, EditLaengeVZ2EllDMS,
            EditBreiteGrad2EllDMS, EditBreiteMin2EllDMS, EditBreiteSek2EllDMS, EditBreiteVZ2EllDMS,
            EditName2EllDMS,       EditHoehe2EllDMS};
}

void TQV::WireHandlers() {
    // A menu item's own check mark is the handler's business (the handlers toggle it), so the
    // automatic toggle of a checkable QAction is undone before the handler runs.
    auto onMenu = [this](QAction* a, auto handler) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    auto onMenuSender = [this](QAction* a, auto handler) {
        connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
    };
    auto onClick = [this](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    auto onClickSender = [this](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
    };
    // Check boxes and radio buttons react to changes made by code too, as their click handlers do in
    // the form library.
    auto onToggled = [this](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::toggled, this, [this, handler](bool) { (this->*handler)(); });
    };
    auto onChecked = [this](QRadioButton* b, auto handler) {
        connect(b, &QAbstractButton::toggled, this, [this, b, handler](bool on) {
            if (on) (this->*handler)(b);
        });
    };
    auto onCombo = [this](QComboBox* c, auto handler) {
        connect(c, &QComboBox::textActivated, this, [this, handler](const QString&) { (this->*handler)(); });
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, handler](const QString&) { (this->*handler)(); });
    };

    // menus
    onMenu(MenuEnde, &TQV::MenuEndeClick);
    onMenu(LangGerman, &TQV::LangGermanClick);
    onMenu(LangEnglisch, &TQV::LangEnglischClick);
    onMenu(MenuStatusBar, &TQV::MenuStatusBarClick);
    onMenu(MenuPanelSpdBtn, &TQV::MenuPanelSpdBtnClick);
    onMenu(MenuAutoSave, &TQV::MenuAutoSaveClick);
    onMenu(MenuSound, &TQV::MenuSoundClick);
    onMenu(MenuKarte, &TQV::MenuKarteClick);
    onMenu(MenuHilfe, &TQV::MenuHilfeClick);
    onMenu(MenuAbout, &TQV::MenuAboutClick);
    onMenu(MenuManuelleEingabe, &TQV::MenuManuelleEingabeClick);
    onMenu(MenuSwapStartZiel, &TQV::SpeedButtonSwapClick);
    onMenu(Texteditor1, &TQV::Texteditor1Click);
    onMenu(EditStartdatei1, &TQV::CheckBox1EditClick);
    onMenu(EditZieldatei1, &TQV::EditZieldatei1Click);
    onMenu(NutzerdefinierteSystemeBearbeiten, &TQV::NutzerdefinierteSystemeBearbeitenClick);
    onMenu(NutzerdefinierteSystemeRefresh, &TQV::NutzerdefinierteSystemeRefreshClick);

    // speed-button bar
    onClick(SpdBtnReset, &TQV::SpdBtnResetClick);
    onClick(SpeedButtonSwap, &TQV::SpeedButtonSwapClick);

    // start controls
    for (QPushButton* b : {ButtonNeu1GK, ButtonNeu1UTM, ButtonNeu1XYZ, ButtonNeu1Ell, ButtonNeu1EllDMS})
        onClickSender(b, &TQV::ButtonNeuClick);

    // middle column
    onToggled(CheckBoxInversePara, &TQV::CheckBoxInverseParaClick);
    onToggled(CheckBoxUser7Para, &TQV::CheckBoxUser7ParaClick);
    // The user's switch of the set while a result is shown computes the point again with the shift now
    // in force, once, after the box's handler has run; a state set by the program (a profile, a reset,
    // the user set taking the inverse switch off with it) computes nothing.
    for (QCheckBox* box : {CheckBoxInversePara, CheckBoxUser7Para})
        connect(box, &QAbstractButton::clicked, this, [box] { RecomputeShownResult(box); });

    // sides
    onClick(SpBtnStart2Ziel, &TQV::SpBtnStart2ZielClick);
    onClick(SpdBtnZiel2Start, &TQV::SpdBtnZiel2StartClick);
    onClick(Button1, &TQV::MenuManuelleEingabeClick);
    onClick(Button2, &TQV::MenuManuelleEingabeClick);
    connect(RdBtn1InputFormat, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) RdBtn1InputFormatClick();
    });
    connect(ComboFileformat, &QComboBox::textActivated, this, [this](const QString&) { ComboFileformatChange(); });

    // The point input, the system lists and the point files connect their own controls
    // (WireSinglePoint, WirePointFiles; the program entry calls them). The parameter sets, the
    // dialogs, printing, clipboard, profiles and the logfile are connected here as their handlers join.
    (void)onMenuSender;
    (void)onChecked;
    (void)onCombo;

    // Entering a start edit begins a new input; leaving the target area list recomputes; F1 on the
    // two choice buttons opens the help; every control reports its hint to the status bar.
    for (QLineEdit* e : CoordinateEdits(1)) e->installEventFilter(this);
    ComboArea2->installEventFilter(this);
    if (ComboArea2->lineEdit()) ComboArea2->lineEdit()->installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool TQV::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter: {
        const QVariant hint = watched->property("vornexHint");
        if (hint.isValid()) OnHint(hint.toString());
        break;
    }
    case QEvent::Leave:
        if (watched->property("vornexHint").isValid()) OnHint(QString());
        break;
    case QEvent::FocusIn:
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && CoordinateEdits(1).contains(e)) ButtonNeuClick(e);
        break;
    case QEvent::FocusOut:
        if (watched == ComboArea2 || (ComboArea2->lineEdit() && watched == ComboArea2->lineEdit())) {
            auto* fe = static_cast<QFocusEvent*>(event);
            // Focus moving between the list and its own text field is not leaving the list.
            QWidget* next = QApplication::focusWidget();
            // Nor is a box or another window taking the focus from the whole window.
            const bool leavesWindow = fe->reason() == Qt::ActiveWindowFocusReason;
            if (fe->reason() != Qt::PopupFocusReason && !leavesWindow &&
                (!next || (next != ComboArea2 && next->parent() != ComboArea2)))
                emit ComboArea2Left();  // ComboArea2Exit
        }
        break;
    case QEvent::KeyPress:
        if ((watched == BtnTrafoPara2 || watched == BtnGeoidPara) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            MenuHilfeClick();  // BtnTrafoParaKeyDown
            return true;
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TQV::SetStatusPanel(int panel, const std::string& text) {
    if (panel < 0 || panel > 1) return;
    statusPanel_[panel]->setText(QString::fromStdString(text));
}

std::string TQV::StatusPanelText(int panel) const {
    if (panel < 0 || panel > 1) return {};
    return statusPanel_[panel]->text().toStdString();
}

bool TQV::SoundOn() const { return MenuSound && MenuSound->isChecked(); }
