/*
 * Decides which of two languages the interface uses, installs the matching Qt translators,
 * remembers the user's choice and supplies number formats and plural forms to go with it. The code
 * passed to InstallTranslators ends up in one shared variable, which the number locale, the plural
 * rule and the language menu all read. So translators go in first, then UseLanguageNumbers. The
 * menu writes only to the settings: the running language stays as it is, and StartupLanguage picks
 * the choice up at the next start.
 */
#include "platform/language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QToolButton>
#include <QTranslator>

namespace {

QString language = QStringLiteral("ru");

// The translators installed now; owned by the application, so they go with it.
QPointer<QTranslator> programTranslator;
QPointer<QTranslator> qtTranslator;

constexpr auto kSettingsKey = "ui/language";

// Empties the slot before filling it, so at most one translator per slot is installed. A null
// `next` just removes the old one. The QPointer reads as null once the application has destroyed
// its translator, so no stale pointer is deleted here.
void Replace(QPointer<QTranslator>& slot, QTranslator* next) {
    if (slot) {
        QCoreApplication::removeTranslator(slot);
        delete slot;
    }
    slot = next;
    if (next) QCoreApplication::installTranslator(next);
}

// Returns null when the catalogue cannot be loaded; the unused translator is deleted at once
// rather than left as a child of the application.
QTranslator* Load(const QString& name, const QString& folder) {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(name, folder)) return t;
    delete t;
    return nullptr;
}

}  // namespace

QString UiLanguage() {
    return language;
}

void SetUiLanguage(const QString& l) {
    language = l;
}

bool IsUiLanguage(const QString& l) {
    return l == QLatin1String("ru") || l == QLatin1String("en");
}

void InstallTranslators(const QString& requested) {
    // An unknown code such as "de" falls back to Russian, and the fallback is what gets stored
    // below.
    const QString l = IsUiLanguage(requested) ? requested : QStringLiteral("ru");
    // Russian is the source language of the program's texts.
    Replace(programTranslator,
            l == QLatin1String("ru") ? nullptr : Load("problab_" + l, QStringLiteral(":/i18n")));
    Replace(qtTranslator, Load("qtbase_" + l, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    SetUiLanguage(l);
}

void UseLanguageNumbers() {
    QLocale::setDefault(UiLanguage() == QLatin1String("en")
                            ? QLocale(QLocale::English, QLocale::UnitedStates)
                            : QLocale(QLocale::Russian, QLocale::Russia));
}

QString SystemLanguage() {
    // The first language of the user's interface languages (LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG on Unix) decides.
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the first entry counts: German followed by English gives "ru", while "en-GB" gives
    // "en".
    const QString first = languages.isEmpty() ? QString() : languages.first();
    return QLocale(first).language() == QLocale::English ? QStringLiteral("en")
                                                         : QStringLiteral("ru");
}

QString SavedLanguage() {
    const QString saved = QSettings().value(kSettingsKey).toString();
    // Checked on reading because SaveLanguage stores whatever it is given.
    return IsUiLanguage(saved) ? saved : QString();
}

void SaveLanguage(const QString& l) {
    QSettings().setValue(kSettingsKey, l);
}

QString StartupLanguage(const QString& requested) {
    if (IsUiLanguage(requested)) return requested;
    const QString fromEnvironment = qEnvironmentVariable("PROBLAB_LANG");
    if (IsUiLanguage(fromEnvironment)) return fromEnvironment;
    const QString saved = SavedLanguage();
    if (!saved.isEmpty()) return saved;
    return SystemLanguage();
}

QToolButton* MakeLanguageButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName("LanguageButton");
    button->setText(QCoreApplication::translate("Language", "Язык"));
    button->setToolTip(QCoreApplication::translate("Language", "Язык интерфейса"));
    button->setAccessibleName(button->toolTip());
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setPopupMode(QToolButton::InstantPopup);
    // Like the other buttons of a tool bar, it is not a stop of the Tab key.
    button->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(button);
    menu->setObjectName("LanguageMenu");
    auto* group = new QActionGroup(menu);
    // Each language is named in itself, so that it can be found whatever the
    // language on screen.
    const struct {
        const char* code;
        QString name;
    } choices[] = {{"ru", QStringLiteral("Русский")}, {"en", QStringLiteral("English")}};
    // The saved choice wins over the running language, so a menu built after a choice but before
    // the restart ticks the language to come.
    const QString shown = SavedLanguage().isEmpty() ? UiLanguage() : SavedLanguage();
    for (const auto& c : choices) {
        QAction* a = menu->addAction(c.name);
        a->setObjectName(QStringLiteral("Language_%1").arg(QLatin1String(c.code)));
        a->setCheckable(true);
        a->setChecked(shown == QLatin1String(c.code));
        group->addAction(a);
        const QString code = QString::fromLatin1(c.code);
        // `triggered` fires on the user's action and not on setChecked, so building the menu saves
        // nothing.
        QObject::connect(a, &QAction::triggered, button, [button, code] {
            SaveLanguage(code);
            // Choosing the running language again is still saved, which cancels an earlier pending
            // change, but needs no notice.
            if (code == UiLanguage()) return;
            QMessageBox box(QMessageBox::Information,
                            QCoreApplication::translate("Language", "Язык интерфейса"),
                            QCoreApplication::translate(
                                "Language", "Язык будет изменён при следующем запуске программы."),
                            QMessageBox::Ok, button->window());
            box.setObjectName("LanguageNotice");
            box.exec();
        });
    }
    button->setMenu(menu);
    return button;
}

QString Plural(long long n, const QString& one, const QString& few, const QString& many) {
    const long long a = n < 0 ? -n : n;
    if (language == QLatin1String("en")) return a == 1 ? one : many;
    const long long last = a % 10;
    const long long lastTwo = a % 100;
    // 21 gives `one`; 11 fails here and below and ends as `many`; 22 gives `few`, but 112 has
    // lastTwo 12 and gives `many`.
    if (last == 1 && lastTwo != 11) return one;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return few;
    return many;
}
