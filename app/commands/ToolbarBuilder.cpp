/*
 * Builds the main window's toolbars from the commands in the command table and records each bar,
 * drop-down menu and box in the command surface. TToolbarWriter is the shared helper: it creates
 * the bars, wraps commands in tool buttons, and names every placed widget and its toolbar action
 * with the item name. The Build...Bar functions list each bar's items in order. BuildToolbars runs
 * them in a fixed order and starts a new row before the Format bar, while the full-screen bar is
 * built apart as a hidden floating window.
 */
#include "app/commands/ToolbarBuilder.h"

#include "app/commands/CommandIcons.h"
#include "app/commands/CommandTable.h"
#include "app/commands/FormatBoxes.h"
#include "app/commands/MenuBuilder.h"
#include "app/commands/ZoomCommands.h"
#include "editor/formatting/BasicColors.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace {

// Helper shared by the Build...Bar functions; it holds the window, the command table and the DPI
// scale used while the bars are built.
class TToolbarWriter {
public:
  // m_scale is the logical DPI over 96, so 96 DPI gives 1.0 and 144 DPI gives 1.5.
  TToolbarWriter(QMainWindow *window, TCommandTable &table)
      : m_window(window), m_table(table), m_scale(window->logicalDpiY() / 96.0) {}

  // Rounds to the nearest pixel: at 120 DPI the scale is 1.25, and Scaled(55) gives 68.75, rounded
  // to 69.
  int Scaled(int pixels) const { return int(std::lround(pixels * m_scale)); }

  QToolBar *Bar(const char *objectName, const QString &title, Qt::ToolBarArea area) {
    auto *bar = new QToolBar(title, m_window);
    bar->setObjectName(QString::fromLatin1(objectName));
    // Bars are appended to their area, so the order of the Bar calls sets their initial order
    // within that area.
    m_window->addToolBar(area, bar);
    return bar;
  }

  // A button for a command; itemName names the toolbar item when it differs from the command.
  QToolButton *Button(QToolBar *bar, const char *command, bool visible = true,
                      const char *itemName = nullptr) {
    auto *button = new QToolButton(bar);
    // With the command as default action, the button follows the command's text, icon, enabled and
    // checked state and triggers it when clicked. The same action can also sit in menus.
    button->setDefaultAction(Command(command));
    button->setAutoRaise(true);
    Place(bar, button, itemName ? itemName : command, visible);
    return button;
  }

  // A button that runs its command and opens a list from its arrow.
  QToolButton *DropDown(QToolBar *bar, const char *command, QMenu *menu, bool visible = true,
                        const char *itemName = nullptr) {
    QToolButton *button = Button(bar, command, visible, itemName);
    button->setMenu(menu);
    // MenuButtonPopup splits the button: the main part runs the command and the arrow opens the
    // menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
  }

  // A button that only opens a menu. Its picture goes on the menu too, which
  // shows it where the menu is a submenu.
  QToolButton *MenuButton(QToolBar *bar, const char *itemName, QMenu *menu, bool visible = true) {
    auto *button = new QToolButton(bar);
    // The picture is looked up by the item name, because such a button has no command of its own.
    menu->setIcon(CommandIcon(QString::fromLatin1(itemName)));
    button->setIcon(menu->icon());
    button->setText(menu->title());
    // The tool tip drops the mnemonic marker, so a title of "&Export" shows as "Export".
    button->setToolTip(QString(menu->title()).remove(QLatin1Char('&')));
    button->setStatusTip(menu->statusTip());
    button->setMenu(menu);
    // InstantPopup opens the menu on any click, since there is no command to run.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    Place(bar, button, itemName, visible);
    return button;
  }

  // A hidden separator still takes its place in the bar's action list; only its visibility is off.
  void Separator(QToolBar *bar, bool visible = true) { bar->addSeparator()->setVisible(visible); }

  void Place(QToolBar *bar, QWidget *widget, const char *itemName, bool visible) {
    const QString name = QString::fromLatin1(itemName);
    widget->setObjectName(name);
    // A widget inside a toolbar is shown and hidden through the action that addWidget returns, so
    // visibility is set on that action. The action carries the widget's name, so the item can be
    // found by name either way.
    QAction *item = bar->addWidget(widget);
    item->setObjectName(name);
    item->setVisible(visible);
  }

  QAction *Command(const char *name) const {
    QAction *action = m_table.Command(QString::fromLatin1(name));
    // Debug builds stop here, naming the command, when the table has no command by that name.
    Q_ASSERT_X(action, "TToolbarWriter", name);
    return action;
  }

  QMenu *Menu(const char *objectName) const {
    // Menus are parented to the main window, which then owns them and deletes them with itself.
    auto *menu = new QMenu(m_window);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
  }

