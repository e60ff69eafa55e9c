#include "editor/RichEditPro.h"

#include <QSignalSpy>
#include <QtTest>

class TestNotifications : public QObject {
  Q_OBJECT
private slots:
  void changeAndSelectionEvents() {
    TRichEditPro editor;
    QSignalSpy changes(&editor, &TRichEditPro::OnChange);
    QSignalSpy selections(&editor, &TRichEditPro::OnSelectionChange);
    editor.SetText(QStringLiteral("abc"));
    QVERIFY(changes.count() >= 1);
    selections.clear();
    editor.SetSelection(1, 2, false);
    QCOMPARE(selections.count(), 1);
    editor.SetSelection(1, 2, false);
    QCOMPARE(selections.count(), 1); // no move, no event

    changes.clear();
    selections.clear();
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
    QVERIFY(editor.ShowTableGridlines());
    editor.SetShowTableGridlines(false);
    QVERIFY(!editor.ShowTableGridlines());
    editor.SetShowPageBorders(true);
    QVERIFY(editor.ShowPageBorders());
  }

  void maxLengthAndReadOnly() {
    TRichEditPro editor;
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
    editor.SetPlainText(true);
    QCOMPARE(editor.Text(), QStringLiteral("bold\rnext"));
    QCOMPARE(editor.Range(0, 4).Font().Bold(), tomFalse);
    QVERIFY(editor.Modified());
  }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
