#include "platform/announce.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

const char* const kOwnDescription = "ownDescription";

struct Pending {
    QStringList texts;
    QPointer<QWidget> near;
    bool scheduled = false;
};

Pending& Queue() {
    static Pending pending;
    return pending;
}

QWidget* Target(QWidget* near) {
    if (QWidget* w = QApplication::focusWidget()) return w;
    if (!near) return nullptr;
    if (QWidget* w = near->window()->focusWidget(); w && w->isVisible()) return w;
    return near;
}

// A control that gets the focus again says what it is for, not the
// announcement it heard last.
class DescriptionReset : public QObject {
  public:
    using QObject::QObject;
    static DescriptionReset* Instance() {
        static DescriptionReset* reset = [] {
            auto* r = new DescriptionReset(qApp);
            QObject::connect(qApp, &QApplication::focusChanged, r, [](QWidget* old, QWidget*) {
                if (old && old->property("announced").toBool()) {
                    old->setProperty("announced", false);
                    old->setAccessibleDescription(OwnDescription(old));
                }
            });
            return r;
        }();
        return reset;
    }
};

}  // namespace

void SetOwnDescription(QWidget* control, const QString& description) {
    control->setProperty(kOwnDescription, description);
    if (!control->property("announced").toBool()) control->setAccessibleDescription(description);
}

QString OwnDescription(const QWidget* control) {
    return control->property(kOwnDescription).toString();
}

void FlushAnnouncements() {
    Pending& p = Queue();
    p.scheduled = false;
    if (p.texts.isEmpty()) return;
    const QString text = p.texts.join(QChar(' '));
    QWidget* target = Target(p.near);
    p.texts.clear();
    p.near = nullptr;
    if (!target) return;
    if (qApp) DescriptionReset::Instance();
    const QString own = OwnDescription(target);
    const QString description = own.isEmpty() ? text : text + QChar('\n') + own;
    target->setProperty("announced", true);
    if (target->accessibleDescription() == description) {
        // The same verdict again (the same wrong answer checked twice) is
        // said again.
        QAccessibleEvent event(target, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        target->setAccessibleDescription(description);
    }
}

void Announce(const QString& text, QWidget* near) {
    if (text.trimmed().isEmpty()) return;
    Pending& p = Queue();
    p.texts << text;
    if (near) p.near = near;
    if (p.scheduled || !qApp) return;
    p.scheduled = true;
    QTimer::singleShot(0, qApp, [] { FlushAnnouncements(); });
}

void MakeReadableText(QLabel* label, const QString& description) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    SetOwnDescription(label, description);
}
