/*
 * Chooses between a variant's two texts; both functions test the same language and empty TextEn,
 * so their answers agree.
 */
#include "shell/experimenttext.h"

#include "model/experiment.h"
#include "platform/language.h"

bool ShownInRussianOnly(const TExperiment& e) {
    return UiLanguage() == QLatin1String("en") && e.TextEn.empty();
}

QString ExperimentText(const TExperiment& e) {
    const bool english = UiLanguage() == QLatin1String("en") && !e.TextEn.empty();
    return QString::fromStdString(english ? e.TextEn : e.Text);
}
