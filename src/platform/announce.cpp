#include "platform/announce.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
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

// A screen reader (Orca with Qt 6.4) cannot read a changed description: Qt
// hands it the object instead of the new text. What it says for certain is a
// notification that comes into view, so every announcement is also such a
// notification, an invisible one in the window of the control it is said on.
const char* const kAnnouncerName = "Announcement";

QAccessibleInterface* AnnouncerInterface(const QString& key, QObject* object) {
    if (key != QLatin1String("QWidget") || !object->isWidgetType() ||
        object->objectName() != QLatin1String(kAnnouncerName))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

void Notify(QWidget* window, const QString& text) {
    static const bool installed = [] {
        QAccessible::installFactory(&AnnouncerInterface);
        return true;
    }();
    (void)installed;
    auto* announcer =
        window->findChild<QWidget*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QWidget(window);
        announcer->setObjectName(kAnnouncerName);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Never drawn: a notification for the screen reader only.
        announcer->hide();
    }
    announcer->setAccessibleName(text);
    // Said as a notification that has just come into view; the widget itself
    // stays where it is, so that nothing of the window's focus or activation
    // changes.
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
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
    Notify(target->window(), text);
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

void SayChoices(QComboBox* box) {
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box](int index) {
        // Only what the student changes from the keyboard: a choice the
        // program makes, or one made in the open list, is said otherwise.
        if (index < 0 || !box->hasFocus() || box->view()->isVisible()) return;
        Announce(box->currentText(), box);
    });
}
