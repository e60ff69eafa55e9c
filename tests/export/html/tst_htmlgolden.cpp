// Pages the converter writes, compared with the pages kept beside their
// documents in tests/data/export/html (NAME.rtf or NAME.txt beside
// NAME.html; "-links" in the name switches the link schemes on). Every page
// must also pass tidy. regenerate.sh there rewrites the kept pages.
#include "export/html/RtfToHtml.h"
#include "tests/support/HtmlPageChecks.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString GoldenFolder() { return TestDataPath(QStringLiteral("export/html")); }

THtmlPageOptions OptionsFor(const QFileInfo &input) {
  THtmlPageOptions o;
  o.plain = input.suffix() == QLatin1String("txt");
  o.linkSchemes = input.completeBaseName().contains(QLatin1String("-links"));
  o.title = input.completeBaseName();
  return o;
}

} // namespace

class TestHtmlGolden : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty())
      QFAIL("tidy is not installed (build.sh test_packages)");
  }

  void pages_data() {
    QTest::addColumn<QString>("input");
    const QDir dir(GoldenFolder());
    const QStringList inputs =
        dir.entryList({QStringLiteral("*.rtf"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    QVERIFY(!inputs.isEmpty());
    for (const QString &name : inputs)
      QTest::newRow(qPrintable(name)) << dir.filePath(name);
  }

  void pages() {
    QFETCH(QString, input);
    const QFileInfo info(input);
    const QByteArray page = ConvertToHtml(ReadTestFile(input), OptionsFor(info));
    const QString expectedPath = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".html");
    if (qEnvironmentVariableIsSet("SCRIBORA_REGENERATE_GOLDEN"))
      WriteTestFile(expectedPath, page);
    QCOMPARE(QString::fromUtf8(page), QString::fromUtf8(ReadTestFile(expectedPath)));
    QCOMPARE(CheckHtmlNesting(page), QString());
    QCOMPARE(TidyComplaints(page), QString());
  }
};

QTEST_GUILESS_MAIN(TestHtmlGolden)
#include "tst_htmlgolden.moc"
