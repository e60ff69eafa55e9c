/*
 * Builds and runs a modal, read-only dialog for one existing path, showing its icon and name,
 * location, a content count for folders or a size for files, modification time, owner and access.
 * The Open Folder button hands the folder itself, or a file's parent folder, to the caller's
 * callback. A path that does not exist shows nothing.
 */
#include "app/catalogs/FileProperties.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

void ShowFileProperties(QWidget *parent, const QString &path,
                        const std::function<void(const QString &)> &openFolder) {
  const QFileInfo fi(path);
  // A missing path returns before any dialog is built, so the caller gets no visible feedback in
  // that case.
  if (!fi.exists())
    return;
  const bool folder = fi.isDir();
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("frmFileProperties"));
  dialog.setWindowTitle(folder ? QStringLiteral("Folder Properties") : QStringLiteral("File Properties"));
  auto *layout = new QVBoxLayout(&dialog);
  auto *form = new QFormLayout;
  // Every value is plain, selectable text, so names containing markup show literally and can be
  // copied.
  const auto row = [&](const QString &label, const QString &value) {
    auto *v = new QLabel(value);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->setTextFormat(Qt::PlainText);
    form->addRow(label, v);
  };
  auto *icon = new QLabel;
  icon->setPixmap(QFileIconProvider().icon(fi).pixmap(32, 32));
  // A root path such as "/" has an empty file name, so the absolute path stands in as the heading.
  form->addRow(icon, new QLabel(fi.fileName().isEmpty() ? fi.absoluteFilePath() : fi.fileName()));
  row(QStringLiteral("Location:"), QDir::toNativeSeparators(fi.absolutePath()));
  const QLocale locale;
  if (folder) {
    const QDir dir(path);
    // Hidden and system files are counted, while "." and ".." are left out, so an empty folder
    // reads "0 files, 0 folders".
    row(QStringLiteral("Contains:"),
        QStringLiteral("%1 files, %2 folders")
            .arg(dir.entryList(QDir::Files | QDir::Hidden | QDir::System).size())
            .arg(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size()));
  } else {
    // For example, a 1536-byte file reads "1.50 KiB (1,536 bytes)" in an English locale.
    row(QStringLiteral("Size:"),
        QStringLiteral("%1 (%2 bytes)").arg(locale.formattedDataSize(fi.size()), locale.toString(fi.size())));
  }
  row(QStringLiteral("Modified:"), locale.toString(fi.lastModified(), QLocale::LongFormat));
  row(QStringLiteral("Owner:"), fi.owner());
  QString access;
  access += fi.isReadable() ? QStringLiteral("read") : QString();
  // Readable and writable gives "read, write", and writable only gives "write". Neither falls back
  // to "none"; execute rights are not reported.
  if (fi.isWritable())
    access += access.isEmpty() ? QStringLiteral("write") : QStringLiteral(", write");
  row(QStringLiteral("Access:"), access.isEmpty() ? QStringLiteral("none") : access);
  layout->addLayout(form);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton *open = buttons->addButton(QStringLiteral("Open &Folder"), QDialogButtonBox::ActionRole);
  open->setObjectName(QStringLiteral("btnOpenFolder"));
  // The lambda captures fi and folder by reference, which holds because exec() blocks inside this
  // function. The dialog stays open after the callback runs.
  QObject::connect(open, &QPushButton::clicked, &dialog, [&] {
    if (openFolder)
      openFolder(folder ? fi.absoluteFilePath() : fi.absolutePath());
  });
  // Close has the reject role, so both it and Escape end exec().
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.exec();
}
