#include "stages/inputdlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <limits>

#include "platform/convert.h"
#include "platform/designfont.h"
#include "platform/readingorder.h"
#include "ratcalc/ratcalc.h"

double TypedValue(const QString& text) {
    // The evaluator reads UTF-8: every non-ASCII byte is an invalid character for it.
    // It is given the length, so that a NUL pasted into a field is reported as one
    // more invalid character rather than silently ending the text.
    const QByteArray utf8 = text.toUtf8();
    return ToDouble(EvaluateExpression(std::string_view(utf8.constData(), utf8.size())));
}

void ShowValueAsHint(QLineEdit* edit) {
    edit->setToolTip(FloatToStr(TypedValue(edit->text())));
}

bool WithinTolerance(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

namespace {

constexpr double kTolerance = 0.000001;
constexpr int kRows = 3;

}  // namespace

TInputDialog::TInputDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("InputDialog");
    setWindowTitle(QStringLiteral("Введите вероятности событий"));
    setFont(SansFont(13));
    setFixedSize(384, 144);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 281, 129);

    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(i < kRows ? QStringLiteral("Событие") : QString(), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->move(24, 24 + 40 * i);
        label->adjustSize();
        Labels[i] = label;
    }
    for (int i = 0; i < kRows; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setGeometry(152, 24 + 40 * i, 121, 21);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit1Change(edit); });
        Edits[i] = edit;
    }

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(300, 8, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TInputDialog::OKBtnClick);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(300, 38, 75, 25);
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &TInputDialog::reject);

    SetReadingTabOrder(this);
}

void TInputDialog::showEvent(QShowEvent* event) {
    FormActivate();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TInputDialog::FormActivate() {
    // The stages build the request themselves, but a record without ';' or
    // with an unreadable number must not take the dialog down: such a row is
    // shown and can never be answered right.
    int row = 0;
    const QStringList records = Request.split(QChar('|'));
    // The text after the last '|' is no record: every record ends in '|'.
    for (qsizetype k = 0; k + 1 < records.size() && row < kRows; ++k, ++row) {
        const QString& rec = records[k];
        const qsizetype s = rec.indexOf(QChar(';'));
        const QString label = s < 0 ? rec : rec.left(s);
        double expected = std::numeric_limits<double>::quiet_NaN();
        if (s >= 0) {
            try {
                expected = StrToFloat(rec.mid(s + 1));
            } catch (const EConvertError&) {
            }
        }
        Labels[row]->setText(QStringLiteral("Событие ") + label);
        Labels[row]->adjustSize();
        Expected[row] = expected;
        Labels[row]->show();
        Edits[row]->show();
    }
    for (; row < kRows; ++row) {
        Labels[row]->hide();
        Edits[row]->hide();
    }
}

void TInputDialog::OKBtnClick() {
    bool right = true;
    for (int row = 0; row < kRows && right; ++row) {
        if (Edits[row]->isHidden()) continue;
        right = WithinTolerance(TypedValue(Edits[row]->text()), Expected[row], kTolerance);
    }
    done(right ? AllRight : SomeWrong);
}

void TInputDialog::Edit1Change(QLineEdit* sender) {
    ShowValueAsHint(sender);
}

void TInputDialog::reject() {
    done(Cancelled);
}
