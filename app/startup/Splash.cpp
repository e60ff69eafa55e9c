/*
 * Reads the splash option straight from the settings file and draws the start-up picture as a
 * fixed-size window centred on the primary screen's free area.
 */
#include "app/startup/Splash.h"

#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QSettings>

bool SplashWanted() {
  const QSettings s(SettingsFilePath(), QSettings::IniFormat);
  const QVariant v = s.value(QStringLiteral("Options/ShowSplash"));
  // A missing key shows the splash, and so does an empty value. Otherwise only a value starting
  // with '1' shows it, so "0" or "true" hides it.
  if (!v.isValid())
    return true;
  const QString text = v.toString();
  return text.isEmpty() || text.startsWith(QLatin1Char('1'));
}

TfrmLogo::TfrmLogo() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setFixedSize(412, 189);
  // Without a primary screen the window stays where it was placed.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TfrmLogo::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QLinearGradient g(0, 0, width(), height());
  g.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
  g.setColorAt(1, QColor(0x3c, 0x6e, 0xa8));
  p.fillRect(rect(), g);
  p.setPen(Qt::white);
  QFont title = font();
  title.setPointSize(28);
  title.setBold(true);
  p.setFont(title);
  // Cutting 40 pixels from the bottom puts the title's centre 20 pixels above the window's middle;
  // the subtitle below starts 60 pixels down and sits 2 pixels further in.
  p.drawText(rect().adjusted(24, 0, 0, -40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Scribora"));
  QFont sub = font();
  sub.setPointSize(10);
  p.setFont(sub);
  p.drawText(rect().adjusted(26, 60, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Rich text and plain text word processor"));
}
