/*
 * Runs a supplied pass whenever the event loop is about to block, but no more often than once per
 * kMinimumGapMs. A pass that comes too soon after the last one is deferred by a single-shot timer
 * for the rest of the gap. The scheduled and running flags stop duplicate timers and re-entrant
 * passes.
 */
#include "app/IdleProcessing.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

TIdleProcessing::TIdleProcessing(std::function<void()> pass, QObject *parent)
    : QObject(parent), m_pass(std::move(pass)) {
  if (auto *dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TIdleProcessing::LoopIdle);
}

void TIdleProcessing::LoopIdle() {
  if (m_scheduled || m_running)
    return;
  const qint64 since = m_sinceLastPass.isValid() ? m_sinceLastPass.elapsed() : kMinimumGapMs;
  if (since >= kMinimumGapMs) {
    RunPass();
    return;
  }
  m_scheduled = true;
  QTimer::singleShot(int(kMinimumGapMs - since), this, [this] {
    m_scheduled = false;
    RunPass();
  });
}

void TIdleProcessing::RunPass() {
  // A pass that opens a dialog runs a nested loop, which becomes idle too.
  m_running = true;
  m_pass();
  m_running = false;
  m_sinceLastPass.start();
}
