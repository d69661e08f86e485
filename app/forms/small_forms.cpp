/*
 * Builds a handful of small windows in code, their controls mostly at fixed pixel places, and
 * makes each reachable through a global pointer that its constructor sets and its destructor
 * clears. The dialogs fix their size, create their controls and then run FormCreate, which centres
 * them and sets their texts for the current language. The two file views share one base class that
 * tells them apart by a side number, 1 or 2, and their FormCreate restores a stored window place
 * instead. The map window has no such step and falls back to a drawn grid when its picture cannot
 * be loaded.
 */
#include "app/forms/small_forms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/language.h"
#include "app/settings.h"

TQVAboutBox* QVAboutBox = nullptr;
TQVEnde* QVEnde = nullptr;
TQVViewDatei1* QVViewDatei1 = nullptr;
TQVViewDatei2* QVViewDatei2 = nullptr;
TFormProgress* FormProgress = nullptr;
TFormMap* FormMap = nullptr;

namespace {

using formctl::Make;
using formctl::MakeLabel;
using formctl::SmallFont;

// The widget's size must be final before this call, because half of it is subtracted from the
// middle of the usable screen area. On an area of 1920 x 1040 at 0, 0 the middle is 959, 519, so a
// form of 360 x 352 goes to 779, 343. Without a primary screen the form stays where it is.
void CentreOnScreen(QWidget* w) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

}  // namespace

// ---- about box ----------------------------------------------------------------------------------

