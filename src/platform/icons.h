#pragma once
// The pictures of the tool-bar actions and of the program: the desktop's icon
// theme's where it has one of the standard name, otherwise drawn as vectors
// so that they stay sharp at any scale.

#include <QIcon>

enum class ActionPicture { Choose, Exit, Previous, Next, Calculator, Program, Report, Print };

QIcon MakeIcon(ActionPicture picture);
// The standard name of the picture in an icon theme; empty for the program's.
QString ThemeIconName(ActionPicture picture);
// The picture as the program draws it.
QIcon DrawnIcon(ActionPicture picture);
