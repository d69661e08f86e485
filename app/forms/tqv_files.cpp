// The point files of the two sides in the main window: the save button that appends the current start
// and target point, the save-as commands that choose a side's file, the command that opens a start
// file and switches the window to file mode, the two "View Datei" check boxes, and the file
// transformation as the window runs it.
//
// The file transformation computes on a snapshot of both side records, the geoid settings, its own
// copy of the active grid and the choices read from the window (points/file_transformation.h). The
// lines are computed on a worker thread while the user-interface thread repaints the progress form
// and the status line; the progress form is modal, so no input reaches the windows during the run and
// nothing the run started from can change. Message boxes, sounds and status texts that the
// computation asks for are served on the user-interface thread.
//
// Paths in the side records are the file system's bytes (UTF-8 here); a chosen path that does not fit
// the record's 255 characters is refused rather than cut, since a cut path names another file.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/globals.h"
#include "app/texts/file_messages.h"
#include "app/texts/geoid_messages.h"
#include "app/texts/status_texts.h"
#include "platform/appended_file.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/file_transformation.h"
#include "points/input_checks.h"
#include "points/point_lines.h"

namespace {

using platform::Tr;

constexpr const char* kCaption = "Brelmond 3.002";
// How often the user-interface thread shows the progress of a running transformation [ms].
constexpr int kProgressRefreshMs = 40;

std::string Field(const char* text, std::size_t capacity) { return std::string(text, ::strnlen(text, capacity)); }
std::string PathOf(const SystemState& s) { return Field(s.PointFile, sizeof s.PointFile); }

// The text of a count (the closing box's texts are longer than a line).
std::string Format(const char* format, long long n) { return FormatText(format, n); }

// A side's new file. False, with a box and the record unchanged, for a path the record cannot hold.
bool SetPointFile(SystemState& side, const std::string& path) {
    if (path.size() >= sizeof side.PointFile || path.find('\0') != std::string::npos) {
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Der Dateiname ist zu lang (höchstens 255 Zeichen):\n", "The file name is too long (at most 255 characters):\n") +
                                  path,
                              platform::Icon::Error);
        return false;
    }
    std::memset(side.PointFile, 0, sizeof side.PointFile);
    std::memcpy(side.PointFile, path.data(), path.size());
    return true;
}

// The record's point name with every white space removed, in a buffer the writers may rewrite.
struct NameBuffer {
    explicit NameBuffer(const PointRecord& p) {
        const std::string stripped = StripBlanks(Field(p.name, sizeof p.name));
        std::snprintf(text, sizeof text, "%s", stripped.c_str());
    }
    char text[sizeof(PointRecord::name) + 8] = {};
};

