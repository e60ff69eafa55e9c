#include "app/startup/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr int kHeaderSize = 8;
constexpr qint32 kMaxPayload = 1 << 20; // a command line, not a document
constexpr int kConnectTimeoutMs = 2000;

QByteArray EncodeInt(qint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

// Closes its descriptor when the scope ends.
struct TFd {
  int fd = -1;
  explicit TFd(int f = -1) : fd(f) {}
  ~TFd() {
    if (fd >= 0)
      ::close(fd);
  }
  TFd(const TFd &) = delete;
  TFd &operator=(const TFd &) = delete;
  int Release() { return std::exchange(fd, -1); }
};

// False when the path does not fit a socket address.
bool SocketAddress(const QString &path, sockaddr_un &address) {
  const QByteArray encoded = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path)
    return false;
  std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
  return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Waits until fd is ready for events; false when the deadline passes first.
bool WaitFor(int fd, short events, const QDeadlineTimer &deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int left = int(qMin<qint64>(deadline.remainingTime(), 60000));
    const int n = ::poll(&p, 1, deadline.isForever() ? -1 : qMax(left, 0));
    if (n > 0)
      return true;
    if (n == 0 || errno != EINTR)
      return false;
  }
}

// Connects to the channel; -1 when nobody listens there. A listener whose
// queue is full is busy, not gone: the connection is tried again until the
// deadline, and busy tells that case apart.
int ConnectTo(const QString &path, const QDeadlineTimer &deadline, bool *busy = nullptr) {
  if (busy)
    *busy = false;
  sockaddr_un address;
  if (!SocketAddress(path, address))
    return -1;
  TFd fd(NewSocket());
  if (fd.fd < 0)
    return -1;
  for (;;) {
    if (::connect(fd.fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
      return fd.Release();
    if (errno == EINTR)
      continue;
    if (errno != EAGAIN)
      return -1;
    if (deadline.hasExpired()) {
      if (busy)
        *busy = true;
      return -1;
    }
    ::poll(nullptr, 0, 10);
  }
}

bool SendAll(int fd, const QByteArray &bytes, const QDeadlineTimer &deadline) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!WaitFor(fd, POLLOUT, deadline))
        return false;
    } else {
      return false;
    }
  }
  return true;
}
} // namespace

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

qint32 SendHandOverMessage(qint32 code, const QByteArray &data, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  TFd fd(ConnectTo(HandOverServerName(), QDeadlineTimer(qMin(timeoutMs, kConnectTimeoutMs))));
  if (fd.fd < 0)
    return 0;
  if (!SendAll(fd.fd, EncodeInt(code) + EncodeInt(qint32(data.size())) + data, deadline))
    return 0;
  char reply[4];
  size_t got = 0;
  while (got < sizeof reply) {
    const ssize_t n = ::recv(fd.fd, reply + got, sizeof reply - got, 0);
    if (n > 0) {
      got += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!WaitFor(fd.fd, POLLIN, deadline))
        return 0;
    } else {
      return 0; // closed before answering
    }
  }
  return qFromLittleEndian<qint32>(reply);
}

// One connection to the listener: gathers a request, answers it and closes.
class TAppMessageThread::TPeer : public QObject {
public:
  TPeer(int fd, TAppMessageThread *owner)
      : QObject(owner), m_fd(fd), m_owner(owner),
        m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
    connect(m_notifier, &QSocketNotifier::activated, this, &TPeer::Read);
  }
  ~TPeer() override { ::close(m_fd); }

  // Deleted later: it may be answering a request further up the stack.
  void Finish() {
    m_notifier->setEnabled(false);
    deleteLater();
  }

private:
  void Read() {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
      if (n > 0) {
        m_data.append(chunk, n);
        continue;
      }
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0 && errno == EAGAIN)
        break;
      Finish(); // the sender went away before its request was complete
      return;
    }
    if (m_data.size() < kHeaderSize)
      return;
    const qint32 code = qFromLittleEndian<qint32>(m_data.constData());
    const qint32 length = qFromLittleEndian<qint32>(m_data.constData() + 4);
    if (length < 0 || length > kMaxPayload) {
      Answer(0);
      return;
    }
    if (m_data.size() < kHeaderSize + length)
      return;
    // No more reading: a handler that runs a dialog must not see this request twice.
    m_notifier->setEnabled(false);
    const QByteArray payload = m_data.mid(kHeaderSize, length);
    qint32 reply = 0;
    try {
      reply = m_owner->m_handler ? m_owner->m_handler(code, payload) : 0;
    } catch (...) {
      reply = 0;
    }
    Answer(reply);
  }

  // Four bytes always fit a fresh socket's buffer; a sender that gave up is no error.
  void Answer(qint32 reply) {
    const QByteArray bytes = EncodeInt(reply);
    (void)::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    Finish();
  }

  int m_fd;
  TAppMessageThread *m_owner;
  QSocketNotifier *m_notifier;
  QByteArray m_data;
};

TAppMessageThread::TAppMessageThread(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)) {}

TAppMessageThread::~TAppMessageThread() { Stop(); }

bool TAppMessageThread::Start() {
  if (m_listener >= 0)
    return true;
  const QString path = HandOverServerName();
  // Listening would take the name over from a live instance: ask first.
  bool busy = false;
  if (TFd probe(ConnectTo(path, QDeadlineTimer(500), &busy)); probe.fd >= 0 || busy)
    return false;
  sockaddr_un address;
  if (!SocketAddress(path, address))
    return false;
  TFd fd(NewSocket());
  if (fd.fd < 0)
    return false;
  // Nobody answers: what is there was left by an instance that died. The
  // socket is made in a private folder, closed to others, and only then moved
  // to its name, so that nobody else can reach it even for a moment.
  QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.scribora-XXXXXX";
  if (!::mkdtemp(folder.data()))
    return false;
  const QByteArray made = folder + "/channel";
  sockaddr_un madeAddress;
  bool ok = SocketAddress(QFile::decodeName(made), madeAddress) &&
            ::bind(fd.fd, reinterpret_cast<sockaddr *>(&madeAddress), sizeof madeAddress) == 0 &&
            ::chmod(made.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd.fd, 16) == 0;
  if (ok) {
    ::unlink(address.sun_path);
    ok = ::rename(made.constData(), address.sun_path) == 0;
  }
  ::unlink(made.constData());
  ::rmdir(folder.constData());
  if (!ok)
    return false;
  m_listener = fd.Release();
  m_path = path;
  m_notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TAppMessageThread::onNewConnection);
  return true;
}

void TAppMessageThread::Stop() {
  if (m_listener < 0)
    return;
  delete m_notifier;
  m_notifier = nullptr;
  ::close(m_listener);
  m_listener = -1;
  ::unlink(QFile::encodeName(m_path).constData());
  // Requests still being gathered are dropped; their senders see no reply.
  for (TPeer *peer : findChildren<TPeer *>(Qt::FindDirectChildrenOnly))
    peer->Finish();
}

bool TAppMessageThread::IsListening() const { return m_listener >= 0; }

void TAppMessageThread::onNewConnection() {
  for (;;) {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    new TPeer(fd, this);
  }
}
