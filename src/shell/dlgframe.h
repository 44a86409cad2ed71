#pragma once
// The common contract of the eight stages. The main window moves from stage
// to stage only through these operations and reads Attempts for the status bar.

#include <QWidget>
#include <cstdint>

class TDialogFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TDialogFrame(QWidget* parent = nullptr);

    // Makes this stage the current one: shows it and, unless it has been
    // passed, poses a new task.
    virtual void Activate();
    // Judges the answer now entered; the base counts an attempt and accepts.
    virtual bool CheckAnswer();
    // Poses a new task from the current experiment; the base does nothing.
    virtual void Setup();

    // What Next runs on the current frame: true when the stage is passed.
    bool TryFinish();
    // Forgets that the stage was passed (a variant was chosen).
    void ResetStage();

    // Answers judged on the task now posed, 0..3.
    std::uint16_t Attempts = 0;
    bool Passed = false;

  protected:
    // Gives the frame its drawn size, or more where its controls, widened
    // for this font, reach further.
    void GrowToHold(int width, int height);
};
