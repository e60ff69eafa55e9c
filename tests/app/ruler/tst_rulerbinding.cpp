#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/FormatTarget.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/dialogs/ParagraphDialog.h"
#include "editor/formatting/dialogs/TabsDialog.h"
#include "editor/gutter/Gutter.h"
#include "editor/ruler/Ruler.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"

#include <QDir>
#include <QtTest>

namespace {

// The active document of a shown main window, its ruler and editor.
struct TRulerDocument {
  TShownMainWindow w;
  TDocumentForm *doc = w.form.ActiveDocument();
  TanlRuler *ruler = doc->Ruler();
  TRichEditPro *editor = doc->Editor();

  explicit TRulerDocument(int unit = muInches, int percent = 100) {
    StoreMeasureUnit(unit);
    ApplySettings();
    editor->SetText(QStringLiteral("The first line of a paragraph long enough to wrap onto a second line in "
                                   "the window, and then onto a third one, with more words after that."));
    editor->SetZoom(percent, 100);
    Settle();
  }
  // Until the ruler has caught up with the editor's geometry and zoom.
  void Settle() {
    QTest::qWait(20);
    RefreshSelection(editor);
  }
  double Dpi() const { return ruler->logicalDpiX(); }
  double P() const { return Dpi() * editor->ZoomFactor() / 72; }
  int Origin() const { return ruler->Model().TextLeft(); }
  TRxParaAttributes &Para() { return editor->Paragraph(); }
  // The ruler x of a point of the editor's viewport.
  int RulerX(QPoint viewportPoint) const {
    return editor->viewport()->mapTo(&w.form, viewportPoint).x() - ruler->mapTo(&w.form, QPoint(0, 0)).x();
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(ruler, Qt::LeftButton, {}, from);
    QTest::mouseMove(ruler, to);
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
  }
  QPoint FirstMarker() const { return ruler->Model().MarkerRect(rmFirstLine).center(); }
};

constexpr double kPointTolerance = 0.06;

} // namespace

