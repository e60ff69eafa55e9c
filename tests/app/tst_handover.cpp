#include "app/DocumentForm.h"
#include "app/MainForm.h"
#include "app/SingleInstance.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A second start of the real program hands its files to the window running
// in this test process.
class TestHandOver : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

  QString file(const QString &name) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write("text of " + name.toUtf8());
    return dir.filePath(name);
  }

  QProcess *startSecond(const QStringList &args) {
    auto *p = new QProcess(this);
    p->setProgram(qEnvironmentVariable("SCRIBORA_BINARY"));
    p->setArguments(args);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start();
    return p;
  }

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void secondStartOpensFilesInFirstWindow() {
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    const QString a = file("a.txt"), bc = file("b c.txt");
    QElapsedTimer clock;
    clock.start();
    QProcess *second = startSecond({a, bc});
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 10000);
    QCOMPARE(second->exitCode(), 0);
    QTRY_COMPARE(w.DocumentList.size(), 2);
    QCOMPARE(w.DocumentList.at(0)->FileName(), a);
    QCOMPARE(w.DocumentList.at(1)->FileName(), bc);
    QCOMPARE(w.ActiveDocument->FileName(), bc);
  }

  void emptyLineBringsWindowForwardAndOpensNothing() {
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    QProcess *second = startSecond({});
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 10000);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(w.DocumentList.size(), 1);
    QCOMPARE(w.ActiveDocument->FileName(), QStringLiteral("Document1"));
  }

  void multipleInstancesDeclines() {
    TMainForm w;
    w.show();
    QTRY_VERIFY(!w.FirstShow);
    Options().MultipleInstances = true;
    QProcess *second = startSecond({file("m.txt")});
    // Declined: the new process opens its own window and keeps running.
    QTest::qWait(1500);
    QTRY_VERIFY(second->state() == QProcess::Running);
    QCOMPARE(w.DocumentList.size(), 1);
    second->kill();
    second->waitForFinished();
  }

  void nobodyListeningMeansNoReply() {
    QCOMPARE(SendHandOverMessage(OpenFilesRequest, QByteArray("\0", 1), 500), 0);
  }

  void listenerLeftByDeadInstanceIsTakenOver() {
    // A stale socket file must not keep a new first instance from listening.
    TAppMessageThread first([](qint32, const QByteArray &) { return ReplyAccepted; });
    QVERIFY(first.Start());
    TAppMessageThread second([](qint32, const QByteArray &) { return ReplyAccepted; });
    QVERIFY(!second.Start());
    first.Stop();
    QVERIFY(second.Start());
  }
};

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
