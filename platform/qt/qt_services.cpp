#include "platform/qt/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <canberra.h>

#include "platform/paths.h"
#include "platform/qt/qt_help.h"

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }
constexpr int kPrinterDpi = 600;
constexpr int kTitleBarRoomPx = 110;  // window icon and three title-bar buttons beside a caption
}  // namespace

// ---- message boxes -------------------------------------------------------------------------------
int QtMessageBoxes::Show(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::None: qicon = QMessageBox::NoIcon; break;
    case Icon::Information: qicon = QMessageBox::Information; break;
    case Icon::Warning: qicon = QMessageBox::Warning; break;
    case Icon::Error: qicon = QMessageBox::Critical; break;
    case Icon::Question: qicon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; escape = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; escape = QMessageBox::No; break;
    case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    }
    QMessageBox box(qicon, Q(caption), Q(text), set, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(escape);
    // Button captions in the program's language.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, Tr("Abbrechen", "Cancel")},
        {QMessageBox::Yes, Tr("&Ja", "&Yes")},
        {QMessageBox::No, Tr("&Nein", "&No")},
        {QMessageBox::Retry, Tr("&Wiederholen", "&Retry")},
    };
    for (const auto& [b, t] : captions)
        if (QAbstractButton* w = box.button(b)) w->setText(QString::fromUtf8(t));
    // The box is at least as wide as its caption in a bold title font, with room for the window's
    // icon and its three title-bar buttons: a narrower box gets its caption shortened.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoomPx;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    switch (clicked ? box.standardButton(clicked) : escape) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Retry: return IDRETRY;
    default: break;
    }
    return buttons == Buttons::Ok ? IDOK : buttons == Buttons::YesNo ? IDNO : IDCANCEL;
}

// ---- sound ---------------------------------------------------------------------------------------
namespace {

// The one sound context of the run, created on first use; nullptr when that failed. It is never
// destroyed: destroying it unloads the library's sound driver while the driver's thread of the last
// sound may still be returning from its own code, and that thread then crashes the program at exit
// (seen on a loaded machine). The pointer stays reachable to the end.
::ca_context* SoundContext() {
    static ::ca_context* const context = [] {
        ::ca_context* c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS) return static_cast<::ca_context*>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Vornex", nullptr);
        return c;
    }();
    return context;
}

}  // namespace

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() = default;

std::string QtSoundPlayer::SoundFile(Sound sound) {
    const char* name = "ID_WAVE_OK1.wav";
    switch (sound) {
    case Sound::ID_WAVE_OK1: name = "ID_WAVE_OK1.wav"; break;
    case Sound::ID_WAVE_OK2: name = "ID_WAVE_OK2.wav"; break;
    case Sound::ID_WAVE_FEHLER2: name = "ID_WAVE_FEHLER2.wav"; break;
    }
    return JoinPath(JoinPath(ProgramDir, "Sounds"), name);
}

QtSoundPlayer::Result QtSoundPlayer::PlayFile(const std::string& path, const std::string& description) {
    if (!QFileInfo(Q(path)).isFile()) return Result::NoFile;
    ::ca_context* const context = SoundContext();
    if (!context) return Result::NoServer;
    // The library opens its connection to the sound server (or device) on the first play and tries
    // again at the next while it has none; the sound itself plays in the library's own thread.
    const int r = ca_context_play(context, nextId_++, CA_PROP_MEDIA_FILENAME, path.c_str(),
                                  CA_PROP_EVENT_DESCRIPTION, description.c_str(), nullptr);
    if (r == CA_SUCCESS) return Result::Playing;
    if (r == CA_ERROR_DISABLED) return Result::Disabled;
    // Every other answer means that nothing took the sound; the ALSA driver reports a missing sound
    // device as "not found", the file itself being there.
    return Result::NoServer;
}

void QtSoundPlayer::Play(Sound sound) {
    const char* description = "Point saved";
    switch (sound) {
    case Sound::ID_WAVE_OK1: description = "Point saved"; break;
    case Sound::ID_WAVE_OK2: description = "Computation done"; break;
    case Sound::ID_WAVE_FEHLER2: description = "Input error"; break;
    }
    const Result r = PlayFile(SoundFile(sound), description);
    if (r == Result::NoFile || r == Result::NoServer) QApplication::beep();
}

