/*
 * Exercises the element tree reader and writer and their file helpers. It checks that trees
 * survive writing and reading, that attribute values are escaped and unescaped, how damaged or
 * deeply nested input is read, and how files are named, protected and limited in size.
 * libraryWithOneSnippet builds a library/folder/snippet tree whose start attribute holds the value
 * under test. shape renders any tree as a string, so two trees can be compared as text. Most slots
 * read back what they wrote and require the same shape or the same bytes again.
 */
#include "organizers/elementtree/ElementFile.h"
#include "organizers/elementtree/ElementTree.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The code page for every write and read. Characters outside it must be written as numeric
// references.
const QString kCp = QStringLiteral("windows-1252");

// The returned root has no name; the library is its only child, and the snippet sits two levels
// below it.
std::unique_ptr<TElementNode> libraryWithOneSnippet(const QString &start) {
  auto root = std::make_unique<TElementNode>();
  TElementNode *lib = root->Append(std::make_unique<TElementNode>(QStringLiteral("library")));
  lib->SetAttribute(QStringLiteral("name"), QStringLiteral("Letters"));
  TElementNode *folder = lib->Append(std::make_unique<TElementNode>(QStringLiteral("folder")));
  folder->SetAttribute(QStringLiteral("name"), QStringLiteral("Greetings"));
  TElementNode *s = folder->Append(std::make_unique<TElementNode>(QStringLiteral("snippet")));
  s->SetAttribute(QStringLiteral("name"), QStringLiteral("Hello"));
  s->SetAttribute(QStringLiteral("start"), start);
  // plain follows start, so the value checks can find the written start value between start=" and
  // " plain.
  s->SetAttribute(QStringLiteral("plain"), QStringLiteral("-1"));
  return root;
}

// A compact picture of a tree: name[attr=value,…](children…).
QString shape(const TElementNode &n) {
  // Attributes appear in their stored order and children in theirs, so order is part of every
  // comparison. A root with no name shows only its children in parentheses.
  QString s = n.Name();
  if (!n.Attributes().isEmpty()) {
    QStringList attrs;
    for (const auto &[k, v] : n.Attributes())
      attrs << k + u'=' + v;
    s += u'[' + attrs.join(u',') + u']';
  }
  if (n.ChildCount()) {
    QStringList kids;
    for (int i = 0; i < n.ChildCount(); ++i)
      kids << shape(*n.Child(i));
    s += u'(' + kids.join(u' ') + u')';
  }
  return s;
}
} // namespace

