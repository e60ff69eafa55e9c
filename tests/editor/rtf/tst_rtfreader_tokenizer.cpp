/*
 * Tests RtfTokenizer, which splits RTF bytes into group marks, control words with optional
 * parameters, control symbols, hex bytes, text runs and binary blocks. Its skipGroup jumps past
 * the rest of an open group. Tokens turns each token into a short tagged string, so a whole stream
 * compares as one list.
 */
#include "editor/rtf/RtfTokenizer.h"

#include <QtTest>

namespace {

// One line per token: G{ G} W:name[:param] S:c H:xx T:text B:length
QStringList Tokens(const QByteArray &rtf) {
  RtfTokenizer tok(rtf);
  QStringList out;
  // The guard stops after 1000 tokens, so a tokenizer that never returns End cannot hang the test.
  for (int guard = 0; guard < 1000; ++guard) {
    const RtfTokenizer::Token t = tok.next();
    const QString word = QString::fromLatin1(t.word.data(), qsizetype(t.word.size()));
    switch (t.type) {
    case RtfTokenizer::Type::End: return out;
    case RtfTokenizer::Type::GroupStart: out << "G{"; break;
    case RtfTokenizer::Type::GroupEnd: out << "G}"; break;
    case RtfTokenizer::Type::ControlWord:
      // A word without a parameter prints as W:name only, which tells \b apart from \b0.
      out << (t.hasParam ? QStringLiteral("W:%1:%2").arg(word).arg(t.param) : "W:" + word);
      break;
    case RtfTokenizer::Type::ControlSymbol: out << QStringLiteral("S:") + QLatin1Char(t.symbol); break;
    case RtfTokenizer::Type::HexByte:
      // Hex bytes print as two lower-case hex digits with a leading zero, such as 0e.
      out << QStringLiteral("H:%1").arg(t.byte, 2, 16, QLatin1Char('0'));
      break;
    case RtfTokenizer::Type::Text: out << "T:" + word; break;
    // Only the length of binary data is shown, not its bytes.
    case RtfTokenizer::Type::Binary: out << QStringLiteral("B:%1").arg(t.word.size()); break;
    }
  }
  return out;
}

} // namespace

class TestRtfReaderTokenizer : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void tokens_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("groups and words")
        << QByteArray("{\\rtf1\\ansi x}") << QStringList{"G{", "W:rtf:1", "W:ansi", "T:x", "G}"};
    // The first space after a word is its delimiter and is dropped, while the second stays in the
    // text.
    QTest::newRow("space after a word is its delimiter")
        << QByteArray("\\b  two") << QStringList{"W:b", "T: two"};
    QTest::newRow("negative parameter") << QByteArray("\\fi-360 x") << QStringList{"W:fi:-360", "T:x"};
    QTest::newRow("minus without digits is text") << QByteArray("\\b-x") << QStringList{"W:b", "T:-x"};
    QTest::newRow("parameter ends at a non-digit") << QByteArray("\\fs24x") << QStringList{"W:fs:24", "T:x"};
    // Parameters beyond the int range are clamped to 2147483647 and -2147483648.
    QTest::newRow("huge parameter is clamped")
        << QByteArray("\\li99999999999999999999 \\li-99999999999999999999 ")
        << QStringList{"W:li:2147483647", "W:li:-2147483648"};
    QTest::newRow("control symbols") << QByteArray("\\~\\{\\}\\\\\\*")
                                     << QStringList{"S:~", "S:{", "S:}", "S:\\", "S:*"};
    QTest::newRow("hex byte") << QByteArray("\\'e9\\'Ab") << QStringList{"H:e9", "H:ab"};
    // One hex digit followed by a non-hex character gives that digit alone, 0e.
    QTest::newRow("hex with one digit") << QByteArray("\\'ex") << QStringList{"H:0e", "T:x"};
    QTest::newRow("line ends split text and vanish") << QByteArray("ab\r\ncd") << QStringList{"T:ab", "T:cd"};
    QTest::newRow("backslash line end is a symbol")
        << QByteArray("a\\\r\nb") << QStringList{"T:a", "S:\n", "T:b"};
    QTest::newRow("bin takes its bytes raw") << QByteArray("\\bin3 {}\\x") << QStringList{"B:3", "T:x"};
    // The \bin count is cut to the three bytes left in the data.
    QTest::newRow("bin bounded by the data") << QByteArray("\\bin2000000000 abc") << QStringList{"B:3"};
    QTest::newRow("negative bin is empty") << QByteArray("\\bin-5 x") << QStringList{"B:0", "T:x"};
    QTest::newRow("backslash at the end") << QByteArray("x\\") << QStringList{"T:x"};
  }
  void tokens() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QCOMPARE(Tokens(rtf), expected);
  }

  void skipGroup_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("nested") << QByteArray("{\\foo {a}{b{c}}}x") << QStringList{"T:x"};
    QTest::newRow("escaped braces do not count") << QByteArray("{\\foo \\{\\}\\\\}x") << QStringList{"T:x"};
    QTest::newRow("binary braces do not count") << QByteArray("{\\foo \\bin2 }}}x") << QStringList{"T:x"};
    QTest::newRow("binne is a word, not bin") << QByteArray("{\\foo \\binne2 }x") << QStringList{"T:x"};
    QTest::newRow("unclosed") << QByteArray("{\\foo {a") << QStringList{};
  }
  // skipGroup is called after the opening GroupStart has been taken, and it must consume through
  // the matching close. With unclosed input it stops at the end of the data, which the position
  // check confirms.
  void skipGroup() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, after);
    RtfTokenizer tok(rtf);
    QCOMPARE(tok.next().type, RtfTokenizer::Type::GroupStart);
    tok.skipGroup();
    QStringList rest;
    for (RtfTokenizer::Token t = tok.next(); t.type != RtfTokenizer::Type::End; t = tok.next())
      rest << "T:" + QString::fromLatin1(t.word.data(), qsizetype(t.word.size()));
    QCOMPARE(rest, after);
    QCOMPARE(tok.position(), tok.size());
  }
};

QTEST_MAIN(TestRtfReaderTokenizer)
#include "tst_rtfreader_tokenizer.moc"
