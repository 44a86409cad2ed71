#include "platform/language.h"

namespace {

QString language = QStringLiteral("ru");

}  // namespace

QString UiLanguage() {
    return language;
}

void SetUiLanguage(const QString& l) {
    language = l;
}

QString Plural(long long n, const QString& one, const QString& few, const QString& many) {
    const long long a = n < 0 ? -n : n;
    if (language == QLatin1String("en")) return a == 1 ? one : many;
    const long long last = a % 10;
    const long long lastTwo = a % 100;
    if (last == 1 && lastTwo != 11) return one;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return few;
    return many;
}
