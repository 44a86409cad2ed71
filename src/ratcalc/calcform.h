#pragma once
// The calculator window.

#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);
};
