#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

// Runs a pass of background upkeep whenever the event loop runs out of work,
// at most once every 10 ms. A pass skipped for being too soon after the
// previous one runs when the 10 ms are up. A loop that has handled nothing
// since the last pass has nothing to catch up on and sleeps until the next
// event, so an idle program does not wake up every 10 ms.
class TIdleProcessing : public QObject {
  Q_OBJECT
public:
  TIdleProcessing(std::function<void()> pass, QObject *parent);

  static constexpr int kMinimumGapMs = 10;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void LoopIdle();
  void RunPass();

  std::function<void()> m_pass;
  QElapsedTimer m_sinceLastPass;
  QTimer m_deferred;
  bool m_running = false;
  bool m_eventsSincePass = true; // the first idle moment runs a pass
};