bool Visible(const QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

std::string BoxText(const QComboBox* box) { return platform::Utf8ToCp1252(box->currentText().toStdString()); }

// What the file transformation reads of the window.
FileTransformChoices ReadChoices(const TQV& q) {
    FileTransformChoices c;
    if (q.RdBtn1GK->isChecked()) c.startType = CoordType::GK;
    else if (q.RdBtn1EllDMS->isChecked()) c.startType = CoordType::EllDMS;
    else if (q.RdBtn1EllDez->isChecked()) c.startType = CoordType::EllDez;
    else if (q.RdBtn1XYZ->isChecked()) c.startType = CoordType::XYZ;
    else if (q.RdBtn1UTM->isChecked()) c.startType = CoordType::UTM;
    else if (q.RdBtn1InputFormat->isChecked()) c.startType = CoordType::InputFormat;
    if (q.RdBtn2XYZ->isChecked()) c.targetType = CoordType::XYZ;
    else if (q.RdBtn2EllDMS->isChecked()) c.targetType = CoordType::EllDMS;
    else if (q.RdBtn2EllDez->isChecked()) c.targetType = CoordType::EllDez;
    else if (q.RdBtn2GK->isChecked()) c.targetType = CoordType::GK;
    else if (q.RdBtn2UTM->isChecked()) c.targetType = CoordType::UTM;
    c.fileFormat = BoxText(q.ComboFileformat);
    c.user7Para = q.CheckBoxUser7Para->isChecked();
    c.inversePara = q.CheckBoxInversePara->isChecked();
    c.startDatumText = BoxText(q.ComboGeoDatum1);
    c.targetDatumText = BoxText(q.ComboGeoDatum2);
    c.language = platform::UiLanguage;
    return c;
}

// ---- platform services of a running file transformation -------------------------------------------

// Serves the computation's boxes, sounds, status texts and cursor on the user-interface thread. The
// sound switch is the one in force when the run began (the windows take no input meanwhile). A box
// is not hidden behind the progress form: the form steps aside while the box is up.
class UiThreadServices final : public platform::MessageBoxes,
                               public platform::SoundPlayer,
                               public platform::StatusLine,
                               public platform::Cursor {
public:
    UiThreadServices(const platform::Services& ui, QWidget* progress)
        : ui_(ui), progress_(progress), soundOn_(ui.status->SoundOn()) {}

    platform::Services Installed() const {
        platform::Services s = ui_;
        s.messages = const_cast<UiThreadServices*>(this);
        s.sound = const_cast<UiThreadServices*>(this);
        s.status = const_cast<UiThreadServices*>(this);
        s.cursor = const_cast<UiThreadServices*>(this);
        return s;
    }

    int Show(const std::string& caption, const std::string& text, platform::Icon icon,
             platform::Buttons buttons) override {
        int answer = platform::IDCANCEL;
        OnUi([&] {
            const bool stepAside = progress_ && progress_->isVisible();
            if (stepAside) progress_->hide();
            answer = ui_.messages->Show(caption, text, icon, buttons);
            if (stepAside) progress_->show();
        });
        return answer;
    }
    void Play(platform::Sound sound) override {
        OnUi([&] { ui_.sound->Play(sound); });
    }
    void SetStatusText(const std::string& text) override {
        OnUi([&] { ui_.status->SetStatusText(text); });
    }
    bool SoundOn() const override { return soundOn_; }
    void Hourglass() override {
        OnUi([&] { ui_.cursor->Hourglass(); });
    }
    void Arrow() override {
        OnUi([&] { ui_.cursor->Arrow(); });
    }
    void Restore() override {
        OnUi([&] { ui_.cursor->Restore(); });
    }

private:
    template <class F>
    void OnUi(F&& f) const {
        if (QThread::currentThread() == qApp->thread())
            f();
        else
            QMetaObject::invokeMethod(qApp, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    platform::Services ui_;
    QWidget* progress_;
    bool soundOn_;
};

// The thread that computes the main window's file runs, one run at a time (the window takes no input
// meanwhile). It lives from the first run to the end of the program, so that a run finds the memory
// of the run before it: a new thread for every run would have the system clear and hand over its
// reading buffers anew, a few milliseconds for every run.
class FileRunThread {
public:
    static FileRunThread& Instance() {
        static FileRunThread thread;
        return thread;
    }
    ~FileRunThread() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    // Runs the task on the thread.
    void Start(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            task_ = std::move(task);
            busy_ = true;
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        changed_.notify_all();
    }
    // Returns when the task has finished.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
    }

private:
    FileRunThread() = default;
    void Loop() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stop_ || task_; });
            if (!task_) return;  // stopped while idle
            std::function<void()> task = std::move(task_);
            task_ = nullptr;
            lock.unlock();
            task();
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Keeps the progress form up for the whole run: its close button and Escape do nothing.
class HoldOpen final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
        return QObject::eventFilter(watched, event);
    }
};

// Puts the services that were in force back when the run ends, however it ends.
struct InstallForRun {
    explicit InstallForRun(const platform::Services& during) : previous(platform::Current()) { platform::Install(during); }
    ~InstallForRun() { platform::Install(previous); }
    platform::Services previous;
};

// The note of a saved projected or UTM target line whose height is ellipsoidal although a geoid model
// is chosen (the model gave no undulation): the file transformation's note of such a line.
const char* TargetHeightNote() {
    return CurrentGeoid.model != 0 && TargetHeightsWithoutUndulation() ? texts::kSavedLineGeoidNote.Tr() : "";
}

