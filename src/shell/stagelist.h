#pragma once
// The lab's stages as the windows show them: each stage's view in the lab's
// order, named as tests and assistive technology find it, and the names of
// the tasks and stages in the progress tree and the report.

#include <QString>
#include <array>

#include "model/labshape.h"

class QWidget;
class TDialogFrame;

// "Задание 1. Вероятность события и частота."
QString TaskNodeText(int task);
// "Вычисление вероятности события"
QString StageNodeText(int stage);
// The aim of a task, as the status bar says it.
QString TaskAimText(int task);

// The view of each stage, in the lab's order, made children of `owner` and
// hidden, each with its component name ("CalcProbDialg1", …).
std::array<TDialogFrame*, kStageCount> MakeStageViews(QWidget* owner);
