#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/commands/ZoomCommands.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// A main window on screen with one line of large text in its document.
struct TZoomWindow {
  TMainForm form;

  TZoomWindow() {
    // Wide enough for every button of the Standard toolbar, the zoom box among them.
    form.resize(1600, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRichEditPro *e = Editor();
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("MMMMMMMM"));
    e->SetSelection(0, 8, false);
    e->SelAttributes().SetSize(24);
    e->SetSelection(0, 0, false);
  }
  TRichEditPro *Editor() { return form.ActiveDocument()->Editor(); }
  QComboBox *Box() { return form.Surface().zoomBox; }
  QAction *Command(const char *name) { return form.Commands().Command(QString::fromLatin1(name)); }
  // The Standard toolbar's button for a command.
  QToolButton *Button(const char *command) {
    for (QToolButton *b : form.Surface().standardBar->findChildren<QToolButton *>())
      if (b->defaultAction() == Command(command))
        return b;
    return nullptr;
  }

  // The width of what is drawn in the editor: the columns holding any pixel
  // that is not the background.
  int InkWidth() {
    QApplication::processEvents();
    const QImage image = Editor()->viewport()->grab().toImage();
    const QColor base = Editor()->palette().color(QPalette::Base);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != base) {
          left = qMin(left, x);
          right = qMax(right, x);
        }
    return right < left ? 0 : right - left + 1;
  }

  // Opens the box's list and picks the entry with the arrow keys and Enter.
  void PickFromList(const QString &entry) {
    QComboBox *box = Box();
    const int row = box->findText(entry);
    QVERIFY2(row >= 0, qPrintable(entry));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // The list opens on the zoom shown.
    QCOMPARE(view->currentIndex().data().toString(), box->currentText());
    while (view->currentIndex().row() < row)
      QTest::keyClick(view, Qt::Key_Down);
    while (view->currentIndex().row() > row)
      QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
  }

  // Types into the box as a user: click in it, replace its text, press Enter.
  void TypeIntoBox(const QString &text) {
    QLineEdit *edit = Box()->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

} // namespace

class TestZoomCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void percentText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("percent");
    QTest::newRow("with sign") << "150%" << 150;
    QTest::newRow("without sign") << "75" << 75;
    QTest::newRow("blanks") << " 200 % " << 200;
    QTest::newRow("zero") << "0%" << -1;
    QTest::newRow("negative") << "-50%" << -1;
    QTest::newRow("words") << "big" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void percentText() {
    QFETCH(QString, text);
    QFETCH(int, percent);
    QCOMPARE(ParseZoomPercent(text).value_or(-1), percent);
  }

  void commandsAreLive() {
    TZoomWindow w;
    for (const char *name : {"EditLarger", "EditSmaller", "EditNormalZoom"})
      QVERIFY2(w.Command(name)->isEnabled(), name);
  }

  // Picking an entry of the box's list zooms the text and the box shows it.
  void listEntryZoomsTheText_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("percent");
    QTest::newRow("150%") << "150%" << 150;
    QTest::newRow("200%") << "200%" << 200;
    QTest::newRow("50%") << "50%" << 50;
  }
  void listEntryZoomsTheText() {
    QFETCH(QString, entry);
    QFETCH(int, percent);
    TZoomWindow w;
    const int plain = w.InkWidth();
    QVERIFY(plain > 0);
    w.PickFromList(entry);
    QCOMPARE(w.Editor()->ZoomPercent(), percent);
    QCOMPARE(w.Box()->currentText(), entry);
    const double ratio = double(w.InkWidth()) / plain;
    QVERIFY2(qAbs(ratio - percent / 100.0) < 0.1, qPrintable(QString::number(ratio)));
    QVERIFY(w.Editor()->hasFocus());
  }

  void typedPercentZooms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("shown");
    QTest::newRow("150%") << "150%" << 150 << "150%";
    QTest::newRow("without sign") << "80" << 80 << "80%";
    QTest::newRow("beyond the largest zoom") << "100000%" << 6400 << "6400%";
    QTest::newRow("zero is refused") << "0%" << 100 << "100%";
    QTest::newRow("not a number is refused") << "big" << 100 << "100%";
  }
  void typedPercentZooms() {
    QFETCH(QString, typed);
    QFETCH(int, percent);
    QFETCH(QString, shown);
    TZoomWindow w;
    w.TypeIntoBox(typed);
    QCOMPARE(w.Editor()->ZoomPercent(), percent);
    QCOMPARE(w.Box()->currentText(), shown);
  }

  // Shift+F1 and Shift+F2 step by 12/10, the menu's Zoom Actual Size goes back to 1:1.
  void keysAndActualSize() {
    TZoomWindow w;
    const int plain = w.InkWidth();
    QTest::keyClick(w.Editor(), Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(w.Editor()->Zoom(), (TZoomRatio{6, 5}));
    QCOMPARE(w.Box()->currentText(), QStringLiteral("120%"));
    QVERIFY(w.InkWidth() > plain);
    QTest::keyClick(w.Editor(), Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(w.Editor()->Zoom(), (TZoomRatio{36, 25}));
    QCOMPARE(w.Box()->currentText(), QStringLiteral("144%"));
    QTest::keyClick(w.Editor(), Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(w.Editor(), Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(w.Editor()->Zoom(), TZoomRatio{});
    QTest::keyClick(w.Editor(), Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(w.Editor()->Zoom(), (TZoomRatio{5, 6}));
    QVERIFY(w.InkWidth() < plain);
    QToolButton *actualSize = w.Button("EditNormalZoom");
    QVERIFY(actualSize && actualSize->isVisible());
    QTest::mouseClick(actualSize, Qt::LeftButton);
    QCOMPARE(w.Editor()->Zoom(), TZoomRatio{});
    QCOMPARE(w.Box()->currentText(), QStringLiteral("100%"));
    QCOMPARE(w.InkWidth(), plain);
  }

  // The box follows the document that comes to the front.
  void boxShowsTheActiveDocumentsZoom() {
    TZoomWindow w;
    w.PickFromList(QStringLiteral("200%"));
    TDocumentForm *first = w.form.ActiveDocument();
    w.form.Documents().NewUntitled();
    QCOMPARE(w.Box()->currentText(), QStringLiteral("100%"));
    w.form.Documents().Activate(first);
    QCOMPARE(w.Box()->currentText(), QStringLiteral("200%"));
  }

  // Every text the box can show fits in it, uncut.
  void boxIsWideEnoughForItsTexts() {
    TZoomWindow w;
    QComboBox *box = w.Box();
    QVERIFY(box->isVisible());
    QStringList texts{LongestZoomText()};
    for (int i = 0; i < box->count(); ++i)
      texts << box->itemText(i);
    const QFontMetrics metrics(box->lineEdit()->font());
    for (const QString &text : texts) {
      // A line edit scrolls its text once the text, its margins and the caret
      // no longer fit.
      QVERIFY2(metrics.horizontalAdvance(text) + 6 <= box->lineEdit()->width(),
               qPrintable(QStringLiteral("%1 in %2 pixels").arg(text).arg(box->lineEdit()->width())));
    }
  }
};

QTEST_MAIN(TestZoomCommands)
#include "tst_zoomcommands.moc"