// The status of a file run that transformed nothing.
const char* NothingTransformedStatus() {
    return texts::kNoDataTransformedStatus.Tr();
}

// The closing box of a run that went through. "Transformation ok" only when every data line was
// transformed with the heights asked for; otherwise the box says how many lines were not
// transformed (error.lst names each with its reason) and, when lines carry the note of a failed
// geoid undulation, that their heights are not heights above the geoid.
std::string ClosingBoxText(const FileTransformResult& r, const std::string& errorList) {
    const long long n = r.counted;
    std::string text;
    if (n == 0)
        text = texts::kRunNothingTransformed.Tr();
    else if (r.geoidFailed == r.counted)
        text = Format(texts::kRunNoGeoidHeights.Tr(), n);
    else if (r.notTransformed == 0 && r.geoidFailed == 0)
        return Format(Tr("Transformation ok: %lld Datensätze wurden transformiert und gespeichert.",
                         "Transformation ok: %lld data has been transformed and stored."),
                      n);
    else
        text = Format(texts::kRunTransformed.Tr(), n);
    if (r.geoidFailed == 1 && r.counted > 1)
        text += texts::kRunOneWithoutGeoidHeight.Tr();
    else if (r.geoidFailed > 0 && r.geoidFailed < r.counted)
        text += Format(texts::kRunSomeWithoutGeoidHeight.Tr(), static_cast<long long>(r.geoidFailed));
    if (r.notTransformed == 1)
        text += texts::kRunLineNotTransformed.Tr() + errorList;
    else if (r.notTransformed > 0)
        text += Format(texts::kRunLinesNotTransformed.Tr(), static_cast<long long>(r.notTransformed)) +
                errorList;
    else if (n == 0)
        text += texts::kRunNoPointLine.Tr();
    return text;
}

}  // namespace

// ---- save -------------------------------------------------------------------------------------------

