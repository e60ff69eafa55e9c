/*
 * Checks the character map: the text shown in each grid cell for a given subset and code page, the
 * subset and special-character tables, the code and shortcut labels, and the HTML for a byte. It
 * also checks the dialog's stored settings and its insert, copy and preview path. init removes the
 * settings file so each test starts from defaults. TfrmCharMap takes an insert callback, reads its
 * font, subset and HTML choices from the CharMap section when built, and writes them back when
 * destroyed.
 */
#include "commands/insert/CharacterMap.h"
#include "commands/insert/CharacterMapDialog.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace CharacterMap;

class TestCharacterMap : public QObject {
  Q_OBJECT
private slots:
  void init() { QFile::remove(SettingsFilePath()); }

  void cells_data() {
    QTest::addColumn<int>("subset");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    // Subset 0 starts at byte 32, so cell n shows byte n + 32: cell 201 is byte 233, cell 97 is
    // byte 129 and cell 223 is byte 255.
    QTest::newRow("first byte is the space") << 0 << 0 << "windows-1252"
                                             << " ";
    QTest::newRow("byte 233 in windows-1252") << 0 << 201 << "windows-1252" << QString::fromUtf8("é");
    // Subset 0 decodes each byte with the code page given, so the same byte shows a different
    // letter.
    QTest::newRow("byte 233 in windows-1251") << 0 << 201 << "windows-1251" << QString::fromUtf8("й");
    QTest::newRow("undefined byte 129 is empty") << 0 << 97 << "windows-1252" << QString();
    QTest::newRow("last byte") << 0 << 223 << "windows-1252" << QString::fromUtf8("ÿ");
    QTest::newRow("cyrillic first") << 9 << 0 << "windows-1252" << QString::fromUtf8("Ѐ");
    // Subset 9 starts at U+0400, so its last cell, 223, is U+04DF.
    QTest::newRow("cyrillic reaches 0x04DF only") << 9 << 223 << "windows-1252" << QString(QChar(0x04DF));
    // Cells beyond a subset's range come back empty.
    QTest::newRow("basic latin past its end") << 1 << 95 << "windows-1252" << QString();
    QTest::newRow("specials past 0xFFFF") << 31 << 16 << "windows-1252" << QString();
  }
  void cells() {
    QFETCH(int, subset);
    QFETCH(int, cell);
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QCOMPARE(CellText(subset, cell, codePage), text);
  }

  void subsetsAndSpecials() {
    QCOMPARE(int(Subsets().size()), 32);
    QCOMPARE(QString::fromLatin1(Subsets()[0].name), QStringLiteral("Windows ANSI (8-bit)"));
    QCOMPARE(int(SpecialCharacters().size()), 19);
    QString inserted;
    // Joining the characters checks their order as well as their count.
    for (const TSpecialCharacter &s : SpecialCharacters())
      inserted += QChar(s.character);
    QCOMPARE(inserted, QString::fromUtf8("—–\u2011\u00AD\u00A0©®™§¶…‘’“”«»„“"));
  }

  void labels() {
    // In subset 0 the code is the byte with two hex digits and the shortcut is Alt plus four
    // decimal digits. In Unicode subsets the code has four hex digits and the shortcut is the hex
    // code followed by Alt+X. A negative code gives an empty label.
    QCOMPARE(SymbolCodeLabel(0, 233), QStringLiteral("Symbol code: 233 (0xe9)"));
    QCOMPARE(ShortcutLabel(0, 65), QStringLiteral("Shortcut key: Alt+0065"));
    QCOMPARE(SymbolCodeLabel(9, 0x0416), QStringLiteral("Symbol code: 1046 (0x0416)"));
    QCOMPARE(ShortcutLabel(9, 0x0416), QStringLiteral("Shortcut key: 0416, Alt+X"));
    QCOMPARE(SymbolCodeLabel(0, -1), QString());
  }

