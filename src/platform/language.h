#pragma once
// The language the windows speak and the plural forms of counted words.
// Texts are written in Russian and translated through Qt's translators; a
// counted word takes its form by the rule of the language on screen.

#include <QString>

class QToolButton;
class QWidget;

// "ru" (the default) or "en": the language of the translation installed.
QString UiLanguage();
void SetUiLanguage(const QString& language);

// True for the languages the program speaks: "ru" and "en".
bool IsUiLanguage(const QString& language);

// Installs the translators of `language` ("ru" or "en") in the application,
// replacing those installed before: the program's own texts (Russian is their
// source, so Russian needs none) and Qt's own (standard buttons, context
// menus, file dialogs), so that every button of a dialog is in its language.
// Sets UiLanguage. Needs a QCoreApplication; windows created afterwards speak
// the language.
void InstallTranslators(const QString& language);

// Numbers written as the language on screen writes them (a decimal comma in
// Russian, a point in English), not as the system's locale does: makes the
// locale of UiLanguage() the default. The program calls it once its language
// is installed and before its windows are made.
void UseLanguageNumbers();

// "en" when the language of the user's system locale is English, else "ru".
QString SystemLanguage();

// The language chosen in the language menu, remembered between runs; empty
// when none was chosen.
QString SavedLanguage();
void SaveLanguage(const QString& language);

// The language to start in: `requested` (the command line) when given, else
// the PROBLAB_LANG environment variable, else the saved choice, else the
// system's. Values other than "ru" and "en" are passed over.
QString StartupLanguage(const QString& requested = QString());

// A tool button with the language menu (Русский / English). A choice is
// remembered and takes effect at the next start, which the button says.
QToolButton* MakeLanguageButton(QWidget* parent);

// The form of a counted word for n in the language on screen. Russian: `one`
// for 1, 21, 31, ... (not 11), `few` for 2-4, 22-24, ... (not 12-14), `many`
// otherwise; English: `one` for 1 and `many` otherwise. Pass the three forms
// through tr() so that each is translated, e.g.
// Plural(n, tr("задание"), tr("задания"), tr("заданий")).
QString Plural(long long n, const QString& one, const QString& few, const QString& many);
