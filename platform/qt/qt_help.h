// The help of the Qt back end: the program's help file names ("BRELMOND.hlp" German, "BRELMONDE.hlp"
// English) stand for the HTML help shipped in the program directory, one folder per language with
// its pictures ("BRELMOND/index.html", "BRELMONDE/index.html"). A help context is an anchor of that
// page ("context-2008"), placed at the section the context belongs to.
//
// The help is shown in a window of the program itself (a QTextBrowser), not in the desktop's web
// browser: it needs no browser on the machine, it keeps the section of a context (a file URL handed
// to the desktop loses its "#anchor" on several desktops), it follows the program's own dialogs (it
// stays usable while a modal dialog waits), and tests can look into it headless.
#pragma once

#include <QWidget>

#include <string>

#include "platform/services.h"

class QTextBrowser;
class QToolButton;

namespace platform {

// The one help window of the program: the page with Back, Forward and Contents. Opened while a modal
// dialog waits, it becomes a child window of that dialog, since a modal dialog blocks every other
// window but its own children. Links to web addresses go to the desktop (Processes::OpenDocument).
class HelpWindow final : public QWidget {
public:
    HelpWindow();
    // Shows the document, at the anchor when one is given, otherwise at its top.
    void Open(const QString& documentPath, const QString& anchor);

    QTextBrowser* Browser() const { return browser_; }

private:
    void FollowLink(const QUrl& link);
    void AttachToActiveDialog();
    void PlaceAtFirstOpening();

    QTextBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* contents_ = nullptr;
    bool placed_ = false;  // given its place at the first opening; kept from then on
};

class QtHelp final : public Help {
public:
    bool ShowContents(const std::string& helpFile) override;  // false when the help is not there
    bool ShowContext(const std::string& helpFile, int context) override;

    // The shipped page of a help file name: "<dir>/BRELMOND.hlp" -> "<dir>/BRELMOND/index.html".
    static std::string HelpDocument(const std::string& helpFile);
    // The anchor of a help context in that page: 2008 -> "context-2008".
    static std::string ContextAnchor(int context);
    // The help window once help has been shown, else null.
    static HelpWindow* Window();

private:
    static bool Show(const std::string& helpFile, const std::string& anchor);
};

}  // namespace platform