  void Add(QMenu *menu, std::initializer_list<const char *> names) const {
    for (const char *name : names) {
      // The entry "-" stands for a separator; every other entry is a command name.
      if (QLatin1String(name) == QLatin1String("-"))
        menu->addSeparator();
      else
        menu->addAction(Command(name));
    }
  }

  QMainWindow *Window() const { return m_window; }

private:
  QMainWindow *m_window;
  TCommandTable &m_table;
  double m_scale;
};

// A colour list: the no-colour item, the sixteen basic colours and "More Colors...".
// Each colour item carries its colour as data; the no-colour item an invalid one.
QMenu *Palette(TToolbarWriter &w, const char *objectName, const QString &noColor) {
  QMenu *menu = w.Menu(objectName);
  // The invalid QColor() keeps the no-colour choice apart from every real colour.
  menu->addAction(noColor)->setData(QColor());
  menu->addSeparator();
  for (const TBasicColor &color : BasicColors()) {
    QAction *item = menu->addAction(ColourSwatchIcon(color.Color()), color.Name());
    item->setData(color.Color());
  }
  menu->addSeparator();
  QAction *more = menu->addAction(QStringLiteral("More Colors..."));
  // The More item is named after its palette, so "FontColorPalette" gives "FontColorPaletteMore".
  // This tells it apart from the colour items, which have no name.
  more->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("More"));
  return menu;
}

// Wide enough to show its longest entry, or the largest zoom, uncut.
int ZoomBoxWidth(const QComboBox *box) {
  // LongestZoomText is counted even when no list entry holds it, so any zoom up to the largest
  // factor still fits when it is shown later.
  QStringList texts{LongestZoomText()};
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  const QFontMetrics metrics(box->font());
  int text = 0;
  for (const QString &t : texts)
    text = std::max(text, metrics.horizontalAdvance(t));
  // The line edit keeps a margin on each side and room for the caret.
  constexpr int kLineEditPadding = 8;
  QStyleOptionComboBox option;
  // The option describes an editable combo box, so the style adds its frame, the drop arrow and
  // its edit margins to the text size.
  option.initFrom(box);
  option.editable = true;
  const QSize contents(text + kLineEditPadding, metrics.height());
  // The style turns text width plus padding into the full box width.
  return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width();
}

void BuildStandardBar(TToolbarWriter &w, TCommandSurface &s) {
  QToolBar *bar = s.standardBar = w.Bar("tbStandard", QStringLiteral("Standard Toolbar"), Qt::TopToolBarArea);
  // The Open drop-down is left empty here; it shows the File menu's recent-file items each time it
  // opens.
  s.openDropDown = w.Menu("OpenDropDown");
  s.pasteDropDown = w.Menu("PasteDropDown");
  w.Add(s.pasteDropDown, {"EditPasteCmd", "EditPasteSpecialCmd", "EditPasteUnformattedCmd"});

  w.Button(bar, "FileNewCmd");
  w.DropDown(bar, "FileOpenCmd", s.openDropDown);
  w.Button(bar, "FileSaveCmd");
  // A false visible argument creates the item hidden: it exists in the bar but shows only once
  // turned on.
  w.Button(bar, "FileSaveAsCmd", false);
  w.Button(bar, "FileSaveAll", false);
  w.Separator(bar, false);
  w.Button(bar, "FileClose", false);
  w.Button(bar, "FileCloseAll", false);
  w.Separator(bar);
  w.Button(bar, "tbiPrint");
  w.Button(bar, "FilePrintPreviewCmd");
  w.Separator(bar, false);
  w.Button(bar, "ToolsSpell");
  w.Separator(bar);
  w.Button(bar, "EditCutCmd");
  w.Button(bar, "EditCopyCmd");
  // The paste button runs EditPasteCmd but is stored under the item name "tbiPaste".
  w.DropDown(bar, "EditPasteCmd", s.pasteDropDown, true, "tbiPaste");
  w.Button(bar, "EditDelCmd", false);
  w.Button(bar, "EditFormatByExample");
  w.Separator(bar);
  w.Button(bar, "EditUndoCmd");
  w.Button(bar, "EditRedoCmd");
  w.Separator(bar);
  w.Button(bar, "EditFindCmd");
  w.Button(bar, "EditSearchInFiles");
  w.Button(bar, "EditReplaceCmd");
  w.Separator(bar);
  w.Button(bar, "EditNonprintingSymbols");
  w.Separator(bar, false);

  s.zoomBox = new QComboBox(bar);
  s.zoomBox->setEditable(true);
  s.zoomBox->addItems({QStringLiteral("500%"), QStringLiteral("200%"), QStringLiteral("150%"),
                       QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                       QStringLiteral("25%"), QStringLiteral("10%")});
  s.zoomBox->setCurrentText(QStringLiteral("100%"));
  s.zoomBox->setToolTip(QStringLiteral("Zoom"));
  // The box is at least 55 scaled pixels wide, and wider when the style needs more room for the
  // longest text.
  s.zoomBox->setFixedWidth(std::max(w.Scaled(55), ZoomBoxWidth(s.zoomBox)));
  w.Place(bar, s.zoomBox, "tbiZoom", true);

  w.Separator(bar, false);
  w.Button(bar, "EditNormalZoom");
  w.Button(bar, "EditLarger", false);
  w.Button(bar, "EditSmaller", false);
  w.Separator(bar, false);
  w.Button(bar, "tbiHandTool");
  w.Separator(bar);
  w.Button(bar, "FileHelpCmd");
}

