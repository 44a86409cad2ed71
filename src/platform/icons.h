#pragma once
// The pictures of the tool-bar actions and of the program: the desktop's icon
// theme's where it has one of the standard name, otherwise drawn as vectors
// so that they stay sharp at any scale.

#include <QIcon>
#include <QImage>

enum class ActionPicture { Choose, Exit, Previous, Next, Calculator, Program, Report, Print };

QIcon MakeIcon(ActionPicture picture);
// The standard name of the picture in an icon theme; empty for the program's.
QString ThemeIconName(ActionPicture picture);
// The picture as the program draws it.
QIcon DrawnIcon(ActionPicture picture);

// The program's icon for the desktop (a launcher, a task bar, the About box)
// and the icon of its saved works in a file manager, `size` pixels square.
// Each size is drawn for itself: up to 24 pixels on whole pixels with fewer,
// bolder strokes, so that a 16-pixel icon is sharp rather than a blurred
// copy of the large one; from 32 pixels with the finer detail that size holds.
enum class DesktopPicture { Program, Work };
QImage DrawDesktopIcon(DesktopPicture picture, int size);
// The sizes the desktop's icon theme is given.
inline constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
