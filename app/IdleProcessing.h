#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

// Runs a pass of background upkeep whenever the event loop runs out of work,
// at most once every 10 ms. A pass skipped for being too soon after the
// previous one runs when the 10 ms are up.
class TIdleProcessing : public QObject {
  Q_OBJECT
public:
  TIdleProcessing(std::function<void()> pass, QObject *parent);

  static constexpr int kMinimumGapMs = 10;

private:
  void LoopIdle();
  void RunPass();

  std::function<void()> m_pass;
  QElapsedTimer m_sinceLastPass;
  bool m_scheduled = false;
  bool m_running = false;
};