void TQV::SpdBtnSaveClick(QObject* sender) {
    if (!ShownResultBelongsToSystems()) return RefuseResultOfOtherSystems(sender);
    (void)sender;
    // The two files pair line for line: both are opened before either is written, and a line that
    // does not reach its file whole (a full disk, a lost drive) is taken back from both files.
    const std::string startPath = PathOf(StartSystem), targetPath = PathOf(TargetSystem);
    std::FILE* f = nullptr;
    if (!OpenFileRetry(&f, startPath, "a")) return;
    std::FILE* g = nullptr;
    if (!OpenFileRetry(&g, targetPath, "a")) {
        std::fclose(f);
        return;
    }
    const long long startSize = platform::FileLength(startPath), targetSize = platform::FileLength(targetPath);

    if (Visible(PanelEdit1GK)) {
        NameBuffer n(StartSystem.GKPoint);
        WritePointLineGK(f, StartSystem, n.text, "");
    } else if (Visible(PanelEdit1EllDez) || Visible(PanelEdit1EllDMS)) {
        NameBuffer n(StartSystem.GeoPoint);
        WritePointLineGeo(f, StartSystem, n.text, "");
    } else if (Visible(PanelEdit1XYZ)) {
        NameBuffer n(StartSystem.XYZPoint);
        WritePointLineXYZ(f, StartSystem, n.text, "");
    } else if (Visible(PanelEdit1UTM)) {
        NameBuffer n(StartSystem.UTMPoint);
        WritePointLineUTM(f, StartSystem, n.text, "");
    }
    // the start line reaches its file before the target line: one file named twice gets them in order
    const bool startWritten = std::fflush(f) == 0 && !std::ferror(f);

    if (Visible(PanelEdit2EllDMS) || Visible(PanelEdit2EllDez)) {
        NameBuffer n(TargetSystem.GeoPoint);
        WritePointLineGeo(g, TargetSystem, n.text, "");
    } else if (Visible(PanelEdit2GK)) {
        NameBuffer n(TargetSystem.GKPoint);
        WritePointLineGK(g, TargetSystem, n.text, TargetHeightNote());
    } else if (Visible(PanelEdit2XYZ)) {
        NameBuffer n(TargetSystem.XYZPoint);
        WritePointLineXYZ(g, TargetSystem, n.text, "");
    } else if (Visible(PanelEdit2UTM)) {
        NameBuffer n(TargetSystem.UTMPoint);
        WritePointLineUTM(g, TargetSystem, n.text, TargetHeightNote());
    }
    const bool targetWritten = std::fflush(g) == 0 && !std::ferror(g);
    const bool startClosed = std::fclose(f) == 0;
    const bool targetClosed = std::fclose(g) == 0;

    if (!(startWritten && startClosed && targetWritten && targetClosed)) {
        // Neither file keeps a line of this point (nor a part of one); the counts stay.
        platform::TakeBackAppend(startPath, startSize);  // the box below names the file all the same
        platform::TakeBackAppend(targetPath, targetSize);
        const std::string& failed = startWritten && startClosed ? targetPath : startPath;
        SetStatusPanel(0, Tr("Status: bad | Berechnung nicht gespeichert", "Status: bad | Calculation not stored"));
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Fehler beim Schreiben der Datei \n", "Error: Cannot write File \n") +
                                  failed +
                                  Tr(" !!!\nDer Punkt wurde in keiner der beiden Dateien gespeichert.",
                                     " !!!\nThe point has been stored in neither file."),
                              platform::Icon::Error);
        return;
    }

    SetStatusPanel(0, texts::kCalculationStoredStatus.Tr());
    if (MenuSound->isChecked()) platform::PlaySound(platform::Sound::ID_WAVE_OK1);

    for (SystemState* s : {&StartSystem, &TargetSystem})
        if (s->PointCount < INT32_MAX) ++s->PointCount;
    Edit1AnzData->setText(QString::fromStdString(Format("%12lld", StartSystem.PointCount)));
    Edit2AnzData->setText(QString::fromStdString(Format("%12lld", TargetSystem.PointCount)));
    Edit1AnzData->repaint();
    Edit2AnzData->repaint();

    SetCoordinateEditColors(kTextGreen, kTextGreen);
    SpdBtnSave->setEnabled(false);

    if (CheckBox1View->isChecked()) CheckBox1ViewClick();
    if (CheckBox2View->isChecked()) CheckBox2ViewClick();
}

// ---- save as ----------------------------------------------------------------------------------------

void TQV::SaveSideAs(int side) {
    TQV& q = *this;
    const bool start = side == 1;
    SystemState& rec = start ? StartSystem : TargetSystem;
    QCheckBox* view = start ? q.CheckBox1View : q.CheckBox2View;
    auto viewHandler = [&q, start] { start ? q.CheckBox1ViewClick() : q.CheckBox2ViewClick(); };

    // Unchecking runs the view handler, as a change of the check mark does.
    if (view->isChecked()) view->setChecked(false);

    // The form's SaveDialog: the file name emptied, no filter, no default extension.
    platform::FileDialogRequest request;
    request.title = start ? Tr("Start-Koordinaten speichern unter ...", "Save Start-Coordinates in ...")
                          : Tr("Ziel-Koordinaten speichern unter ...", "Save Target-Coordinates in ...");
    const std::optional<std::string> chosen = platform::Current().fileDialogs->GetSaveFileName(request);
    if (chosen && SetPointFile(rec, *chosen)) {
        std::FILE* f = nullptr;
        if (!OpenFileRetry(&f, PathOf(rec), "a")) return;  // the side keeps the new path
        QPlainTextEdit* name = start ? q.Memo1DateiName : q.Memo2DateiName;
        name->setPlainText(formctl::PathText(PathOf(rec)));
        std::fclose(f);
    }
    rec.PointCount = CountDataLines(PathOf(rec));
    (start ? q.Edit1AnzData : q.Edit2AnzData)->setText(QString::fromStdString(Format("%5lld", rec.PointCount)));
    viewHandler();
}

void TQV::SpdBtn1FileSaveAsClick() { SaveSideAs(1); }
void TQV::SpdBtn2FileSaveAsClick() { SaveSideAs(2); }

// ---- open a start file: file mode --------------------------------------------------------------------

