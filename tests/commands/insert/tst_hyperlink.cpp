/*
 * Checks hyperlink commands end to end: the RTF written for a link, inserting a link into a
 * TRichEditPro and reading it back with HyperlinkAtCaret, removing it and undoing that, the
 * TfrmHyperlink dialog's rules for enabling OK and copying the URL into the text, and
 * OpenHyperlink's confirmation and warning paths. OpenHyperlink gets a counting lambda as its
 * opener, so nothing is launched. SetMessageHandler swaps in a lambda that records each message
 * and answers it. Every test that swaps the handler puts the old one back before its checks, so a
 * failing check still leaves later tests with the normal handler.
 */
#include "commands/insert/Hyperlink.h"
#include "commands/insert/HyperlinkDialog.h"
#include "commands/insert/HyperlinkOpen.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

class TestHyperlink : public QObject {
  Q_OBJECT
private slots:
  void rtfOfSimpleLink() {
    // The target sits quoted inside the HYPERLINK field instruction. The shown text uses colour 1,
    // which is the blue entry; the colour table's first entry is empty.
    QCOMPARE(HyperlinkRtf(QStringLiteral("Example"), QStringLiteral("http://example.com/")),
             QByteArrayLiteral("{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}{\\field{\\*\\fldinst{HYPERLINK "
                               "\"http://example.com/\" }}{\\fldrslt{\\cf1 Example}}}}"));
  }

