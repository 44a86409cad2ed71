#include "ratcalc/calcform.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("Калькулятор"));
    resize(433, 201);
}
