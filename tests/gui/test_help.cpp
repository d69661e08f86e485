// The program's help as a user reaches it: the help menu in German and in English opens the page of
// that language from the program directory (with every section, link and picture it names in
// place), F1 on the two choice buttons of the main window opens its contents, F1 in the parameter-set
// dialogs and in the estimation dialogs lands on their sections, and a missing help is reported.
// The worked example of the help is read out of both pages: its figures must agree with PROJ to
// 1 mm, and the main window must show exactly these figures for the example's input.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "app/forms/data_format.h"
#include "app/forms/geoid_model.h"
#include "app/forms/gk_para.h"
#include "app/forms/grid_datum.h"
#include "app/forms/system_view.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo7_compute.h"
#include "app/forms/trafo7_views.h"
#include "app/forms/trafo_para.h"
#include "app/forms/trafo_para_entry.h"
#include "app/globals.h"
#include "app/help.h"
#include "app/program.h"
#include "app/reset.h"
#include "platform/paths.h"
#include "platform/qt/qt_help.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "refdata/crs_table.h"
#include "refdata/parameter_sets.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui/gui_support.h"

using platform::QtHelp;

namespace {

constexpr double kToleranceM = 0.001;

struct Language {
    int code;           // UiLanguage
    const char* folder; // the help folder in the program directory
};
constexpr Language kGerman{0, "BRELMOND"};
constexpr Language kEnglish{1, "BRELMONDE"};

QString BuiltProgramDir() { return QStringLiteral(VORNEX_PROGRAM_DIR); }

bool CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target)) return false;
    }
    return true;
}

QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// ---- the page as the help window holds it ------------------------------------------------------------

// Calls found(block, format) for the character format of every fragment of the document, in order.
template <class Found>
void ForEachFragment(QTextDocument* doc, Found&& found) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) found(b, it.fragment().charFormat());
}

// The anchors of the document and the top of the block each one stands in.
std::map<QString, QTextBlock> Anchors(QTextDocument* doc) {
    std::map<QString, QTextBlock> anchors;
    ForEachFragment(doc, [&](const QTextBlock& b, const QTextCharFormat& f) {
        for (const QString& name : f.anchorNames()) anchors.emplace(name, b);
    });
    return anchors;
}

// The links of the document (href of every anchor).
std::set<QString> Links(QTextDocument* doc) {
    std::set<QString> links;
    ForEachFragment(doc, [&](const QTextBlock&, const QTextCharFormat& f) {
        if (f.isAnchor() && !f.anchorHref().isEmpty()) links.insert(f.anchorHref());
    });
    return links;
}

// The pictures the document names.
std::set<QString> Pictures(QTextDocument* doc) {
    std::set<QString> pictures;
    ForEachFragment(doc, [&](const QTextBlock&, const QTextCharFormat& f) {
        if (f.isImageFormat()) pictures.insert(f.toImageFormat().name());
    });
    return pictures;
}

// ---- the worked example ----------------------------------------------------------------------------------

// The figures of the worked example, each marked in the page as <span class="ex-NAME">FIGURE</span>.
std::map<std::string, QString> ExampleFigures(const QString& html) {
    std::map<std::string, QString> figures;
    static const QRegularExpression re(R"re(<span class="ex-([a-z0-9-]+)">([^<]*)</span>)re");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        figures[m.captured(1).toStdString()] = m.captured(2).trimmed();
    }
    return figures;
}

using testref::TmStep;
using testref::TmViaShifts;
using testref::ToWgs84Steps;

using guitest::Row;

// Identical points of the help's estimation example: six points near Frankfurt on DHDN (Bessel) and
// the same points on ETRS89, made with the DHDN shift of the system table and a few millimetres of
// noise; the fifth point carries a gross error of 0.31 m in X.
constexpr const char* kIdenticalStart =
    "P101  4062342.9023  607121.2146  4862409.1565\n"
    "P102  4057986.3831  635463.7093  4862386.1752\n"
    "P103  4041339.4104  603982.2217  4880358.5876\n"
    "P104  4036942.2425  632168.2848  4880258.6382\n"
    "P105  4050121.7432  619755.7164  4871023.4035\n"
    "P106  4056842.7162  614988.3476  4865974.1581\n";
