/*
 * Builds the views of the lab's stages and supplies the translated names of tasks and stages.
 * MakeStageViews turns each stage number into a StageKind through KindOf, has MakeView construct
 * the frame for it, and gives all frames the same preparation before hiding them. The names lie in
 * tables of untranslated strings, looked up by number and translated at each call, so a text asked
 * for after a change of language comes in the new one. The numbers count from 0 and are not
 * checked against the tables' sizes, so callers pass only valid ones.
 */
#include "shell/stagelist.h"

#include <QCoreApplication>

#include "platform/designfont.h"
#include "platform/readingorder.h"
#include "stagekit/describe.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclsimdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/incompatsimdlg.h"
#include "stages/indepdlg.h"
#include "stages/indepsimdlg.h"

namespace {

// QT_TRANSLATE_NOOP only marks a string for the translation tools and leaves it as it is. Its
// context must stay the one Tr asks for, or the lookup finds nothing and the source text is shown.
const char* const kTaskNodes[kTaskCount] = {
    QT_TRANSLATE_NOOP("TMainForm", "Задание 1. Вероятность события и частота."),
    QT_TRANSLATE_NOOP("TMainForm", "Задание 2. Изучение свойства монотонности."),
    QT_TRANSLATE_NOOP("TMainForm", "Задание 3. Изучение свойства несовместности."),
    QT_TRANSLATE_NOOP("TMainForm", "Задание 4. Изучение свойства независимости."),
};

// The order must agree with KindOf: MakeStageViews describes the view made for stage s with entry
// s of this table.
const char* const kStageNodes[kStageCount] = {
    QT_TRANSLATE_NOOP("TMainForm", "Вычисление вероятности события"),
    QT_TRANSLATE_NOOP("TMainForm", "Зависимость частоты от числа опытов"),
    QT_TRANSLATE_NOOP("TMainForm", "Отношение включения событий"),
    QT_TRANSLATE_NOOP("TMainForm", "Свойство монотонности частот"),
    QT_TRANSLATE_NOOP("TMainForm", "Отношение несовместности событий"),
    QT_TRANSLATE_NOOP("TMainForm", "Свойство сложения частот"),
    QT_TRANSLATE_NOOP("TMainForm", "Отношение независимости событий"),
    QT_TRANSLATE_NOOP("TMainForm", "Свойство произведения частот"),
};

// A table given fewer strings than its size still compiles, with null pointers at its end, so a
// new task needs its entry in each table.
const char* const kAims[kTaskCount] = {
    QT_TRANSLATE_NOOP("TMainForm", "Выясните отношение между частотой и вероятностью."),
    QT_TRANSLATE_NOOP("TMainForm", "Разберитесь со свойством монотонности вероятности."),
    QT_TRANSLATE_NOOP("TMainForm",
                      "Установите аналогию в свойстве аддитивности частоты и вероятности."),
    QT_TRANSLATE_NOOP("TMainForm", "Выясните смысл независимости событий."),
};

QString Tr(const char* text) {
    return QCoreApplication::translate("TMainForm", text);
}

template <class Frame>
TDialogFrame* Make(QWidget* owner, const char* name) {
    auto* f = new Frame(owner);
    f->setObjectName(name);
    return f;
}

// The object names are what the views are found by, so they stay as spelled. There is no default
// case, which lets the compiler warn about a kind left out.
TDialogFrame* MakeView(StageKind kind, QWidget* owner) {
    switch (kind) {
        case StageKind::Probability:
            return Make<TCalcProbDialg>(owner, "CalcProbDialg1");
        case StageKind::Frequency:
            return Make<TGraphFreqDialog>(owner, "GraphFreqDialog1");
        case StageKind::Inclusion:
            return Make<TInclusionDialog>(owner, "InclusionDialog1");
        case StageKind::InclusionRun:
            return Make<TInlcusionsSimDialog>(owner, "InlcusionsSimDialog1");
        case StageKind::Incompatibility:
            return Make<TIncompatibleDialog>(owner, "IncompatibleDialog1");
        case StageKind::IncompatibilityRun:
            return Make<TIncompatSimDialog>(owner, "IncompatSimDialog1");
        case StageKind::Independence:
            return Make<TIndependenceDialog>(owner, "IndependenceDialog1");
        case StageKind::IndependenceRun:
            return Make<TIndependenceSimDialog>(owner, "IndependenceSimDialog1");
    }
    // Reached only by a value without a case above. MakeStageViews uses the result unchecked, so a
    // new kind needs its case here first.
    return nullptr;
}

}  // namespace

QString TaskNodeText(int task) {
    return Tr(kTaskNodes[task]);
}

QString StageNodeText(int stage) {
    return Tr(kStageNodes[stage]);
}

QString TaskAimText(int task) {
    return Tr(kAims[task]);
}

std::array<TDialogFrame*, kStageCount> MakeStageViews(QWidget* owner) {
    std::array<TDialogFrame*, kStageCount> views{};
    for (int s = 0; s < kStageCount; ++s) {
        TDialogFrame* f = MakeView(KindOf(s), owner);
        SetReadingTabOrder(f);
        HoldButtonCaptions(f);
        // An observation stage has no instruction of its own on screen: its
        // title says what it shows.
        if (!Judges(s)) DescribeStage(f, StageNodeText(s));
        // A frame laid out by coordinates needs at least its drawn size.
        if (!f->layout()) f->setMinimumSize(f->size());
        // Opaque, so that a frame shown over the final label hides it.
        f->setAutoFillBackground(true);
        // Hidden explicitly, as Qt would otherwise show a child together with its owner.
        f->hide();
        views[std::size_t(s)] = f;
    }
    return views;
}
