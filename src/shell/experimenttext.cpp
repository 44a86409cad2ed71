/*
 * Looks up a variant's text by zero-based index and translates it in the "Experiment" context.
 */
#include "shell/experimenttext.h"

#include <QCoreApplication>
#include <iterator>

#include "model/experiment.h"

QString ExperimentText(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(Experiments))) return {};
    return QCoreApplication::translate("Experiment", Experiments[index].Text.c_str());
}