class TestElementTree : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void writesOneElementPerLine() {
    // Each element goes on its own line, with two spaces of indent per level and CRLF line ends.
    // Attributes keep the order they were set in, and an element without children is closed with "
    // />".
    const QByteArray bytes = WriteElementTree(*libraryWithOneSnippet(QStringLiteral("Hi")), kCp);
    QCOMPARE(bytes, QByteArray("<library name=\"Letters\">\r\n"
                               "  <folder name=\"Greetings\">\r\n"
                               "    <snippet name=\"Hello\" start=\"Hi\" plain=\"-1\" />\r\n"
                               "  </folder>\r\n"
                               "</library>\r\n"));
  }

  void valuesSurviveWriteAndRead_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written"); // how the value stands in the file
    QTest::newRow("quotes and brackets")
        << QStringLiteral("a \"b\" <c> & d") << QByteArray("a &quot;b&quot; &lt;c&gt; &amp; d");
    // Line breaks are written as numeric references, so a value never spans lines in the file.
    QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\nthree")
                                 << QByteArray("one&#13;&#10;two&#10;three");
    // A tab is also written as a reference, not as a raw tab.
    QTest::newRow("a tab stays a tab") << QStringLiteral("a\tb") << QByteArray("a&#9;b");
    // Each ampersand the user typed is escaped again, so text that looks like a reference comes
    // back as the same text.
    QTest::newRow("reference typed as text")
        << QStringLiteral("&#10; and &amp;") << QByteArray("&amp;#10; and &amp;amp;");
    // The euro sign is in the code page, so it is written as its single byte.
    QTest::newRow("code page character") << QStringLiteral("5 \u20AC") << QByteArray("5 \x80");
    // Characters outside the code page become decimal references. A character beyond U+FFFF
    // becomes a single reference for the whole code point.
    QTest::newRow("outside the code page")
        << QStringLiteral("\u03A9 \U0001F600") << QByteArray("&#937; &#128512;");
    QTest::newRow("rtf") << QStringLiteral("{\\rtf1\\ansi {\\b bold}\\par\r\n}")
                         << QByteArray("{\\rtf1\\ansi {\\b bold}\\par&#13;&#10;}");
  }
  void valuesSurviveWriteAndRead() {
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    const auto root = libraryWithOneSnippet(value);
    const QByteArray bytes = WriteElementTree(*root, kCp);
    // The expected form must sit exactly between start=" and " plain, which fixes the escaping
    // precisely. On failure the written bytes are printed.
    QVERIFY2(bytes.contains("start=\"" + written + "\" plain"), bytes.constData());
    const TElementReadResult back = ReadElementTree(bytes, kCp);
    QVERIFY(back.clean);
    // The snippet sits at root, then library, then folder, then snippet.
    QCOMPARE(back.root->Child(0)->Child(0)->Child(0)->Attribute(QStringLiteral("start")), value);
    // Writing the tree that was read gives the same bytes again.
    QCOMPARE(WriteElementTree(*back.root, kCp), bytes);
  }

  // A single left-to-right pass, so "&amp;#10;" yields "&#10;" and not a line break. Unknown
  // names, a bare "&" and an empty "&;" are kept as they are. So are numeric references to NUL, to
  // a surrogate, or beyond the Unicode range.
  void referencesDecodeOnceLeftToRight_data() {
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("plain");
    QTest::newRow("named") << QStringLiteral("&lt;&gt;&quot;&amp;&apos;") << QStringLiteral("<>\"&'");
    QTest::newRow("amp before reference") << QStringLiteral("&amp;#10;") << QStringLiteral("&#10;");
    QTest::newRow("amp before lt") << QStringLiteral("&amp;lt;") << QStringLiteral("&lt;");
    QTest::newRow("numeric") << QStringLiteral("&#65;&#x42;&#13;&#10;") << QStringLiteral("AB\r\n");
    QTest::newRow("unknown kept") << QStringLiteral("&nbsp; & &;") << QStringLiteral("&nbsp; & &;");
    QTest::newRow("bad numbers kept")
        << QStringLiteral("&#0;&#xD800;&#99999999;") << QStringLiteral("&#0;&#xD800;&#99999999;");
  }
  void referencesDecodeOnceLeftToRight() {
    QFETCH(QString, escaped);
    QFETCH(QString, plain);
    QCOMPARE(UnescapeElementValue(escaped), plain);
  }

  void damagedInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<bool>("clean");
    // A null tree string skips the tree check. An empty string, as in the unterminated-attribute
    // row, requires that no top-level elements were read.
    QTest::newRow("empty") << QByteArray() << QString() << true;
    QTest::newRow("one-line library")
        << QByteArray("<library name=\"A\"/>") << QStringLiteral("library[name=A]") << true;
    QTest::newRow("several top-level") << QByteArray("<library name=\"A\" />\r\n<library name=\"B\" />\r\n")
                                       << QStringLiteral("library[name=A] library[name=B]") << true;
    // An element that was read completely is kept even when its parent never closes, but the read
    // is no longer clean.
    QTest::newRow("truncated") << QByteArray("<library name=\"A\">\r\n  <snippet name=\"x\" />")
                               << QStringLiteral("library[name=A](snippet[name=x])") << false;
    // A tag cut off at the end is dropped.
    QTest::newRow("unterminated tag")
        << QByteArray("<library name=\"A\">\r\n  <snip") << QStringLiteral("library[name=A]") << false;
    QTest::newRow("unterminated attribute")
        << QByteArray("<library name=\"A>\r\n") << QStringLiteral("") << false;
    // A closing tag with nothing to close is skipped, and what follows it is still read.
    QTest::newRow("stray closing tag")
        << QByteArray("</folder><library name=\"A\" />") << QStringLiteral("library[name=A]") << false;
    // The element is kept, but attributes in single quotes are dropped.
    QTest::newRow("single quotes") << QByteArray("<library name='A' />") << QStringLiteral("library")
                                   << false;
    // A declaration and a comment are passed over, even with a ">" inside the comment.
    QTest::newRow("declaration and comment")
        << QByteArray("<?xml version=\"1.0\"?><!-- a > b --><library name=\"A\" />")
        << QStringLiteral("library[name=A]") << false;
    // The entity is not expanded; "&e;" stays in the value as plain text.
    QTest::newRow("doctype with entity")
        << QByteArray("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><library name=\"&e;\" />")
        << QStringLiteral("library[name=&e;]") << false;
    // The CDATA section leaves no trace in the tree.
    QTest::newRow("cdata text") << QByteArray("<library name=\"A\"><![CDATA[<not a tag>]]></library>")
                                << QStringLiteral("library[name=A]") << false;
    // An element of an unknown kind is kept with its attributes, and the read stays clean.
    QTest::newRow("unknown element kept")
        << QByteArray("<library name=\"A\">\r\n  <widget size=\"3\" />\r\n</library>\r\n")
        << QStringLiteral("library[name=A](widget[size=3])") << true;
    // A ">" inside quotes does not end the tag.
    QTest::newRow("quoted bracket") << QByteArray("<library name=\"a>b\" />")
                                    << QStringLiteral("library[name=a>b]") << true;
    // With a UTF-8 byte-order mark the bytes are read as UTF-8 rather than in the code page.
    QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF<library name=\"\xCE\xA9\" />")
                                << QStringLiteral("library[name=\u03A9]") << true;
    // Only that the read is clean is checked here, together with the round trip below.
    QTest::newRow("invalid bytes") << QByteArray("<library name=\"\x81\xFF\" />") << QString() << true;
  }
  void damagedInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, tree);
    QFETCH(bool, clean);
    const TElementReadResult r = ReadElementTree(bytes, kCp);
    QCOMPARE(r.clean, clean);
    if (!tree.isNull()) {
      QStringList kids;
      for (int i = 0; i < r.root->ChildCount(); ++i)
        kids << shape(*r.root->Child(i));
      QCOMPARE(kids.join(u' '), tree);
    }
    // Whatever was read writes and reads back as the same tree.
    const TElementReadResult again = ReadElementTree(WriteElementTree(*r.root, kCp), kCp);
    // Even after damaged input, what was read must write and read back as the same tree.
    QCOMPARE(shape(*again.root), shape(*r.root));
  }

  void deepNestingNeitherCrashesNorLoses() {
    // 10000 levels of nested folders. The read must stay clean and keep every level.
    const int depth = 10000;
    QByteArray bytes;
    for (int i = 0; i < depth; ++i)
      bytes += "<folder name=\"f\">";
    for (int i = 0; i < depth; ++i)
      bytes += "</folder>";
    TElementReadResult r = ReadElementTree(bytes, kCp);
    QVERIFY(r.clean);
    int levels = 0;
    // Follows first children from the root. The root's own child counts as a level, so levels
    // equals the number of folders.
    for (const TElementNode *n = r.root.get(); n->ChildCount(); n = n->Child(0))
      ++levels;
    QCOMPARE(levels, depth);
    // Written back, the indents alone grow with the square of the depth; a
    // tenth of it shows the writer keeps every level.
    TElementNode *cut = r.root.get();
    // Walks down 1000 levels and removes the child found there, leaving 1000 folders. Written in
    // full, 10000 levels would need about 200 million spaces of indent.
    for (int i = 0; i < depth / 10; ++i)
      cut = cut->Child(0);
    cut->Take(cut->Child(0));
    const QByteArray written = WriteElementTree(*r.root, kCp);
    // The space after "<folder" matches opening tags only.
    QCOMPARE(written.count("<folder "), depth / 10);
    QCOMPARE(WriteElementTree(*ReadElementTree(written, kCp).root, kCp), written);
  }

  void bigValueReadsWhole() {
    // A value of 1,048,576 "x" characters must come back at full length.
    const QString big(1024 * 1024, u'x');
    const auto root = libraryWithOneSnippet(big);
    const TElementReadResult r = ReadElementTree(WriteElementTree(*root, kCp), kCp);
    QCOMPARE(r.root->Child(0)->Child(0)->Child(0)->Attribute(QStringLiteral("start")).size(), big.size());
  }

  void filesArePrivateAndOversizedOnesRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    QString error;
    QVERIFY(SaveElementTree(path, *libraryWithOneSnippet(QStringLiteral("x")), kCp, &error));
    // Read and write for the user, nothing for group and others.
    QCOMPARE(int(QFile(path).permissions() & 0x0FFF), int(QFileDevice::ReadUser | QFileDevice::WriteUser));
    auto loaded = LoadElementFile(path, kCp, &error);
    QVERIFY(loaded && loaded->clean);
    QCOMPARE(loaded->path, path);

    const QString huge = dir.filePath(QStringLiteral("huge.xml"));
    QFile f(huge);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Makes the file one byte longer than the limit. The size alone must make the load fail.
    QVERIFY(f.resize(kMaxElementFileSize + 1));
    f.close();
    QVERIFY(!LoadElementFile(huge, kCp, &error));
    // The error message names the limit.
    QVERIFY(error.contains(QLatin1String("64 MB")));
  }

  void newLibraryFilesTakeACounter() {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // When no file of that name exists, the name is used with ".xml" added.
    QCOMPARE(FreeElementFileName(folder, QStringLiteral("Work")), folder + QStringLiteral("Work.xml"));
    QString error;
    QVERIFY(SaveElementBytes(folder + QStringLiteral("Work.xml"),
                             NewLibraryFileBytes(QStringLiteral("Work"), kCp), &error));
    // Once Work.xml exists, the counter starts at [1]. An empty Work[1].xml then pushes the next
    // name to [2].
    QCOMPARE(FreeElementFileName(folder, QStringLiteral("Work")), folder + QStringLiteral("Work[1].xml"));
    QVERIFY(SaveElementBytes(folder + QStringLiteral("Work[1].xml"), QByteArray(), &error));
    QCOMPARE(FreeElementFileName(folder, QStringLiteral("Work")), folder + QStringLiteral("Work[2].xml"));
    // The name is escaped inside one self-closing library element, with no space before "/>" and
    // no line end.
    QCOMPARE(NewLibraryFileBytes(QStringLiteral("A&\"B"), kCp),
             QByteArray("<library name=\"A&amp;&quot;B\"/>"));
    // Both files are listed, in this order.
    QCOMPARE(ElementFilesIn(folder),
             QStringList({folder + QStringLiteral("Work.xml"), folder + QStringLiteral("Work[1].xml")}));
  }

  // The fuzzer's seeds and the inputs that once broke the round trip.
  void filesKeptByTheFuzzerReadBackTheSame() {
    // Counting the files makes the slot fail if the seed folders are empty or missing.
    int files = 0;
    for (const QString &folder : {QStringLiteral("../../fuzz/corpus/elementtree"),
                                  QStringLiteral("../../fuzz/regressions/elementtree")}) {
      const QDir dir(TestDataPath(folder));
      for (const QFileInfo &fi : dir.entryInfoList(QDir::Files)) {
        QFile f(fi.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first read may be damaged and is not checked. Its rewrite must read clean, keep the
        // same shape and write the same bytes again.
        const TElementReadResult first = ReadElementTree(f.readAll(), kCp);
        const QByteArray written = WriteElementTree(*first.root, kCp);
        const TElementReadResult second = ReadElementTree(written, kCp);
        QVERIFY2(second.clean, qPrintable(fi.fileName()));
        QCOMPARE(shape(*second.root), shape(*first.root));
        QCOMPARE(WriteElementTree(*second.root, kCp), written);
        ++files;
      }
    }
    QVERIFY(files > 0);
  }

  void namesAreEscapedToo() {
    TElementNode root;
    // An element name with a space, a tab and U+FEFF, and an attribute name holding "=" and a
    // quote. The writer escapes names as well, so both come back unchanged and the read is clean.
    TElementNode *e = root.Append(std::make_unique<TElementNode>(QStringLiteral("a b\t\uFEFF")));
    e->SetAttribute(QStringLiteral("x=\"y"), QStringLiteral("1"));
    const TElementReadResult back = ReadElementTree(WriteElementTree(root, kCp), kCp);
    QVERIFY(back.clean);
    QCOMPARE(shape(*back.root), shape(root));
  }

  // Empty, ".", "..", any name with a slash, and any name with NUL are rejected. Dots inside a
  // name are allowed.
  void namesThatCannotBeFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << QStringLiteral("Letters") << true;
    QTest::newRow("dots inside") << QStringLiteral("a..b") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("slash") << QStringLiteral("../evil") << false;
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) << false;
  }
  void namesThatCannotBeFiles() {
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QCOMPARE(IsFileNameFriendly(name), ok);
  }
};

// No widgets or clipboard are needed, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestElementTree)
#include "tst_elementtree.moc"
