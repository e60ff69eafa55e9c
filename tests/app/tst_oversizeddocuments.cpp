#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/etf/EtfContainer.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "tests/support/ModalScript.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A document too large for the machine, named on the command line: the
// program says it cannot open it and leaves no window behind. The budget is
// lowered so that the documents that pass it stay small; they are made here.

class TestOversizedDocuments : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

private slots:
  void initTestCase() { SetDocumentMemoryBudget(qint64(8) << 20); }
  void cleanupTestCase() { SetDocumentMemoryBudget(0); }
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void refusedWithTheUsualMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("compressed .etf") << "bomb.etf";
    QTest::newRow("RTF") << "big.rtf";
    QTest::newRow("text") << "big.txt";
  }
  void refusedWithTheUsualMessage() {
    QFETCH(QString, name);
    const QString path = m_dir.filePath(name);
    const QByteArray rtf = "{\\rtf1 " + QByteArray(DocumentByteLimit(), 'a') + "}";
    QByteArray bytes = rtf;
    if (name.endsWith(QLatin1String(".etf")))
      QVERIFY(EncodeEtf(EtfCompressed, QString(), TCodePages().ansi, rtf, bytes));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    ModalScript script;
    script.then(PressButton(QMessageBox::Ok));
    TMainForm form({path});
    form.show();
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());
    QCOMPARE(script.messages, QStringList{path + QStringLiteral("\nCannot open the document!")});
    QCOMPARE(form.Documents().Documents().size(), 1);
    QVERIFY(IsUntitled(form.ActiveDocument()));
    QCOMPARE(form.ActiveDocument()->Editor()->TextLength(), 1);
  }
};

QTEST_MAIN(TestOversizedDocuments)
#include "tst_oversizeddocuments.moc"
