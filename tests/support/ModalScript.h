#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal windows a flow opens the way a user does: each step runs
// on the next modal window that appears (a file dialog, a message box, a
// passphrase prompt) and works it with key presses and clicks. The real
// dialogs run; nothing is swapped for its result.
//
//   ModalScript script;
//   script.then(ChooseFile("Text Files (*.txt)", path)).then(PressButton(QMessageBox::Yes));
//   QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
//   QVERIFY(script.finished());
//
// A modal window for which no step is left is recorded in `unexpected` and
// closed with Escape, and one a step left open is closed after ten seconds,
// so a wrong flow fails instead of hanging.
class ModalScript : public QObject {
  Q_OBJECT
public:
  using Step = std::function<void(QWidget *)>;
  explicit ModalScript(QObject *parent = nullptr);
  ~ModalScript() override;
  ModalScript &then(Step step);
  bool finished() const { return m_steps.isEmpty() && m_running == 0; }
  // Waits until every step ran (or the time is up); true when they all did.
  bool waitFinished(int timeoutMs = 5000);

  // The text of every message box met, in order (scripted or not).
  QStringList messages;
  // Window titles or message texts of modal windows no step was left for.
  QStringList unexpected;

private:
  void poll();
  QList<Step> m_steps;
  QPointer<QWidget> m_handled;
  QElapsedTimer m_since;
  int m_running = 0;
  QTimer m_timer;
};

// In a QFileDialog: picks the entry of the type box whose shown text is
// `filter` (left as it is when empty) with the keyboard, types `name` into the
// name box and presses Enter.
ModalScript::Step ChooseFile(const QString &filter, const QString &name);
// In a message box: clicks the button.
ModalScript::Step PressButton(QMessageBox::StandardButton button);
// In a passphrase prompt: types `text` into every line edit and presses Enter.
ModalScript::Step TypePassphrase(const QString &text);
// Presses Escape in whatever is shown.
ModalScript::Step PressEscape();
// Runs `check` on the window before any other step acts on it (for example
// to read what a dialog preselected), then hands the window to `next`.
ModalScript::Step Inspect(std::function<void(QWidget *)> check, ModalScript::Step next);
