/*
 * Supplies SMTP passwords keyed by user, lowercased host and port. It looks first in an in-memory
 * table, then in the keyring through QtKeychain, and otherwise prompts. Keyring jobs run
 * synchronously by spinning a local event loop. Passwords in memory are zeroed by Forget, and by
 * WipeAll, which is registered as a post routine on the first Get.
 */
#include "export/mail/MailPassword.h"

#include "storage/ui/PasswordEdit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Scribora Mail");

QHash<QString, QByteArray> &memory() {
  static QHash<QString, QByteArray> held;
  return held;
}

void wipe(QByteArray &bytes) {
  // Writes through a volatile pointer so the zeroing is not dropped as a dead store.
  volatile char *p = bytes.data();
  for (qsizetype i = 0; i < bytes.size(); ++i)
    p[i] = 0;
  bytes.clear();
}

QString keyOf(const QString &user, const QString &host, int port) {
  return QStringLiteral("%1@%2:%3").arg(user, host.toLower()).arg(port);
}

template <typename Job> void runJob(Job &job) {
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  // The job lives on the caller's stack, so it must not delete itself.
  job.setAutoDelete(false);
  job.start();
  // Blocks until the job finishes while excluding user input, so the user cannot act on windows
  // meanwhile.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QByteArray readKeyring(const QString &key) {
  QKeychain::ReadPasswordJob job(kService);
  job.setKey(key);
  runJob(job);
  if (job.error() != QKeychain::NoError)
    return {};
  return job.binaryData();
}

bool writeKeyring(const QString &key, const QByteArray &password) {
  QKeychain::WritePasswordJob job(kService);
  job.setKey(key);
  job.setBinaryData(password);
  runJob(job);
  return job.error() == QKeychain::NoError;
}

void deleteKeyring(const QString &key) {
  QKeychain::DeletePasswordJob job(kService);
  job.setKey(key);
  runJob(job);
}

struct TWipeAtExit {
  // Constructed once, as a function-local static in Get, so WipeAll runs when the application
  // shuts down.
  TWipeAtExit() { qAddPostRoutine(&MailPassword::WipeAll); }
};
} // namespace

namespace MailPassword {

bool KeyringAvailable() {
  // Asked once: a read of a key nobody stores tells a working Secret Service
  // (no such entry) from none at all.
  static const bool available = [] {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(QStringLiteral("availability probe"));
    runJob(job);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
  }();
  return available;
}

QByteArray Get(const QString &user, const QString &host, int port, QWidget *parent, bool &ok) {
  static TWipeAtExit wipeAtExit;
  ok = true;
  const QString key = keyOf(user, host, port);
  auto held = memory().constFind(key);
  if (held != memory().constEnd())
    return *held;
  QByteArray password = KeyringAvailable() ? readKeyring(key) : QByteArray();
  if (!password.isEmpty()) {
    memory().insert(key, password);
    return password;
  }

  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("frmMailPassword"));
  dialog.setWindowTitle(QStringLiteral("Mail Server Password"));
  auto *label =
      new QLabel(QStringLiteral("Password of %1 on %2:").arg(user.toHtmlEscaped(), host.toHtmlEscaped()));
  auto *edit = new TPasswordEdit;
  edit->setObjectName(QStringLiteral("edPassword"));
  label->setBuddy(edit);
  auto *remember = new QCheckBox(QStringLiteral("&Remember password"));
  remember->setObjectName(QStringLiteral("chkRemember"));
  // Without a keyring the remember box is disabled, so the password is held only in memory.
  remember->setEnabled(KeyringAvailable());
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto *layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(remember);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) {
    // The edit is cleared on both paths so the typed password does not stay in the widget.
    edit->clear();
    ok = false;
    return {};
  }
  password = edit->text().toUtf8();
  edit->clear();
  // A failed keyring write is ignored; the password is still held for this run.
  if (remember->isChecked())
    writeKeyring(key, password);
  memory().insert(key, password);
  return password;
}

void Forget(const QString &user, const QString &host, int port) {
  const QString key = keyOf(user, host, port);
  auto it = memory().find(key);
  if (it != memory().end()) {
    wipe(*it);
    memory().erase(it);
  }
  if (KeyringAvailable())
    deleteKeyring(key);
}

void WipeAll() {
  for (QByteArray &b : memory())
    wipe(b);
  memory().clear();
}

} // namespace MailPassword
