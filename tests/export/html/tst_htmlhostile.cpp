// Documents that try to put markup, scripts or broken structure on the page,
// or to make the converter hang or crash: each gives a complete page whose
// text is escaped, whose links are all safe and whose tags nest.
#include "export/html/RtfToHtml.h"
#include "tests/support/HtmlPageChecks.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestHtmlHostile : public QObject {
  Q_OBJECT
private slots:
  // Each row gives its own required text; the checks after it in inputs apply to every row.
  void inputs_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("mustContain");

    // Hex escapes are decoded into characters, and those characters must still be escaped on the
    // page.
    QTest::newRow("hex-escaped script") << QByteArray("{\\rtf1 \\'3cscript\\'3ealert(1)\\'3c/script\\'3e}")
                                        << false << QString() << "&lt;script&gt;alert(1)";
    QTest::newRow("plain-text markup") << QByteArray("<script>alert(1)</script>\r\n<b>x</b>") << true
                                       << QString() << "&lt;script&gt;alert(1)&lt;/script&gt;";
    // The numbering text is escaped like body text and is followed by the number 1 and the
    // paragraph.
    QTest::newRow("numbering text") << QByteArray("{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{"
                                                  "\\pntxtb <img src=x onerror=alert(1)>}}one\\par}")
                                    << false << QString() << "&lt;img src=x onerror=alert(1)&gt;1one";
    // A title given in the options is escaped inside TITLE.
    QTest::newRow("title") << QByteArray("{\\rtf1 x}") << false << "</TITLE><script>alert(1)</script>"
                           << "<TITLE>&lt;/TITLE&gt;&lt;script&gt;alert(1)&lt;/script&gt;</TITLE>";
    QTest::newRow("face name") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A\"><script>alert(1)</script>;}}\\f0 x}")
                               << false << QString() << "FACE=\"A&quot;&gt;&lt;script&gt;";
    // The quote ends the address, so the link target stops before it.
    QTest::newRow("quote in address")
        << QByteArray("{\\rtf1 http://x.org/\"onmouseover=\"alert(1) www.y.org/\"z}") << false << QString()
        << "HREF=\"http://x.org/\"";
    // Only the link text is required; the scheme check below fails the row if this target becomes
    // an HREF.
    QTest::newRow("javascript field")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"javascript:alert(1)\"}{\\fldrslt click}}}")
        << false << QString() << "click";
    QTest::newRow("data field")
        << QByteArray(
               "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"data:text/html,<script>\"}{\\fldrslt click}}}")
        << false << QString() << "click";
    QTest::newRow("field target with quote")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK "
                      "\"http://x.org/?a=\\\\\"onclick=\\\\\"alert(1)\"}{\\fldrslt go}}}")
        << false << QString() << "go";
    // The address inside the link text is not linked again and stays within the one anchor.
    QTest::newRow("url in link text")
        << QByteArray(
               "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://a.org\"}{\\fldrslt see http://b.org}}}")
        << false << QString() << "see http://b.org</A>";
    // Styles that use themselves or each other as their base must not make conversion loop.
    QTest::newRow("self-referencing style")
        << QByteArray("{\\rtf1{\\stylesheet{\\s1\\s1\\b\\sbasedon1 loop;}{\\s2\\sbasedon3 "
                      "a;}{\\s3\\sbasedon2\\s2 b;}}\\s1\\s2\\s3 text}")
        << false << QString() << "text";
    // The expected colour shows red 99999 clamped to FF, green -1 to 00 and blue 3 kept as 03.
    QTest::newRow("numbers out of range")
        << QByteArray("{\\rtf1{\\colortbl;\\red99999\\green-1\\blue3;}\\s99999\\s-5\\cf-3\\cf2147483647\\f-"
                      "9\\fs99999999999 x}")
        << false << QString() << "COLOR=\"#FF0003\"";
    // The explicit length keeps the embedded NUL in the input; the NUL and control bytes do not
    // reach the text.
    QTest::newRow("nul bytes and controls") << QByteArray("{\\rtf1 a\0b\x01\x7f"
                                                          "c}",
                                                          15)
                                            << false << QString() << "abc";
    // Data read under \bin is skipped, and the page must contain the word "picture" where the
    // picture group was.
    QTest::newRow("binary and picture")
        << QByteArray("{\\rtf1 a{\\pict\\bin5 }{<>}b\\bin3 <p>c}") << false << QString() << "picture";
    // An unclosed group still yields the text read so far.
    QTest::newRow("truncated") << QByteArray("{\\rtf1{\\b bold{\\i it") << false << QString() << "it";
    QTest::newRow("empty") << QByteArray() << false << QString() << "<BODY";
    // Empty input still gives a full page, with a PRE block in plain mode.
    QTest::newRow("empty plain") << QByteArray() << true << QString() << "<PRE>";
    // 100000 nested groups must convert without running out of depth.
    QTest::newRow("deep groups") << QByteArray(100000, '{') + "\\b deep" + QByteArray(100000, '}') << false
                                 << QString() << "deep";
    QTest::newRow("late alignment") << QByteArray(
                                           "{\\rtf1\\pard{\\b x\\qc y}\\par\\qr{\\i "
                                           "z\\pard}\\par\\pard\\li9999999{\\*\\pn\\pnlvlblt}w\\page\\par}")
                                    << false << QString() << "w";
    QTest::newRow("lone surrogates") << QByteArray("{\\rtf1 a\\u-10179?b\\u-8704?c\\u70000?d}") << false
                                     << QString()
                                     << "a\xEF\xBF\xBD"
                                        "b\xEF\xBF\xBD"
                                        "c";
  }

  void inputs() {
    QFETCH(QByteArray, input);
    QFETCH(bool, plain);
    QFETCH(QString, title);
    QFETCH(QString, mustContain);
    THtmlPageOptions o;
    o.plain = plain;
    // Link schemes are on for every row, so the HREF check sees any links produced.
    o.linkSchemes = true;
    if (!title.isEmpty())
      o.title = title;
    const QByteArray page = ConvertToHtml(input, o);
    const QString text = QString::fromUtf8(page);
    QVERIFY2(text.contains(mustContain), qPrintable(text));
    // No script or img tag may appear in any row, whatever the input was.
    QVERIFY2(!text.contains(QLatin1String("<script"), Qt::CaseInsensitive), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("<img"), Qt::CaseInsensitive), qPrintable(text));
    // Every HREF must be a fragment or use one of the listed schemes, and must hold no space,
    // angle bracket or quote.
    static const QRegularExpression href(QStringLiteral("HREF=\"([^\"]*)\""));
    for (auto it = href.globalMatch(text); it.hasNext();) {
      const QString target = it.next().captured(1);
      QVERIFY2(QRegularExpression(QStringLiteral("^(#|(https?|ftp|file|mailto|news|nntp|telnet|gopher|wais|"
                                                 "prospero):)[^ <>\"']*$"),
                                  QRegularExpression::CaseInsensitiveOption)
                   .match(target)
                   .hasMatch(),
               qPrintable(target));
    }
    QCOMPARE(CheckHtmlNesting(page), QString());
    QCOMPARE(TidyComplaints(page), QString());
  }

  // The seeds and the inputs fuzz/html_convert_fuzz.cpp once failed on, with
  // its checks: the first byte chooses the mode.
  void fuzzInputs() {
    int seen = 0;
    // Both folders are found relative to the test data path.
    for (const QString &folder : {QStringLiteral("corpus/html"), QStringLiteral("regressions/html")}) {
      const QDir dir(TestDataPath(QStringLiteral("../../fuzz/") + folder));
      for (const QString &name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        // An empty file has no mode byte, so it is skipped.
        if (data.isEmpty())
          continue;
        THtmlPageOptions o;
        // Bit 0 of the first byte selects plain text and bit 1 turns on link schemes; the
        // remaining bytes are the input.
        o.plain = data[0] & 1;
        o.linkSchemes = data[0] & 2;
        const QByteArray page = ConvertToHtml(data.mid(1), o);
        // These files are checked only for a complete ending and for nesting; tidy is not run on
        // them.
        QVERIFY2(page.endsWith("</BODY>\r\n</HTML>\r\n"), qPrintable(name));
        QCOMPARE(CheckHtmlNesting(page), QString());
        ++seen;
      }
    }
    // The test fails when neither folder yields a file, so a wrong path cannot pass.
    QVERIFY(seen > 0);
  }

  // The stream form the export calls: what it writes is the page.
  void streams() {
    QByteArray in = R"({\rtf1 x})";
    QBuffer input(&in);
    input.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer output(&out);
    output.open(QIODevice::WriteOnly);
    // Only the BODY start, the BGCOLOR value and the complete ending of the written output are
    // checked.
    Convert(input, output, false, false, 0x00FF0000, 0x80000008, QStringLiteral("T"));
    QVERIFY(out.contains("<BODY TEXT=\"#"));
    QVERIFY(out.contains("BGCOLOR=\"#0000FF\""));
    QVERIFY(out.endsWith("</HTML>\r\n"));
  }
};

QTEST_MAIN(TestHtmlHostile)
#include "tst_htmlhostile.moc"
