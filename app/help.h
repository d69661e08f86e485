// The program's help: the contents of the help file of the interface language (HelpFile) and the
// sections that the dialogs' help contexts name. F1 in a dialog that carries a help context opens
// the help at that context's section; the help file itself is shown by the platform's help service.
#pragma once

class QWidget;

// The help contexts of the dialogs.
inline constexpr int kHelpContextParameterSets = 2008;  // parameter-set list and entry dialog
inline constexpr int kHelpContextEstimation = 2009;     // parameter estimation and its result view

// Gives a form its help context: F1 pressed in the form or in any of its controls opens the help
// at the section of that context.
void SetHelpContext(QWidget* form, int context);
// The help context of a form (0 when it has none).
int HelpContext(const QWidget* form);

// Opens the help file of the current language in the program directory at the section of a help
// context; a help file that cannot be opened is reported in a box. False when it was not shown.
bool ShowHelpContext(int context);

// The box for a help file that cannot be opened: "Die Hilfe-Datei '%s' kann nicht geöffnet werden." /
// "The help file '%s' cannot be opened." with the help file's path in the program directory.
void ReportHelpFileMissing();
