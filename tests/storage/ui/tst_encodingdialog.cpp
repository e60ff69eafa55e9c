/*
 * Checks the encoding dialog directly and through its modal helper: the five radio items, which
 * one is preselected for each code, and what ChooseEncoding returns on a double click or on
 * closing. The modal tests queue a zero-delay timer that fires once the dialog's event loop is
 * running and then act on the active modal widget.
 */
#include "storage/ui/EncodingDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class TestEncodingDialog : public QObject {
  Q_OBJECT
private slots:
  void itemsAndPreselection_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("selected");
    for (int c = 1; c <= 5; ++c)
      QTest::addRow("%d", c) << c << c;
    // Codes outside 1 to 5, here 0 and 6, preselect the first item.
    QTest::newRow("auto falls back to ANSI") << 0 << 1;
    QTest::newRow("prompt falls back to ANSI") << 6 << 1;
  }
  void itemsAndPreselection() {
    QFETCH(int, code);
    QFETCH(int, selected);
    TfrmFileType dialog(QStringLiteral("Open File As"), quint8(code));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open File As"));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("Select file encoding"));
    QStringList items;
    for (QRadioButton *b : dialog.findChildren<QRadioButton *>())
      items << b->text();
    QCOMPARE(items, (QStringList{"Windows (ANSI)", "MS-DOS (OEM)", "Unicode (UTF-16)", "Unicode (big-endian)",
                                 "UTF-8"}));
    QCOMPARE(int(dialog.Encoding()), selected);
  }

  void doubleClickActsAsOk() {
    QTimer::singleShot(0, [] {
      auto *dialog = qobject_cast<TfrmFileType *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      // at(4) is the fifth button, "UTF-8", whose code is 5; the double click alone must end the
      // dialog with that choice.
      QRadioButton *utf8 = dialog->findChildren<QRadioButton *>().at(4);
      QTest::mouseDClick(utf8, Qt::LeftButton);
    });
    QCOMPARE(ChooseEncoding(QStringLiteral("Save File As"), 1), std::optional<quint8>(5));
  }

  void cancelReportsNothingChosen() {
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QCOMPARE(ChooseEncoding(QStringLiteral("Save File As"), 3), std::nullopt);
  }
};

QTEST_MAIN(TestEncodingDialog)
#include "tst_encodingdialog.moc"
