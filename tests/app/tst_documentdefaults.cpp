#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "tests/support/ModalScript.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// What a new document starts with and what the formatting palettes offer, and
// how a file the program cannot read by itself is refused; through the real
// keys, menus and dialogs.
class TestDocumentDefaults : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  static void Show(TMainForm &form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ActiveDocument()->Editor()->setFocus();
  }
  static QByteArray ReadAll(const QString &name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

private slots:
  void init() { Options() = TOptions(); }

  // Default tab stops every half inch: Increase indents by that much, and the
  // saved file says 720 twips.
  void newDocumentTabsEveryHalfInch() {
    TMainForm form;
    Show(form);
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    QCOMPARE(editor->DefaultTabStop(), 36.0);
    QCOMPARE(editor->document()->defaultTextOption().tabStopDistance(), editor->logicalDpiX() / 2.0);
    QTest::keyClicks(editor, QStringLiteral("indented"));
    QTest::keyClick(editor, Qt::Key_BracketRight, Qt::ControlModifier);
    QCOMPARE(editor->Paragraph().FirstIndent(), 36.0);
    const QString name = m_dir.filePath(QStringLiteral("tabs.rtf"));
    ModalScript script;
    script.then(ChooseFile(QString(), name));
    QTest::keyClick(editor, Qt::Key_F12);
    QVERIFY(script.waitFinished());
    QVERIFY(script.unexpected.isEmpty());
    const QByteArray rtf = ReadAll(name);
    QVERIFY2(rtf.contains("\\deftab720"), rtf.left(200).constData());
  }

  // A new document in a window that showed a file with other tab stops has the
  // standard ones again.
  void closedDocumentLeavesNoTabStops() {
    const QString name = m_dir.filePath(QStringLiteral("narrow.rtf"));
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi\\deftab360 narrow tabs\\par}");
    f.close();
    TMainForm form;
    Show(form);
    form.Documents().OpenDocument(name, 0, false, false);
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    QCOMPARE(editor->DefaultTabStop(), 18.0);
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(form.Documents().Documents().size(), 1);
    QCOMPARE(form.ActiveDocument()->Editor()->DefaultTabStop(), 36.0);
  }

  // The colour palettes name the sixteen basic colours, and a name applies its colour.
  void palettesNameTheirColours_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("font colour") << "FontColorPalette";
    QTest::newRow("mark") << "MarkPalette";
  }
  void palettesNameTheirColours() {
    QFETCH(QString, palette);
    TMainForm form;
    Show(form);
    QMenu *menu = form.findChild<QMenu *>(palette);
    QVERIFY(menu);
    QStringList names;
    QHash<QString, QColor> colours;
    for (QAction *item : menu->actions()) {
      const QColor colour = item->data().value<QColor>();
      if (!item->isSeparator() && colour.isValid()) {
        names << item->text();
        colours.insert(item->text(), colour);
      }
    }
    QCOMPARE(names, (QStringList{"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                                 "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"}));
    QCOMPARE(colours.value("Gray"), QColor(0x80, 0x80, 0x80));
    QCOMPARE(colours.value("Silver"), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(colours.value("Lime"), QColor(0x00, 0xFF, 0x00));

    TRichEditPro *editor = form.ActiveDocument()->Editor();
    QTest::keyClicks(editor, QStringLiteral("coloured"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    for (QAction *item : menu->actions())
      if (item->text() == QLatin1String("Maroon"))
        item->trigger();
    const TColor code = palette == QLatin1String("MarkPalette") ? editor->SelAttributes().BackColor()
                                                                : editor->SelAttributes().Color();
    QCOMPARE(code, TColor(0x000080));
  }

  // A .docx named on the command line of a machine without LibreOffice: one
  // plain error naming the file and what is missing, no offer to download
  // anything, no tab left behind.
  void word2007WithoutLibreOffice() {
    const QString bin = m_dir.filePath(QStringLiteral("emptybin"));
    QDir().mkpath(bin);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    const QString name = m_dir.filePath(QStringLiteral("report.docx"));
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04");
    f.close();

    ModalScript script;
    QStringList buttons;
    script.then([&buttons](QWidget *w) {
      auto *box = qobject_cast<QMessageBox *>(w);
      QVERIFY(box);
      for (QAbstractButton *b : box->buttons())
        buttons << b->text();
      QTest::keyClick(w, Qt::Key_Escape);
    });
    TMainForm form({name});
    form.show();
    const bool answered = script.waitFinished();
    qputenv("PATH", oldPath);
    QVERIFY(answered);
    QVERIFY(script.unexpected.isEmpty());
    // The box shows the message's line break as a new line.
    QCOMPARE(script.messages,
             QStringList{name +
                         "\nOpening Word 2007 documents (*.docx, *.docm) needs LibreOffice, which is not "
                         "installed on this computer. Install LibreOffice and open the document again."});
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(form.findChild<QTabWidget *>()->count(), 1);
    QCOMPARE(form.Documents().Documents().size(), 1);
    QVERIFY(form.Documents().EmptyUntitledDocument());
  }
};

QTEST_MAIN(TestDocumentDefaults)
#include "tst_documentdefaults.moc"