// The ruler of a document window, driven with the mouse, and the editor it
// is bound to.
class TestRulerBinding : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // The caret paragraph's indents and tab at 100 % and 200 %, in inches and
  // centimetres, stand where the text is.
  void showsTheParagraph_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("quarters"); // quarters of the unit per inch
    QTest::newRow("inches 100 %") << int(muInches) << 100 << 4.0;
    QTest::newRow("inches 200 %") << int(muInches) << 200 << 4.0;
    QTest::newRow("cm 100 %") << int(muCentimeters) << 100 << 2.54 * 4;
    QTest::newRow("cm 200 %") << int(muCentimeters) << 200 << 2.54 * 4;
  }
  void showsTheParagraph() {
    QFETCH(int, unit);
    QFETCH(int, percent);
    QFETCH(double, quarters);
    TRulerDocument d(unit, percent);
    d.editor->SetSelection(3, 3, false);
    d.Para().SetFirstIndent(36);
    d.Para().SetLeftIndent(18);
    d.Para().SetRightIndent(72);
    d.Para().SetTabStop(0, 144, taRight, tlDots);
    RefreshSelection(d.editor);
    const double z = percent / 100.0;
    QCOMPARE(d.ruler->RulerDist(), d.Dpi() * z / quarters);
    QVERIFY(qAbs(d.ruler->DefaultTabPos() - 36 * d.P()) < 0.01);
    QVERIFY(qAbs(d.ruler->IndentFirst() - d.Origin() - 36 * d.P()) < 0.01);
    QVERIFY(qAbs(d.ruler->IndentLeft() - d.Origin() - 54 * d.P()) < 0.01);
    QVERIFY(qAbs(d.ruler->Model().TextRight() - d.ruler->IndentRight() - 72 * d.P()) < 0.01);
    QCOMPARE(d.ruler->TabsCount(), 1);
    QVERIFY(qAbs(d.ruler->TabPosition(0) - d.Origin() - 144 * d.P()) < 0.01);
    QCOMPARE(d.ruler->TabAlignment(0), int(taRight));
    QCOMPARE(d.ruler->TabLeader(0), int(tlDots));
    // The text itself: the first line under the first-line marker, the
    // second under the hanging one.
    QTRY_VERIFY(d.editor->LineCount() > 1);
    QVERIFY2(qAbs(d.RulerX(d.editor->GetCharPos(0)) - d.ruler->IndentFirst()) <= 1.5,
             qPrintable(QString::number(d.RulerX(d.editor->GetCharPos(0)))));
    QVERIFY(qAbs(d.RulerX(d.editor->GetCharPos(d.editor->LineIndex(1))) - d.ruler->IndentLeft()) <= 1.5);
  }

  // The first-line marker dragged 13 pixels right moves one snap step (an
  // eighth of an inch): one undo step takes it back.
  void dragFirstLineIndent() {
    TRulerDocument d;
    const double step = d.Dpi() / 8 * 72 / d.Dpi(); // points in an eighth inch
    d.Drag(d.FirstMarker(), d.FirstMarker() + QPoint(13, 0));
    QVERIFY(qAbs(d.Para().FirstIndent() - step) < kPointTolerance);
    // The other lines stay where they were.
    QVERIFY(qAbs(d.Para().FirstIndent() + d.Para().LeftIndent()) < kPointTolerance);
    d.editor->Undo();
    QVERIFY(qAbs(d.Para().FirstIndent()) < kPointTolerance);
    QVERIFY(qAbs(d.Para().LeftIndent()) < kPointTolerance);
    QCOMPARE(d.ruler->IndentFirst(), double(d.Origin()));
  }

  void dragOtherMarkers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dx");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    // At 96 pixels per inch a snap step of 12 pixels is 9 points.
    QTest::newRow("hanging") << int(rmHanging) << 24 << 0.0 << 18.0 << 0.0;
    QTest::newRow("both") << int(rmBoth) << 36 << 27.0 << 0.0 << 0.0;
    QTest::newRow("right") << int(rmRight) << -24 << 0.0 << 0.0 << 18.0;
  }
  void dragOtherMarkers() {
    QFETCH(int, kind);
    QFETCH(int, dx);
    QFETCH(double, first);
    QFETCH(double, left);
    QFETCH(double, right);
    TRulerDocument d;
    if (d.Dpi() != 96)
      QSKIP("the table's points are for 96 pixels per inch");
    // The right indent on the scale, so that a drag moves it whole steps.
    d.Para().SetRightIndent((d.ruler->Model().TextRight() - d.Origin()) % 12 * 0.75);
    RefreshSelection(d.editor);
    const double rightBefore = d.Para().RightIndent();
    const QPoint from = d.ruler->Model().MarkerRect(kind).center();
    d.Drag(from, from + QPoint(dx, 0));
    QVERIFY(qAbs(d.Para().FirstIndent() - first) < kPointTolerance);
    QVERIFY(qAbs(d.Para().LeftIndent() - left) < kPointTolerance);
    QVERIFY(qAbs(d.Para().RightIndent() - rightBefore - right) < kPointTolerance);
    d.editor->Undo();
    QVERIFY(qAbs(d.Para().FirstIndent()) < kPointTolerance);
    QVERIFY(qAbs(d.Para().LeftIndent()) < kPointTolerance);
    QVERIFY(qAbs(d.Para().RightIndent() - rightBefore) < kPointTolerance);
  }

  // Four clicks on the kind box return to the left tab; a click on the
  // scale adds a left tab at the nearest quarter inch to the paragraph,
  // undone in one step; dragged below the ruler it goes again.
  void tabsFromClicks() {
    TRulerDocument d;
    for (int i = 0; i < 4; ++i)
      QTest::mouseClick(d.ruler, Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(d.ruler->TabKind(), 0);
    const int quarter = int(std::lround(d.Dpi() / 4));
    QTest::mouseClick(d.ruler, Qt::LeftButton, {}, QPoint(d.Origin() + 4 * quarter + 3, 12));
    QCOMPARE(d.Para().TabCount(), 1);
    QVERIFY(qAbs(d.Para().Tab(0) - 72) < kPointTolerance);
    QCOMPARE(d.Para().TabAlignment(0), int(taLeft));
    d.editor->Undo();
    QCOMPARE(d.Para().TabCount(), 0);
    QTRY_COMPARE(d.ruler->TabsCount(), 0);
    d.editor->Redo();
    RefreshSelection(d.editor);
    QCOMPARE(d.ruler->TabsCount(), 1);
    const int x = int(std::lround(d.ruler->TabPosition(0)));
    d.Drag(QPoint(x, 12), QPoint(x, 80));
    QCOMPARE(d.Para().TabCount(), 0);
    QCOMPARE(d.ruler->TabsCount(), 0);
  }

  // Dragging the left margin handle moves the text area of the editor and
  // the markers with it; the paragraph's indents stay.
  void dragLeftMargin() {
    TRulerDocument d;
    const int textBefore = d.RulerX(d.editor->GetCharPos(0));
    QCOMPARE(textBefore, d.Origin());
    // Free of the markers, just below the first-line one.
    const int handleY = d.ruler->Model().MarkerRect(rmFirstLine).bottom() + 1;
    const int to = d.Origin() + 18;
    // The margin snaps to half a RulerDist counted from the border.
    const double step = d.ruler->RulerDist() / 2;
    const int border = d.ruler->BorderLeft();
    const int expected = border + int(std::lround(step * std::round((to - border) / step)));
    QVERIFY(expected != textBefore);
    d.Drag(QPoint(d.Origin(), handleY), QPoint(to, handleY));
    QCOMPARE(d.Origin(), expected);
    QTRY_COMPARE(d.RulerX(d.editor->GetCharPos(0)), expected);
    QCOMPARE(d.ruler->IndentFirst(), double(expected));
    QCOMPARE(d.Para().FirstIndent(), 0.0);
  }

  // Ctrl+Shift+R hides and shows the ruler of every document, keeps the
  // setting and the check mark; the appearance presets do the same.
  void viewRuler() {
    TRulerDocument d;
    d.w.form.Commands().Command(QStringLiteral("FileNewCmd"))->trigger();
    TDocumentForm *second = d.w.form.ActiveDocument();
    QVERIFY(second != d.doc);
    QAction *command = d.w.form.Commands().Command(QStringLiteral("ViewRuler"));
    QVERIFY(command->isChecked());
    second->Editor()->setFocus();
    QTest::keyClick(second->Editor(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!Options().Ruler);
    QVERIFY(d.ruler->isHidden());
    QVERIFY(second->Ruler()->isHidden());
    QVERIFY(!command->isChecked());
    QTest::keyClick(second->Editor(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Options().Ruler);
    QVERIFY(!second->Ruler()->isHidden());
    QVERIFY(command->isChecked());
    d.w.form.Commands().Command(QStringLiteral("Notepad1"))->trigger();
    QVERIFY(second->Ruler()->isHidden());
    QVERIFY(!Options().Ruler);
    d.w.form.Commands().Command(QStringLiteral("Classic1"))->trigger();
    QVERIFY(!second->Ruler()->isHidden());
    QVERIFY(command->isChecked());
  }

  // A unit chosen in the settings reaches the ruler when they are applied.
  void unitChange() {
    TRulerDocument d(muInches);
    QCOMPARE(d.ruler->RulerDist(), d.Dpi() / 4);
    StoreMeasureUnit(muCentimeters);
    ApplySettings();
    QCOMPARE(d.ruler->RulerDist(), d.Dpi() / (2.54 * 4));
  }

  // A double-click on an indent marker opens Paragraph, on a tab marker Tabs.
  void doubleClicksOpenDialogs() {
    TRulerDocument d;
    d.Para().SetTabStop(0, 144, taLeft, tlNone);
    RefreshSelection(d.editor);
    QStringList opened;
    ModalScript script;
    const auto record = [&opened](QWidget *window) {
      opened << (qobject_cast<TParaFormatDlg *>(window) ? QStringLiteral("paragraph")
                 : qobject_cast<TfrmTabs *>(window)     ? QStringLiteral("tabs")
                                                        : window->metaObject()->className());
    };
    script.then(Inspect(record, PressEscape()));
    QTest::mouseDClick(d.ruler, Qt::LeftButton, {}, d.ruler->Model().MarkerRect(rmRight).center());
    QVERIFY(script.waitFinished());
    script.then(Inspect(record, PressEscape()));
    QTest::mouseDClick(d.ruler, Qt::LeftButton, {}, d.ruler->Model().TabRect(0).center());
    QVERIFY(script.waitFinished());
    QCOMPARE(opened, (QStringList{"paragraph", "tabs"}));
    QVERIFY(script.unexpected.isEmpty());
  }

  // Pictures of a document window with its ruler and line numbers, in inches
  // and centimetres at 100 % and 200 %: run with SCRIBORA_SCREENSHOT_DIR set.
  void screenshots() {
    const QString dir = qEnvironmentVariable("SCRIBORA_SCREENSHOT_DIR");
    if (dir.isEmpty())
      QSKIP("SCRIBORA_SCREENSHOT_DIR not set");
    for (const int unit : {int(muInches), int(muCentimeters)}) {
      for (const int percent : {100, 200}) {
        TRulerDocument d(unit, percent);
        d.w.form.Commands().Command(QStringLiteral("EditLineNumbers"))->trigger();
        d.editor->SetText(
            QStringLiteral("Ruler\rThe first line starts half an inch in, the others hang at the "
                           "margin; a right tab stands at three inches.\tRight\rA plain "
                           "paragraph follows."));
        d.editor->SetSelection(8, 8, false);
        d.Para().SetFirstIndent(36);
        d.Para().SetLeftIndent(-36);
        d.Para().SetTabStop(0, 216, taRight, tlDots);
        d.Para().SetTabStop(1, 72, taCenter, tlNone);
        d.Settle();
        const QString name = QStringLiteral("ruler-%1-%2.png")
                                 .arg(unit == muInches ? QStringLiteral("inches") : QStringLiteral("cm"))
                                 .arg(percent);
        QVERIFY(d.w.form.grab().save(QDir(dir).filePath(name)));
      }
    }
  }
};

QTEST_MAIN(TestRulerBinding)
#include "tst_rulerbinding.moc"
