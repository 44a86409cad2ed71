#pragma once
// The language the windows speak and the plural forms of counted words.
// Texts are written in Russian and translated through Qt's translators; a
// counted word takes its form by the rule of the language on screen.

#include <QString>

// "ru" (the default) or "en": the language of the translation installed.
QString UiLanguage();
void SetUiLanguage(const QString& language);

// The form of a counted word for n in the language on screen. Russian: `one`
// for 1, 21, 31, ... (not 11), `few` for 2-4, 22-24, ... (not 12-14), `many`
// otherwise; English: `one` for 1 and `many` otherwise. Pass the three forms
// through tr() so that each is translated, e.g.
// Plural(n, tr("задание"), tr("задания"), tr("заданий")).
QString Plural(long long n, const QString& one, const QString& few, const QString& many);