// ---- file dialogs --------------------------------------------------------------------------------
std::string QtFileDialogs::QtFilter(const std::string& filter) {
    if (filter.empty()) return {};
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        std::size_t s = 0;
        const std::string& p = parts[i + 1];
        for (;;) {
            std::size_t semi = p.find(';', s);
            std::string one = p.substr(s, semi == std::string::npos ? std::string::npos : semi - s);
            if (one == "*.*") one = "*";  // every file, also one without an extension
            if (!one.empty()) patterns += (patterns.empty() ? "" : " ") + one;
            if (semi == std::string::npos) break;
            s = semi + 1;
        }
        if (!out.empty()) out += ";;";
        // Qt takes the patterns from the last parentheses of an entry.
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

namespace {
std::optional<std::string> RunFileDialog(const FileDialogRequest& r, bool save) {
    QFileDialog dlg(QApplication::activeWindow(), Q(r.title), Q(r.initialDir));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : (r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    const std::string filter = QtFileDialogs::QtFilter(r.filter);
    if (!filter.empty()) dlg.setNameFilters(Q(filter).split(";;"));
    if (!r.defaultExt.empty()) dlg.setDefaultSuffix(Q(r.defaultExt));
    // A command that replaces the chosen file asks itself, in the program's language
    // (ChooseFileToReplace); the dialog's own question would come a second time, and in English.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.fileName.empty()) dlg.selectFile(Q(r.fileName));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return S(files.front());
}
}  // namespace

std::optional<std::string> QtFileDialogs::GetOpenFileName(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}
std::optional<std::string> QtFileDialogs::GetSaveFileName(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

// ---- printer -------------------------------------------------------------------------------------
QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setResolution(kPrinterDpi);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    font_ = QFont("Courier New");
    font_.setPixelSize(50);
}

QtPrinter::QtPrinter(const std::string& pdfPath) : QtPrinter() {
    pdf_ = true;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(Q(pdfPath));
    printer_->setResolution(kPrinterDpi);
}

QtPrinter::~QtPrinter() {
    if (painter_.isActive()) painter_.end();
}

bool QtPrinter::PrintDialog() {
    if (pdf_) return true;
    QPrintDialog dlg(printer_.get(), QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
}

bool QtPrinter::PrinterSetupDialog() {
    if (pdf_) return true;
    // False only when no printer can be set up; OK and Cancel both count as a set-up printer.
    if (!printer_->isValid()) return false;
    QPageSetupDialog dlg(printer_.get(), QApplication::activeWindow());
    dlg.exec();
    return true;
}

bool QtPrinter::BeginDoc(const std::string& title) {
    if (painter_.isActive()) painter_.end();
    printer_->setDocName(Q(title));
    if (!painter_.begin(printer_.get())) return false;
    painter_.setFont(font_);
    painter_.setPen(QPen(Qt::black, 1));
    return true;
}

void QtPrinter::EndDoc() {
    if (painter_.isActive()) painter_.end();
}

void QtPrinter::NewPage() {
    if (painter_.isActive()) printer_->newPage();
}

int QtPrinter::PageWidth() const { return printer_->width(); }
int QtPrinter::PageHeight() const { return printer_->height(); }

void QtPrinter::SetFont(const std::string& family, int pixelHeight, bool bold) {
    font_ = QFont(Q(family));
    font_.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font_.setBold(bold);
    if (painter_.isActive()) painter_.setFont(font_);
}

int QtPrinter::TextHeight(const std::string&) const { return QFontMetrics(font_, printer_.get()).height(); }

int QtPrinter::TextWidth(const std::string& text) const {
    return QFontMetrics(font_, printer_.get()).horizontalAdvance(Q(text));
}

void QtPrinter::TextOut(int x, int y, const std::string& text) {
    if (!painter_.isActive()) return;
    // (x, y) is the top left corner of the text, as the printer canvas places it.
    painter_.drawText(QPoint(x, y + QFontMetrics(font_, printer_.get()).ascent()), Q(text));
}

void QtPrinter::Line(int x1, int y1, int x2, int y2) {
    if (painter_.isActive()) painter_.drawLine(x1, y1, x2, y2);
}

// ---- clipboard -----------------------------------------------------------------------------------
std::string QtClipboard::GetText() { return S(QGuiApplication::clipboard()->text()); }
void QtClipboard::SetText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

// ---- processes -----------------------------------------------------------------------------------
std::string QtProcesses::Resolve(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) {
        QFileInfo fi(Q(program));
        return fi.isFile() && fi.isExecutable() ? program : std::string();
    }
    return S(QStandardPaths::findExecutable(Q(program)));
}

namespace {

std::string Fmt1(const char* format, const std::string& s) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, format, s.c_str());
    return buf;
}

// Why a program text names no executable.
std::string NotFoundReason(const std::string& program) {
    if (program.find('/') == std::string::npos)
        return Fmt1(Tr("Das Programm \"%s\" ist im Suchpfad (PATH) nicht zu finden.",
                       "The program \"%s\" is not on the search path (PATH)."),
                    program);
    const QFileInfo fi(Q(program));
    if (!fi.exists())
        return Fmt1(Tr("Das Programm \"%s\" ist nicht vorhanden.", "The program \"%s\" does not exist."), program);
    return Fmt1(Tr("\"%s\" ist kein ausführbares Programm.", "\"%s\" is not an executable program."), program);
}

}  // namespace

