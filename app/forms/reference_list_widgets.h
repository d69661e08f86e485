// Small helpers shared by the reference-list forms (prime meridians, areas; the ellipsoid and
// length-unit forms build their controls with them too): building controls at fixed places, the
// sorted name box, memo texts, field colours and the reading of the list file. Texts of the records
// are Windows-1252; the controls show UTF-8. Memo lines are stored with CR LF, as the lists always
// were.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/forms/form_controls.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "refdata/reference_list_file.h"

namespace reflist {

using formctl::Make;
using formctl::MakeLabel;
using formctl::SmallFont;
using formctl::FromCp1252;
using formctl::SetTextColour;

// A memo takes at most max characters; what is typed or pasted beyond is cut.
inline void LimitMemo(QPlainTextEdit* memo, int max) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, max] {
        const QString t = memo->toPlainText();
        if (t.size() <= max) return;
        const QSignalBlocker block(memo);
        memo->setPlainText(t.left(max));
        memo->moveCursor(QTextCursor::End);
    });
}

inline void SetMemo(QPlainTextEdit* memo, const std::string& cp1252) {
    memo->setPlainText(FromCp1252(cp1252).replace("\r\n", "\n"));
}

inline std::string MemoText(const QPlainTextEdit* memo) {
    QString t = memo->toPlainText();
    t.replace("\n", "\r\n");
    return platform::Utf8ToCp1252(t.toStdString());
}

// The box's text set by the program; the change handler is the caller's to run.
inline void SetBoxText(QComboBox* box, const std::string& cp1252) {
    const QSignalBlocker block(box);
    const QString text = FromCp1252(cp1252);
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(row);
    if (box->isEditable()) box->setEditText(text);
}

// The names in alphabetical order, letter case aside, as a sorted box keeps them.
inline void FillSorted(QComboBox* box, const std::vector<std::string>& cp1252Names) {
    QStringList names;
    for (const std::string& n : cp1252Names) names << FromCp1252(n);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QSignalBlocker block(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    if (box->isEditable()) box->setEditText(text);
}

// An error box about the list file: the text's "%s" is the file's name.
inline void ShowListFileError(const char* german, const char* english, const char* fileName) {
    std::string text = platform::Tr(german, english);
    text.replace(text.find("%s"), 2, fileName);
    platform::ShowMessage(platform::Tr("Fehler", "Error"), text, platform::Icon::Error);
}

// A read of the list file failed: the list is not shown (so its OK cannot write a cut list), and the
// file stays as it is.
inline void ShowListReadError(const char* fileName) {
    ShowListFileError("Die Datei %s konnte nicht gelesen werden (Lesefehler).\n"
                      "Die Liste wird nicht geöffnet, die Datei bleibt unverändert.",
                      "File %s could not be read (read error).\n"
                      "The list is not opened, the file stays unchanged.",
                      fileName);
}

// Another program saved the list while the form had it open: that program's list stays, and the
// form's changes are not saved.
inline void ShowListChangedElsewhere(const char* fileName) {
    ShowListFileError("Die Datei %s wurde inzwischen von einem anderen Programm geändert.\n"
                      "Ihre Änderungen wurden nicht gespeichert; öffnen Sie die Liste erneut.",
                      "File %s was changed by another program meanwhile.\n"
                      "Your changes were not saved; open the list again.",
                      fileName);
}

// The messages about one list file, each naming the file as the user knows it.
struct ListFileMessages {
    const char* missing;       // there is no file: the built-in list is written
    const char* cannotCreate;  // the built-in list could not be written
    const char* askReplace;    // the file is not a list the form can show: Yes writes the built-in list over it
    const char* fileName;      // the file's name in the box of a failed read
};

// Reads a list file through read(), writing the built-in list through writeDefault(path, true) where
// there is none (a list another program made while the box was shown is kept) and, only after the
// user's Yes, through writeDefault(path, false) over a damaged one. True when the list was read.
template <class Read, class WriteDefault>
bool LoadListFile(const std::string& path, const ListFileMessages& texts, Read read, WriteDefault writeDefault) {
    using refdata::ListFileResult;
    ListFileResult r = read();
    if (r == ListFileResult::Missing) {
        platform::ShowMessage("Info", texts.missing, platform::Icon::Information);
        if (!writeDefault(path, true)) {
            platform::ShowMessage("Error", texts.cannotCreate, platform::Icon::Error);
            return false;
        }
        r = read();
    }
    if (r == ListFileResult::BadHeader || r == ListFileResult::Damaged) {
        // A foreign header, a count of none or beyond the file's records: the file is not a list the
        // form can show. Only the user's Yes replaces it.
        const int answer =
            platform::ShowMessage("Info", texts.askReplace, platform::Icon::Question, platform::Buttons::YesNo);
        if (answer != platform::IDYES) return false;
        if (!writeDefault(path, false)) {
            platform::ShowMessage("Error", texts.cannotCreate, platform::Icon::Error);
            return false;
        }
        r = read();
    }
    if (r == ListFileResult::ReadError) {
        ShowListReadError(texts.fileName);
        return false;
    }
    if (r == ListFileResult::NoMemory) {
        platform::ShowMessage("Error", "Memory-Error", platform::Icon::Error);
        return false;
    }
    return r == ListFileResult::Ok;
}

}  // namespace reflist
