/*
 * Tests catalog helpers: file-name masks, folder listing, picture detection, moving elements
 * within a catalog tree, and the link dialog. Trees are built from a compact text form with build,
 * found with named, moved with MoveCatalogElement and written back with form, so each move row
 * compares two short strings. The link dialog is driven by a ModalScript step that checks and
 * edits the dialog and then accepts it, after which the edited TCatalogLink is checked.
 */
#include "organizers/catalogs/CatalogFolder.h"
#include "organizers/catalogs/CatalogMove.h"
#include "organizers/catalogs/LinkDialog.h"
#include "organizers/elementtree/ElementTree.h"
#include "tests/support/ModalScript.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Creates an empty file. A failed QVERIFY here returns from touch only, so the failure is recorded
// but the calling test goes on.
void touch(const QString &path) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
}

// A catalog tree from a compact form: "F" a folder, "L" a link, nesting in
// parentheses, names after the letters: "Fa(Lb Lc) Ld".
std::unique_ptr<TElementNode> build(const QString &form) {
  auto root = std::make_unique<TElementNode>();
  TElementNode *at = root.get();
  // Parentheses are padded with spaces and the form is split on spaces, so "Fa(Lb Lc) Ld" yields
  // Fa, (, Lb, Lc, ), Ld.
  for (const QString &tok : QString(form)
                                .replace(u'(', QLatin1String(" ( "))
                                .replace(u')', QLatin1String(" ) "))
                                .split(u' ', Qt::SkipEmptyParts)) {
    if (tok == u'(') {
      // "(" descends into the element appended last, so it must follow a name; ")" climbs back to
      // that element's parent.
      at = at->Child(at->ChildCount() - 1);
    } else if (tok == u')') {
      at = at->Parent();
    } else {
      // 'F' makes a folder and any other letter a link; the rest of the token becomes the name
      // attribute.
      auto e = std::make_unique<TElementNode>(tok.startsWith(u'F') ? QStringLiteral("folder")
                                                                   : QStringLiteral("link"));
      e->SetAttribute(QStringLiteral("name"), tok.mid(1));
      at->Append(std::move(e));
    }
  }
  return root;
}

// Inverse of build: children are joined by spaces, and an element with children is followed by
// them in parentheses, so an empty folder prints as just "Fa".
QString form(const TElementNode &n) {
  QStringList parts;
  for (int i = 0; i < n.ChildCount(); ++i) {
    const TElementNode *c = n.Child(i);
    QString s = (c->Name() == QLatin1String("folder") ? u'F' : u'L') + c->Attribute(QStringLiteral("name"));
    if (c->ChildCount())
      s += u'(' + form(*c) + u')';
    parts << s;
  }
  return parts.join(u' ');
}

// Pre-order depth-first search that returns the first element whose name attribute matches, or
// nullptr.
TElementNode *named(TElementNode *n, const QString &name) {
  if (n->Attribute(QStringLiteral("name")) == name)
    return n;
  for (int i = 0; i < n->ChildCount(); ++i)
    if (TElementNode *f = named(n->Child(i), name))
      return f;
  return nullptr;
}
} // namespace

