/*
 * Checks the text conversion helpers that need no editor: title and sentence case, ROT13, HTML tag
 * clearing through a removal mask, code-page swaps between an ANSI and an OEM code page, and
 * locale-aware upper case. TitleSentence takes a flag that chooses title case or sentence case.
 * ClearHtmlMask marks the characters to drop and Without removes them. The default locale is set
 * to US English at the start; localeCase switches it to Turkish and back, so later tests keep the
 * English mapping.
 */
#include "commands/convert/TextConversions.h"

#include <QLocale>
#include <QtTest>

using namespace TextConversions;

class TestTextConversions : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  void titleAndSentence_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sentence");
    // Title case raises the letter after a hyphen or apostrophe as well as after a space, and
    // lowers the rest of each word; sentence case raises only the first letter after a terminator
    // or at the start.
    QTest::newRow("words and sentences") << "hello WORLD. foo-bar don't"
                                         << "Hello World. Foo-Bar Don't"
                                         << "Hello world. Foo-bar don't";
    // A period counts as a terminator even with no space after it.
    QTest::newRow("period without space") << "mr.smith"
                                          << "Mr.Smith"
                                          << "Mr.Smith";
    // A letter after a digit in the same word stays lower case in both modes.
    QTest::newRow("digit starts the word") << "1st place"
                                           << "1st Place"
                                           << "1st place";
    QTest::newRow("each paragraph") << "one\rtwo"
                                    << "One\rTwo"
                                    << "One\rTwo";
    // A line break starts a new word but not a new sentence.
    QTest::newRow("line break is no terminator") << "one\x0btwo"
                                                 << "One\x0bTwo"
                                                 << "One\x0btwo";
    QTest::newRow("question and exclamation") << "why? yes! ok"
                                              << "Why? Yes! Ok"
                                              << "Why? Yes! Ok";
    QTest::newRow("cell end starts a sentence") << "one\x07two"
                                                << "One\x07Two"
                                                << "One\x07Two";
    QTest::newRow("page break starts a sentence") << "one\x0ctwo"
                                                  << "One\x0cTwo"
                                                  << "One\x0cTwo";
    QTest::newRow("upper half letters")
        << QString::fromUtf8("ÉCOLE ÉTÉ") << QString::fromUtf8("École Été") << QString::fromUtf8("École été");
    // These letters lie outside the Basic Multilingual Plane and are surrogate pairs in QString;
    // each pair is cased as one letter.
    QTest::newRow("supplementary letters")
        << QString::fromUtf8("\U00010428\U00010429 x") << QString::fromUtf8("\U00010400\U00010429 X")
        << QString::fromUtf8("\U00010400\U00010429 x");
  }
  void titleAndSentence() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, sentence);
    QCOMPARE(TitleSentence(text, true), title);
    QCOMPARE(TitleSentence(text, false), sentence);
  }

  void rot13() {
    QCOMPARE(Rot13(u"Hello, World!"), QStringLiteral("Uryyb, Jbeyq!"));
    const QString mixed = QString::fromUtf8("Zebra ÄÖ 123 xyz");
    // Only ASCII letters rotate, so applying it twice gives back the input and Ä or Ö stay
    // unchanged.
    QCOMPARE(Rot13(Rot13(mixed)), mixed);
    QCOMPARE(Rot13(u"ÄÖ"), QString::fromUtf8("ÄÖ"));
  }

  void clearHtml_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("tags") << "<b>bold</b> text"
                          << "bold text";
    QTest::newRow("lone less-than") << "a < b"
                                    << "a < b";
    // A tag runs from < to the first > after it, so in <<a>> the second > is left over.
    QTest::newRow("nested") << "<<a>>"
                            << ">";
    QTest::newRow("entities stay") << "&amp;<i>x</i>"
                                   << "&amp;x";
    // Blanks at the ends are trimmed, except blanks before a paragraph end that is kept.
    QTest::newRow("trim blanks") << " \t <p> text </p>  "
                                 << "text";
    QTest::newRow("paragraph end at the end stays") << "<b>x</b>\r"
                                                    << "x\r";
    QTest::newRow("line break and page break stay") << "\x0b x \x0c"
                                                    << "\x0b x \x0c";
    QTest::newRow("blanks before a kept end stay") << "x  \r"
                                                   << "x  \r";
    // Text inside a tag that spans a paragraph end is dropped, but the paragraph end itself stays.
    QTest::newRow("tag across paragraphs keeps the paragraph end") << "a<b\rc>d"
                                                                   << "a\rd";
    // An opening < with no closing > after it, and everything following it, are kept.
    QTest::newRow("unclosed stops the scan") << "<a>x<y"
                                             << "x<y";
    // While a tag is open, a later > closes it, so "<y <b>" is dropped as one run.
    QTest::newRow("a later tag closes an open one") << "x<y <b>z"
                                                    << "xz";
  }
  void clearHtml() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(Without(text, ClearHtmlMask(text)), result);
  }

  void codePageSwap_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oemToAnsi");
    QTest::addColumn<QString>("result");
    // "é" is 0x82 in IBM437; read as windows-1252 0x82 is the low quote.
    QTest::newRow("ansi to oem") << QString::fromUtf8("é") << false << QString::fromUtf8("‚");
    QTest::newRow("oem to ansi") << QString::fromUtf8("‚") << true << QString::fromUtf8("é");
    QTest::newRow("box drawing read back") << QString::fromUtf8("Í") << true << QString::fromUtf8("═");
    QTest::newRow("ascii stays") << "Plain 123" << true << "Plain 123";
    // Control characters are passed through unchanged in both directions.
    QTest::newRow("controls stay") << "\t\x0b\x1a\x1c\x7f" << true << "\t\x0b\x1a\x1c\x7f";
    // Characters the source code page cannot encode are kept rather than replaced.
    QTest::newRow("missing in source code page stays")
        << QString::fromUtf8("Ж€") << false << QString::fromUtf8("Ж€");
    QTest::newRow("surrogate pair stays")
        << QString::fromUtf8("\U0001F600") << true << QString::fromUtf8("\U0001F600");
  }
  void codePageSwap() {
    QFETCH(QString, text);
    QFETCH(bool, oemToAnsi);
    QFETCH(QString, result);
    const TCodePageSwap swap =
        oemToAnsi ? OemToAnsiSwap("windows-1252", "IBM437") : AnsiToOemSwap("windows-1252", "IBM437");
    QCOMPARE(swap.Convert(text), result);
  }

  void unknownCodePagesFallBack() {
    // Unknown names fall back to a pair that maps é the same way windows-1252 with IBM437 does.
    const TCodePageSwap swap = AnsiToOemSwap("no-such-page", "nor-this");
    QCOMPARE(swap.Convert(QString::fromUtf8("é")), QString::fromUtf8("‚"));
  }

  void localeCase() {
    // The upper case of ß is SS, so the string grows; in Turkish the upper case of i is the dotted
    // İ.
    QCOMPARE(LocaleUpper(QString::fromUtf8("straße")), QString::fromUtf8("STRASSE"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(LocaleUpper(u"i"), QString::fromUtf8("İ"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(LocaleUpper(u"i"), QStringLiteral("I"));
  }
};

QTEST_GUILESS_MAIN(TestTextConversions)
#include "tst_textconversions.moc"
