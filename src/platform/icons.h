#pragma once
// The pictures of the tool-bar actions and of the program, drawn as vectors
// so that they stay sharp at any scale.

#include <QIcon>

enum class ActionPicture { Choose, Exit, Previous, Next, Calculator, Program, Report, Print };

QIcon MakeIcon(ActionPicture picture);