class TestCatalogParts : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void masks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("match");
    // The rows show that an empty mask matches everything and case is ignored. A list splits on
    // ';' and allows a trailing ';'. '?' needs exactly one character, the whole name must match,
    // and brackets are literal.
    QTest::newRow("empty mask") << "a.doc"
                                << "" << true;
    QTest::newRow("star") << "notes.TXT"
                          << "*.txt" << true;
    QTest::newRow("other") << "notes.rtf"
                           << "*.txt" << false;
    QTest::newRow("list") << "notes.rtf"
                          << "*.txt;*.rtf" << true;
    QTest::newRow("trailing semicolon") << "notes.rtf"
                                        << "*.txt;*.rtf;" << true;
    QTest::newRow("question") << "a1.txt"
                              << "a?.txt" << true;
    QTest::newRow("question needs one") << "a.txt"
                                        << "a?.txt" << false;
    QTest::newRow("whole name") << "x.txt.bak"
                                << "*.txt" << false;
    QTest::newRow("bracket is plain") << "[a].txt"
                                      << "[a].txt" << true;
    QTest::newRow("bracket no class") << "a.txt"
                                      << "[a].txt" << false;
  }
  void masks() {
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, match);
    QCOMPARE(MatchesMask(name, mask), match);
  }

  void folderListing() {
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    QDir().mkpath(d + QStringLiteral("sub/inner"));
    QDir().mkpath(d + QStringLiteral("Empty"));
    QDir().mkpath(d + QStringLiteral("onlyhidden"));
    touch(d + QStringLiteral("onlyhidden/.h"));
    touch(d + QStringLiteral("b.txt"));
    touch(d + QStringLiteral("A.rtf"));
    touch(d + QStringLiteral("file10.txt"));
    touch(d + QStringLiteral("file9.txt"));
    touch(d + QStringLiteral(".hidden.txt"));
    QStringList names;
    for (const TBrowsedEntry &e : ListCatalogFolder(d, QString()))
      names << e.name + (e.folder ? QStringLiteral("/") : QString());
    // Folders come first, then files. Each group is sorted ignoring case ("A.rtf" before "b.txt")
    // and by plain character order ("file10.txt" before "file9.txt"), and names starting with '.'
    // are left out.
    QCOMPARE(names,
             QStringList({"Empty/", "onlyhidden/", "sub/", "A.rtf", "b.txt", "file10.txt", "file9.txt"}));
    names.clear();
    // The mask filters files only.
    for (const TBrowsedEntry &e : ListCatalogFolder(d, QStringLiteral("*.txt")))
      names << e.name;
    QCOMPARE(names, QStringList({"Empty", "onlyhidden", "sub", "b.txt", "file10.txt", "file9.txt"}));
    QVERIFY(!FolderHasEntries(d + QStringLiteral("Empty")));
    // A folder whose only file is hidden still has entries, and a missing folder lists nothing.
    QVERIFY(FolderHasEntries(d + QStringLiteral("onlyhidden")));
    QVERIFY(ListCatalogFolder(d + QStringLiteral("missing"), QString()).empty());
  }

  void pictures() {
    QVERIFY(IsPictureFileName(QStringLiteral("/x/a.JPEG")));
    QVERIFY(IsPictureFileName(QStringLiteral("a.wmf")));
    QVERIFY(!IsPictureFileName(QStringLiteral("a.rtf")));
    QVERIFY(!IsPictureFileName(QStringLiteral("png")));
  }

  void moves_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("after"); // empty: nothing happens
    const int up = int(TCatalogMove::Up), down = int(TCatalogMove::Down), left = int(TCatalogMove::Left),
              right = int(TCatalogMove::Right);
    // Up and Down swap with the neighbouring sibling and fail at the ends. Left moves an item out
    // to just after its parent folder, which may be left empty. Right moves it in as the last
    // child of the folder right before it, and fails when that sibling is a link or missing.
    QTest::newRow("up") << "La Lb Lc"
                        << "b" << up << "Lb La Lc";
    QTest::newRow("up first") << "La Lb"
                              << "a" << up << "";
    QTest::newRow("down next to last") << "La Lb Lc"
                                       << "b" << down << "La Lc Lb";
    QTest::newRow("down last") << "La Lb"
                               << "b" << down << "";
    QTest::newRow("left") << "Fa(Lb Lc) Ld"
                          << "b" << left << "Fa(Lc) Lb Ld";
    QTest::newRow("left from last parent") << "Ld Fa(Lb)"
                                           << "b" << left << "Ld Fa Lb";
    QTest::newRow("left at top") << "La"
                                 << "a" << left << "";
    QTest::newRow("right into folder") << "Fa(Lx) Lb"
                                       << "b" << right << "Fa(Lx Lb)";
    QTest::newRow("right after link") << "La Lb"
                                      << "b" << right << "";
    QTest::newRow("right first") << "La Fb"
                                 << "a" << right << "";
  }
  void moves() {
    QFETCH(QString, tree);
    QFETCH(QString, item);
    QFETCH(int, move);
    QFETCH(QString, after);
    auto root = build(tree);
    // Checking the round trip first means a failure below points at the move, not the helpers.
    QCOMPARE(form(*root), tree);
    const bool moved = MoveCatalogElement(named(root.get(), item), TCatalogMove(move));
    // A false result must leave the tree exactly as built.
    QCOMPARE(moved, !after.isEmpty());
    QCOMPARE(form(*root), after.isEmpty() ? tree : after);
  }

  void linkDialogRules() {
    QTemporaryDir dir;
    // The path is an existing folder, and "custom" is an action the dialog doesn't list.
    TCatalogLink link{QStringLiteral("Untitled"), dir.path(), QStringLiteral("custom"), QString()};
    ModalScript script;
    script.then([](QWidget *w) {
      QCOMPARE(w->windowTitle(), QStringLiteral("Edit Link"));
      // An existing folder: Folder chosen, the mask usable; an unknown action selects nothing.
      QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("radFolder"))->isChecked());
      auto *mask = w->findChild<QComboBox *>(QStringLiteral("cmbMask"));
      QVERIFY(mask->isEnabled());
      QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("cmbAction"))->currentIndex(), -1);
      auto *name = w->findChild<QLineEdit *>(QStringLiteral("edName"));
      QPushButton *ok = nullptr;
      // The OK button is found by its text among all buttons of the dialog.
      for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text().contains(QLatin1String("OK")))
          ok = b;
      QVERIFY(ok && ok->isEnabled());
      name->clear();
      // OK stays enabled only while the name is non-empty.
      QVERIFY(!ok->isEnabled());
      QTest::keyClicks(name, QStringLiteral("Docs"));
      QVERIFY(ok->isEnabled());
      mask->setEditText(QStringLiteral("*.txt"));
      ok->click();
    });
    QVERIFY(TfrmLink::Execute(nullptr, QStringLiteral("Edit Link"), link));
    QCOMPARE(link.name, QStringLiteral("Docs"));
    QCOMPARE(link.mask, QStringLiteral("*.txt"));
    QCOMPARE(link.action, QStringLiteral("custom")); // kept as it came

    // A file: the mask is dropped; "*.*" is never stored.
    TCatalogLink file{QStringLiteral("a"), dir.filePath(QStringLiteral("missing.txt")),
                      QStringLiteral("open"), QStringLiteral("*.txt")};
    ModalScript again;
    again.then([](QWidget *w) {
      // A path that doesn't exist is taken as a file: radFile is checked, the mask box is
      // disabled, and the incoming "*.txt" mask is dropped on accept.
      QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("radFile"))->isChecked());
      QVERIFY(!w->findChild<QComboBox *>(QStringLiteral("cmbMask"))->isEnabled());
      // Index 2 gives the action "insert", and Return in the name field accepts the dialog just as
      // OK does.
      w->findChild<QComboBox *>(QStringLiteral("cmbAction"))->setCurrentIndex(2);
      QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("edName")), Qt::Key_Return);
    });
    QVERIFY(TfrmLink::Execute(nullptr, QStringLiteral("Add Link"), file));
    QVERIFY(file.mask.isEmpty());
    QCOMPARE(file.action, QStringLiteral("insert"));
  }
};

QTEST_MAIN(TestCatalogParts)
#include "tst_catalogparts.moc"