  // Whatever the text and the target hold, the link read back is the same.
  void roundTrip_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("url");
    // Braces and backslashes are RTF syntax, so they must come back as plain characters and not as
    // groups or control words.
    QTest::newRow("braces and backslashes") << "a {b} \\c\\"
                                            << "http://x.org/{a}\\b";
    QTest::newRow("control word as text") << "\\par\\b bold?"
                                          << "http://x.org/\\par";
    QTest::newRow("non-ascii") << QString::fromUtf8("Grüße — привет 😀")
                               << QString::fromUtf8("http://x.org/ü");
    QTest::newRow("quotes in the text") << "say \"hi\""
                                        << "http://x.org/";
    QTest::newRow("long") << QString(10000, u'w') << "http://x.org/" + QString(10000, u'p');
  }
  void roundTrip() {
    QFETCH(QString, display);
    QFETCH(QString, url);
    TRichEditPro editor;
    // "before  after" has two spaces, and position 7 lies between them. The link therefore lands
    // with one space on each side, and position 8 is inside its first character.
    editor.SetText(QStringLiteral("before  after"));
    editor.SetSelection(7, 7, false);
    InsertHyperlink(editor, display, url);
    editor.SetSelection(8, 8, false);
    const std::optional<THyperlink> link = HyperlinkAtCaret(editor);
    QVERIFY(link);
    QVERIFY(link->stored);
    QCOMPARE(link->display, display);
    QCOMPARE(link->url, url);
    QCOMPARE(link->start, 7);
    QCOMPARE(editor.Text(), QStringLiteral("before ") + display + QStringLiteral(" after"));
  }

  // A quotation mark would end the quoted target early: it is written as %22.
  void quoteInUrlKeepsTheField() {
    TRichEditPro editor;
    // The editor is empty, so the link starts at 0 and caret position 1 lies inside "text".
    InsertHyperlink(editor, QStringLiteral("text"), QStringLiteral("http://x.org/?q=\"a b\""));
    editor.SetSelection(1, 1, false);
    const std::optional<THyperlink> link = HyperlinkAtCaret(editor);
    QVERIFY(link);
    // The space in the target is kept as it is; only the quotation marks become %22.
    QCOMPARE(link->url, QStringLiteral("http://x.org/?q=%22a b%22"));
    QCOMPARE(link->display, QStringLiteral("text"));
  }

  void sameTextAndUrlIsPlainText() {
    TRichEditPro editor;
    // When the shown text equals the URL, it goes in as plain text with no anchor. Position 2,
    // inside that text, is checked for this.
    InsertHyperlink(editor, QStringLiteral("http://x.org/"), QStringLiteral("http://x.org/"));
    QCOMPARE(editor.Text(), QStringLiteral("http://x.org/"));
    QTextCursor c(editor.document());
    c.setPosition(2);
    QVERIFY(!c.charFormat().isAnchor());
  }

  void removeKeepsTheText() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("x "));
    editor.SetSelection(2, 2, false);
    // "x " with the caret at 2 puts the link after the space, so position 3 is inside "site".
    InsertHyperlink(editor, QStringLiteral("site"), QStringLiteral("http://x.org/"));
    editor.SetSelection(3, 3, false);
    const std::optional<THyperlink> link = HyperlinkAtCaret(editor);
    QVERIFY(link);
    RemoveHyperlink(editor, *link);
    QCOMPARE(editor.Text(), QStringLiteral("x site"));
    editor.SetSelection(3, 3, false);
    QVERIFY(!HyperlinkAtCaret(editor));
    // A single Undo is enough to bring the anchor back.
    editor.Undo();
    editor.SetSelection(3, 3, false);
    QVERIFY(HyperlinkAtCaret(editor));
  }

  void noLinkAtCaret() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("plain words"));
    editor.SetSelection(3, 3, false);
    QVERIFY(!HyperlinkAtCaret(editor));
  }

  void dialogOkAndFollowingText() {
    // Both strings are empty, so there is no text and no URL, and OK starts disabled.
    TfrmHyperlink dialog{QString(), QString()};
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Hyperlink Properties"));
    QVERIFY(!dialog.OkButton()->isEnabled());
    // While nobody has typed into the display field, it copies the URL as the URL is typed.
    QTest::keyClicks(dialog.UrlEdit(), QStringLiteral("www.x.org"));
    QCOMPARE(dialog.Display(), QStringLiteral("www.x.org"));
    QVERIFY(dialog.OkButton()->isEnabled());
    // Once the display field has been typed into, further URL typing leaves it alone, so the "/a"
    // typed next does not reach it.
    QTest::keyClicks(dialog.DisplayEdit(), QStringLiteral(" site"));
    QTest::keyClicks(dialog.UrlEdit(), QStringLiteral("/a"));
    QCOMPARE(dialog.Display(), QStringLiteral("www.x.org site"));
    // An empty display text disables OK even though a URL is present.
    dialog.DisplayEdit()->clear();
    QVERIFY(!dialog.OkButton()->isEnabled());
  }

  void dialogKeepsGivenText() {
    // Text given at construction is kept, like typed text, so the URL typed next does not
    // overwrite it.
    TfrmHyperlink dialog(QStringLiteral("selected"), QString());
    QTest::keyClicks(dialog.UrlEdit(), QStringLiteral("http://a"));
    QCOMPARE(dialog.Display(), QStringLiteral("selected"));
  }

  // A link to a program runs it only when the user agrees; a link nothing
  // opens is named in a warning.
  void openAsksBeforeRunningPrograms_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("asks");
    QTest::newRow("document") << "notes.txt" << false << false;
    QTest::newRow("executable") << "tool" << true << true;
    QTest::newRow("launcher") << "app.desktop" << false << true;
  }
  void openAsksBeforeRunningPrograms() {
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFETCH(bool, asks);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every file gets the same shell-script line. The notes.txt row thus shows that content alone
    // brings no question; only the owner-execute bit or the .desktop name does.
    file.write("#!/bin/sh\n");
    file.close();
    if (executable)
      file.setPermissions(file.permissions() | QFile::ExeOwner);
    QStringList asked;
    // Answering No declines every question, so no program is run.
    const MessageHandler old = SetMessageHandler([&asked](const MessageRequest &r) {
      asked << r.text;
      return MsgResult::No;
    });
    int opened = 0;
    const bool result = OpenHyperlink(QUrl::fromLocalFile(path).toString(), [&opened](const QUrl &) {
      ++opened;
      return true;
    });
    SetMessageHandler(old);
    QCOMPARE(asked.size(), asks ? 1 : 0);
    if (asks)
      QVERIFY(asked.first().contains(path));
    // A declined question means the opener is never called and the result is false. The document
    // row opens once and returns true.
    QCOMPARE(opened, asks ? 0 : 1);
    QCOMPARE(result, !asks);
  }

  void openFailureNamesTheUrl() {
    QStringList warned;
    const MessageHandler old = SetMessageHandler([&warned](const MessageRequest &r) {
      warned << r.text;
      return MsgResult::Ok;
    });
    // An opener that reports failure makes OpenHyperlink return false and show one warning that
    // names the URL.
    const bool result = OpenHyperlink(QStringLiteral("zzz://nowhere/x"), [](const QUrl &) { return false; });
    SetMessageHandler(old);
    QVERIFY(!result);
    QCOMPARE(warned.size(), 1);
    QVERIFY2(warned.first().contains(QStringLiteral("zzz://nowhere/x")), qPrintable(warned.first()));
  }
};

QTEST_MAIN(TestHyperlink)
#include "tst_hyperlink.moc"
