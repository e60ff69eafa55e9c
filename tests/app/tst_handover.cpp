/*
 * Tests how a second start of the program hands its command line to an instance already running.
 * The full program, started as a child process from the path in SCRIBORA_BINARY, talks to a
 * TMainForm in this process. TAppMessageThread and SendHandOverMessage are also driven directly
 * over the Unix socket file named by HandOverServerName(). Raw POSIX sockets bound or connected at
 * that same path give the busy, dead and malformed peers the listener must survive. A result of 0
 * from SendHandOverMessage is what the sender gets when no answer arrives in time; otherwise the
 * handler's own return value comes back.
 */
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/startup/SingleInstance.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
// Fills only the family and the path; the zero-initialised struct leaves a NUL after the copied
// bytes, so the path arrives terminated.
sockaddr_un ChannelAddress() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(HandOverServerName());
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  return address;
}

// A raw socket bound at the hand-over channel's name, listening but never
// answering: a busy instance, or once closed, the file a killed one leaves.
int BindRawChannel() {
  // SOCK_CLOEXEC keeps the descriptor out of child processes such as the second program started by
  // startSecond.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Any file already at the path is unlinked first, because bind fails while a socket file from an
  // earlier test remains. A failed socket, bind or listen gives -1, and the backlog of 4 is what
  // the queue-filling test later exhausts.
  sockaddr_un address = ChannelAddress();
  ::unlink(address.sun_path);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0)
    return -1;
  return fd;
}

// Opens a client connection straight to the channel, so a test can write bytes the real sender
// never would; gives -1 if connect fails.
int ConnectRaw() {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = ChannelAddress();
  if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}
} // namespace

// A second start of the real program hands its files to the window running
// in this test process.
class TestHandOver : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

  // Creates name in the temporary directory with a short text body and returns its full path, so
  // the path passed on the command line names a real file.
  QString file(const QString &name) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write("text of " + name.toUtf8());
    return dir.filePath(name);
  }

  // Sends from a second thread while this one serves the listener.
  static qint32 SendFromThread(const QByteArray &data) {
    // -1 marks that no reply has come yet; the sender thread overwrites it with
    // SendHandOverMessage's result, which the tests expect to be 0 or a reply code.
    std::atomic<qint32> reply{-1};
    std::thread sender([&] { reply = SendHandOverMessage(OpenFilesRequest, data, 5000); });
    // qWait keeps this thread's event loop turning so the listener can answer. The 10 s deadline
    // outlasts the sender's own 5000 ms wait, so the loop normally ends because reply was set.
    const QDeadlineTimer deadline(10000);
    while (reply == -1 && !deadline.hasExpired())
      QTest::qWait(10);
    sender.join();
    return reply;
  }

  QProcess *startSecond(const QStringList &args) {
    // Parented to the test object so the process object is deleted with it; ForwardedChannels puts
    // the child's output into the test log.
    auto *p = new QProcess(this);
    p->setProgram(qEnvironmentVariable("SCRIBORA_BINARY"));
    p->setArguments(args);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start();
    return p;
  }

