#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

// Insert ▸ Text File and Tools ▸ Export ▸ UNIX / Macintosh, used as a user
// does: the item of the real menu bar, the real file dialog.
namespace {

// The item reached by following captions from the menu bar, e.g. {"&Insert", "&Text File..."}.
QAction *MenuItem(TMainForm &form, const QStringList &captions) {
  QList<QAction *> items = form.menuBar()->actions();
  QAction *found = nullptr;
  for (const QString &caption : captions) {
    found = nullptr;
    for (QAction *item : items)
      if (item->text() == caption)
        found = item;
    if (!found)
      return nullptr;
    if (found->menu()) {
      // The menu is refreshed as it opens, just as when a user opens it.
      Q_EMIT found->menu()->aboutToShow();
      items = found->menu()->actions();
    }
  }
  return found;
}

void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the title and the type entries of the file dialog before choosing.
ModalScript::Step Expect(const QString &title, const QStringList &types, ModalScript::Step next) {
  return Inspect(
      [title, types](QWidget *w) {
        QCOMPARE(w->windowTitle(), title);
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(combo);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
          shown << combo->itemText(i);
        QCOMPARE(shown, types);
      },
      std::move(next));
}

} // namespace

class TestPlainTextCommands : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

private slots:
  // The dialogs of these commands open in the current folder.
  void initTestCase() { QVERIFY(QDir::setCurrent(m_dir.path())); }
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // The file's bytes go in as 8-bit text in place of the selection, whatever
  // their encoding, and the caret ends at the start of what came in.
  void insertTextFileReplacesTheSelection() {
    const QString file = m_dir.filePath(QStringLiteral("insert.txt"));
    WriteFile(file, "caf\xC3\xA9\r\nsecond");
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("before [gone] after"));
    editor->SetSelection(7, 13, true);

    QAction *item = MenuItem(form, {QStringLiteral("&Insert"), QStringLiteral("&Text File...")});
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    ModalScript script;
    script.then(Expect(QStringLiteral("Insert Text File"),
                       {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")},
                       ChooseFile(QString(), QStringLiteral("insert.txt"))));
    item->trigger();
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());

    QCOMPARE(editor->Text(), QString::fromLatin1("before caf\xC3\xA9\rsecond after"));
    QCOMPARE(editor->SelStart(), 7);
    QCOMPARE(editor->SelLength(), 0);
    QVERIFY(editor->Modified());
  }

  void insertTextFileCancelledChangesNothing() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("kept"));
    editor->SetModified(false);
    QAction *item = MenuItem(form, {QStringLiteral("&Insert"), QStringLiteral("&Text File...")});
    QVERIFY(item && item->isEnabled());
    ModalScript script;
    script.then(PressEscape());
    item->trigger();
    QVERIFY(script.waitFinished());
    QCOMPARE(editor->Text(), QStringLiteral("kept"));
    QVERIFY(!editor->Modified());
  }

  void exportWritesOneLinePerDisplayLine_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("UNIX") << "UNIX (LF only)..."
                          << "Export to UNIX Format" << QByteArray("one\ntwo \xE9t\xE9\n");
    QTest::newRow("Macintosh") << "Macintosh (CR only)..."
                               << "Export to Macintosh Format" << QByteArray("one\rtwo \xE9t\xE9\r");
  }
  // The document keeps its name, format and modified flag: an export is a copy.
  void exportWritesOneLinePerDisplayLine() {
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QByteArray, written);
    const QString target = m_dir.filePath(QStringLiteral("exported-") + QTest::currentDataTag());
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TDocumentForm *doc = form.ActiveDocument();
    doc->Editor()->SetText(QString::fromLatin1("one\rtwo \xE9t\xE9"));
    doc->Editor()->SetModified(true);
    const QString name = doc->FileName();

    QAction *item = MenuItem(form, {QStringLiteral("&Tools"), QStringLiteral("E&xport"), caption});
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    ModalScript script;
    script.then(Expect(title, {QStringLiteral("All Files (*.*)")},
                       ChooseFile(QString(), QFileInfo(target).fileName())));
    item->trigger();
    QVERIFY(script.waitFinished());
    QCOMPARE(script.unexpected, QStringList());

    QCOMPARE(ReadFile(target), written);
    QCOMPARE(doc->FileName(), name);
    QCOMPARE(doc->Record().DocumentFormat, quint8(FormatRtf));
    QVERIFY(doc->Editor()->Modified());
  }
};

QTEST_MAIN(TestPlainTextCommands)
#include "tst_plaintextcommands.moc"
