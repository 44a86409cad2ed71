#pragma once
// The main window's menu bar: every command of the window, each with its
// shortcut, so that all of them are reached from the keyboard and by a
// screen reader as well as from the tool bar:
//   Работа:  Новый вариант, Открыть работу…, Сохранить копию…, Сдать работу…,
//            Сохранить отчёт…, Печать…, Выход
//   Этап:    Предыдущий этап, Следующий этап
//   Вид:     Калькулятор, Язык
//   Справка: Руководство, О программе
// The tool bar's actions are the entries where their captions say the same;
// where a caption names a tool-bar button rather than a command, the entry
// has its own caption and runs the button's action.

class QMenuBar;
class TMainForm;

QMenuBar* InstallMainMenu(TMainForm* window);