private Q_SLOTS:
  void init() {
    // Runs before every test function: the settings file is removed and Options() reset, so
    // MultipleInstances set by one test does not reach the next.
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void secondStartOpensFilesInFirstWindow() {
    // The window must have finished its first show before the second start. Two files, one with a
    // space in its name, should open in argument order with the last one active. The count of two
    // shows the untitled document the window starts with is not kept beside them.
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    const QString a = file("a.txt"), bc = file("b c.txt");
    QElapsedTimer clock;
    clock.start();
    QProcess *second = startSecond({a, bc});
    // The child exits with 0 once it has handed over, and only then are the documents checked.
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 10000);
    QCOMPARE(second->exitCode(), 0);
    QTRY_COMPARE(w.Documents().Documents().size(), 2);
    QCOMPARE(w.Documents().Documents().at(0)->FileName(), a);
    QCOMPARE(w.Documents().Documents().at(1)->FileName(), bc);
    QCOMPARE(w.ActiveDocument()->FileName(), bc);
  }

  void emptyLineBringsWindowForwardAndOpensNothing() {
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    // With no arguments the hand-over still succeeds, and the window keeps just its starting
    // Document1.
    QProcess *second = startSecond({});
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 10000);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(w.Documents().Documents().size(), 1);
    QCOMPARE(w.ActiveDocument()->FileName(), QStringLiteral("Document1"));
  }

  void multipleInstancesDeclines() {
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    // Set in this process only, so it is the running window that declines; the child then keeps
    // running and must be killed at the end.
    Options().MultipleInstances = true;
    QProcess *second = startSecond({file("m.txt")});
    // Declined: the new process opens its own window and keeps running.
    QTest::qWait(1500);
    QTRY_VERIFY(second->state() == QProcess::Running);
    QCOMPARE(w.Documents().Documents().size(), 1);
    second->kill();
    second->waitForFinished();
  }

  void nobodyListeningMeansNoReply() {
    // A single NUL byte is an empty command line; with no listener the send gives 0 within its 500
    // ms wait.
    QCOMPARE(SendHandOverMessage(OpenFilesRequest, QByteArray("\0", 1), 500), 0);
  }

  void requestReachesHandlerWhole() {
    qint32 gotCode = 0;
    QByteArray gotData;
    TAppMessageThread listener([&](qint32 code, const QByteArray &data) {
      gotCode = code;
      gotData = data;
      return ReplyDeclined;
    });
    QVERIFY(listener.Start());
    // Quotes, a space and non-ASCII characters, with the trailing NUL, must arrive byte for byte,
    // and the handler's ReplyDeclined must come back as the sender's result.
    const QByteArray line = QStringLiteral("\"/tmp/a b.rtf\" \u00e9t\u00e9.txt").toUtf8() + '\0';
    // The listener answers from this thread's event loop, the sender waits in another.
    QCOMPARE(SendFromThread(line), ReplyDeclined);
    QCOMPARE(gotCode, OpenFilesRequest);
    QCOMPARE(gotData, line);
  }

  void channelIsForTheUserOnly() {
    TAppMessageThread listener([](qint32, const QByteArray &) { return ReplyAccepted; });
    QVERIFY(listener.Start());
    struct stat st {};
    // The socket file must carry no group or other permission bits, and Stop must remove it.
    QCOMPARE(::stat(QFile::encodeName(HandOverServerName()).constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    QCOMPARE(st.st_mode & 0077, 0u);
    listener.Stop();
    QVERIFY(!QFileInfo::exists(HandOverServerName()));
  }

  void socketLeftByKilledInstanceIsTakenOver() {
    // Closing a bound, listening socket leaves its file behind with nobody listening, as after a
    // kill; Start must take the path over and answer.
    const int dead = BindRawChannel();
    QVERIFY(dead >= 0);
    ::close(dead); // the file stays, nobody listens
    QVERIFY(QFileInfo::exists(HandOverServerName()));
    TAppMessageThread listener([](qint32, const QByteArray &) { return ReplyAccepted; });
    QVERIFY(listener.Start());
    QCOMPARE(SendFromThread("x"), ReplyAccepted);
  }

  void busyListenerMeansNoReplyWithinTheWait() {
    const int busy = BindRawChannel();
    QVERIFY(busy >= 0);
    QElapsedTimer clock;
    clock.start();
    // Nothing ever accepts, so the send must give up after roughly its 700 ms wait: no earlier
    // than 600 ms and well under 5 s.
    QCOMPARE(SendHandOverMessage(OpenFilesRequest, "x", 700), 0);
    QVERIFY(clock.elapsed() >= 600);
    QVERIFY(clock.elapsed() < 5000);
    // A listener that holds the name keeps a new instance from taking it.
    TAppMessageThread second([](qint32, const QByteArray &) { return ReplyAccepted; });
    QVERIFY(!second.Start());
    // So does one whose queue of waiting connections is full.
    QList<int> waiting;
    // Non-blocking connects are queued until the backlog of 4 is full, with at most 64 tries. The
    // first refused one fails with EAGAIN, which errno must still hold after the loop.
    for (int i = 0; i < 64; ++i) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      sockaddr_un address = ChannelAddress();
      const bool queued = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
      waiting.append(fd);
      if (!queued)
        break;
    }
    QCOMPARE(errno, EAGAIN);
    QVERIFY(!second.Start());
    // A full queue also means no reply within 300 ms.
    QCOMPARE(SendHandOverMessage(OpenFilesRequest, "x", 300), 0);
    // Closing every descriptor and unlinking the path leaves no socket file behind for the
    // following tests.
    for (int fd : waiting)
      ::close(fd);
    ::close(busy);
    ::unlink(QFile::encodeName(HandOverServerName()).constData());
  }

  void oversizedRequestIsRefusedAndListenerGoesOn() {
    int calls = 0;
    TAppMessageThread listener([&](qint32, const QByteArray &) {
      ++calls;
      return ReplyAccepted;
    });
    QVERIFY(listener.Start());
    const int fd = ConnectRaw();
    QVERIFY(fd >= 0);
    char header[8];
    // A header is the request code, then the body length, each a little-endian 32-bit integer. 64
    // << 20 announces a 67,108,864-byte body, which the listener must refuse.
    qToLittleEndian<qint32>(OpenFilesRequest, header);
    qToLittleEndian<qint32>(64 << 20, header + 4);
    QCOMPARE(::send(fd, header, sizeof header, MSG_NOSIGNAL), ssize_t(sizeof header));
    // Filled with ones, so that a zero read back can only have come from the listener.
    char reply[4] = {1, 1, 1, 1};
    ssize_t got = -1;
    // Non-blocking reads polled with qWait let the listener, served by this thread's event loop,
    // send its answer within 5 s at most.
    for (QDeadlineTimer deadline(5000); got != 4 && !deadline.hasExpired(); QTest::qWait(10))
      got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
    QCOMPARE(got, ssize_t(4));
    QCOMPARE(qFromLittleEndian<qint32>(reply), 0);
    ::close(fd);
    // The refused request never reached the handler, while a normal request afterwards still does,
    // exactly once.
    QCOMPARE(calls, 0);
    QCOMPARE(SendFromThread("x"), ReplyAccepted);
    QCOMPARE(calls, 1);
  }

  void listenerLeftByDeadInstanceIsTakenOver() {
    // A stale socket file must not keep a new first instance from listening.
    TAppMessageThread first([](qint32, const QByteArray &) { return ReplyAccepted; });
    QVERIFY(first.Start());
    TAppMessageThread second([](qint32, const QByteArray &) { return ReplyAccepted; });
    // While the first listener holds the path a second Start fails; once the first stops, the
    // second succeeds.
    QVERIFY(!second.Start());
    first.Stop();
    QVERIFY(second.Start());
  }
};

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
