#include "export/mail/MailPassword.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModalScript.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kPassword = "s3cret-Pässword";

// In the password prompt: types the password, ticks "Remember password"
// when asked to, and presses Enter.
ModalScript::Step AnswerPrompt(bool remember) {
  return [remember](QWidget *w) {
    QCOMPARE(w->objectName(), QStringLiteral("frmMailPassword"));
    auto *edit = w->findChild<QLineEdit *>(QStringLiteral("edPassword"));
    auto *check = w->findChild<QCheckBox *>(QStringLiteral("chkRemember"));
    QVERIFY(edit && check);
    if (remember) {
      QVERIFY(check->isEnabled());
      QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    }
    edit->setFocus();
    TypeText(edit, QString::fromUtf8(kPassword));
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

// No file below the folder holds the password in clear.
void verifyNowhereIn(const QString &folder) {
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly))
      QVERIFY2(!f.readAll().contains(kPassword), qPrintable(f.fileName()));
  }
}
} // namespace

// The SMTP password: asked once a run and held in memory without a Secret
// Service; kept in a real gnome-keyring (in a private D-Bus session) when
// the user ticks "Remember password"; never in the settings or temp files.
class TestMailPassword : public QObject {
  Q_OBJECT
  const bool m_inSession = qEnvironmentVariableIsSet("SCRIBORA_KEYRING_SESSION");

private slots:
  void withoutKeyringAskedOncePerRun() {
    if (m_inSession)
      QSKIP("runs outside the keyring session");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    QVERIFY(!MailPassword::KeyringAvailable());
    ModalScript script;
    script.then(AnswerPrompt(false));
    bool ok = false;
    QCOMPARE(MailPassword::Get("ann", "smtp.example.org", 587, nullptr, ok), kPassword);
    QVERIFY(ok);
    QVERIFY(script.waitFinished());
    QCOMPARE(MailPassword::Get("ann", "smtp.example.org", 587, nullptr, ok), kPassword);
    QVERIFY(script.unexpected.isEmpty());
    // A refused login is asked again.
    MailPassword::Forget("ann", "smtp.example.org", 587);
    ModalScript again;
    again.then(PressEscape());
    QVERIFY(MailPassword::Get("ann", "smtp.example.org", 587, nullptr, ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(again.waitFinished());
    QVERIFY(SaveOptions());
    verifyNowhereIn(QString::fromLocal8Bit(qgetenv("SCRIBORA_CONFIG_DIR")));
    verifyNowhereIn(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  }

  void keyringRemembers() {
    if (!m_inSession) {
      const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
      const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
      if (session.isEmpty() || daemon.isEmpty())
        QSKIP("dbus-run-session or gnome-keyring-daemon is missing");
      // This same program again, in a D-Bus session of its own with an
      // unlocked keyring in a temporary home.
      QTemporaryDir home;
      QProcess child;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("SCRIBORA_KEYRING_SESSION", "1");
      env.insert("XDG_DATA_HOME", home.filePath("data"));
      env.insert("XDG_RUNTIME_DIR", home.path());
      env.remove("DBUS_SESSION_BUS_ADDRESS");
      child.setProcessEnvironment(env);
      child.setProcessChannelMode(QProcess::ForwardedChannels);
      child.start(session,
                  {"--", "sh", "-c",
                   "printf unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "
                   "exec \"$0\" keyringRemembers",
                   QCoreApplication::applicationFilePath()});
      QVERIFY(child.waitForFinished(120000));
      QCOMPARE(child.exitCode(), 0);
      verifyNowhereIn(home.path());
      return;
    }
    QVERIFY(MailPassword::KeyringAvailable());
    ModalScript script;
    script.then(AnswerPrompt(true));
    bool ok = false;
    QCOMPARE(MailPassword::Get("bob", "mail.example.org", 465, nullptr, ok), kPassword);
    QVERIFY(script.waitFinished());
    // A new run: memory is empty, the keyring answers without a prompt.
    MailPassword::WipeAll();
    ModalScript none;
    QCOMPARE(MailPassword::Get("bob", "mail.example.org", 465, nullptr, ok), kPassword);
    QVERIFY(none.unexpected.isEmpty());
    MailPassword::Forget("bob", "mail.example.org", 465);
    ModalScript asked;
    asked.then(PressEscape());
    QVERIFY(MailPassword::Get("bob", "mail.example.org", 465, nullptr, ok).isEmpty());
    QVERIFY(asked.waitFinished());
  }
};

QTEST_MAIN(TestMailPassword)
#include "tst_mailpassword.moc"
