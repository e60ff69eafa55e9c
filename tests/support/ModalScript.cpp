/*
 * A 20 ms timer looks for the active modal widget and hands each newly shown one to the next
 * queued step. When no step is left, it records the window in unexpected and closes it with
 * Escape. Message box texts are collected on the way, scripted or not. The step factories below
 * build steps from QTest key presses and clicks on the real dialog's child widgets, and QVERIFY
 * failures inside them are reported for the running test.
 */
#include "tests/support/ModalScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

ModalScript::ModalScript(QObject *parent) : QObject(parent) {
  // Polling starts at once but runs only when an event loop turns, so steps queued with then()
  // before the flow is triggered are in place for the first window.
  m_timer.setInterval(20);
  connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
  m_timer.start();
}

ModalScript &ModalScript::then(Step step) {
  m_steps.append(std::move(step));
  return *this;
}

bool ModalScript::waitFinished(int timeoutMs) {
  return QTest::qWaitFor([this] { return finished(); }, timeoutMs);
}

void ModalScript::poll() {
  QWidget *w = QApplication::activeModalWidget();
  // m_handled is a QPointer that becomes null when the window is deleted. A window that stays
  // active after its step is not handled twice, and one not yet visible is left for a later tick.
  if (!w || w == m_handled || !w->isVisible())
    return;
  m_handled = w;
  if (auto *box = qobject_cast<QMessageBox *>(w))
    messages.append(box->text());
  if (m_steps.isEmpty()) {
    auto *box = qobject_cast<QMessageBox *>(w);
    unexpected.append(box ? box->text()
                          : w->windowTitle() + QLatin1String(" (") +
                                QLatin1String(w->metaObject()->className()) + QLatin1Char(')'));
    QTest::keyClick(w, Qt::Key_Escape);
    return;
  }
  // The step may open the next modal window; the timer keeps polling inside it.
  const Step step = m_steps.takeFirst();
  step(w);
}

namespace {
// Moves with Home and then Down index times, as a user would. For example, index 2 means Home,
// Down, Down. QCOMPARE then checks that the box landed there. On failure these macros return from
// this helper.
void pickFilter(QFileDialog *dialog, const QString &filter) {
  if (filter.isEmpty())
    return;
  auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
  QVERIFY2(combo, "file dialog without a type box");
  const int index = combo->findText(filter);
  QVERIFY2(index >= 0, qPrintable(QLatin1String("no type entry ") + filter));
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i)
    QTest::keyClick(combo, Qt::Key_Down);
  QCOMPARE(combo->currentIndex(), index);
}

void typeName(QFileDialog *dialog, const QString &text) {
  auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  QVERIFY2(edit, "file dialog without a name box");
  edit->setFocus();
  // Ctrl+A and Delete clear any name the dialog had filled in before the new text is typed.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  // The completer's list would take the Enter key for itself.
  if (QCompleter *c = edit->completer(); c && c->popup())
    c->popup()->hide();
  QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

ModalScript::Step ChooseFile(const QString &filter, const QString &name) {
  return [filter, name](QWidget *w) {
    auto *dialog = qobject_cast<QFileDialog *>(w);
    QVERIFY2(dialog,
             qPrintable(QLatin1String("expected a file dialog, got ") + w->metaObject()->className()));
    pickFilter(dialog, filter);
    // A whole path typed over another folder would have the dialog select the
    // path's first folder in its list and open it on Enter: go to the folder,
    // then type the name.
    const QFileInfo info(name);
    if (info.isAbsolute()) {
      dialog->setDirectory(info.absolutePath());
      typeName(dialog, info.fileName());
    } else {
      typeName(dialog, name);
    }
  };
}

ModalScript::Step ChooseFiles(const QString &filter, const QStringList &paths) {
  return [filter, paths](QWidget *w) {
    auto *dialog = qobject_cast<QFileDialog *>(w);
    QVERIFY2(dialog,
             qPrintable(QLatin1String("expected a file dialog, got ") + w->metaObject()->className()));
    pickFilter(dialog, filter);
    if (paths.isEmpty())
      return;
    // All files are taken from the first path's folder, and only their names are typed, each
    // quoted. For example, /tmp/a.txt and /tmp/b.txt become "a.txt" "b.txt".
    dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
    QStringList quoted;
    for (const QString &p : paths)
      quoted << QLatin1Char('"') + QFileInfo(p).fileName() + QLatin1Char('"');
    typeName(dialog, quoted.join(QLatin1Char(' ')));
  };
}

ModalScript::Step PressButton(QMessageBox::StandardButton button) {
  return [button](QWidget *w) {
    auto *box = qobject_cast<QMessageBox *>(w);
    QVERIFY2(box, qPrintable(QLatin1String("expected a message box, got ") + w->metaObject()->className()));
    QAbstractButton *b = box->button(button);
    QVERIFY2(b, "the message box has no such button");
    QTest::mouseClick(b, Qt::LeftButton);
  };
}

ModalScript::Step TypePassphrase(const QString &text) {
  return [text](QWidget *w) {
    const QList<QLineEdit *> edits = w->findChildren<QLineEdit *>();
    QVERIFY2(!edits.isEmpty(), "no line edit to type the passphrase into");
    QLineEdit *last = nullptr;
    // Every visible edit gets the same text, for example a passphrase and its confirmation. Enter
    // then goes to the last visible one.
    for (QLineEdit *e : edits) {
      if (!e->isVisible())
        continue;
      e->setFocus();
      QTest::keyClicks(e, text);
      last = e;
    }
    QVERIFY(last);
    QTest::keyClick(last, Qt::Key_Return);
  };
}

ModalScript::Step PressEscape() {
  return [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); };
}

ModalScript::Step Inspect(std::function<void(QWidget *)> check, ModalScript::Step next) {
  // check sees the window before next acts on it.
  return [check = std::move(check), next = std::move(next)](QWidget *w) {
    check(w);
    next(w);
  };
}
