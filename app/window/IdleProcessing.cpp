#include "app/window/IdleProcessing.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

TIdleProcessing::TIdleProcessing(std::function<void()> pass, QObject *parent)
    : QObject(parent), m_pass(std::move(pass)) {
  m_deferred.setSingleShot(true);
  connect(&m_deferred, &QTimer::timeout, this, &TIdleProcessing::RunPass);
  if (auto *dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TIdleProcessing::LoopIdle);
  // Sees every event of the main thread, to tell whether the loop did anything.
  if (QCoreApplication *app = QCoreApplication::instance())
    app->installEventFilter(this);
}

bool TIdleProcessing::eventFilter(QObject *watched, QEvent *) {
  // The deferred pass's own timer is no work to catch up on.
  if (watched != &m_deferred)
    m_eventsSincePass = true;
  return false;
}

void TIdleProcessing::LoopIdle() {
  if (m_deferred.isActive() || m_running || !m_eventsSincePass)
    return;
  const qint64 since = m_sinceLastPass.isValid() ? m_sinceLastPass.elapsed() : kMinimumGapMs;
  if (since >= kMinimumGapMs)
    RunPass();
  else
    m_deferred.start(int(kMinimumGapMs - since));
}

void TIdleProcessing::RunPass() {
  // A pass that opens a dialog runs a nested loop, which becomes idle too.
  m_running = true;
  m_pass();
  m_running = false;
  // What the pass itself sent is no new work; what it posted is handled next and counts.
  m_eventsSincePass = false;
  m_sinceLastPass.start();
}
