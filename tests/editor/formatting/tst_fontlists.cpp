/*
 * Qt Test cases for four font helpers: the size list, size text parsing, the recent fonts list and
 * the preview text. FontSizeList takes a family plus a face lookup, either injected by a test or
 * the system font database. A scalable face gives the sixteen standard sizes; bitmap-only faces
 * give their own sizes rounded, sorted and listed once. ParseFontSize returns a value or reports a
 * message, which MessageRecorder captures. TRecentFonts keeps seven names newest first, saves them
 * under numbered keys and loads them back until the first missing number.
 */
#include "editor/formatting/FontPreviewText.h"
#include "editor/formatting/FontSizeList.h"
#include "editor/formatting/FontSizeText.h"
#include "editor/formatting/RecentFonts.h"
#include "tests/support/TestSupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The sixteen standard sizes listed for any scalable face.
const QStringList kSixteen = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "36", "48", "72"};
}

class TestFontLists : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void sizeList_data() {
    QTest::addColumn<QList<double>>("bitmapSizes"); // before the scalable one, if any
    QTest::addColumn<bool>("scalable");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("scalable") << QList<double>{} << true << kSixteen;
    // A scalable face anywhere among the faces gives the standard list, so the bitmap 13 is not
    // added.
    QTest::newRow("bitmap then scalable") << QList<double>{13} << true << kSixteen;
    QTest::newRow("bitmap sorted, rounded, once")
        << QList<double>{12, 8.4, 10, 12.2, 7.6, 24} << false << QStringList{"8", "10", "12", "24"};
    QTest::newRow("no fonts") << QList<double>{} << false << QStringList{};
  }
  void sizeList() {
    QFETCH(QList<double>, bitmapSizes);
    QFETCH(bool, scalable);
    QFETCH(QStringList, list);
    // The lookup ignores the family and returns the row's bitmap faces, followed by one scalable
    // face if the row asks for it.
    const auto faces = [&](const QString &) {
      QList<TFontFace> f;
      for (double p : bitmapSizes)
        f.append({false, p});
      if (scalable)
        f.append({true, 0});
      return f;
    };
    QCOMPARE(FontSizeList(QStringLiteral("Face"), faces), list);
  }

  // An empty family is looked up as "Arial".
  void emptyNameAsksForArial() {
    QString asked;
    FontSizeList(QString(), [&](const QString &family) {
      asked = family;
      return QList<TFontFace>{};
    });
    QCOMPARE(asked, QStringLiteral("Arial"));
  }

  // Uses the real font database and skips where the face is not installed.
  void systemScalableFace() {
    const QString family = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::families().contains(family))
      QSKIP("DejaVu Sans is not installed");
    QCOMPARE(FontSizeList(family), kSixteen);
  }

  void missingFaceListsItsSubstitute_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("empty name") << QString();
    QTest::newRow("absent face") << "Times New Roman";
  }
  void missingFaceListsItsSubstitute() {
    QFETCH(QString, family);
    // Resolves the same substitute the system would use. The test runs only when that substitute
    // scales smoothly and so must give the standard sizes.
    const QString substitute = QFontInfo(QFont(family.isEmpty() ? QStringLiteral("Arial") : family)).family();
    if (!QFontDatabase::isSmoothlyScalable(substitute))
      QSKIP("no scalable substitute face installed");
    QCOMPARE(FontSizeList(family), kSixteen);
  }

  void sizeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("fraction") << "10.5" << true << 10.5;
    QTest::newRow("blanks") << " 9 " << true << 9.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("unit") << "12pt" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
  }
  void sizeText() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Any message ParseFontSize reports is captured, so a failing row must produce exactly one
    // message quoting its text.
    MessageRecorder recorder;
    const std::optional<double> size = ParseFontSize(text);
    QCOMPARE(size.has_value(), ok);
    if (ok) {
      QCOMPARE(*size, value);
      QVERIFY(recorder.messages.isEmpty());
    } else {
      QCOMPARE(recorder.texts(),
               QStringList{QStringLiteral("'%1' is not a valid floating point value").arg(text)});
    }
  }

  // After nine adds only Face 9 down to Face 3 remain. The later "face 5" replaces "Face 5"
  // regardless of case and goes to the front in its new spelling.
  void recentFontsKeepSevenNewestFirst() {
    TRecentFonts fonts;
    for (int i = 1; i <= 9; ++i)
      fonts.Add(QStringLiteral("Face %1").arg(i));
    fonts.Add(QStringLiteral("face 5"));
    QCOMPARE(fonts.Names(),
             (QStringList{"face 5", "Face 9", "Face 8", "Face 7", "Face 6", "Face 4", "Face 3"}));
  }

  // Save writes the oldest name as Font1 and the newest under the highest number, and removes the
  // stale Font3. Loading restores the same newest-first order.
  void recentFontsStoredNewestUnderHighestNumber() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.conf"));
    TRecentFonts fonts;
    fonts.Add(QStringLiteral("Old"));
    fonts.Add(QStringLiteral("New"));
    {
      QSettings s(path, QSettings::IniFormat);
      s.setValue(QStringLiteral("MRUFonts/Font3"), QStringLiteral("Stale"));
      fonts.Save(s);
    }
    QSettings s(path, QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("MRUFonts/Font1")).toString(), QStringLiteral("Old"));
    QCOMPARE(s.value(QStringLiteral("MRUFonts/Font2")).toString(), QStringLiteral("New"));
    QVERIFY(!s.contains(QStringLiteral("MRUFonts/Font3")));
    TRecentFonts read;
    read.Load(s);
    QCOMPARE(read.Names(), fonts.Names());
  }

  // Font3 is missing, so Font4 is never read, and the two loaded names come back newest first.
  void recentFontsReadingStopsAtGap() {
    QTemporaryDir dir;
    QSettings s(dir.filePath(QStringLiteral("store.conf")), QSettings::IniFormat);
    s.setValue(QStringLiteral("MRUFonts/Font1"), QStringLiteral("A"));
    s.setValue(QStringLiteral("MRUFonts/Font2"), QStringLiteral("B"));
    s.setValue(QStringLiteral("MRUFonts/Font4"), QStringLiteral("D"));
    TRecentFonts read;
    read.Load(s);
    QCOMPARE(read.Names(), (QStringList{"B", "A"}));
  }

  // Empty or blank text gives the "AaBbYyZz" sample. Otherwise the text is trimmed and paragraph
  // marks become spaces, with the trailing one dropped.
  void previewText_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("preview");
    QTest::newRow("empty") << ""
                           << "AaBbYyZz";
    QTest::newRow("blanks only") << " \t\r"
                                 << "AaBbYyZz";
    QTest::newRow("trimmed") << "  word\t"
                             << "word";
    QTest::newRow("paragraphs") << "one\rtwo\r"
                                << "one two";
  }
  void previewText() {
    QFETCH(QString, target);
    QFETCH(QString, preview);
    QCOMPARE(FontPreviewText(target), preview);
  }
};

QTEST_MAIN(TestFontLists)
#include "tst_fontlists.moc"
