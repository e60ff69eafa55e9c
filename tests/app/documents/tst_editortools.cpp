#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentEditorEvents.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "editor/tools/EditorDropKinds.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/MenuPath.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMimeData>
#include <QRubberBand>
#include <QScrollBar>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// The document window's mouse and keyboard tools, driven as a user drives
// them: mouse presses with Alt, the toolbar's buttons, real keys and the
// Edit menu.
class TestEditorTools : public QObject {
  Q_OBJECT

  std::unique_ptr<TMainForm> form;
  TRichEditPro *editor = nullptr;
  QList<QUrl> opened;

  QWidget *Viewport() { return editor->viewport(); }

  // A point in the middle of the character at pos.
  QPoint CellOf(int pos) {
    const QPoint a = editor->GetCharPos(pos);
    const QPoint b = editor->GetCharPos(pos + 1);
    return QPoint((a.x() + b.x()) / 2, a.y() + 3);
  }

  // The toolbar button of a command, which the user clicks.
  QToolButton *ToolbarButton(const char *name) {
    for (QToolButton *b : form->findChildren<QToolButton *>())
      if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String(name) &&
          qobject_cast<QToolBar *>(b->parentWidget()))
        return b;
    return nullptr;
  }

  void Type(const QString &text) {
    editor->SetText(text);
    editor->ClearUndo();
    editor->SetSelection(0, 0, false);
  }

