/*
 * Exercises the Insert menu, the typographic key shortcuts and the hyperlink commands through the
 * main window, as a user reaches them. Menu items are chosen with ChooseMenuItem, keys are sent
 * with QTest, and dialogs are answered by a ModalScript queued before the action. init resets and
 * saves the options before each test, so every window starts from defaults. Each test then checks
 * the editor text and caret. Where the program would open a web page, openExternally on the form's
 * context is replaced by a recorder.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "commands/insert/DateFormats.h"
#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

// The Insert menu and the link commands, as a user reaches them.
class TestInsertCommands : public QObject {
  Q_OBJECT
private slots:
  // The saved options are what the window reads at start, so they are written before each
  // TShownMainWindow is built.
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    Options().ShowTipsAtStartup = false;
    QVERIFY(SaveOptions());
  }

  void pageBreakFromTheMenu() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    // The caret at 3 falls between "one" and "two", where the page break character is expected.
    editor->SetText(QStringLiteral("onetwo"));
    editor->SetSelection(3, 3, false);
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Insert", "Page Break"}));
    QCOMPARE(TextModel::CharAt(*editor->document(), 3), TextModel::PageBreak);
  }

  void typographicShortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    // Each row pairs the key pressed with Ctrl+Alt with the single character the editor should
    // then hold.
    QTest::newRow("long dash") << int(Qt::Key_Minus) << QString::fromUtf8("—");
    QTest::newRow("copyright") << int(Qt::Key_C) << QString::fromUtf8("©");
    QTest::newRow("registered") << int(Qt::Key_R) << QString::fromUtf8("®");
    QTest::newRow("trademark") << int(Qt::Key_T) << QString::fromUtf8("™");
    QTest::newRow("dots") << int(Qt::Key_Period) << QString::fromUtf8("…");
  }
  void typographicShortcuts() {
    QFETCH(int, key);
    QFETCH(QString, typed);
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->setFocus();
    // With Ctrl held a letter types its control code, as a keyboard sends it;
    // the minus and the period type nothing.
    const QString text =
        key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1)) : QString();
    // For Key_C the text is the character with code 3 (C minus A plus 1), as a keyboard sends for
    // Ctrl+C; the shortcut must type its symbol instead of that code.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key(key), text, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(editor->Text(), typed);
  }

  void dateAndTime() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->setFocus();
    QString first;
    ModalScript script;
    // The first callable checks the dialog and records the row selected by default before pressing
    // Enter; the second does nothing further.
    script.then(Inspect(
        [&first](QWidget *dialog) {
          QCOMPARE(dialog->windowTitle(), QStringLiteral("Date and Time"));
          auto *list = dialog->findChild<QListWidget *>();
          QVERIFY(list);
          first = list->currentItem()->text();
          QTest::keyClick(dialog, Qt::Key_Return);
        },
        [](QWidget *) {}));
    // Ctrl+Shift+D opens the dialog. The inserted text must equal the default row, with the caret
    // just after it.
    QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(script.waitFinished());
    QVERIFY(!first.isEmpty());
    QCOMPARE(editor->Text(), first);
    QCOMPARE(editor->SelStart(), first.size());
  }

  void textFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("inserted text");
    f.close();
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    // The caret at 1 sits inside the brackets, so the file's text must land between them.
    editor->SetText(QStringLiteral("[]"));
    editor->SetSelection(1, 1, false);
    ModalScript script;
    // The file dialog step expects the text-file filter and answers with the written path.
    script.then(ChooseFile(QStringLiteral("Text Files (*.txt)"), path));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Insert", "Text File..."}));
    QVERIFY(script.waitFinished());
    QCOMPARE(editor->Text(), QStringLiteral("[inserted text]"));
  }

  void picture() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dot.png"));
    // A 5 by 5 red image saved as PNG is enough for a picture the editor can load.
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->setFocus();
    ModalScript script;
    script.then(ChooseFile(QString(), path));
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(script.waitFinished());
    // An inserted picture is one object replacement character in the text; script.unexpected stays
    // empty when no other dialog appeared.
    QCOMPARE(editor->Text(), QString(QChar::ObjectReplacementCharacter));
    QVERIFY(script.unexpected.isEmpty());
  }

  // No equation editor exists here: the command offers the download page of
  // the configured site, and only a Yes opens it.
  void equationOffersDownload_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("opened");
    // With no configured site, the default from a fresh TOptions is used, followed by the download
    // page path.
    QTest::newRow("yes") << int(QMessageBox::Yes) << QString()
                         << TOptions().MakerWebSite + QStringLiteral("/downloads.html#thirdparty");
    // The configured address ends in "/", yet the opened URL has a single slash before
    // "downloads.html", so the join does not double it.
    QTest::newRow("configured site") << int(QMessageBox::Yes) << QStringLiteral("http://mirror.example.net/")
                                     << QStringLiteral("http://mirror.example.net/downloads.html#thirdparty");
    // A file URL is not taken as a site, and the default site is used instead.
    QTest::newRow("not a web address")
        << int(QMessageBox::Yes) << QStringLiteral("file:///etc")
        << TOptions().MakerWebSite + QStringLiteral("/downloads.html#thirdparty");
    QTest::newRow("no") << int(QMessageBox::No) << QString() << QString();
  }
  void equationOffersDownload() {
    QFETCH(int, answer);
    QFETCH(QString, site);
    QFETCH(QString, opened);
    // Only rows with a site store one; the others keep the default restored by init.
    if (!site.isEmpty()) {
      Options().MakerWebSite = site;
      QVERIFY(SaveOptions());
    }
    TShownMainWindow w;
    QList<QUrl> urls;
    // Replaces the opener so nothing leaves the test: each URL is recorded and reported as opened.
    w.form.Context().openExternally = [&urls](const QUrl &url) {
      urls << url;
      return true;
    };
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("x"));
    ModalScript script;
    script.then(Inspect(
        [](QWidget *box) {
          const QString text = static_cast<QMessageBox *>(box)->text();
          QVERIFY(text.startsWith(QStringLiteral("Scribora uses the MathType equation editor to insert "
                                                 "mathematical equations. Do you wish to download it now?")));
          QVERIFY(text.contains(QStringLiteral("Note: The download is a free trial")));
        },
        PressButton(QMessageBox::StandardButton(answer))));
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Insert", "Equation..."}));
    QVERIFY(script.waitFinished());
    QVERIFY(script.unexpected.isEmpty());
    // Yes opens exactly one URL and No opens none; in both cases the document text stays "x".
    QCOMPARE(urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    QCOMPARE(editor->Text(), QStringLiteral("x"));
  }

  // Insert a link through its dialog, then the commands on the link at the caret.
  void hyperlinkCommands() {
    TShownMainWindow w;
    QList<QUrl> opened;
    w.form.Context().openExternally = [&opened](const QUrl &url) {
      opened << url;
      return true;
    };
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    // The two spaces with the caret at 4 between them make the link text land between "see " and "
    // now".
    editor->SetText(QStringLiteral("see  now"));
    editor->SetSelection(4, 4, false);
    editor->setFocus();
    ModalScript script;
    script.then([](QWidget *dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Hyperlink Properties"));
      auto *url = dialog->findChild<QLineEdit *>(QStringLiteral("edURL"));
      auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("edText"));
      TypeText(url, QStringLiteral("https://example.org/a"));
      text->selectAll();
      // The braces are typed as plain text and must appear in the document unchanged.
      TypeText(text, QStringLiteral("the {site}"));
      QTest::keyClick(url, Qt::Key_Return);
    });
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Insert", "Hyperlink..."}));
    QVERIFY(script.waitFinished());
    QCOMPARE(editor->Text(), QStringLiteral("see the {site} now"));

    TCommandTable &t = w.form.Commands();
    // Index 6 is the last "e" of "the", inside the link text.
    editor->SetSelection(6, 6, false);
    t.Command(QStringLiteral("EditSelectHyperlink"))->trigger();
    QCOMPARE(editor->SelText(), QStringLiteral("the {site}"));
    editor->SetSelection(6, 6, false);
    t.Command(QStringLiteral("EditCopyHyperlinkURL"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.org/a"));
    t.Command(QStringLiteral("EditOpenHyperlink"))->trigger();
    QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/a"))}));
    // Deleting the link keeps its text; LinkRangeAt then reports no link, with cpMin below zero.
    t.Command(QStringLiteral("EditDeleteHyperlink"))->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("see the {site} now"));
    QVERIFY(editor->LinkRangeAt(6).cpMin < 0);
    // Without a link at the caret the commands do nothing.
    t.Command(QStringLiteral("EditOpenHyperlink"))->trigger();
    QCOMPARE(opened.size(), 1);
  }
};

QTEST_MAIN(TestInsertCommands)
#include "tst_insertcommands.moc"
