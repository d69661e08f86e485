// Building a form's controls at fixed places, as the forms are laid out: each control gets its object
// name (by which the handlers, the text tables and the tests find it) and its place and size in
// pixels. Texts in the sources are UTF-8. Also the forms' font, the texts of records and paths as
// controls show them, and the colour of a control's text.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/text_files.h"

namespace formctl {

template <class W>
W* Make(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 16) {
    auto* l = Make<QLabel>(parent, name, x, y, w, h);
    l->setText(QString::fromUtf8(text));
    return l;
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y, int w,
                               int h = 26) {
    auto* b = Make<QPushButton>(parent, name, x, y, w, h);
    b->setText(QString::fromUtf8(text));
    return b;
}

// A text of the records (Windows-1252) as a control shows it.
inline QString FromCp1252(const std::string& cp1252) { return QString::fromStdString(platform::Cp1252ToUtf8(cp1252)); }

// A stored path as the user's file system names it, for a field or memo.
inline QString PathText(const std::string& path) { return QString::fromLocal8Bit(path.c_str()); }

// The colour of a field's or memo's text (red marks a refused input).
inline void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// The forms' 8-point font, which their controls inherit.
inline void SmallFont(QWidget* form) {
    QFont f = form->font();
    f.setPointSize(8);
    form->setFont(f);
}

}  // namespace formctl
