/*
 * Tests the help commands in three parts: the four-number version text from FileVersionText, the
 * URL each web command opens, and the error reported when the help file is absent.
 * ConnectHelpCommands wires the table's help commands to an opener passed in as a function, so
 * each test records the URLs or counts the calls instead of launching anything.
 */
#include "app/commands/CommandHelp.h"
#include "app/commands/CommandTable.h"
#include "settings/Options.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

class TestCommandHelp : public QObject {
  Q_OBJECT

private slots:
  void fileVersionHasFourNumbers_data();
  void fileVersionHasFourNumbers();
  void commandOpensItsPage_data();
  void commandOpensItsPage();
  void missingHelpIsReported();
};

void TestCommandHelp::fileVersionHasFourNumbers_data() {
  QTest::addColumn<QString>("version");
  QTest::addColumn<QString>("text");
  QTest::newRow("two") << "0.1"
                       << "0.1.0.0";
  QTest::newRow("four") << "1.2.3.4"
                        << "1.2.3.4";
  QTest::newRow("five") << "1.2.3.4.5"
                        << "1.2.3.4";
  QTest::newRow("empty") << ""
                         << "0.0.0.0";
  QTest::newRow("not a number") << "2.x"
                                << "2.0.0.0";
}

void TestCommandHelp::fileVersionHasFourNumbers() {
  QFETCH(QString, version);
  QFETCH(QString, text);
  QCOMPARE(FileVersionText(version), text);
}

void TestCommandHelp::commandOpensItsPage_data() {
  QTest::addColumn<QString>("path");
  QTest::newRow("WebPageCmd") << "/";
  QTest::newRow("FileFeedbackCmd") << "/feedback.html";
  QTest::newRow("ToolsGetDictionaries") << "/downloads.html#spelling_dictionaries";
  QTest::newRow("ToolsGetPlugIns") << "/downloads.html#plugins";
  QTest::newRow("HelpCheckForUpdates") << "/update.html?ver=3.1.0.0";
}

void TestCommandHelp::commandOpensItsPage() {
  QFETCH(QString, path);
  QCoreApplication::setApplicationVersion(QStringLiteral("3.1"));
  QObject owner;
  TCommandTable table(&owner);
  QList<QUrl> opened;
  ConnectHelpCommands(table, [&](const QUrl &url) {
    opened << url;
    return true;
  });
  // The row's data tag is the command name. Each row triggers that command and expects exactly one
  // URL: the maker's web site from Options followed by the row's path.
  table.Command(QString::fromLatin1(QTest::currentDataTag()))->trigger();
  QCOMPARE(opened, QList<QUrl>{QUrl(Options().MakerWebSite + path)});
}

void TestCommandHelp::missingHelpIsReported() {
  // The test needs the help file to be absent at HelpFilePath. The command must then report
  // exactly one error whose text starts with that path, and it must never call the opener.
  QVERIFY(!QFile::exists(HelpFilePath()));
  MessageRecorder messages;
  QObject owner;
  TCommandTable table(&owner);
  int opens = 0;
  ConnectHelpCommands(table, [&](const QUrl &) { return ++opens > 0; });
  table.Command(QStringLiteral("FileHelpCmd"))->trigger();
  QCOMPARE(opens, 0);
  QCOMPARE(messages.messages.size(), 1);
  QCOMPARE(messages.messages.first().kind, MsgKind::Error);
  QVERIFY(messages.messages.first().text.startsWith(HelpFilePath()));
}

QTEST_MAIN(TestCommandHelp)
#include "tst_commandhelp.moc"
