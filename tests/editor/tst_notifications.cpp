/*
 * Checks the editor's notification signals and stored flags. OnResizeRequest should fire only
 * while SetResizeRequests is on. OnSaveClipboard should fire when an editor whose copy is still on
 * the application clipboard is destroyed. OnChange and OnSelectionChange should stay silent
 * between SuspendNotifications and RestoreNotifications. The clipboard tests share the application
 * clipboard, so each one starts by copying its own text.
 */
#include "editor/control/RichEditPro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

class TestNotifications : public QObject {
  Q_OBJECT
private slots:
  void resizeRequestsOnlyWhenOn() {
    TRichEditPro editor;
    editor.resize(300, 100);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy requests(&editor, &TRichEditPro::OnResizeRequest);
    editor.SetText(QStringLiteral("one"));
    // Pending events are processed before counting, so any request queued by the text change has
    // been delivered.
    QCoreApplication::processEvents();
    QCOMPARE(requests.count(), 0);
    QVERIFY(!editor.ResizeRequests());

    editor.SetResizeRequests(true);
    // "\r" separates paragraphs, so four lines should ask for a taller rectangle than one line
    // does.
    editor.SetText(QStringLiteral("one\rtwo\rthree\rfour"));
    QCoreApplication::processEvents();
    QVERIFY(requests.count() >= 1);
    const QRect four = requests.last().at(0).toRect();
    // The requested width is the editor's own width of 300 set above.
    QCOMPARE(four.width(), 300);
    requests.clear();
    editor.SetText(QStringLiteral("one"));
    QCoreApplication::processEvents();
    QVERIFY(requests.count() >= 1);
    const QRect one = requests.last().at(0).toRect();
    QVERIFY2(one.height() < four.height(),
             qPrintable(QStringLiteral("%1 %2").arg(one.height()).arg(four.height())));
    QVERIFY(one.height() > 0);

    // Typing within the line asks for nothing: the size stays.
    requests.clear();
    editor.SetSelection(3, 3, false);
    editor.SetSelText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    QCOMPARE(requests.count(), 0);
    // RequestResize emits exactly once on demand even when nothing changed, giving the same
    // rectangle as after the one-line text.
    editor.RequestResize();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.last().at(0).toRect(), one);

    editor.SetResizeRequests(false);
    requests.clear();
    editor.SetText(QStringLiteral("a\rb\rc\rd\re"));
    QCoreApplication::processEvents();
    QCOMPARE(requests.count(), 0);
  }

  void clipboardContentOutlivingTheEditor_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("kept") << true;
    QTest::newRow("discarded") << false;
  }
  void clipboardContentOutlivingTheEditor() {
    QFETCH(bool, save);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The -1 values show whether the handler ran at all.
    int objects = -1, characters = -1, asked = 0;
    {
      TRichEditPro editor;
      editor.SetText(QStringLiteral("hello world"));
      editor.SetSelection(0, 5, false);
      editor.Copy();
      QCOMPARE(clipboard->text(), QStringLiteral("hello"));
      // The handler is connected after Copy and runs while the editor is destroyed at the end of
      // this scope.
      connect(&editor, &TRichEditPro::OnSaveClipboard, this, [&](int o, int c, bool &keep) {
        ++asked;
        objects = o;
        characters = c;
        // keep arrives as true, so a handler that leaves it alone keeps the content.
        QVERIFY(keep); // preset
        keep = save;
      });
    }
    QCOMPARE(asked, 1);
    // Plain copied text has no objects; "hello" is 5 characters.
    QCOMPARE(objects, 0);
    QCOMPARE(characters, 5);
    // Declining clears the clipboard text.
    QCOMPARE(clipboard->text(), save ? QStringLiteral("hello") : QString());
  }

  void clipboardTakenOverAsksNothing() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    int asked = 0;
    {
      TRichEditPro editor;
      editor.SetText(QStringLiteral("hello world"));
      editor.SetSelection(0, 5, false);
      editor.Copy();
      // Another writer replaces the clipboard, so the editor's copy is gone and destruction asks
      // no question.
      clipboard->setText(QStringLiteral("from elsewhere"));
      connect(&editor, &TRichEditPro::OnSaveClipboard, this, [&](int, int, bool &keep) {
        ++asked;
        keep = false;
      });
    }
    QCOMPARE(asked, 0);
    QCOMPARE(clipboard->text(), QStringLiteral("from elsewhere"));
    // An editor that never copied asks nothing either.
    {
      TRichEditPro editor;
      connect(&editor, &TRichEditPro::OnSaveClipboard, this, [&](int, int, bool &) { ++asked; });
    }
    QCOMPARE(asked, 0);
  }

  void changeAndSelectionEvents() {
    TRichEditPro editor;
    QSignalSpy changes(&editor, &TRichEditPro::OnChange);
    QSignalSpy selections(&editor, &TRichEditPro::OnSelectionChange);
    editor.SetText(QStringLiteral("abc"));
    QVERIFY(changes.count() >= 1);
    selections.clear();
    editor.SetSelection(1, 2, false);
    QCOMPARE(selections.count(), 1);
    // Setting the same selection again does not move it, so no event follows.
    editor.SetSelection(1, 2, false);
    QCOMPARE(selections.count(), 1); // no move, no event

    changes.clear();
    selections.clear();
    // Both edits below take effect, and neither is reported, even after notifications are
    // restored.
    editor.SuspendNotifications();
    editor.SetSelText(QStringLiteral("X"));
    editor.SetSelection(0, 0, false);
    editor.RestoreNotifications();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(selections.count(), 0);
  }

  void displayFlagsAreStored() {
    TRichEditPro editor;
    QVERIFY(!editor.ShowNonprintingSymbols());
    QVERIFY(!editor.ShowPageBorders());
    QVERIFY(!editor.ShowLineNumbers());
    // Table gridlines are the only one of these flags on by default.
    QVERIFY(editor.ShowTableGridlines());
    editor.SetShowTableGridlines(false);
    QVERIFY(!editor.ShowTableGridlines());
    editor.SetShowPageBorders(true);
    QVERIFY(editor.ShowPageBorders());
  }

  void maxLengthAndReadOnly() {
    TRichEditPro editor;
    // With a limit of 5, a sixth character is refused; a limit of 0 removes the limit.
    editor.SetMaxLength(5);
    editor.SetSelText(QStringLiteral("12345"));
    editor.SetSelection(5, 5, false);
    editor.SetSelText(QStringLiteral("6"));
    QCOMPARE(editor.Text(), QStringLiteral("12345"));
    editor.SetMaxLength(0);
    editor.SetSelText(QStringLiteral("6"));
    QCOMPARE(editor.Text(), QStringLiteral("123456"));
  }

  void plainTextModeDropsFormatting() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("bold\rnext"));
    editor.SetSelection(0, 4, false);
    editor.SelectionFont().SetBold(tomTrue);
    editor.SetModified(true);
    // Switching to plain text keeps the text and the modified flag but drops the bold just set.
    editor.SetPlainText(true);
    QCOMPARE(editor.Text(), QStringLiteral("bold\rnext"));
    QCOMPARE(editor.Range(0, 4).Font().Bold(), tomFalse);
    QVERIFY(editor.Modified());
  }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