void BuildFormatBar(TToolbarWriter &w, TCommandSurface &s) {
  QToolBar *bar = s.formatBar = w.Bar("tbFormat", QStringLiteral("Format Bar"), Qt::TopToolBarArea);
  s.lineSpacingMenu = w.Menu("LineSpacingDropDown");
  w.Add(s.lineSpacingMenu, {"tbiSpacing10", "tbiSpacing15", "tbiSpacing20", "tbiSpacing25", "tbiSpacing30",
                            "-", "tbiSpacingMore"});
  // The font colour palette's no-colour item reads "Default Color" and the mark palette's reads
  // "None"; the two lists are otherwise built alike.
  s.fontColorPalette = Palette(w, "FontColorPalette", QStringLiteral("Default Color"));
  s.markPalette = Palette(w, "MarkPalette", QStringLiteral("None"));

  s.fontNameBox = new TFontNameBox(bar);
  s.fontNameBox->setToolTip(QStringLiteral("Font Name"));
  // The width is scaled but capped at 158. It is 143 at 96 DPI, but at 144 DPI Scaled(143) is 215
  // and the box stays at 158.
  s.fontNameBox->setFixedWidth(std::min(w.Scaled(143), 158));
  // The drop-down list can be wider than the box, at least 195 scaled pixels, so long font names
  // show in full there.
  s.fontNameBox->view()->setMinimumWidth(w.Scaled(195));
  w.Place(bar, s.fontNameBox, "tbiFontName", true);
  w.Separator(bar);
  s.fontSizeBox = new TPopupComboBox(bar);
  s.fontSizeBox->setEditable(true);
  s.fontSizeBox->setToolTip(QStringLiteral("Font Size"));
  s.fontSizeBox->setFixedWidth(w.Scaled(47));
  s.fontSizeBox->view()->setMinimumWidth(w.Scaled(47));
  w.Place(bar, s.fontSizeBox, "tbiFontSize", true);
  w.Separator(bar);
  w.Button(bar, "EditBold", true, "tbiBold");
  w.Button(bar, "EditItalic", true, "tbiItalic");
  // underlineMenu and numberingMenu are taken from the surface as they stand, so those menus must
  // exist before the toolbars are built.
  w.DropDown(bar, "EditUnderLine", s.underlineMenu, true, "tbiUnderline");
  w.Button(bar, "EditStrikeout", true, "tbiStrikeout");
  w.Separator(bar, false);
  // Both font colour buttons share one palette menu; the second starts hidden.
  w.DropDown(bar, "tbiFontColor", s.fontColorPalette);
  w.DropDown(bar, "tbiFontColor2", s.fontColorPalette, false);
  w.DropDown(bar, "tbiMark", s.markPalette);
  w.Separator(bar, false);
  w.Button(bar, "EditFontCmd", false);
  w.Separator(bar);
  w.Button(bar, "EditParagraph", false);
  w.Separator(bar, false);
  w.Button(bar, "EditAlignLeft", true, "tbiAlignLeft");
  w.Button(bar, "EditCenter", true, "tbiCenter");
  w.Button(bar, "EditAlignRight", true, "tbiAlignRight");
  w.Button(bar, "EditJustify", true, "tbiJustify");
  w.DropDown(bar, "tbiLineSpacing", s.lineSpacingMenu);
  w.Separator(bar);
  w.Button(bar, "EditDecrease");
  w.Button(bar, "EditIncrease");
  w.DropDown(bar, "tbiBullets", s.numberingMenu);
}

