#pragma once
// What the stage area shows once the work is finished: the heading, each
// task's attempts and time with their totals, and the buttons that save or
// print the report.

#include <QWidget>
#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QTableWidget;

class TFinishSummary : public QWidget {
    Q_OBJECT
  public:
    // The buttons trigger `save` and `print`, and carry their pictures.
    TFinishSummary(QAction* handIn, QAction* save, QAction* print, QWidget* parent = nullptr);

    // The table of the four tasks under these titles, with the attempts
    // spent on each and the time, and the totals under them.
    void Fill(const std::array<QString, 4>& titles, const std::array<std::uint32_t, 4>& attempts,
              const std::array<std::int64_t, 4>& times);
    // The summary and its heading shown or put away together.
    void SetShown(bool shown);

    QLabel* FinalLabel = nullptr;
    QTableWidget* SummaryTable = nullptr;
};
