/*
 * Passes messages between instances of the program over a local socket. A message is an 8-byte
 * little-endian header holding a code and a payload length, followed by the payload; the reply is
 * one little-endian 4-byte integer. On the sending side, 0 stands for every failure. The server
 * name is derived from the user id and the configuration folder, and TAppMessageThread listens on
 * it through the owner's event loop. Each connection's bytes accumulate in m_pending until a full
 * message is present; the message then goes to the handler and the connection is closed after the
 * reply.
 */
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QFileInfo>
#include <QtEndian>
#include <unistd.h>

namespace {
// Two 32-bit fields: the code, then the payload length.
constexpr int kHeaderSize = 8;
constexpr qint32 kMaxPayload = 1 << 20; // a command line, not a document

QByteArray encodeInt(qint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
} // namespace

// For example, user id 1000 with no configuration folder gives "Scribora-1000". A configuration
// folder adds the first 12 hex digits of its SHA-1, so each folder gets its own instance.
QString HandOverServerName() {
  QString name = QStringLiteral("Scribora-") + QString::number(::getuid());
  const QString configDir = qEnvironmentVariable("SCRIBORA_CONFIG_DIR");
  if (!configDir.isEmpty())
    name += QLatin1Char('-') +
            QString::fromLatin1(
                QCryptographicHash::hash(configDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
  // The per-user runtime folder is private to the user; fall back to the
  // temporary folder, where the socket itself is made user-only.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString folder = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
  return QDir(folder).absoluteFilePath(name);
}

// The connection wait is capped at 2 seconds. The reply wait is measured from the clock started
// before connecting, so the whole exchange fits within timeoutMs.
qint32 SendHandOverMessage(qint32 code, const QByteArray &data, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(HandOverServerName());
  QElapsedTimer clock;
  clock.start();
  if (!socket.waitForConnected(qMin(timeoutMs, 2000)))
    return 0;
  socket.write(encodeInt(code) + encodeInt(qint32(data.size())) + data);
  if (!socket.waitForBytesWritten(timeoutMs))
    return 0;
  QByteArray reply;
  // The reply may arrive in pieces; only the first 4 bytes count.
  while (reply.size() < 4) {
    const int left = timeoutMs - int(clock.elapsed());
    if (left <= 0 || !socket.waitForReadyRead(left))
      return 0;
    reply += socket.readAll();
  }
  return qFromLittleEndian<qint32>(reply.constData());
}

TAppMessageThread::TAppMessageThread(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)) {}

TAppMessageThread::~TAppMessageThread() { Stop(); }

bool TAppMessageThread::Start() {
  // A second call creates nothing and reports whether the existing server still listens.
  if (m_server)
    return m_server->isListening();
  const QString name = HandOverServerName();
  // Listening would take the name over from a live instance: ask first.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(500))
    return false;
  // Nobody answers: what is there was left by an instance that died.
  QLocalServer::removeServer(name);
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(name)) {
    delete m_server;
    m_server = nullptr;
    return false;
  }
  connect(m_server, &QLocalServer::newConnection, this, &TAppMessageThread::onNewConnection);
  return true;
}

void TAppMessageThread::Stop() {
  if (!m_server)
    return;
  m_server->close();
  // Sockets still waiting for a message are aborted, so no reply goes out after Stop.
  for (auto it = m_pending.keyBegin(); it != m_pending.keyEnd(); ++it)
    (*it)->abort();
  m_pending.clear();
  delete m_server;
  m_server = nullptr;
}

bool TAppMessageThread::IsListening() const { return m_server && m_server->isListening(); }

void TAppMessageThread::onNewConnection() {
  // All queued connections are taken. Each gets an empty buffer and is forgotten and deleted once
  // it disconnects.
  while (QLocalSocket *socket = m_server->nextPendingConnection()) {
    m_pending.insert(socket, QByteArray());
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      m_pending.remove(socket);
      socket->deleteLater();
    });
  }
}

void TAppMessageThread::onReadyRead(QLocalSocket *socket) {
  auto it = m_pending.find(socket);
  if (it == m_pending.end())
    return;
  // Bytes accumulate across readyRead calls until both the header and the whole payload are
  // present.
  it->append(socket->readAll());
  if (it->size() < kHeaderSize)
    return;
  const qint32 code = qFromLittleEndian<qint32>(it->constData());
  const qint32 length = qFromLittleEndian<qint32>(it->constData() + 4);
  // A length outside 0 to 1 MiB is answered with 0 at once, and the connection is closed.
  if (length < 0 || length > kMaxPayload) {
    socket->write(encodeInt(0));
    socket->disconnectFromServer();
    m_pending.erase(it);
    return;
  }
  if (it->size() < kHeaderSize + length)
    return;
  const QByteArray payload = it->mid(kHeaderSize, length);
  // Erasing the entry first means any later bytes on this socket find no entry and are ignored.
  m_pending.erase(it);
  qint32 reply = 0;
  // An exception from the handler becomes reply 0 instead of propagating into the event loop.
  try {
    reply = m_handler ? m_handler(code, payload) : 0;
  } catch (...) {
    reply = 0;
  }
  socket->write(encodeInt(reply));
  socket->flush();
  socket->disconnectFromServer();
}