ProcessOutcome QtProcesses::Start(const std::string& program, const std::vector<std::string>& args) {
    const std::string exe = Resolve(program);
    if (exe.empty()) return ProcessOutcome::Failed(ProcessOutcome::Status::ProgramNotFound, NotFoundReason(program));
    QStringList qargs;
    for (const auto& a : args) qargs << Q(a);
    // The arguments go to the program as they are; no shell sees them.
    QProcess process;
    process.setProgram(Q(exe));
    process.setArguments(qargs);
    if (process.startDetached()) return ProcessOutcome::Done();
    return ProcessOutcome::Failed(ProcessOutcome::Status::StartFailed, S(process.errorString()));
}

ProcessOutcome QtProcesses::OpenDocument(const std::string& pathOrUrl) {
    const QString s = Q(pathOrUrl);
    const bool url = s.startsWith("http://") || s.startsWith("https://") || s.startsWith("file:");
    if (!url && !QFileInfo(s).exists())
        return ProcessOutcome::Failed(ProcessOutcome::Status::NotOpened,
                                      Tr("Die Datei ist nicht vorhanden.", "The file does not exist."));
    if (QDesktopServices::openUrl(url ? QUrl(s) : QUrl::fromLocalFile(s))) return ProcessOutcome::Done();
    return ProcessOutcome::Failed(
        ProcessOutcome::Status::NotOpened,
        url ? Tr("Auf diesem Desktop ist kein Webbrowser für die Adresse eingerichtet.",
                 "No web browser is set up on this desktop for the address.")
            : Tr("Auf diesem Desktop ist kein Programm für diese Datei eingerichtet.",
                 "No program is set up on this desktop for this file."));
}

// ---- cursor --------------------------------------------------------------------------------------
namespace {
void SetScreenCursor(Qt::CursorShape shape) {
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(QCursor(shape));
    else QApplication::setOverrideCursor(QCursor(shape));
}
}  // namespace

void QtCursor::Hourglass() { SetScreenCursor(Qt::WaitCursor); }
void QtCursor::Arrow() { SetScreenCursor(Qt::ArrowCursor); }
void QtCursor::Restore() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ---- Qt's own texts ------------------------------------------------------------------------------
bool SetQtLanguage(int language) {
    static QPointer<QTranslator> german;
    if (!QCoreApplication::instance()) return false;
    // Taken away first, so that a second switch to German does not put it in force twice.
    if (german) QCoreApplication::removeTranslator(german);
    if (language != 0) return false;
    if (!german) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        german = translator;
    }
    return QCoreApplication::installTranslator(german);
}

// ---- installation --------------------------------------------------------------------------------
void InstallQtServices(StatusLine* status) {
    static QtMessageBoxes messages;
    static QtSoundPlayer sound;
    static FileRegistry registry(FileRegistry::DefaultPath(), FileRegistry::DefaultOtherKeysPath());
    static QtFileDialogs fileDialogs;
    // The printer lives to the end of the process: its engine must not outlive the application object
    // in a static destructor.
    static QtPrinter* printer = new QtPrinter;
    static QtClipboard clipboard;
    static QtProcesses processes;
    static QtHelp help;
    static QtCursor cursor;
    Services s;
    s.messages = &messages;
    s.sound = &sound;
    s.status = status;
    s.registry = &registry;
    s.fileDialogs = &fileDialogs;
    s.printer = printer;
    s.clipboard = &clipboard;
    s.processes = &processes;
    s.help = &help;
    s.cursor = &cursor;
    Install(s);
    EnterProgramDir();
}

}  // namespace platform
