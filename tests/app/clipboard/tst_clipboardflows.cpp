// Clipboard capture and the Clipboard Manager in the running program: the
// menu commands, the capture target's tab, copies in other documents, and
// the manager's side bar with the real file dialogs.
#include "app/MainForm.h"
#include "app/clipboard/ClipboardManagerForm.h"
#include "app/commands/CommandTable.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/documents/DocumentTabIcon.h"
#include "editor/control/RichEditPro.h"
#include "organizers/clipboard/ClipboardViewerEx.h"
#include "settings/Options.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QClipboard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {
const QStringList kCapture = {"Tools", "Clipboard", "Capture"};
const QStringList kManager = {"Tools", "Clipboard", "Manager"};

QString modelText(TDocumentForm *doc) {
  TRichEditPro *e = doc->Editor();
  return e->GetTextRange(0, e->TextLength() - 1);
}

bool sameIcon(const QIcon &a, const QIcon &b) {
  return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

void copyAllIn(TDocumentForm *doc) {
  doc->Editor()->setFocus();
  QTest::keyClick(doc->Editor(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(doc->Editor(), Qt::Key_C, Qt::ControlModifier);
}
} // namespace

class TestClipboardFlows : public QObject {
  Q_OBJECT
private slots:
  void init() {
    Options().ClipboardManager = TClipboardOptions{};
    Options().ClipboardManager.BeepOnCapture = false;
    QGuiApplication::clipboard()->clear();
  }

  void captureFromOtherDocuments() {
    TShownMainWindow w;
    TDocumentList &list = w.form.Documents();
    TDocumentForm *target = list.Active();
    QAction *capture = w.form.Commands().Command(QStringLiteral("ToolsClipboardCapture"));
    QVERIFY(!capture->isChecked());
    QVERIFY(ChooseMenuItem(w.form.menuBar(), kCapture));
    QVERIFY(capture->isChecked());
    QVERIFY(target->CaptureTarget);
    QVERIFY(sameIcon(target->TabIcon(), DocumentTabIcon(false, true)));

    // Copying inside the target captures nothing.
    target->Editor()->SetText(QStringLiteral("own"));
    copyAllIn(target);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("own"));
    QCOMPARE(modelText(target), QStringLiteral("own"));

    // Another document's copy is captured at the target's caret, with its paragraph mark.
    target->Editor()->SetSelection(3, 3, false);
    TDocumentForm *other = list.NewUntitled();
    other->Editor()->SetText(QStringLiteral("from elsewhere"));
    copyAllIn(other);
    QTRY_COMPARE(modelText(target), QStringLiteral("own"
                                                   "from elsewhere\r"));
    // Undo in the target takes the whole clip back.
    target->Editor()->Undo();
    QCOMPARE(modelText(target), QStringLiteral("own"));

    // ... unless clips from the program itself are ignored.
    Options().ClipboardManager.IgnoreOwnClips = true;
    other->Editor()->SetText(QStringLiteral("ignored"));
    copyAllIn(other);
    QCOMPARE(modelText(target), QStringLiteral("own"));

    // Closing the target ends capture; the menu item shows it.
    target->Editor()->SetModified(false);
    QVERIFY(list.CloseDocument(target));
    QVERIFY(!capture->isChecked());
    Options().ClipboardManager.IgnoreOwnClips = false;
    other->Editor()->SetText(QStringLiteral("after"));
    copyAllIn(other);
    QCOMPARE(modelText(other), QStringLiteral("after"));
  }

  void managerWindow() {
    TShownMainWindow w;
    QVERIFY(ChooseMenuItem(w.form.menuBar(), kManager));
    auto *manager = qobject_cast<TfrmClip *>(FindToolWindow(*w.form.Context().docking, "ClipboardManager"));
    QVERIFY(manager);
    QCOMPARE(manager->windowTitle(), QStringLiteral("Clipboard Manager"));
    // A second Manager command brings the same window forward.
    QVERIFY(ChooseMenuItem(w.form.menuBar(), kManager));
    QCOMPARE(w.form.findChildren<TfrmClip *>().size(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("shown text"));
    QTRY_COMPARE(manager->Viewer()->CurrentView(), cvText);
    QCOMPARE(manager->Viewer()->TextView()->toPlainText(), QStringLiteral("shown text"));
    QCOMPARE(manager->actOpen->statusTip(),
             QStringLiteral("Open an existing file and put it on the Clipboard"));
    QVERIFY(manager->actSave->isEnabled());

    // Paste goes into the active document.
    QVERIFY(manager->actPaste->isEnabled());
    manager->actPaste->trigger();
    QCOMPARE(modelText(w.form.ActiveDocument()), QStringLiteral("shown text"));

    // Capture from the side bar: the button and the menu item agree.
    manager->actCapture->trigger();
    QVERIFY(manager->actCapture->isChecked());
    QVERIFY(w.form.Commands().Command(QStringLiteral("ToolsClipboardCapture"))->isChecked());
    QVERIFY(ChooseMenuItem(w.form.menuBar(), kCapture));
    QVERIFY(!manager->actCapture->isChecked());

    // Save through the real dialog: the entry's extension is added.
    QTemporaryDir dir;
    {
      ModalScript script;
      script.then(ChooseFile(QStringLiteral("Text Files (*.txt)"), dir.filePath(QStringLiteral("saved"))));
      manager->actSave->trigger();
      QVERIFY(script.waitFinished());
    }
    QCOMPARE(ReadTestFile(dir.filePath(QStringLiteral("saved.txt"))).trimmed(), QByteArray("shown text"));

    // Open through the real dialog puts the file on the clipboard.
    const QString rtf = WriteTestFile(dir, QStringLiteral("in.rtf"), "{\\rtf1\\ansi {\\b loaded}}");
    {
      ModalScript script;
      script.then(ChooseFile(QStringLiteral("Rich Text Format (*.rtf)"), rtf));
      manager->actOpen->trigger();
      QVERIFY(script.waitFinished());
    }
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("loaded"));
    QTRY_COMPARE(manager->Viewer()->CurrentView(), cvRichText);

    manager->actClear->trigger();
    QTRY_COMPARE(manager->Viewer()->CurrentView(), cvEmpty);
    QVERIFY(!manager->actSave->isEnabled());
  }
};

QTEST_MAIN(TestClipboardFlows)
#include "tst_clipboardflows.moc"