TQVAboutBox::TQVAboutBox(QWidget* parent) : QDialog(parent) {
    QVAboutBox = this;
    setObjectName("QVAboutBox");
    SmallFont(this);
    setFixedSize(360, 352);
    auto* panel = Make<QFrame>(this, "Panel1", 8, 8, 344, 298);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    Image1 = Make<QLabel>(panel, "Image1", 12, 12, 48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    LabelName = MakeLabel(panel, "LabelName", "", 72, 10, 260, 40);
    QFont bold = LabelName->font();
    bold.setBold(true);
    bold.setPointSize(10);
    LabelName->setFont(bold);
    LabelName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = MakeLabel(panel, "Label1", "Geodätische 3D-Transformationen", 72, 52, 260);
    Label2 = MakeLabel(panel, "Label2", "______________________________________________", 12, 72, 320);
    // the project and its rights, then the sources of the shipped data and their terms (texts from
    // the language setter)
    LabelCopyright = MakeLabel(panel, "LabelCopyright", "", 12, 98, 320);
    LabelHomepage = MakeLabel(panel, "LabelHomepage", "", 12, 122, 320, 44);
    LabelAboutTel = MakeLabel(panel, "LabelAboutTel", "", 12, 168, 320, 44);
    // Narrower than the two labels above: it ends at 12 + 270 = 282 and so leaves the picture at
    // 296 uncovered.
    LabelAboutEMail = MakeLabel(panel, "LabelAboutEMail", "", 12, 214, 270, 44);
    // These three wrap within a fixed height of 44 pixels, so a longer text is cut rather than
    // pushing the controls below it. Their text can be marked with the mouse and copied.
    for (QLabel* l : {LabelHomepage, LabelAboutTel, LabelAboutEMail}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    Label3 = MakeLabel(panel, "Label3", "______________________________________________", 12, 262, 320);
    Image2 = Make<QLabel>(panel, "Image2", 296, 222, 32, 32);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    OKButton = Make<QPushButton>(this, "OKButton", 140, 316, 80, 28);
    OKButton->setText("OK");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TQVAboutBox::FormCreate() {
    CentreOnScreen(this);
    SetLanguageAboutBox(platform::UiLanguage);
}

// ---- exit question ------------------------------------------------------------------------------

TQVEnde::TQVEnde(QWidget* parent) : QDialog(parent) {
    QVEnde = this;
    setObjectName("QVEnde");
    SmallFont(this);
    setFixedSize(260, 110);
    ImageEnde = Make<QLabel>(this, "ImageEnde", 14, 14, 32, 32);
    ImageEnde->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label1 = MakeLabel(this, "Label1", "Programm beenden ?", 60, 22, 190);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    BitBtn1 = Make<QPushButton>(this, "BitBtn1", 40, 68, 80, 28);
    BitBtn1->setText("&Ja");
    BitBtn2 = Make<QPushButton>(this, "BitBtn2", 140, 68, 80, 28);
    BitBtn2->setText("&Nein");
    // Enter therefore answers No; leaving the program takes a deliberate choice of the other
    // button.
    BitBtn2->setDefault(true);
    // The caller gets the answer as the dialog's result, Accepted or Rejected. Escape and the
    // window's close button end a QDialog as Rejected too, the same as No.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TQVEnde::FormCreate() {
    CentreOnScreen(this);
    SetLanguageEnde(platform::UiLanguage);
}

// ---- file views ---------------------------------------------------------------------------------

TQVViewDatei::TQVViewDatei(int side, QWidget* parent) : QWidget(parent, Qt::Window), side_(side) {
    SmallFont(this);
    // The designed place, until a stored one replaces it (a place of 0, 0 would be stored otherwise).
    setGeometry(side == 1 ? 60 : 560, 120, 480, 360);
    memo_ = new FileLinesView(this);
    memo_->setObjectName(side == 1 ? "MemoDatei1" : "MemoDatei2");
    QFont mono = memo_->font();
    mono.setFamily("Monospace");
    // Where no family "Monospace" is installed, the hint makes Qt look for another fixed-width
    // font, so columns of a point file stay aligned.
    mono.setStyleHint(QFont::TypeWriter);
    memo_->setFont(mono);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
}

// Run by the constructors of the derived classes, not by the base constructor, so the object name,
// the global pointer and the memo alias are already set here. Each side has its own key, "View1"
// or "View2", and the same key must be used for reading and registering, or a place would be
// stored under one name and looked up under another.
void TQVViewDatei::FormCreate() {
    if (side_ == 1) {
        setWindowTitle(QString::fromUtf8("BRELMOND: Inhalt  der Datei 'Start-System'"));
        ReadWindowPlace(this, "View1", true);
        RegisterWindowPlace("View1", this);
    } else {
        ReadWindowPlace(this, "View2", true);
        RegisterWindowPlace("View2", this);
        setWindowTitle(QString::fromUtf8("BRELMOND: Inhalt der Datei 'Zielsystem'"));
    }
}

// The main window's check box is reached through QV, which may be null; further listeners hang on
// onClosed and are called in the order they were added.
void TQVViewDatei::closeEvent(QCloseEvent* event) {
    // FormClose: the check boxes that show this view follow its closing.
    if (QV) (side_ == 1 ? QV->CheckBox1View : QV->CheckBox2View)->setChecked(false);
    for (auto& f : onClosed)
        if (f) f();
    // Accepting only hides the window. Qt deletes a widget on closing only when
    // Qt::WA_DeleteOnClose is set, so the same view and its memo can be shown again.
    event->accept();
}

TQVViewDatei1::TQVViewDatei1(QWidget* parent) : TQVViewDatei(1, parent) {
    QVViewDatei1 = this;
    setObjectName("QVViewDatei1");
    // A second name for the memo the base class created, not another widget; the base constructor
    // has finished by now, so it is never null.
    MemoDatei1 = Memo();
    FormCreate();
}

TQVViewDatei2::TQVViewDatei2(QWidget* parent) : TQVViewDatei(2, parent) {
    QVViewDatei2 = this;
    setObjectName("QVViewDatei2");
    MemoDatei2 = Memo();
    FormCreate();
}

// ---- progress -----------------------------------------------------------------------------------

TFormProgress::TFormProgress(QWidget* parent) : QDialog(parent) {
    FormProgress = this;
    setObjectName("FormProgress");
    SmallFont(this);
    setFixedSize(320, 60);
    ProgressBarComp = Make<QProgressBar>(this, "ProgressBarComp", 12, 16, 296, 24);
    ProgressBarComp->setRange(0, 100);
    // Until a value is set, a QProgressBar is in its reset state, one below the minimum; this
    // makes it start at 0 of 100.
    ProgressBarComp->setValue(0);
    FormCreate();
}

void TFormProgress::FormCreate() {
    CentreOnScreen(this);
    SetLanguageProgress(platform::UiLanguage);
}

// ---- world map ----------------------------------------------------------------------------------

namespace {

// The world-map picture (resources/worldmap.jpg, NASA Visible Earth); should the resource be
// missing, a plate carree graticule of the same size (10-degree lines, equator and Greenwich
// meridian stressed) stands in.
QPixmap WorldMapPicture() {
    // A null pixmap means the resource is missing or could not be decoded; both lead to the drawn
    // grid.
    QPixmap map(":/images/worldmap.jpg");
    if (!map.isNull()) return map;
    QPixmap drawn(926, 453);
    drawn.fill(QColor(198, 222, 240));
    QPainter p(&drawn);
    // Pixels per degree: about 2.572 across and 2.517 down. Longitude 10 lies at (10 + 180) *
    // 2.572 = 488.7, and latitude 50 at (90 - 50) * 2.517 = 100.7, since y grows downwards while
    // latitude grows upwards.
    const double sx = 926.0 / 360.0, sy = 453.0 / 180.0;
    for (int lon = -180; lon <= 180; lon += 10) {
        p.setPen(QPen(lon == 0 ? QColor(40, 40, 120) : QColor(150, 170, 200), lon == 0 ? 2 : 1));
        p.drawLine(QPointF((lon + 180) * sx, 0), QPointF((lon + 180) * sx, 453));
    }
    for (int lat = -90; lat <= 90; lat += 10) {
        p.setPen(QPen(lat == 0 ? QColor(40, 40, 120) : QColor(150, 170, 200), lat == 0 ? 2 : 1));
        p.drawLine(QPointF(0, (90 - lat) * sy), QPointF(926, (90 - lat) * sy));
    }
    return drawn;
}

}  // namespace

TFormMap::TFormMap(QWidget* parent) : QWidget(parent, Qt::Window) {
    FormMap = this;
    setObjectName("FormMap");
    setWindowTitle("Map");
    resize(680, 480);
    Scroll = new QScrollArea(this);
    Scroll->setObjectName("ScrollBox1");
    Scroll->setAlignment(Qt::AlignCenter);
    Map = new QLabel;
    Map->setObjectName("Map");
    Map->setPixmap(WorldMapPicture());
    // QLabel does not scale its pixmap unless told to, so a replacement picture must have this
    // size as well, or it is cut or leaves a margin.
    Map->setFixedSize(926, 453);
    // The label was made without a parent; from here on the scroll area owns and deletes it.
    Scroll->setWidget(Map);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Scroll);
    // This has to follow setWidget, because a scroll bar clamps its value to its range and there
    // is nothing to scroll before the picture is in. A width of 680 leaves about 926 - 680 = 246
    // pixels outside, so at the starting size 258 amounts to the right-hand end.
    Scroll->horizontalScrollBar()->setValue(258);
}

// The instances are cleared with their forms, so nothing reaches a form that is gone.
TQVAboutBox::~TQVAboutBox() { if (QVAboutBox == this) QVAboutBox = nullptr; }
// The comparison matters when a second instance has been built: the pointer then names the newer
// one, and destroying the older must not clear it.
TQVEnde::~TQVEnde() { if (QVEnde == this) QVEnde = nullptr; }
TQVViewDatei1::~TQVViewDatei1() { if (QVViewDatei1 == this) QVViewDatei1 = nullptr; }
TQVViewDatei2::~TQVViewDatei2() { if (QVViewDatei2 == this) QVViewDatei2 = nullptr; }
TFormProgress::~TFormProgress() { if (FormProgress == this) FormProgress = nullptr; }
TFormMap::~TFormMap() { if (FormMap == this) FormMap = nullptr; }