  // The named entity only where the byte is the same ISO 8859-1 character.
  void html_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("html");
    QTest::newRow("quote") << 34 << "windows-1252"
                           << "&quot;";
    QTest::newRow("ampersand") << 38 << "windows-1252"
                               << "&amp;";
    QTest::newRow("less than") << 60 << "windows-1252"
                               << "&lt;";
    QTest::newRow("letter") << 65 << "windows-1252"
                            << "A";
    QTest::newRow("e acute") << 233 << "windows-1252"
                             << "&eacute;";
    QTest::newRow("no-break space") << 160 << "windows-1252"
                                    << "&nbsp;";
    QTest::newRow("y diaeresis") << 255 << "windows-1252"
                                 << "&yuml;";
    // The long dash and trademark bytes come out as numeric references to the byte value itself,
    // while the ellipsis at 133 comes out as its character.
    QTest::newRow("long dash") << 151 << "windows-1252"
                               << "&#151;";
    QTest::newRow("trademark") << 153 << "windows-1252"
                               << "&#153;";
    QTest::newRow("dots stay themselves") << 133 << "windows-1252" << QString::fromUtf8("…");
    // In windows-1251, byte 233 is a Cyrillic letter, so it gets a reference to its code point,
    // 1081, instead of &eacute;.
    QTest::newRow("cyrillic short i is no e acute") << 233 << "windows-1251"
                                                    << "&#1081;";
    QTest::newRow("no-break space in 1251") << 160 << "windows-1251"
                                            << "&nbsp;";
    QTest::newRow("long dash in 1251") << 151 << "windows-1251"
                                       << "&#151;";
  }
  void html() {
    QFETCH(int, byte);
    QFETCH(QString, codePage);
    QFETCH(QString, html);
    QCOMPARE(HtmlForByte(byte, codePage), html);
  }

  // Values that are no choice read as the defaults; closing writes the choices.
  void settingsReadAndWritten() {
    QVERIFY(
        WriteString(QStringLiteral("CharMap"), QStringLiteral("Font"), QStringLiteral("No Such Font 123")));
    QVERIFY(WriteString(QStringLiteral("CharMap"), QStringLiteral("Subset"), QStringLiteral("99")));
    QVERIFY(WriteString(QStringLiteral("CharMap"), QStringLiteral("HTML"), QStringLiteral("yes please")));
    {
      // The map lives only in this scope, so its destructor has written the changed subset and
      // HTML choice before they are read back.
      TfrmCharMap map({}, {});
      // An unknown font name selects the first entry, and invalid subset or HTML values select
      // their defaults.
      QCOMPARE(map.FontBox()->currentIndex(), 0);
      QCOMPARE(map.FontBox()->currentText(), QStringLiteral("(normal text)"));
      QCOMPARE(map.SubsetBox()->currentIndex(), 0);
      QVERIFY(!map.HtmlBox()->isChecked());
      map.SubsetBox()->setCurrentIndex(9);
      map.HtmlBox()->setChecked(true);
    }
    QCOMPARE(ReadInt(QStringLiteral("CharMap"), QStringLiteral("Subset"), -1), 9);
    QCOMPARE(ReadBool(QStringLiteral("CharMap"), QStringLiteral("HTML"), false), true);
    TfrmCharMap again({}, {});
    QCOMPARE(again.SubsetBox()->currentIndex(), 9);
    QVERIFY(again.HtmlBox()->isChecked());
  }

  void insertCopyAndPreview() {
    Options().AnsiCodePage = QStringLiteral("windows-1252");
    QStringList inserted;
    TfrmCharMap map([&inserted](const QString &text, const QString &) { inserted << text; }, {});
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    TCharGrid *grid = map.Grid();
    const QPoint cell = grid->CellRect(201).center(); // byte 233
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, cell);
    // Pressing a cell starts a preview that grabs the mouse, and both labels follow the pressed
    // cell.
    QVERIFY(grid->Previewing());
    QCOMPARE(QWidget::mouseGrabber(), grid);
    QCOMPARE(map.CodeLabel()->text(), QStringLiteral("Symbol code: 233 (0xe9)"));
    QCOMPARE(map.ShortcutLabel()->text(), QStringLiteral("Shortcut key: Alt+0233"));
    // Held past the grid's edge, the selection stays on its last column.
    QMouseEvent away(QEvent::MouseMove, QPointF(grid->width() + 50, cell.y()), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &away);
    // The grid is 28 cells wide and cell 201 is in row 7, so dragging past the right edge selects
    // 7*28+27 = 223.
    QCOMPARE(grid->Selected(), 7 * 28 + 27);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, cell);
    // Releasing ends the preview and frees the mouse.
    QVERIFY(!grid->Previewing());
    QVERIFY(!QWidget::mouseGrabber());
    grid->Select(201);
    // Insert hands the cell's text to the callback, and with HTML checked it hands over the
    // entity; Copy puts the same entity on the clipboard.
    map.Insert();
    map.HtmlBox()->setChecked(true);
    map.Insert();
    map.Copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("&eacute;"));
    map.Tabs()->setCurrentIndex(1);
    // Item 7 on the special tab is the trademark sign, which is inserted as the character even
    // with HTML checked.
    map.SpecialList()->setCurrentItem(map.SpecialList()->topLevelItem(7));
    map.Insert();
    QCOMPARE(inserted,
             QStringList({QString::fromUtf8("é"), QStringLiteral("&eacute;"), QString::fromUtf8("™")}));
  }
};

QTEST_MAIN(TestCharacterMap)
#include "tst_charactermap.moc"