void BuildInsertBar(TToolbarWriter &w, TCommandSurface &s) {
  QToolBar *bar = s.insertBar = w.Bar("tbInsert", QStringLiteral("Insert Bar"), Qt::BottomToolBarArea);
  w.Button(bar, "InsertDate");
  w.Button(bar, "tbiTable");
  w.Button(bar, "tbiColumns");
  w.Button(bar, "InsertFile", false);
  w.Button(bar, "InsertCharacter");
  w.Button(bar, "InsertPicture");
  w.Button(bar, "InsertObject");
  w.Button(bar, "InsertObjectFromFile");
  w.Button(bar, "InsertHyperlink");
  w.Button(bar, "InsertPageBreak");
  w.Button(bar, "ToolsHeaderFooter");
  w.Button(bar, "InsertEquation", false);
}

void BuildMailBar(TToolbarWriter &w, TCommandSurface &s) {
  QToolBar *bar = s.mailBar = w.Bar("tbMail", QStringLiteral("Mail Bar"), Qt::BottomToolBarArea);
  w.Button(bar, "ToolsSend");
  w.Button(bar, "ToolsSendPlain");
  w.Button(bar, "ToolsBook");
}

void BuildAdvancedBar(TToolbarWriter &w, TCommandSurface &s) {
  QToolBar *bar = s.advancedBar = w.Bar("tbAdvanced", QStringLiteral("Advanced Bar"), Qt::BottomToolBarArea);
  s.saveTemplateDropDown = w.Menu("SaveTemplateDropDown");
  // The template drop-down holds a single command, ToolsSaveAsNormal.
  w.Add(s.saveTemplateDropDown, {"ToolsSaveAsNormal"});
  w.Button(bar, "FileDeleteCmd");
  w.Button(bar, "FileProperties");
  w.Button(bar, "FileRefreshCmd");
  w.Button(bar, "ToolsExecute", false);
  w.Separator(bar);
  w.Button(bar, "ClearHTML", false);
  w.Separator(bar, false);
  // Bookmarks, import and export are plain menu buttons over menus already on the surface.
  w.MenuButton(bar, "tbiBookmarks", s.bookmarksMenu);
  w.Button(bar, "ToolsBrowserPreview", false);
  w.Button(bar, "Snippets1", false, "tbiSnippets");
  w.Button(bar, "ToolsCatalogs");
  w.Button(bar, "ToolsClipboardManager");
  w.Separator(bar, false);
  w.Button(bar, "ToolsWord", false);
  w.Button(bar, "ToolsSort", false);
  w.Button(bar, "ToolsPlugIn", false);
  w.DropDown(bar, "ToolsTemplate", s.saveTemplateDropDown, false);
  w.Button(bar, "WebPageCmd", false);
  w.Button(bar, "EditWordWrap", false);
  w.Separator(bar);
  // No autocompletion server here: the item exists for the stored layout but stays hidden.
  w.MenuButton(bar, "tbiVuvuvurOrarevov", s.autocompleteMenu, false);
  w.Button(bar, "ToolsWordWeb");
  w.Separator(bar);
  w.MenuButton(bar, "tbiImport", s.importMenu);
  w.MenuButton(bar, "tbiExport", s.exportMenu);
  w.Separator(bar);
  w.Button(bar, "EditOptionsCmd");
}

void BuildFullScreenBar(TToolbarWriter &w, TCommandSurface &s) {
  // Unlike the bars made by Bar, this toolbar goes into no toolbar area: the Tool and frameless
  // flags make it a floating window of its own, and it starts hidden.
  auto *bar = new QToolBar(QStringLiteral("Full Screen"), w.Window());
  bar->setObjectName(QStringLiteral("tbFullScreen"));
  bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // Text beside the icon gives the restore button a visible label.
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  w.Button(bar, "tbiFullScreenRestore");
  bar->hide();
  s.fullScreenBar = bar;
}

} // namespace

void BuildToolbars(QMainWindow *window, TCommandTable &table, TCommandSurface &surface) {
  TToolbarWriter writer(window, table);
  BuildStandardBar(writer, surface);
  BuildFormatBar(writer, surface);
  // The break starts a new row, putting the Format bar under the Standard bar. It needs the Format
  // bar already added to the top area.
  window->insertToolBarBreak(surface.formatBar);
  BuildInsertBar(writer, surface);
  BuildMailBar(writer, surface);
  BuildAdvancedBar(writer, surface);
  BuildFullScreenBar(writer, surface);
}

QPoint FullScreenBarPosition(const QRect &window, const QSize &bar) {
  // Worked example: a window at (0,0) sized 1000 by 800 and a bar of 200 by 30 give right 900 and
  // bottom 720, so the bar's top-left corner is (700, 690).
  const int right = window.left() + int(std::lround(window.width() * 0.9));
  const int bottom = window.top() + int(std::lround(window.height() * 0.9));
  return {right - bar.width(), bottom - bar.height()};
}