void TQV::SpdBtn1OpenDateiClick() {
    // The form's OpenDialog: no filter, no default extension; a missing file is reported when it is opened.
    platform::FileDialogRequest request;
    request.title = Tr("Datei mit Start-Koordinaten öffnen ...", "Open File with Start-Coordinates ...");
    const std::optional<std::string> chosen = platform::Current().fileDialogs->GetOpenFileName(request);
    if (!chosen) return;

    platform::Current().cursor->Hourglass();
    if (!SetPointFile(StartSystem, *chosen)) {
        platform::Current().cursor->Restore();
        return;
    }
    const std::string path = PathOf(StartSystem);
    std::FILE* f = nullptr;
    if (OpenFileRetry(&f, path, "r")) {
        std::fclose(f);
        Memo1DateiName->setPlainText(formctl::PathText(path));
        formctl::SetTextColour(Memo1DateiName, kTextBlack);
        StartSystem.PointCount = CountDataLines(path);
        Edit1AnzData->setText(QString::fromStdString(Format("%5lld", StartSystem.PointCount)));
    }

    for (QFrame* p : {PanelEdit1XYZ, PanelEdit1GK, PanelEdit1EllDMS, PanelEdit1EllDez, PanelEdit1UTM, PanelEdit2XYZ,
                      PanelEdit2GK, PanelEdit2EllDMS, PanelEdit2EllDez, PanelEdit2UTM}) {
        p->setEnabled(false);
        p->setVisible(false);
    }
    RdBtn1InputFormat->setEnabled(true);
    ComboFileformat->setEnabled(true);
    MenuManuelleEingabe->setChecked(false);
    MenuDateiEingabe->setChecked(true);
    ShowDataFormatLabels(&StartSystem);

    platform::Current().cursor->Restore();
    if (CheckBox1View->isChecked()) CheckBox1ViewClick();

    SetStatusPanel(0, texts::kStartFileLoadedStatus.Tr());
    formctl::SetTextColour(Memo1DateiName, kTextBlack);
    SetCoordinateEditColors(kTextGrey, kTextGrey);
    SpdBtn1To2->setEnabled(true);
    BitBtnStart1To2File->setEnabled(true);
    IDM_StartderTransformation1->setEnabled(true);
}

// ---- file views -------------------------------------------------------------------------------------

void TQV::ShowSideView(int side) {
    TQV& q = *this;
    const bool start = side == 1;
    q.SetStatusPanel(0, start ? texts::kLoadingDataStatus.Tr()
                              : Tr("Status: ok | Bitte warten -> Lade Daten in Speicher...",
                                   "Status: ok | Please wait -> Load data..."));
    QCheckBox* box = start ? q.CheckBox1View : q.CheckBox2View;
    TQVViewDatei* view = start ? static_cast<TQVViewDatei*>(QVViewDatei1) : static_cast<TQVViewDatei*>(QVViewDatei2);
    const std::string path = PathOf(start ? StartSystem : TargetSystem);
    if (box->isChecked()) {
        platform::Current().cursor->Hourglass();
        // One reading of the file serves the view and the count; a file the view cannot read is
        // counted on its own, which reports it (Retry tries again), and leaves the view empty.
        int n = 0;
        if (view && view->Memo()->LoadFile(path)) {
            n = CountDataLines(view->Memo()->Lines());
        } else {
            n = CountDataLines(path);
            if (view && (n < 0 || !view->Memo()->LoadFile(path))) view->Memo()->Clear();
        }
        (start ? q.Edit1AnzData : q.Edit2AnzData)->setText(QString::fromStdString(Format("%5lld", n)));
        if (view) {
            view->setWindowTitle(start ? QString::fromUtf8(Tr("BRELMOND: Inhalt  der Datei 'Start-System'",
                                                              "BRELMOND: File 'Start-System'"))
                                       : formctl::PathText(path));
            view->show();
        }
    } else if (view) {
        view->hide();
    }
    platform::Current().cursor->Restore();
    q.SetStatusPanel(0, "Status: ok | View Data");
}

