/*
 * Checks smaller insert commands: the date-and-time entries built for one moment in several
 * locales, the dialog that lists them, a page break inserted into a TRichEditPro, and the fixed
 * list of typographic characters with their command names.
 */
#include "commands/insert/DateFormats.h"
#include "commands/insert/DateTimeDialog.h"
#include "commands/insert/TypographicCharacters.h"
#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QtTest>

class TestInsertions : public QObject {
  Q_OBJECT
private slots:
  void dateEntries_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("ru_RU") << "ru_RU";
    QTest::newRow("ja_JP") << "ja_JP";
  }
  // No entry repeats the one before it; the two combined entries close the
  // list even when they repeat earlier ones.
  void dateEntries() {
    QFETCH(QString, locale);
    const QLocale l(locale);
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QStringList entries = DateTimeEntries(moment, l);
    // The loop stops before the last two entries, because those may repeat earlier ones.
    for (qsizetype i = 1; i < entries.size() - 2; ++i)
      QVERIFY2(entries.at(i) != entries.at(i - 1), qPrintable(entries.join(u'|')));
    // The ISO form 2024-03-05 is expected in every locale, whatever that locale's own date order.
    QVERIFY(entries.contains(QStringLiteral("2024-03-05")));
    QCOMPARE(entries.at(entries.size() - 2), l.toString(moment.date(), QLocale::ShortFormat) + u' ' +
                                                 l.toString(moment.time(), QLocale::ShortFormat));
    QCOMPARE(entries.last(), l.toString(moment.date(), QLocale::LongFormat) + u' ' +
                                 l.toString(moment.time(), QLocale::ShortFormat));
    QCOMPARE(entries.first(), l.toString(moment.date(), QLocale::ShortFormat));
  }

  void dateDialogRebuildsOnChange() {
    TfrmDateTime dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Date and Time"));
    QCOMPARE(dialog.List()->currentRow(), 0);
    // Setting the picker rebuilds the list for the new moment and selects row 0 again. The loop
    // then looks for the ISO entry of the new date.
    dialog.Picker()->setDateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59)));
    QCOMPARE(dialog.List()->currentRow(), 0);
    bool found = false;
    for (int i = 0; i < dialog.List()->count(); ++i)
      found |= dialog.List()->item(i)->text() == QStringLiteral("1999-12-31");
    QVERIFY(found);
    // Chosen gives the text of the current row.
    QCOMPARE(dialog.Chosen(), dialog.List()->item(0)->text());
  }

  // The caret stays before the break; the text after it starts a new page.
  void pageBreak() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("onetwo"));
    editor.SetSelection(3, 3, false);
    InsertPageBreak(editor);
    QCOMPARE(editor.Text().left(3), QStringLiteral("one"));
    // Position 3 holds a single page-break character, so "two" moves one place right, to positions
    // 4 to 7.
    QCOMPARE(TextModel::CharAt(*editor.document(), 3), TextModel::PageBreak);
    QCOMPARE(TextModel::Text(*editor.document(), 4, 7), QStringLiteral("two"));
    QCOMPARE(editor.SelStart(), 3);
  }

  void typographicCharacters() {
    QStringList names;
    QString characters;
    for (const TTypographicCommand &c : TypographicCommands()) {
      names << QLatin1String(c.command);
      characters += c.character;
    }
    // The order is checked as well as the content.
    QCOMPARE(names, QStringList({"InsertLongDashCmd", "InsertCopyrightCmd", "InsertRegisteredCmd",
                                 "InsertTrademarkCmd", "InsertDotsCmd"}));
    QCOMPARE(characters, QString::fromUtf8("—©®™…"));
  }
};

QTEST_MAIN(TestInsertions)
#include "tst_insertions.moc"
