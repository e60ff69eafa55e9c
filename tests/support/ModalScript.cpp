#include "tests/support/ModalScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {
constexpr qint64 kStuckMs = 10000;
// Only the newest script answers, so that a finished script of an earlier
// step does not take the windows of the next one for unexpected.
QList<ModalScript *> &scripts() {
  static QList<ModalScript *> list;
  return list;
}
} // namespace

ModalScript::ModalScript(QObject *parent) : QObject(parent) {
  m_timer.setInterval(20);
  connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
  m_timer.start();
  scripts().append(this);
}

ModalScript::~ModalScript() { scripts().removeAll(this); }

ModalScript &ModalScript::then(Step step) {
  m_steps.append(std::move(step));
  return *this;
}

bool ModalScript::waitFinished(int timeoutMs) {
  return QTest::qWaitFor([this] { return finished(); }, timeoutMs);
}

void ModalScript::poll() {
  if (scripts().isEmpty() || scripts().constLast() != this)
    return;
  QWidget *w = QApplication::activeModalWidget();
  if (!w || !w->isVisible())
    return;
  if (w == m_handled) {
    // A step that did not close its window (it failed, or the window ignored
    // it) must not leave the test waiting for ever.
    if (m_since.elapsed() > kStuckMs) {
      unexpected.append(QLatin1String("still open: ") + w->windowTitle());
      if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
      else
        w->close();
    }
    return;
  }
  m_handled = w;
  m_since.start();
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
  // The step may open the next modal window and wait in it; it runs from a
  // timer of its own so that this one keeps polling meanwhile.
  ++m_running;
  QTimer::singleShot(0, this, [this, step = m_steps.takeFirst(), target = QPointer<QWidget>(w)] {
    if (target)
      step(target);
    --m_running;
  });
}

namespace {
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

void typeLine(QLineEdit *edit, const QString &text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  // The completer's list would take the Enter key for itself.
  if (QCompleter *c = edit->completer(); c && c->popup())
    c->popup()->hide();
  QTest::keyClick(edit, Qt::Key_Return);
}

// A full path: the dialog is moved to the folder (as a user does by
// walking there in the list), and the name is typed.
void typeName(QFileDialog *dialog, const QString &text) {
  auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  QVERIFY2(edit, "file dialog without a name box");
  const QFileInfo info(text);
  if (info.isAbsolute()) {
    if (QDir(dialog->directory()) != info.absoluteDir())
      dialog->setDirectory(info.absolutePath());
    typeLine(edit, info.fileName());
    return;
  }
  typeLine(edit, text);
}
} // namespace

ModalScript::Step ChooseFile(const QString &filter, const QString &name) {
  return [filter, name](QWidget *w) {
    auto *dialog = qobject_cast<QFileDialog *>(w);
    QVERIFY2(dialog,
             qPrintable(QLatin1String("expected a file dialog, got ") + w->metaObject()->className()));
    pickFilter(dialog, filter);
    typeName(dialog, name);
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
  return [check = std::move(check), next = std::move(next)](QWidget *w) {
    check(w);
    next(w);
  };
}