private slots:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    opened.clear();
    form = std::make_unique<TMainForm>();
    form->Context().openExternally = [this](const QUrl &url) {
      opened.append(url);
      return true;
    };
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    editor = form->ActiveDocument()->Editor();
    editor->setFocus();
  }
  void cleanup() {
    for (TDocumentForm *doc : form->Documents().Documents())
      doc->Editor()->SetModified(false);
    form->close();
    form.reset();
  }

  // Alt-drag over three lines copies three equal columns, each ended by a
  // line feed; with Ctrl as well the columns go and the clipboard stays.
  void altDragCopiesColumn() {
    Type(QStringLiteral("012345\r678901\r234567"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::AltModifier, CellOf(1));
    QTest::mouseMove(Viewport(), CellOf(17));
    auto *band = Viewport()->findChild<QRubberBand *>();
    QVERIFY(band && band->isVisible());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::AltModifier, CellOf(17));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123\n789\n345\n"));
    QCOMPARE(editor->Text(), QStringLiteral("012345\r678901\r234567"));
    QVERIFY(!editor->textCursor().hasSelection());
    QVERIFY(!Viewport()->findChild<QRubberBand *>());
  }

  void ctrlAltDragDeletesColumnAsOneStep() {
    Type(QStringLiteral("012345\r6789\r234567"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const Qt::KeyboardModifiers ctrlAlt = Qt::AltModifier | Qt::ControlModifier;
    QTest::mousePress(Viewport(), Qt::LeftButton, ctrlAlt, CellOf(1));
    QTest::mouseMove(Viewport(), CellOf(15));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, ctrlAlt, CellOf(15));
    // The short middle line loses what it had of the column, and no line joins.
    QCOMPARE(editor->Text(), QStringLiteral("045\r6\r267"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->Text(), QStringLiteral("012345\r6789\r234567"));
  }

  void altDragOffLeavesNormalSelection() {
    Options().BlockSelection = false;
    Type(QStringLiteral("012345\r678901"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::AltModifier, CellOf(1));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::AltModifier, CellOf(1));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  }

  // A right press inside the selection keeps it for the context menu's Cut
  // and Copy; outside it moves the caret as a left press would.
  void rightPress_data() {
    QTest::addColumn<int>("pressAt");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::newRow("inside the selection") << 8 << 6 << 11;
    QTest::newRow("outside the selection") << 2 << 2 << 2;
  }
  void rightPress() {
    QFETCH(int, pressAt);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    Type(QStringLiteral("Hello world, again"));
    editor->SetSelection(6, 11, false);
    const QPoint at = editor->GetCharPos(pressAt) + QPoint(1, 3);
    QTest::mousePress(Viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(Viewport(), Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(editor->GetSelection(), (TCharRange{selStart, selEnd}));
  }

  // With the hand tool on, dragging down moves the view up through the text
  // and leaves the caret where it was; switching it off goes back to the left edge.
  void handToolPans() {
    QString text;
    for (int i = 0; i < 300; ++i)
      text += QStringLiteral("line %1\r").arg(i);
    Type(text);
    QScrollBar *v = editor->verticalScrollBar();
    v->setValue(v->maximum() / 2);
    const int before = v->value();
    QToolButton *handButton = ToolbarButton("tbiHandTool");
    QVERIFY(handButton && handButton->isEnabled());
    QAction *hand = handButton->defaultAction();
    handButton->parentWidget()->show();
    QTest::mouseClick(handButton, Qt::LeftButton);
    QVERIFY(hand->isChecked());
    QCOMPARE(Viewport()->cursor().shape(), Qt::OpenHandCursor);
    const QPoint start(50, 40);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QCOMPARE(Viewport()->cursor().shape(), Qt::ClosedHandCursor);
    QMouseEvent move(QEvent::MouseMove, start + QPoint(0, 60), Viewport()->mapToGlobal(start + QPoint(0, 60)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 60));
    QCOMPARE(v->value(), before - 60);
    QCOMPARE(editor->GetSelection(), (TCharRange{0, 0}));
    QCOMPARE(Viewport()->cursor().shape(), Qt::OpenHandCursor);
    editor->horizontalScrollBar()->setValue(editor->horizontalScrollBar()->maximum());
    QTest::mouseClick(handButton, Qt::LeftButton);
    QVERIFY(!hand->isChecked());
    QCOMPARE(editor->horizontalScrollBar()->value(), 0);
    QCOMPARE(Viewport()->cursor().shape(), Qt::IBeamCursor);
  }

  // One click on the painter: one paste, then it is off.
  void painterPastesOnce() {
    Type(QStringLiteral("bold one two"));
    editor->Range(0, 4).Font().SetBold(tomTrue);
    editor->SetSelection(1, 1, false);
    QToolButton *button = ToolbarButton("EditFormatByExample");
    QVERIFY(button && button->isEnabled());
    QAction *painter = button->defaultAction();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(painter->isChecked());
    QVERIFY(Viewport()->cursor().shape() == Qt::BitmapCursor);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, CellOf(6));
    QCOMPARE(editor->Range(5, 8).Font().Bold(), tomTrue);
    QVERIFY(!painter->isChecked());
    QCOMPARE(Viewport()->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, CellOf(10));
    QCOMPARE(editor->Range(9, 12).Font().Bold(), tomFalse);
  }

  // A double click on the painter keeps it on for several pastes, until Esc.
  void painterLastsAfterDoubleClick() {
    Type(QStringLiteral("bold one two three"));
    editor->Range(0, 4).Font().SetBold(tomTrue);
    editor->SetSelection(1, 1, false);
    QToolButton *button = ToolbarButton("EditFormatByExample");
    QAction *painter = button->defaultAction();
    // A double click: two clicks within the double-click time.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(painter->isChecked());
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, CellOf(6));
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, CellOf(10));
    QVERIFY(painter->isChecked());
    QCOMPARE(editor->Range(5, 8).Font().Bold(), tomTrue);
    QCOMPARE(editor->Range(9, 12).Font().Bold(), tomTrue);
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!painter->isChecked());
    QVERIFY(form->isVisible());
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, CellOf(15));
    QCOMPARE(editor->Range(13, 18).Font().Bold(), tomFalse);
  }

  // Esc with the painter off does what EscAction says.
  void escapeAfterPainterRunsEscAction() {
    Options().EscAction = 2;
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(form->isMinimized());
  }

  // Ctrl+Shift+C and Ctrl+Shift+V copy and paste the format at the keyboard.
  void copyAndPasteFormatKeys() {
    Type(QStringLiteral("bold plain"));
    editor->Range(0, 4).Font().SetBold(tomTrue);
    editor->SetSelection(0, 4, false);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    editor->SetSelection(5, 10, false);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->Range(5, 10).Font().Bold(), tomTrue);
    QCOMPARE(editor->Text(), QStringLiteral("bold plain"));
  }

  // Typing into protected text is refused, but pasting over it is allowed.
  void protectedText() {
    Type(QStringLiteral("keep this safe"));
    editor->Range(5, 9).Font().SetProtected(tomTrue);
    editor->SetSelection(5, 9, false);
    TypeText(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(editor->Text(), QStringLiteral("keep this safe"));
    QGuiApplication::clipboard()->setText(QStringLiteral("that"));
    editor->SetSelection(5, 9, false);
    QVERIFY(ChooseMenuItem(form->menuBar(), {QStringLiteral("Edit"), QStringLiteral("Paste")}));
    QCOMPARE(editor->Text(), QStringLiteral("keep that safe"));
  }

  // The Insert key switches the typing mode and panel 7 follows.
  void insertKey() {
    TStatusPanels *panels = form->Surface().statusPanels;
    QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Insert"));
    QTest::keyClick(editor, Qt::Key_Insert);
    QVERIFY(editor->overwriteMode());
    QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Overwrite"));
    QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
    QVERIFY(editor->overwriteMode());
    QTest::keyClick(editor, Qt::Key_Insert);
    QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Insert"));
  }

  // Which clicks open a link, and what is handed on.
  void linkClicks_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("singleClickSetting");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("opened");
    const int ctrl = int(Qt::ControlModifier);
    const QString site = QStringLiteral("http://example.org/");
    QTest::newRow("plain click") << site << false << 0 << false << "";
    QTest::newRow("Ctrl+click") << site << false << ctrl << false << site;
    QTest::newRow("single-click setting") << site << true << 0 << false << site;
    QTest::newRow("double click") << site << false << 0 << true << site;
    QTest::newRow("www") << "www.example.org" << false << ctrl << false << "http://www.example.org";
    QTest::newRow("option-like target") << "--help" << false << ctrl << false << "";
    QTest::newRow("relative target") << "docs/readme.txt" << false << 0 << true << "";
  }
  void linkClicks() {
    QFETCH(QString, href);
    QFETCH(bool, singleClickSetting);
    QFETCH(int, modifiers);
    QFETCH(bool, doubleClick);
    QFETCH(QString, opened);
    Options().SingleClickURLActivation = singleClickSetting;
    Type(QStringLiteral("see here now"));
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(href);
    editor->CursorFor(4, 8).mergeCharFormat(link);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (doubleClick) {
      QTest::mouseClick(Viewport(), Qt::LeftButton, mods, CellOf(5));
      QTest::mouseDClick(Viewport(), Qt::LeftButton, mods, CellOf(5));
    } else {
      QTest::mouseClick(Viewport(), Qt::LeftButton, mods, CellOf(5));
    }
    QStringList got;
    for (const QUrl &u : this->opened)
      got.append(u.toString());
    got.removeDuplicates();
    QCOMPARE(got, opened.isEmpty() ? QStringList() : QStringList{opened});
  }

  // Load progress shows in panel 1 while the file streams in, without running
  // the event loop: a key the user pressed meanwhile waits for the load to end.
  void loadProgress() {
    QTemporaryDir dir;
    QByteArray content;
    for (int i = 0; i < 2000; ++i)
      content += "A line of plain text for the progress display.\n";
    const QString name = WriteTestFile(dir, QStringLiteral("big.txt"), content);
    TStatusPanels *panels = form->Surface().statusPanels;
    QStringList shown;
    QString typedMeanwhile;
    connect(form->Documents().Active()->Editor(), &TRichEditPro::OnLoadProgress, this, [&] {
      shown.append(panels->PanelText(TStatusPanels::LineColumn));
      if (form->Documents().Active()->Editor()->Text().contains(QLatin1Char('q')))
        typedMeanwhile = QStringLiteral("q");
    });
    QKeyEvent *key = new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QCoreApplication::postEvent(editor, key);
    form->Documents().OpenDocument(name, FormatFromExtension(name), false, false);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first(), QStringLiteral("Complete 0%"));
    QCOMPARE(shown.last(), QStringLiteral("Complete 100%"));
    QVERIFY(typedMeanwhile.isEmpty());
  }

  // A drag of a kind a tool registered is accepted over an editor only when
  // the tool allows it; its drop activates the document and lets the tool insert.
  void toolDrops() {
    const QString mime = QStringLiteral("application/x-scribora-test-entry");
    int inserted = 0;
    EditorDropKinds::Register({mime, [&](const QMimeData &d) { return d.data(mime) == "entry"; },
                               [&](TRichEditPro &target, const QMimeData &) {
                                 ++inserted;
                                 target.InsertTextAtCaret(QStringLiteral("[snippet]"));
                               }});
    TDocumentForm *first = form->ActiveDocument();
    form->Documents().NewUntitled();
    QVERIFY(form->ActiveDocument() != first);
    QWidget *target = first->Editor()->viewport();
    const auto dragOver = [&](const QByteArray &payload) {
      QMimeData data;
      data.setData(mime, payload);
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      return enter.isAccepted();
    };
    QVERIFY(!dragOver("folder"));
    QVERIFY(dragOver("entry"));
    QMimeData data;
    data.setData(mime, "entry");
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(inserted, 1);
    QCOMPARE(form->ActiveDocument(), first);
    QCOMPARE(first->Editor()->Text(), QStringLiteral("[snippet]"));
    EditorDropKinds::Unregister(mime);
  }

  // Typing re-colours the caret's line through the highlighting hook; a paste
  // does not. The preview hook hears of changes to the active document only.
  void changeHooks() {
    QList<int> highlighted;
    QList<TDocumentForm *> previewed;
    EditorChangeHooks().highlightLine = [&](TRichEditPro &, int lineStart) { highlighted.append(lineStart); };
    EditorChangeHooks().updatePreview = [&](TDocumentForm &doc) { previewed.append(&doc); };
    Type(QStringLiteral("first\rsecond"));
    highlighted.clear();
    previewed.clear();
    editor->SetSelection(9, 9, false);
    TypeText(editor, QStringLiteral("x"));
    QCOMPARE(highlighted, QList<int>{6});
    QCOMPARE(previewed, QList<TDocumentForm *>{form->ActiveDocument()});
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QVERIFY(ChooseMenuItem(form->menuBar(), {QStringLiteral("Edit"), QStringLiteral("Paste")}));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(highlighted.size(), 1);
    TDocumentForm *background = form->ActiveDocument();
    form->Documents().NewUntitled();
    previewed.clear();
    background->Editor()->InsertTextAtCaret(QStringLiteral("elsewhere"));
    QVERIFY(previewed.isEmpty());
    EditorChangeHooks() = {};
  }

  // After a change the document counts its pages again.
  void changeMarksDocument() {
    TDocumentForm *doc = form->ActiveDocument();
    doc->SetNeedsPageCount(false);
    doc->ContentChanged = false;
    TypeText(editor, QStringLiteral("a"));
    QVERIFY(doc->NeedsPageCount());
    QVERIFY(doc->ContentChanged);
  }
};

QTEST_MAIN(TestEditorTools)
#include "tst_editortools.moc"
