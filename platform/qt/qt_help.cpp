#include "platform/qt/qt_help.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/window_place.h"

namespace platform {

namespace {

QPointer<HelpWindow> gWindow;

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QToolButton* MakeButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

// ---- the window ------------------------------------------------------------------------------------

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName("HelpWindow");
    resize(820, 720);
    back_ = MakeButton(this, "HelpBack");
    forward_ = MakeButton(this, "HelpForward");
    contents_ = MakeButton(this, "HelpContents");
    back_->setEnabled(false);
    forward_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // Every link passes FollowLink: pages and anchors of the help here, web addresses to the desktop.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents_);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    QObject::connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    QObject::connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    QObject::connect(contents_, &QToolButton::clicked, browser_, &QTextBrowser::home);
    QObject::connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
    QObject::connect(browser_, &QTextBrowser::sourceChanged, this,
                     [this](const QUrl&) { setWindowTitle(browser_->documentTitle()); });
}

void HelpWindow::FollowLink(const QUrl& link) {
    const QUrl target = browser_->source().resolved(link);
    const QString scheme = target.scheme();
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        Current().processes->OpenDocument(target.toString().toStdString());
        return;
    }
    browser_->setSource(target);
}

void HelpWindow::AttachToActiveDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == this || parentWidget() == dialog) return;
    const QRect place = geometry();
    setParent(dialog, Qt::Window);  // hides the window
    // It keeps its place under its new parent, shown or not.
    if (placed_) setGeometry(place);
}

void HelpWindow::PlaceAtFirstOpening() {
    if (placed_) return;
    placed_ = true;
    // Centred on the screen of the window the user works in.
    const QWidget* active = QApplication::activeWindow();
    QRect place(QPoint(0, 0), size());
    const QRect available = AvailableGeometryFor(active ? active->frameGeometry() : place);
    place.moveCenter(available.center());
    setGeometry(place);
}

void HelpWindow::Open(const QString& documentPath, const QString& anchor) {
    back_->setText(QString::fromUtf8(Tr("Zurück", "Back")));
    forward_->setText(QString::fromUtf8(Tr("Vor", "Forward")));
    contents_->setText(QString::fromUtf8(Tr("Inhalt", "Contents")));
    AttachToActiveDialog();
    PlaceAtFirstOpening();
    KeepOnScreen(this);
    // Shown first, so that the page is laid out at the window's width before it scrolls to the anchor.
    show();
    raise();
    activateWindow();
    QUrl url = QUrl::fromLocalFile(documentPath);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url);
    if (anchor.isEmpty()) browser_->verticalScrollBar()->setValue(0);
    else browser_->scrollToAnchor(anchor);
    setWindowTitle(browser_->documentTitle());
}

// ---- the service -----------------------------------------------------------------------------------

std::string QtHelp::HelpDocument(const std::string& helpFile) {
    const QFileInfo fi(Q(helpFile));
    const QString folder = fi.path() + "/" + fi.completeBaseName();
    return (folder + "/index.html").toStdString();
}

std::string QtHelp::ContextAnchor(int context) { return "context-" + std::to_string(context); }

HelpWindow* QtHelp::Window() { return gWindow.data(); }

bool QtHelp::Show(const std::string& helpFile, const std::string& anchor) {
    const QFileInfo doc(Q(HelpDocument(helpFile)));
    if (!doc.isFile()) return false;
    if (!gWindow) gWindow = new HelpWindow;
    gWindow->Open(doc.absoluteFilePath(), Q(anchor));
    return true;
}

bool QtHelp::ShowContents(const std::string& helpFile) { return Show(helpFile, {}); }

bool QtHelp::ShowContext(const std::string& helpFile, int context) { return Show(helpFile, ContextAnchor(context)); }

}  // namespace platform
