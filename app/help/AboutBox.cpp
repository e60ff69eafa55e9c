#include "app/help/AboutBox.h"

#include "app/commands/CommandHelp.h"
#include "app/help/SystemInfo.h"
#include "core/Messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// Names the label and lets its text be selected with the mouse. It returns the same label so that
// a label can be created, named and added in a single expression.
QLabel *Named(QLabel *label, const char *name) {
  label->setObjectName(QLatin1String(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}
} // namespace

// open is called only when it is set. An empty function and a false return both fall through to
// the warning, which quotes the URL on its first line.
void OpenLink(const std::function<bool(const QUrl &)> &open, const QUrl &url) {
  if (open && open(url))
    return;
  ShowMessage(QStringLiteral("Nothing on this computer can open the link %1.").arg(url.toString()) +
                  QString::fromLatin1(kLineBreak) +
                  QStringLiteral("Install a web browser and xdg-utils (xdg-open) to open it."),
              MsgKind::Warning);
}

TAboutBox::TAboutBox(QWidget *parent, std::function<bool(const QUrl &)> open)
    : QDialog(parent), m_open(std::move(open)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About Scribora"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto *icon = new QLabel;
  // When the application has no window icon, the theme's text-editor icon is used instead; either
  // way it is drawn at 48 × 48.
  const QIcon programIcon = QApplication::windowIcon();
  icon->setPixmap(
      (programIcon.isNull() ? QIcon::fromTheme(QStringLiteral("accessories-text-editor")) : programIcon)
          .pixmap(48, 48));
  auto *product = Named(new QLabel(QStringLiteral("Scribora")), "lblProduct");
  QFont big = product->font();
  // The product name is 1.6 times the default size: for example, a 9-point label font becomes
  // 14.4-point bold.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  product->setFont(big);
  // An empty application version is shown as "Version 1.0".
  const QString version = QCoreApplication::applicationVersion();
  auto *versionLabel =
      Named(new QLabel(QStringLiteral("Version ") + (version.isEmpty() ? QStringLiteral("1.0") : version)),
            "lblVersion");
  auto *copyright = Named(
      new QLabel(QStringLiteral("Copyright \u00A9 2026 Orvantis. A word processor for RTF and plain text.")),
      "lblCopyright");
  copyright->setWordWrap(true);

  const QUrl home = MakerPage(QStringLiteral("/"));
  // The URL is HTML-escaped before it goes into the anchor, as both the href and the visible text,
  // so characters such as & or quotes cannot break the markup.
  auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(home.toString().toHtmlEscaped()));
  link->setObjectName(QStringLiteral("lblLink"));
  link->setTextFormat(Qt::RichText);
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  link->setToolTip(home.toString());
  // The lambda opens its own copy of home rather than the href the label reports, and routes it
  // through OpenLink so that a failure is shown to the user.
  connect(link, &QLabel::linkActivated, this, [this, home] { OpenLink(m_open, home); });

  // Memory is read once, when the dialog is built. An invalid status shows "unknown" in both
  // memory rows rather than the empty text the formatters return.
  const TMemoryStatus memory = ReadMemoryStatus();
  const QString unknown = QStringLiteral("unknown");
  auto *system = new QFormLayout;
  system->addRow(QStringLiteral("Operating system:"), Named(new QLabel(SystemLine()), "lblSystem"));
  system->addRow(QStringLiteral("Physical memory:"),
                 Named(new QLabel(memory.valid ? TotalMemoryText(memory) : unknown), "lblMemory"));
  system->addRow(QStringLiteral("Memory in use:"),
                 Named(new QLabel(memory.valid ? MemoryLoadText(memory) : unknown), "lblMemoryLoad"));

  auto *text = new QVBoxLayout;
  text->addWidget(product);
  text->addWidget(versionLabel);
  text->addWidget(copyright);
  text->addWidget(link);
  text->addSpacing(8);
  text->addLayout(system);
  auto *top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(text, 1);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  // The dialog keeps the size its layout asks for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