void TQV::CheckBox1ViewClick() { ShowSideView(1); }
void TQV::CheckBox2ViewClick() { ShowSideView(2); }

// ---- the file transformation --------------------------------------------------------------------------

bool TQV::TransformFile(QObject* sender) {
    (void)sender;
    FileTransformJob job;
    job.start = StartSystem;
    job.target = TargetSystem;
    job.geoid = CurrentGeoid;
    job.grid = SnapshotGrid(ActiveGrid);
    job.choices = ReadChoices(*this);
    const int64_t pointCount = StartSystem.PointCount;
    const std::string errorListDir = Field(platform::ErrorListDir, sizeof platform::ErrorListDir);

    platform::Current().cursor->Hourglass();
    HoldOpen holdOpen;
    if (FormProgress) {
        FormProgress->ProgressBarComp->setValue(0);
        FormProgress->setWindowModality(Qt::ApplicationModal);
        FormProgress->installEventFilter(&holdOpen);
        FormProgress->show();
    }

    // Progress as the computation reports it; the user-interface thread shows it at its own pace.
    std::atomic<int> percent{0};
    std::atomic<int64_t> statusCounter{-1};
    const FileTransformProgressFn progress = [&](const FileTransformProgress& p) {
        percent.store(p.percent, std::memory_order_relaxed);
        if (p.statusStep) statusCounter.store(p.counter, std::memory_order_relaxed);
    };
    int64_t shownCounter = -1;
    const int language = job.choices.language;
    // paintNow: the status bar is painted at once (the run keeps the event loop from painting it soon).
    auto showProgress = [&](bool paintNow) {
        if (FormProgress && pointCount != 0) FormProgress->ProgressBarComp->setValue(percent.load(std::memory_order_relaxed));
        const int64_t c = statusCounter.load(std::memory_order_relaxed);
        if (c != shownCounter) {
            shownCounter = c;
            SetStatusPanel(0, ProgressStatusText(c, language));
            if (paintNow) StatusBar->repaint();
        }
    };

    FileTransformResult result;
    std::exception_ptr failure;
    {
        UiThreadServices bridge(platform::Current(), FormProgress);
        InstallForRun installed(bridge.Installed());
        QEventLoop loop;
        QTimer refresh;
        refresh.setInterval(kProgressRefreshMs);
        connect(&refresh, &QTimer::timeout, &loop, [&] { showProgress(true); });
        FileRunThread& worker = FileRunThread::Instance();
        worker.Start([&] {
            try {
                result = TransformFileCore(std::move(job), errorListDir, progress);
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        refresh.start();
        // Without the progress form nothing else holds the input back while the lines are computed.
        loop.exec(FormProgress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        worker.Wait();
        refresh.stop();
        showProgress(false);  // the closing status follows before anything is painted
    }

    if (FormProgress) {
        FormProgress->hide();
        FormProgress->removeEventFilter(&holdOpen);
        FormProgress->setWindowModality(Qt::NonModal);
    }
    if (failure) {
        platform::Current().cursor->Restore();
        std::rethrow_exception(failure);
    }

    const bool ran = result.outcome == FileTransformOutcome::Done || result.outcome == FileTransformOutcome::TargetWriteFailed ||
                     result.outcome == FileTransformOutcome::StartReadFailed;
    if (!ran) {
        platform::Current().cursor->Restore();
        if (result.outcome == FileTransformOutcome::UnknownProjection)
            SetStatusPanel(0, NothingTransformedStatus());
        return false;
    }

    // The error list's folder stays the current directory after a run.
    QDir::setCurrent(formctl::PathText(errorListDir));

    // The records hold the last line's start and target point, as after a run over the globals.
    StartSystem = result.start;
    TargetSystem = result.target;

    if (CheckBox2View->isChecked()) {
        CheckBox2ViewClick();
    } else {
        TargetSystem.PointCount = CountDataLines(PathOf(TargetSystem));
        Edit2AnzData->setText(QString::fromStdString(Format("%5lld", TargetSystem.PointCount)));
    }
    platform::Current().cursor->Restore();

    const long long n = result.counted;
    if (result.outcome == FileTransformOutcome::StartReadFailed) {
        // The run stopped at a read error of the start file and its box has been shown: the lines
        // before it are in the target file, and the status says that the run is incomplete.
        SetStatusPanel(0, Format(Tr("Status: bad | %lld Datensaetze transformiert, Startdatei nicht vollständig gelesen!",
                                    "Status: bad | %lld data calculated, start file not read completely!"),
                                 n));
        return false;
    }
    if (result.outcome == FileTransformOutcome::TargetWriteFailed) {
        // A full disk or a lost drive: the user must not take the run for complete.
        const std::string status = Format(Tr("Status: bad | %lld Datensaetze transformiert, Zieldatei unvollständig!",
                                             "Status: bad | %lld data calculated, target file incomplete!"),
                                          n);
        SetStatusPanel(0, status);
        platform::ShowMessage(kCaption,
                              Format(Tr("Fehler: Die Zieldatei oder die Fehlerliste konnte nicht vollständig geschrieben "
                                        "werden.\n%lld Datensätze wurden transformiert.",
                                        "Error: The target file or the error list could not be written completely.\n"
                                        "%lld data has been transformed."),
                                     n),
                              platform::Icon::Error);
        SetStatusPanel(0, status);
        return false;
    }

    const std::string errorList = platform::JoinPath(errorListDir, kErrorListName);
    if (n == 0) {
        // Nothing of the start file went through (every line rejected or left unshifted by the grid,
        // each with its reason in error.lst, or no data line at all): the run is not reported as done,
        // and the box says so as plainly as a run that went through.
        SetStatusPanel(0, NothingTransformedStatus());
        platform::ShowMessage(kCaption, ClosingBoxText(result, errorList), platform::Icon::Error);
        SetStatusPanel(0, NothingTransformedStatus());
        return false;
    }

    const std::string status = Format(Tr("Status: ok | %lld Datensaetze transformiert und gespeichert.",
                                         "Status: ok | %lld data calculated and stored."),
                                      n);
    SetStatusPanel(0, status);
    const bool whole = result.notTransformed == 0 && result.geoidFailed == 0;
    platform::ShowMessage(kCaption, ClosingBoxText(result, errorList),
                          whole ? platform::Icon::Information : platform::Icon::Warning);
    SetStatusPanel(0, status);
    if (MenuSound->isChecked()) platform::PlaySound(platform::Sound::ID_WAVE_OK2);
    return true;
}

// ---- wiring -------------------------------------------------------------------------------------------

void TQV::WirePointFiles() {
    TransformFileStep = [this](QObject* sender) { return TransformFile(sender); };
    SpdBtnSaveStep = [this](QObject* sender) { SpdBtnSaveClick(sender); };

    connect(SpdBtnSave, &QAbstractButton::clicked, this, [this] { SpdBtnSaveClick(SpdBtnSave); });
    connect(SpdBtn1FileSaveAs, &QAbstractButton::clicked, this, [this] { SpdBtn1FileSaveAsClick(); });
    connect(SpdBtn2FileSaveAs, &QAbstractButton::clicked, this, [this] { SpdBtn2FileSaveAsClick(); });
    connect(SpdBtn1OpenDatei, &QAbstractButton::clicked, this, [this] { SpdBtn1OpenDateiClick(); });
    // A menu item's check mark is the handler's business: the automatic toggle is undone first.
    auto menu = [this](QAction* a, void (TQV::*handler)()) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    };
    menu(MenuDatei1SaveAs, &TQV::SpdBtn1FileSaveAsClick);
    menu(MenuDatei2SaveAs, &TQV::SpdBtn2FileSaveAsClick);
    menu(MenuDatei1Open, &TQV::SpdBtn1OpenDateiClick);
    menu(MenuDateiEingabe, &TQV::SpdBtn1OpenDateiClick);
    // The view handlers follow every change of the check mark, also one made by code.
    connect(CheckBox1View, &QAbstractButton::toggled, this, [this](bool) { CheckBox1ViewClick(); });
    connect(CheckBox2View, &QAbstractButton::toggled, this, [this](bool) { CheckBox2ViewClick(); });
}
