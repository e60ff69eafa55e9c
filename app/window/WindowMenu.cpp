/*
 * Builds the document part of the Window menu. On each rebuild, the document items after the fixed
 * ones are deleted and recreated as checkable items that share one action group. Each caption is
 * cut to a fixed pixel width and has its ampersands escaped.
 */
#include "app/window/WindowMenu.h"

#include "core/Messages.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QMenu>

QString WindowMenuCaption(const QString &caption, const QFont &font) {
  // Eliding comes before escaping so the width is measured on the visible text. Escaping first
  // would measure "&&" as two characters and could cut the text between them.
  const QString fitted = QFontMetrics(font).elidedText(caption, Qt::ElideRight, kWindowMenuCaptionWidth);
  return EscapeAmpersands(fitted);
}

void RebuildWindowMenu(QMenu *menu, const QList<TWindowMenuEntry> &documents, int activeIndex,
                       const QFont &font, const std::function<void(int)> &activate) {
  const QList<QAction *> items = menu->actions();
  for (qsizetype i = kWindowMenuFixedItems; i < items.size(); ++i) {
    menu->removeAction(items[i]);
    delete items[i];
  }
  // The group is looked up by name among the menu's direct children, so it is created only once
  // and reused on every rebuild.
  auto *group =
      menu->findChild<QActionGroup *>(QStringLiteral("WindowMenuDocuments"), Qt::FindDirectChildrenOnly);
  if (!group) {
    group = new QActionGroup(menu);
    group->setObjectName(QStringLiteral("WindowMenuDocuments"));
  }
  for (int i = 0; i < documents.size(); ++i) {
    auto *item = new QAction(WindowMenuCaption(documents[i].caption, font), menu);
    // The status bar shows hints as plain text, so the name keeps single ampersands there.
    item->setStatusTip(QStringLiteral("Activate this document: ") + documents[i].fileName);
    item->setCheckable(true);
    item->setChecked(i == activeIndex);
    group->addAction(item);
    // The index is captured by value, so it refers to the documents list as it was passed to this
    // rebuild.
    QObject::connect(item, &QAction::triggered, menu, [activate, i] {
      if (activate)
        activate(i);
    });
    menu->addAction(item);
  }
}
