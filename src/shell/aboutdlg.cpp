/*
 * Gives the program its names, version and icon, and builds the modal box that shows them with the
 * licence and the session seed. The PROBLAB_VERSION macro is the one source of the version:
 * ProgramVersion wraps it for both SetProgramNames and the box. The box takes no data from its
 * caller; its constructor reads the session functions, so the text stays as it was at
 * construction, and the action from MakeAboutAction builds a new box on each trigger.
 */
#include "shell/aboutdlg.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

#include "platform/designfont.h"
#include "platform/icons.h"
#include "platform/layoutmetrics.h"
#include "shell/seed.h"

#ifndef PROBLAB_VERSION
#error "the build defines PROBLAB_VERSION"
#endif

namespace {

// The box is as wide as a paragraph of the licence reads comfortably.
constexpr int kTextWidth = 420;

}  // namespace

QString ProgramVersion() {
    return QStringLiteral(PROBLAB_VERSION);
}

void SetProgramNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("ProbLab"));
    QCoreApplication::setApplicationName(QStringLiteral("problab"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
}

void SetProgramIdentity() {
    SetProgramNames();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ProbLab"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.problab.ProbLab"));
    QApplication::setWindowIcon(MakeIcon(ActionPicture::Program));
}

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutDlg");
    setWindowTitle(tr("О программе"));

    TitleLabel = new QLabel(tr("ProbLab — лабораторная работа по теории вероятностей"), this);
    TitleLabel->setObjectName("TitleLabel");
    QFont big = TitleLabel->font();
    big.setBold(true);
    TitleLabel->setFont(big);
    TitleLabel->setWordWrap(true);

    IconLabel = new QLabel(this);
    IconLabel->setObjectName("IconLabel");
    // As large as two lines of the title, sharp on a screen of any scale.
    const int side = 2 * QFontMetrics(big).height() + kControlSpacing;
    const qreal ratio = devicePixelRatioF();
    // Drawn in physical pixels: a side of 60 at ratio 1.5 gives 90, and the ratio set on the
    // pixmap below makes it 60 logical pixels again. Without that the label would lay it out at
    // 90.
    QPixmap icon = QPixmap::fromImage(
        DrawDesktopIcon(DesktopPicture::Program, static_cast<int>(std::lround(side * ratio))));
    icon.setDevicePixelRatio(ratio);
    IconLabel->setPixmap(icon);
    IconLabel->setAlignment(Qt::AlignTop);
    IconLabel->setAccessibleName(tr("Значок программы"));

    VersionLabel = new QLabel(tr("Версия %1").arg(ProgramVersion()), this);
    VersionLabel->setObjectName("VersionLabel");

    QString seed = tr("Начальное значение генератора: %1").arg(SessionSeed());
    // One arg call takes both texts, so a "%2" inside the name is not replaced by the date.
    if (!SessionStudent().isEmpty())
        seed += QChar('\n') +
                tr("Вариант назначен по имени «%1» на %2").arg(SessionStudent(), SessionDate());
    SeedLabel = new QLabel(seed, this);
    SeedLabel->setObjectName("SeedLabel");
    // Plain text keeps the line break and stops a name that looks like markup from being rendered
    // as such.
    SeedLabel->setTextFormat(Qt::PlainText);
    SeedLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    LicenceLabel = new QLabel(
        tr("ProbLab — свободная программа: её можно распространять и изменять на условиях "
           "Стандартной общественной лицензии GNU (GNU GPL) версии 3 или, по вашему выбору, "
           "любой более поздней версии. Программа распространяется без каких-либо гарантий."),
        this);
    LicenceLabel->setObjectName("LicenceLabel");
    LicenceLabel->setWordWrap(true);
    LicenceLabel->setMinimumWidth(kTextWidth);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Buttons->setObjectName("Buttons");
    // Close has the reject role, so its click arrives as rejected, not accepted.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    layout->setSpacing(kControlSpacing);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(kGroupSpacing);
    heading->addWidget(IconLabel, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(kControlSpacing);
    titles->addWidget(TitleLabel);
    titles->addWidget(VersionLabel);
    heading->addLayout(titles, 1);
    layout->addLayout(heading);
    // The layout already puts kControlSpacing between rows, so only the difference is added to
    // reach kGroupSpacing.
    layout->addSpacing(kGroupSpacing - kControlSpacing);
    layout->addWidget(SeedLabel);
    layout->addSpacing(kGroupSpacing - kControlSpacing);
    layout->addWidget(LicenceLabel);
    layout->addWidget(Buttons);
    // The box keeps to its size hint, so it grows with its contents and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QAction* MakeAboutAction(QWidget* owner) {
    auto* a = new QAction(MakeIcon(ActionPicture::Program), TAboutDlg::tr("О программе"), owner);
    a->setObjectName("HelpAbout");
    a->setToolTip(TAboutDlg::tr("О программе: версия, лицензия, начальное значение генератора"));
    owner->addAction(a);
    // With owner as the context, the connection ends when owner is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(a, &QAction::triggered, owner, [owner] {
        TAboutDlg box(owner);
        // A larger font widens the captions beyond the style's own margins.
        HoldButtonCaptions(&box);
        box.exec();
    });
    return a;
}