constexpr const char* kIdenticalTarget =
    "P101  4062976.5149  607145.8634  4862859.6469\n"
    "P102  4058620.2909  635488.6128  4862836.6812\n"
    "P103  4041972.8439  604007.0838  4880809.2018\n"
    "P104  4037575.9720  632193.3942  4880709.2713\n"
    "P105  4050755.7282  619780.5978  4871473.9587\n"
    "P106  4057476.3804  615013.1140  4866424.6853\n";
// A start file of the file transformation: comment, Gauss-Krueger zone 3 points with name and height.
constexpr const char* kPointFile =
    "# Festpunkte Frankfurt, DHDN Gauss-Krueger Zone 3\n"
    "TP4711   3477250.000   5553750.000   150.000\n"
    "TP4712   3478105,250   5552980,125   148,500\n"
    "TP4713   3476412.800   5554390.600   161.200\n";

constexpr const char* kArea = "Germany";
constexpr const char* kStartDatum = "DHDN (Bessel 1841)";
constexpr const char* kStartProjection = "GK Zone 3 (CM 9E)";
constexpr const char* kTargetDatum = "ETRS89 (GRS 80)";
constexpr const char* kTargetProjection = "UTM Zone 32N";

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // The program directory: a scratch folder, or for the pictures one whose name reads well in them.
    QString program_;
    std::unique_ptr<platform::testing::TestServices> services_;
    QtHelp help_;
    std::unique_ptr<TQV> qv_;

    std::string ProgramPath(const char* rel) const { return platform::JoinPath(program_.toStdString(), rel); }
    QString Page(const Language& l) const { return program_ + "/" + l.folder + "/index.html"; }

    void UseLanguage(const Language& l) {
        (l.code == 0 ? qv_->LangGerman : qv_->LangEnglisch)->trigger();
        QCOMPARE(platform::UiLanguage, l.code);
    }

    QTextBrowser* Browser() {
        platform::HelpWindow* w = QtHelp::Window();
        return w ? w->Browser() : nullptr;
    }

    // The help window shows the page of the language at its top.
    void ExpectContents(const Language& l) {
        QVERIFY(QtHelp::Window() && QtHelp::Window()->isVisible());
        QCOMPARE(Browser()->source(), QUrl::fromLocalFile(Page(l)));
        QCOMPARE(Browser()->verticalScrollBar()->value(), 0);
    }

    // What the help window showed at one moment (taken inside a dialog's event loop, checked after it).
    struct HelpLook {
        bool shown = false;
        QUrl source;
        int scroll = 0;
        int scrollMaximum = 0;
        int anchorTop = -1;  // top of the block of the source's anchor, -1 when the page has no such anchor
        QWidget* parent = nullptr;
        bool aboveDialog = false;  // a window of the dialog that waits, so that it takes input
    };
    HelpLook Look(QWidget* dialog = nullptr) {
        HelpLook look;
        platform::HelpWindow* w = QtHelp::Window();
        if (!w || !w->isVisible()) return look;
        look.shown = true;
        look.source = Browser()->source();
        look.scroll = Browser()->verticalScrollBar()->value();
        look.scrollMaximum = Browser()->verticalScrollBar()->maximum();
        const auto anchors = Anchors(Browser()->document());
        if (const auto it = anchors.find(look.source.fragment()); it != anchors.end())
            look.anchorTop =
                static_cast<int>(Browser()->document()->documentLayout()->blockBoundingRect(it->second).top());
        look.parent = w->parentWidget();
        look.aboveDialog = dialog && w->isWindow() && dialog->windowHandle() && w->windowHandle() &&
                           dialog->windowHandle()->isAncestorOf(w->windowHandle(), QWindow::IncludeTransients);
        return look;
    }

    // The help window showed the page of the language scrolled to the section of the help context.
    void ExpectSection(const HelpLook& look, const Language& l, int context) {
        QVERIFY(look.shown);
        QUrl expected = QUrl::fromLocalFile(Page(l));
        expected.setFragment(QString::fromStdString(QtHelp::ContextAnchor(context)));
        QCOMPARE(look.source, expected);
        QVERIFY2(look.anchorTop >= 0, qPrintable("no section for " + expected.fragment()));
        QVERIFY2(look.anchorTop > 0, "the section stands at the top of the page");
        QCOMPARE(look.scroll, std::min(look.anchorTop, look.scrollMaximum));
    }

    // While a dialog waits, the help window belongs to it and can be used.
    void ExpectUsableBeside(const HelpLook& look, QWidget* dialog) {
        QCOMPARE(look.parent, dialog);
        QVERIFY(look.aboveDialog);
    }

    // Presses F1 where the key goes in the dialog: its focused control, or the dialog itself.
    static void PressF1(QWidget* dialog) {
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key_F1);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        program_ = dir_.path();
        if (!qEnvironmentVariableIsEmpty("VORNEX_SCREENSHOT_DIR")) {
            program_ = QDir::tempPath() + "/Vornex";
            QDir(program_).removeRecursively();
            QVERIFY(QDir().mkpath(program_));
            QVERIFY(CopyTree(BuiltProgramDir() + "/Flags", program_ + "/Flags"));
        }
        const QString program = program_;
        for (const Language& l : {kGerman, kEnglish})
            QVERIFY2(CopyTree(BuiltProgramDir() + "/" + l.folder, program + "/" + l.folder),
                     "the help folders are in the program directory of the build");
        // The EGM96 grid of the example's heights, as the build writes it from proj-data.
        QVERIFY(QDir().mkpath(program + "/Geoid"));
        QVERIFY2(QFile::copy(BuiltProgramDir() + "/Geoid/ww15mgh.grd", program + "/Geoid/ww15mgh.grd"),
                 "the EGM96 grid is in the program directory of the build");
        QVERIFY(guitest::WriteNoUserSystems(program));
        QVERIFY(guitest::UseProgramDir(program));
        platform::UseCNumericLocale();
        services_ = std::make_unique<platform::testing::TestServices>();
        // The real help service over the scripted doubles of everything else.
        platform::Services s = platform::Current();
        s.help = &help_;
        platform::Install(s);
        qv_.reset(CreateProgramForms());
        CompleteMainForm(*qv_);
        qv_->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv_.get()));
        services_->messages.Clear();
    }

    void cleanupTestCase() {
        qv_.reset();
        services_.reset();
    }

    void cleanup() { guitest::ExpectNoPendingShow(); }

    // ---- the help menu -------------------------------------------------------------------------------

    void menuOpensTheHelpOfTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 1;
    }
    void menuOpensTheHelpOfTheLanguage() {
        QFETCH(int, language);
        const Language& l = language == 0 ? kGerman : kEnglish;
        UseLanguage(l);
        QVERIFY(::chdir("/") == 0);
        qv_->MenuHilfe->trigger();
        ExpectContents(l);
        QCOMPARE(QDir::currentPath(), program_);  // the help command enters the program directory

        QTextDocument* doc = Browser()->document();
        const auto anchors = Anchors(doc);
        // Every section a help context names is there, as a heading.
        for (int context : {kHelpContextParameterSets, kHelpContextEstimation}) {
            const QString anchor = QString::fromStdString(QtHelp::ContextAnchor(context));
            const auto it = anchors.find(anchor);
            QVERIFY2(it != anchors.end(), qPrintable(QString(l.folder) + ": no section for " + anchor));
            QVERIFY2(it->second.blockFormat().headingLevel() > 0, qPrintable(anchor + " is not a heading"));
        }
        // Every link of the page leads somewhere: anchors of the page, its own files, web addresses.
        for (const QString& href : Links(doc)) {
            const QUrl url = Browser()->source().resolved(QUrl(href));
            if (url.scheme() == "http" || url.scheme() == "https") continue;
            QVERIFY2(url.isLocalFile(), qPrintable(href));
            QVERIFY2(QFileInfo(url.toLocalFile()).isFile(), qPrintable("missing file of link " + href));
            if (url.hasFragment())
                QVERIFY2(anchors.count(url.fragment()) == 1, qPrintable(QString(l.folder) + ": no anchor " + href));
        }
        // Every picture it names is in its folder and can be read.
        const std::set<QString> pictures = Pictures(doc);
        QVERIFY(!pictures.empty());
        for (const QString& name : pictures) {
            const QString file = QDir(program_ + "/" + l.folder).filePath(name);
            QVERIFY2(!QImage(file).isNull(), qPrintable("picture cannot be read: " + file));
        }
        guitest::ExpectNoUnexpected(*services_);
    }

    // The two pages have the same sections and the same figures, so that each language's reader
    // finds what the other's does.
    void bothLanguagesHaveTheSameSections() {
        QTextDocument de, en;
        de.setHtml(ReadText(Page(kGerman)));
        en.setHtml(ReadText(Page(kEnglish)));
        std::set<QString> deAnchors, enAnchors;
        for (const auto& [name, block] : Anchors(&de)) deAnchors.insert(name);
        for (const auto& [name, block] : Anchors(&en)) enAnchors.insert(name);
        QCOMPARE(deAnchors, enAnchors);
        QCOMPARE(ExampleFigures(ReadText(Page(kGerman))), ExampleFigures(ReadText(Page(kEnglish))));
    }

    // ---- F1 ----------------------------------------------------------------------------------------------

    void f1OnTheChoiceButtonsOpensTheContents() {
        for (const Language& l : {kGerman, kEnglish}) {
            UseLanguage(l);
            for (QWidget* button : {static_cast<QWidget*>(qv_->BtnTrafoPara2), static_cast<QWidget*>(qv_->BtnGeoidPara)}) {
                // The window left hidden at a section: F1 brings it back at the top of the page.
                if (QtHelp::Window()) {
                    QtHelp::Window()->hide();
                    Browser()->setSource(QUrl::fromLocalFile(Page(l)).resolved(QUrl("#context-2009")));
                }
                QTest::keyClick(button, Qt::Key_F1);
                ExpectContents(l);
            }
        }
        guitest::ExpectNoUnexpected(*services_);
    }

    // The parameter-set list, opened from the main window: F1 in it and in its entry dialog.
    void f1InTheParameterSetDialogs() {
        for (const Language& l : {kGerman, kEnglish}) {
            UseLanguage(l);
            QFile::remove(QString::fromStdString(TTrafoPara::ParameterFilePath()));
            services_->messages.Expect(platform::IDOK, platform::Tr("Hinweis", "Info"), "QV7p.dat");
            HelpLook list, entry;
            guitest::WhenShown(TrafoPara, [&] {
                PressF1(TrafoPara);
                list = Look(TrafoPara);
                guitest::WhenShown(TrafoParaNeu, [&] {
                    PressF1(TrafoParaNeu);
                    entry = Look(TrafoParaNeu);
                    TrafoParaNeu->reject();
                });
                TrafoPara->ButtonNeu->click();
                TrafoPara->reject();
            });
            qv_->MenuTrafoPara->trigger();
            ExpectSection(list, l, kHelpContextParameterSets);
            ExpectUsableBeside(list, TrafoPara);
            ExpectSection(entry, l, kHelpContextParameterSets);
            ExpectUsableBeside(entry, TrafoParaNeu);
            // The help window outlives the dialog it was opened from.
            QVERIFY(QtHelp::Window() && QtHelp::Window()->isVisible());
        }
        guitest::ExpectNoUnexpected(*services_);
    }

    // The parameter estimation, opened from the main menu, and its result view.
    void f1InTheEstimationDialogs() {
        for (const Language& l : {kGerman, kEnglish}) {
            UseLanguage(l);
            HelpLook dialog;
            guitest::WhenShown(Trafo7Compute, [&] {
                PressF1(Trafo7Compute);
            dialog = Look(Trafo7Compute);
                Trafo7Compute->reject();
            });
            qv_->BerechnungderTransformationsParameter1->trigger();
            ExpectSection(dialog, l, kHelpContextEstimation);
            ExpectUsableBeside(dialog, Trafo7Compute);

            // The result view is no modal dialog: the help stands on its own beside it.
            ViewErgebnisTrafoBerechnung->show();
            QVERIFY(QTest::qWaitForWindowExposed(ViewErgebnisTrafoBerechnung));
            PressF1(ViewErgebnisTrafoBerechnung);
            const HelpLook view = Look();
            ViewErgebnisTrafoBerechnung->hide();
            ExpectSection(view, l, kHelpContextEstimation);
            QCOMPARE(view.parent, nullptr);
        }
        guitest::ExpectNoUnexpected(*services_);
    }

    // The help window opens in the middle of the screen, wholly on it, and keeps its place when it
    // is opened again from the menu or by F1 in a dialog.
    void helpWindowOpensOnTheScreenAndKeepsItsPlace() {
        UseLanguage(kEnglish);
        qv_->MenuHilfe->trigger();
        platform::HelpWindow* w = QtHelp::Window();
        QVERIFY(w && w->isVisible());
        const QRect available = qv_->screen()->availableGeometry();
        QVERIFY(available.contains(w->frameGeometry()));
        const QPoint off = w->geometry().center() - available.center();
        QVERIFY2(off.manhattanLength() <= 4, "the help window stands in the middle of the screen");
        const QRect place = w->geometry();

        w->hide();
        qv_->MenuHilfe->trigger();
        QCOMPARE(w->geometry(), place);

        QRect besideDialog;
        guitest::WhenShown(TrafoPara, [&] {
            PressF1(TrafoPara);
            besideDialog = QtHelp::Window()->geometry();
            TrafoPara->reject();
        });
        services_->messages.Expect(platform::IDOK, "Info", "QV7p.dat");
        QFile::remove(QString::fromStdString(TTrafoPara::ParameterFilePath()));
        qv_->MenuTrafoPara->trigger();
        QCOMPARE(besideDialog, place);
        w = QtHelp::Window();
        w->hide();
        qv_->MenuHilfe->trigger();
        QCOMPARE(w->geometry(), place);
        guitest::ExpectNoUnexpected(*services_);
    }

    // Without the help folder of the language, the menu and F1 report the help file.
    void missingHelpIsReported() {
        UseLanguage(kEnglish);
        const QString folder = program_ + "/BRELMONDE";
        const QString aside = program_ + "/BRELMONDE.aside";
        QVERIFY(QDir().rename(folder, aside));
        if (QtHelp::Window()) QtHelp::Window()->hide();
        const std::string text = "The help file '" + ProgramPath("BRELMONDE.hlp") + "' cannot be opened.";
        services_->messages.Expect(platform::IDOK, "Info", text);
        qv_->MenuHilfe->trigger();
        services_->messages.Expect(platform::IDOK, "Info", text);
        ViewErgebnisTrafoBerechnung->show();
        PressF1(ViewErgebnisTrafoBerechnung);
        ViewErgebnisTrafoBerechnung->hide();
        QVERIFY(!QtHelp::Window()->isVisible());
        QVERIFY(QDir().rename(aside, folder));
        guitest::ExpectNoUnexpected(*services_);
    }

    // ---- the worked example --------------------------------------------------------------------------------

    // The figures of the worked example against PROJ: the start point through the two systems'
    // shifts to WGS 84 (the program's "Automatic" way), the same with heights above the EGM96 geoid,
    // and through the BeTA2007 grid.
    void workedExampleAgreesWithProj_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 1;
    }
    void workedExampleAgreesWithProj() {
        QFETCH(int, language);
        const Language& l = language == 0 ? kGerman : kEnglish;
        auto fig = ExampleFigures(ReadText(Page(l)));
        for (const char* name : {"name", "start-e", "start-n", "start-h", "helmert-e", "helmert-n", "helmert-h",
                                 "geoid-h", "grid-e", "grid-n", "grid-h", "diff-e", "diff-n"})
            QVERIFY2(fig.count(name) == 1, name);
        auto value = [&](const char* name) {
            bool ok = false;
            const double v = fig[name].toDouble(&ok);
            if (!ok) qWarning("figure %s is no number: %s", name, qPrintable(fig[name]));
            return v;
        };
        const CrsRecord& s = Row(kArea, kStartDatum, kStartProjection);
        const CrsRecord& t = Row(kArea, kTargetDatum, kTargetProjection);
        const double e = value("start-e"), n = value("start-n"), h = value("start-h");

        testref::ProjOp helmert(TmViaShifts(s, t));
        const auto r = helmert.Fwd(e, n, h);
        QVERIFY2(std::fabs(value("helmert-e") - r[0]) < kToleranceM, qPrintable(QString::number(r[0], 'f', 4)));
        QVERIFY2(std::fabs(value("helmert-n") - r[1]) < kToleranceM, qPrintable(QString::number(r[1], 'f', 4)));
        QVERIFY2(std::fabs(value("helmert-h") - r[2]) < kToleranceM, qPrintable(QString::number(r[2], 'f', 4)));

        // Height above the geoid: the start point carried to WGS 84 by the start system's own shift,
        // its ellipsoidal height there minus the EGM96 undulation.
        testref::ProjOp geoid("+proj=pipeline +step +inv" + TmStep(s) + ToWgs84Steps(s) +
                              " +step +proj=vgridshift +multiplier=-1 +grids=" + std::string(VORNEX_PROJ_DATA) +
                              "/egm96_15.gtx");
        const auto gh = geoid.Fwd(e, n, h);
        QVERIFY2(std::fabs(value("geoid-h") - gh[2]) < kToleranceM, qPrintable(QString::number(gh[2], 'f', 4)));

        testref::ProjOp grid("+proj=pipeline +step +inv" + TmStep(s) + " +step +proj=hgridshift +grids=" +
                             std::string(VORNEX_PROJ_DATA) + "/BETA2007.gsb +step" + TmStep(t));
        const auto g = grid.Fwd(e, n, h);
        QVERIFY2(std::fabs(value("grid-e") - g[0]) < kToleranceM, qPrintable(QString::number(g[0], 'f', 4)));
        QVERIFY2(std::fabs(value("grid-n") - g[1]) < kToleranceM, qPrintable(QString::number(g[1], 'f', 4)));
        QVERIFY2(std::fabs(value("grid-h") - h) < kToleranceM, "the grid keeps the height");
        // The differences the text gives between the two results.
        QVERIFY(std::fabs(value("diff-e") - (value("helmert-e") - value("grid-e"))) < kToleranceM);
        QVERIFY(std::fabs(value("diff-n") - (value("helmert-n") - value("grid-n"))) < kToleranceM);
    }

    // The main window shows exactly the figures of the worked example for its input.
    void workedExampleAsTheWindowShowsIt() {
        UseLanguage(kGerman);
        auto fig = ExampleFigures(ReadText(Page(kGerman)));
        TQV& q = *qv_;
        guitest::ChooseSystem(q, 1, kArea, kStartDatum, kStartProjection);
        guitest::ChooseSystem(q, 2, kArea, kTargetDatum, kTargetProjection);
        q.CheckBoxUser7Para->setChecked(false);
        q.RdBtn1GK->click();
        q.RdBtn2GK->click();
        auto compute = [&] {
            q.ButtonNeu1GK->click();
            guitest::Type(q.EditRechts1GK, fig["start-e"]);
            guitest::Type(q.EditHoch1GK, fig["start-n"]);
            guitest::Type(q.EditName1GK, fig["name"]);
            guitest::Type(q.EditHoehe1GK, fig["start-h"]);
            q.SpdBtn1To2->click();
        };
        q.ActiveGrid = &q.GridKeine;
        compute();
        QCOMPARE(q.EditName2GK->text(), fig["name"]);
        QCOMPARE(q.EditRechts2GK->text().trimmed(), fig["helmert-e"]);
        QCOMPARE(q.EditHoch2GK->text().trimmed(), fig["helmert-n"]);
        QCOMPARE(q.EditHoehe2GK->text().trimmed(), fig["helmert-h"]);

        // With the geoid model EGM96 the projected height is the height above the geoid.
        CurrentGeoid.model = 2;
        services_->messages.Expect(platform::IDOK, "Hinweis", "EGM96-Geoidmodell ist noch nicht initialisiert.");
        services_->messages.Expect(platform::IDOK, "Hinweis", "EGM96-Daten sind geladen.");
        compute();
        QCOMPARE(q.EditRechts2GK->text().trimmed(), fig["helmert-e"]);
        QCOMPARE(q.EditHoch2GK->text().trimmed(), fig["helmert-n"]);
        QCOMPARE(q.EditHoehe2GK->text().trimmed(), fig["geoid-h"]);
        QCOMPARE(q.LabelHoehe2GK->text(), QString::fromUtf8("Orthom. Höhe"));
        CurrentGeoid.model = 0;

        QVERIFY(guitest::UseGrid(q, testref::ProjData("BETA2007.gsb"), "Germany BeTA2007 (DHDN <--> ETRS89)"));
        compute();
        QCOMPARE(q.EditRechts2GK->text().trimmed(), fig["grid-e"]);
        QCOMPARE(q.EditHoch2GK->text().trimmed(), fig["grid-n"]);
        QCOMPARE(q.EditHoehe2GK->text().trimmed(), fig["grid-h"]);
        q.ActiveGrid = &q.GridKeine;
        guitest::ExpectNoUnexpected(*services_);
    }

    // ---- the pictures of the help ------------------------------------------------------------------------

    // With VORNEX_SCREENSHOT_DIR set (tools/help-pictures runs this under a virtual X server), the
    // pictures that the two pages show are drawn from the real windows into <dir>/BRELMOND and
    // <dir>/BRELMONDE: the main window with the worked example, the dialogs, the file mode.
    void pictures() {
        const QString out = qEnvironmentVariable("VORNEX_SCREENSHOT_DIR");
        if (out.isEmpty()) QSKIP("pictures only with VORNEX_SCREENSHOT_DIR set");
        TQV& q = *qv_;
        const auto fig = ExampleFigures(ReadText(Page(kGerman)));
        const QString program = program_;
        // Files the pictures show: a parameter set, the BeTA2007 grid, identical points, a point file.
        QVERIFY(QDir().mkpath(program + "/GridShift"));
        QFile::copy(QString(VORNEX_PROJ_DATA) + "/BETA2007.gsb", program + "/GridShift/BETA2007.gsb");
        QCOMPARE(WriteParameterSets(TTrafoPara::ParameterFilePath(),
                                    {NullParameterSet(),
                                     MakeParameterSet("DHDN-ETRS89 (EPSG 1776)", 598.1, 73.7, 418.2, -0.202, -0.045, 2.455, 6.7)}),
                 SetFileResult::Ok);
        guitest::WriteAll(ProgramPath("dhdn_xyz.txt"), kIdenticalStart);
        guitest::WriteAll(ProgramPath("etrs_xyz.txt"), kIdenticalTarget);
        guitest::WriteAll(ProgramPath("DATA/gk3_punkte.txt"), kPointFile);

        for (const Language& l : {kGerman, kEnglish}) {
            UseLanguage(l);
            const QString dir = out + "/" + l.folder;
            QVERIFY(QDir().mkpath(dir));
            auto save = [&](QWidget* w, const char* name) {
                QTest::qWait(150);
                QVERIFY2(w->grab().save(dir + "/" + name), name);
            };
            auto snapDialog = [&](QDialog* d, const char* name, std::function<void()> prepare, std::function<void()> open) {
                bool done = false;
                guitest::WhenShown(d, [&] {
                    if (prepare) prepare();
                    save(d, name);
                    done = true;
                    d->reject();
                });
                open();
                QVERIFY2(done, name);
            };

            // The main window with the worked example (seven parameters through WGS 84).
            guitest::ChooseSystem(q, 1, kArea, kStartDatum, kStartProjection);
            guitest::ChooseSystem(q, 2, kArea, kTargetDatum, kTargetProjection);
            q.ActiveGrid = &q.GridKeine;
            CurrentGeoid.model = 0;
            q.CheckBoxUser7Para->setChecked(false);
            q.RdBtn1GK->click();
            q.RdBtn2GK->click();
            q.ButtonNeu1GK->click();
            guitest::Type(q.EditRechts1GK, fig.at("start-e"));
            guitest::Type(q.EditHoch1GK, fig.at("start-n"));
            guitest::Type(q.EditName1GK, fig.at("name"));
            guitest::Type(q.EditHoehe1GK, fig.at("start-h"));
            q.SpdBtn1To2->click();
            save(&q, "mainwindow.png");

            // File mode: a start file of Gauss-Krueger points transformed to the target file.
            services_->fileDialogs.ExpectOpen(ProgramPath("DATA/gk3_punkte.txt"));
            q.SpdBtn1OpenDatei->click();
            services_->messages.Expect(platform::IDOK, "Brelmond 3.002");
            q.SpdBtn1To2->click();
            save(&q, "filemode.png");
            services_->messages.Expect(platform::IDYES);
            q.MenuManuelleEingabe->trigger();

            // The dialogs of the two sides.
            snapDialog(QVDatenformat, "dataformat.png", nullptr, [&] { q.SpdBtn1DfPara->click(); });
            snapDialog(QVGKPara, "utm.png", nullptr, [&] { q.SpdBtn2GKPara->click(); });
            snapDialog(QVEllPara, "systemview.png", nullptr, [&] { q.SpdBtn1EllPara->click(); });

            // The parameter sets: the list and the entry dialog with the chosen set.
            q.CheckBoxUser7Para->setChecked(true);
            bool entry = false;
            guitest::WhenShown(TrafoPara, [&] {
                TrafoPara->ListBoxNamen->setCurrentRow(1);
                emit TrafoPara->ListBoxNamen->itemClicked(TrafoPara->ListBoxNamen->item(1));
                save(TrafoPara, "parametersets.png");
                guitest::WhenShown(TrafoParaNeu, [&] {
                    save(TrafoParaNeu, "parameterentry.png");
                    entry = true;
                    TrafoParaNeu->reject();
                });
                TrafoPara->ButtonEdit->click();
                TrafoPara->reject();
            });
            q.MenuTrafoPara->trigger();
            QVERIFY(entry);
            q.CheckBoxUser7Para->setChecked(false);

            // The estimation with the identical points of the help, its result and protocol.
            services_->fileDialogs.ExpectOpen(ProgramPath("dhdn_xyz.txt"));
            services_->fileDialogs.ExpectOpen(ProgramPath("etrs_xyz.txt"));
            services_->messages.Expect(platform::IDOK, "Info");
            snapDialog(
                Trafo7Compute, "estimation.png",
                [&] {
                    Trafo7Compute->SpdBtnDateiStart->click();
                    Trafo7Compute->SpdBtnDateiZiel->click();
                    Trafo7Compute->ButtonBerechnung->click();
                    Trafo7Compute->CheckBoxViewErgebnis->setChecked(true);
                    ViewErgebnisTrafoBerechnung->resize(760, 720);
                    save(ViewErgebnisTrafoBerechnung, "protocol.png");
                    Trafo7Compute->CheckBoxViewErgebnis->setChecked(false);
                },
                [&] { q.BerechnungderTransformationsParameter1->trigger(); });

            // The grid dialog with BeTA2007 and a test point.
            snapDialog(
                FormGridDatum, "grid.png",
                [&] {
                    QListWidget* list = FormGridDatum->ListBoxGridTrans;
                    list->setCurrentRow(7);
                    FormGridDatum->ListBoxGridTransClick();
                    guitest::Type(FormGridDatum->EditBreite, "50.12");
                    guitest::Type(FormGridDatum->EditLaenge, "8.68");
                    FormGridDatum->BtnCalc->click();
                },
                [&] { q.btnGridDatumshift->click(); });

            // The geoid dialog with EGM96 and its test computation.
            snapDialog(
                FormGeoidmodellBrelmond, "geoid.png",
                [&] {
                    TFormGeoidmodellBrelmond& g = *FormGeoidmodellBrelmond;
                    g.ListBoxGeoidModell->setCurrentRow(2);
                    g.ListBoxGeoidModellClick();
                    guitest::Type(g.EditLaengeGrad1EllDMS, "8");
                    guitest::Type(g.EditLaengeMin1EllDMS, "40");
                    guitest::Type(g.EditLaengeSek1EllDMS, "51");
                    guitest::Type(g.EditBreiteGrad1EllDMS, "50");
                    guitest::Type(g.EditBreiteMin1EllDMS, "7");
                    guitest::Type(g.EditBreiteSek1EllDMS, "10");
                    g.BtnCalcGeoid->click();
                },
                [&] { q.BtnGeoidPara->click(); });

        }
        services_->messages.Clear();
        UseLanguage(kGerman);
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
