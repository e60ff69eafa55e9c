#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

class QSocketNotifier;

// Request and reply codes of the hand-over between instances.
inline constexpr qint32 OpenFilesRequest = 0x8067;
inline constexpr qint32 ReplyAccepted = 0x66DFF;
inline constexpr qint32 ReplyDeclined = 0x66E00;

// The per-user name of the hand-over channel. Tests and portable setups that
// move the settings with SCRIBORA_CONFIG_DIR get a channel of their own.
QString HandOverServerName();

// Sends one request to the running instance and waits at most timeoutMs for
// its reply. Returns the reply, or 0 when nobody answered.
qint32 SendHandOverMessage(qint32 code, const QByteArray &data, int timeoutMs);

// The listener every running instance keeps: it takes one request at a time
// from the hand-over channel and answers it with the handler's reply. It runs
// in the main thread's event loop, so requests are served on the main thread
// without a thread of its own.
//
// The channel is a local stream socket at HandOverServerName(), readable and
// writable by the user only. It is served here rather than by Qt Network's
// local server because that library brings Kerberos and proxy libraries along
// which every start would load, some 6 ms before the window can appear.
class TAppMessageThread : public QObject {
  Q_OBJECT
public:
  using Handler = std::function<qint32(qint32 code, const QByteArray &data)>;
  explicit TAppMessageThread(Handler handler, QObject *parent = nullptr);
  ~TAppMessageThread() override;

  // Takes the channel. False when another live instance already holds it.
  bool Start();
  void Stop();
  bool IsListening() const;

private:
  class TPeer;
  void onNewConnection();

  Handler m_handler;
  int m_listener = -1;
  QString m_path;
  QSocketNotifier *m_notifier = nullptr;
};
