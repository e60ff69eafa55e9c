/*
 * Connects the formatting commands, the font name and size boxes and the colour palettes to
 * whichever editor the EditorSource callback returns when each runs. Refresh reads the selection
 * back into TCommandState and the boxes. The constructor saves the palette buttons' base icons and
 * loads the recent-font list, then installs the handlers, box, palette and popup-check connections
 * before drawing the colour bars. Handlers do nothing without an active editor; those installed by
 * Toggle and the alignment buttons also return while a TUpdateGuard exists, such as the one
 * Refresh holds while it rewrites the boxes.
 */
#include "app/commands/FormatBar.h"

#include "app/commands/CommandState.h"
#include "app/commands/CommandTable.h"
#include "app/commands/FontPreviewDelegate.h"
#include "app/commands/FormatBoxes.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/CharacterCommands.h"
#include "editor/formatting/FontPreviewText.h"
#include "editor/formatting/FontSizeList.h"
#include "editor/formatting/FontSizeText.h"
#include "editor/formatting/FormatTarget.h"
#include "editor/formatting/IndentStep.h"
#include "editor/formatting/ParagraphCommands.h"
#include "editor/formatting/UpdateGuard.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QIconEngine>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

// The largest size the engine keeps (RTF counts half points in 16 bits).
constexpr double kMaxFontSize = 1638;

// Treats every value except tomFalse and tomUndefined as on, so a state the selection reports as
// undefined shows unchecked.
bool IsSet(int value) { return value != tomFalse && value != tomUndefined; }

// The object model numbers alignments left, center, right, justify; the
// paragraph attributes and the alignment buttons left, right, center, justify.
int ParaAlignmentOf(int tomAlignment) {
  // Any other value, including tomUndefined, maps to -1.
  switch (tomAlignment) {
  case tomAlignLeft: return paLeftJustify;
  case tomAlignCenter: return paCenter;
  case tomAlignRight: return paRightJustify;
  case tomAlignJustify: return paJustify;
  default: return -1;
  }
}

QString SizeText(double points) {
  // Gives empty text for an undefined or non-positive size, otherwise QString::number's shortest
  // form; for example, 12 gives "12" and 10.5 gives "10.5".
  return points == tomUndefined || points <= 0 ? QString() : QString::number(points);
}

// The button image with a bar of the colour along its bottom, a quarter of its
// height. Drawn when shown: the image underneath comes from the icon theme,
// which is read at the first paint, after the window has appeared.
class TColorBarIconEngine : public QIconEngine {
public:
  TColorBarIconEngine(const QIcon &base, const QColor &color) : m_base(base), m_color(color) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    if (!m_base.isNull())
      m_base.paint(painter, rect, Qt::AlignCenter, mode, state);
    // The bar is a quarter of the height, at least one pixel. A 16-pixel icon gets a 4-pixel bar
    // over rows 12 to 15, and a 3-pixel icon gets a 1-pixel bar.
    const int bar = qMax(1, rect.height() / 4);
    // A disabled button shows the palette's disabled text colour instead of the chosen colour.
    const QColor color = mode == QIcon::Disabled
                             ? QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)
                             : m_color;
    painter->fillRect(QRect(rect.left(), rect.bottom() + 1 - bar, rect.width(), bar), color);
  }
  // Renders through paint onto a transparent pixmap, so both drawing paths give the same image.
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  QString key() const override { return QStringLiteral("TColorBarIconEngine"); }
  // Copies the base icon and the colour, the engine's only state.
  QIconEngine *clone() const override { return new TColorBarIconEngine(*this); }

private:
  QIcon m_base;
  QColor m_color;
};

QIcon WithColorBar(const QIcon &base, const QColor &color) {
  return QIcon(new TColorBarIconEngine(base, color));
}

} // namespace

TFormatBar::TFormatBar(TCommandTable &table, const TCommandSurface &surface, EditorSource activeEditor,
                       QObject *parent)
    : QObject(parent), m_table(table), m_surface(surface), m_editor(std::move(activeEditor)) {
  // ChooseColor is a replaceable member. By default it opens the standard colour dialog over the
  // active window, and a cancel yields an invalid colour.
  ChooseColor = [](const QColor &initial) {
    return QColorDialog::getColor(initial, QApplication::activeWindow());
  };
  // The base icons must be read before UpdatePaletteIcons replaces the action icons; otherwise a
  // bar would be drawn over an already barred icon.
  if (QAction *a = m_table.Command(QStringLiteral("tbiFontColor")))
    m_fontColorIcon = a->icon();
  if (QAction *a = m_table.Command(QStringLiteral("tbiMark")))
    m_markIcon = a->icon();
  // Loaded before the final ShowRecentFonts puts these faces at the top of the name box.
  m_recent.Load(*OpenSettings());
  SetHandlers();
  ConnectBoxes();
  ConnectPalettes();
  ConnectPopupChecks();
  UpdatePaletteIcons();
  ShowRecentFonts();
}

// Qt flips the check before emitting triggered, so apply receives the new state.
void TFormatBar::Toggle(const char *name, std::function<void(TRichEditPro *, bool)> apply) {
  QAction *action = m_table.Command(QString::fromLatin1(name));
  m_table.SetHandler(QString::fromLatin1(name), [this, action, apply = std::move(apply)] {
    if (TUpdateGuard::Active())
      return;
    if (TRichEditPro *e = m_editor())
      apply(e, action->isChecked());
  });
}

// Unlike Toggle, this ignores TUpdateGuard and passes no check state.
void TFormatBar::Handle(const char *name, std::function<void(TRichEditPro *)> apply) {
  m_table.SetHandler(QString::fromLatin1(name), [this, apply = std::move(apply)] {
    if (TRichEditPro *e = m_editor())
      apply(e);
  });
}

void TFormatBar::SetHandlers() {
  Toggle("EditBold", SetTargetBold);
  Toggle("EditItalic", SetTargetItalic);
  Toggle("EditUnderLine", SetTargetUnderline);
  Toggle("EditStrikeout", SetTargetStrikeout);
  // Each item's table tag is handed to SetTargetUnderlineKind unchanged.
  for (QAction *item : m_table.Group(QStringLiteral("underline"))->actions()) {
    const int kind = item->data().toInt();
    m_table.SetHandler(item->objectName(), [this, kind] {
      if (TRichEditPro *e = m_editor())
        SetTargetUnderlineKind(e, kind);
    });
  }
  Handle("EditWordUnderline", ToggleWordUnderline);
  Handle("EditHidden", ToggleHidden);
  Handle("Subscript1", [](TRichEditPro *e) {
    ToggleSubscript(e);
    RefreshSelection(e);
  });
  Handle("Superscript1", [](TRichEditPro *e) {
    ToggleSuperscript(e);
    RefreshSelection(e);
  });
  Handle("EditProtected", [](TRichEditPro *e) {
    ToggleProtected(e);
    RefreshSelection(e);
  });
  // Runs the same path as typing the name and pressing Return, so the face also joins the recent
  // list when the font database knows it.
  m_table.SetHandler(QStringLiteral("EditSymbolFont"), [this] {
    m_surface.fontNameBox->setEditText(QStringLiteral("Symbol"));
    AcceptFontName();
  });
  // Selecting all lets typing replace the current face name at once.
  m_table.SetHandler(QStringLiteral("EditGoToFontField"), [this] {
    m_surface.fontNameBox->setFocus(Qt::ShortcutFocusReason);
    m_surface.fontNameBox->lineEdit()->selectAll();
  });
  m_table.SetHandler(QStringLiteral("EditGoToSizeField"), [this] {
    m_surface.fontSizeBox->setFocus(Qt::ShortcutFocusReason);
    m_surface.fontSizeBox->lineEdit()->selectAll();
  });
  for (QAction *button : m_table.Group(QStringLiteral("align"))->actions()) {
    const int alignment = button->data().toInt();
    // The tags follow the button order: 0 left, 1 right, 2 center and 3 justify.
    m_table.SetHandler(button->objectName(), [this, button, alignment] {
      if (TUpdateGuard::Active())
        return;
      // Pressing the checked button again keeps it checked.
      button->setChecked(true);
      if (TRichEditPro *e = m_editor())
        ApplyAlignment(e, alignment);
    });
  }
  Handle("EditIncrease", [](TRichEditPro *e) {
    IncreaseIndent(e);
    RefreshSelection(e);
  });
  Handle("EditDecrease", [](TRichEditPro *e) {
    DecreaseIndent(e);
    RefreshSelection(e);
  });
  // Checked applies bullets; unchecked applies no numbering.
  Toggle("tbiBullets", [](TRichEditPro *e, bool on) {
    ApplyNumbering(e, on ? nsBullet : nsNone);
    RefreshSelection(e);
  });
  for (QAction *item : m_table.Group(QStringLiteral("numbering"))->actions()) {
    const int numbering = item->data().toInt();
    m_table.SetHandler(item->objectName(), [this, numbering] {
      if (TRichEditPro *e = m_editor()) {
        ApplyNumbering(e, numbering);
        RefreshSelection(e);
      }
    });
  }
  Toggle("tbiLineSpacing", [](TRichEditPro *e, bool on) {
    ApplyLineSpacingToggle(e, on);
    RefreshSelection(e);
  });
  for (QAction *item : m_table.Group(QStringLiteral("spacing"))->actions()) {
    const int tag = item->data().toInt();
    m_table.SetHandler(item->objectName(), [this, tag] {
      if (TRichEditPro *e = m_editor()) {
        ApplyLineSpacingItem(e, tag);
        RefreshSelection(e);
      }
    });
  }
  // Both font colour buttons apply the current text colour without opening the palette.
  for (const char *name : {"tbiFontColor", "tbiFontColor2"})
    m_table.SetHandler(QLatin1String(name), [this] { ApplyPalette(m_textColor); });
  m_table.SetHandler(QStringLiteral("tbiMark"), [this] { ApplyPalette(m_highlight); });
}

void TFormatBar::ConnectBoxes() {
  QComboBox *name = m_surface.fontNameBox;
  QComboBox *size = m_surface.fontSizeBox;
  if (!name || !size)
    return;
  // NoInsert keeps typed text from becoming a new list entry when Return is pressed.
  for (QComboBox *box : {name, size})
    box->setInsertPolicy(QComboBox::NoInsert);
  connect(name->lineEdit(), &QLineEdit::returnPressed, this, &TFormatBar::AcceptFontName);
  connect(name, qOverload<int>(&QComboBox::activated), this, &TFormatBar::AcceptFontName);
  connect(size->lineEdit(), &QLineEdit::returnPressed, this, &TFormatBar::AcceptFontSize);
  connect(size, qOverload<int>(&QComboBox::activated), this, &TFormatBar::AcceptFontSize);
  if (auto *popup = qobject_cast<TPopupComboBox *>(size))
    connect(popup, &TPopupComboBox::BeforePopup, this, &TFormatBar::RebuildSizeList);
  // The delegate is a child of the name box and reads m_previewText on every paint.
  name->view()->setItemDelegate(new TFontPreviewDelegate([this] { return m_previewText; }, name));
  if (auto *popup = qobject_cast<TFontNameBox *>(name))
    connect(popup, &TFontNameBox::BeforePopup, this, [this] {
      ShowRecentFonts();
      TRichEditPro *e = m_editor();
      m_previewText = Options().FontPreview && e ? FontPreviewText(TFormatTarget(e).Text()) : QString();
    });
}

void TFormatBar::ConnectPalettes() {
  if (QMenu *menu = m_surface.fontColorPalette)
    connect(menu, &QMenu::triggered, this,
            [this, menu](QAction *item) { PaletteChosen(menu, item, m_textColor); });
  if (QMenu *menu = m_surface.markPalette)
    connect(menu, &QMenu::triggered, this,
            [this, menu](QAction *item) { PaletteChosen(menu, item, m_highlight); });
}

void TFormatBar::PaletteChosen(QMenu *menu, QAction *item, TPaletteColor &palette) {
  // The custom-colour entry is recognised by name: the menu's object name with "More" appended.
  if (item->objectName() == menu->objectName() + QStringLiteral("More")) {
    // The dialog starts at black when the palette holds no colour, and a cancelled dialog changes
    // nothing.
    const QColor chosen = ChooseColor(palette.IsNone() ? QColor(Qt::black) : palette.Color());
    if (!chosen.isValid())
      return;
    palette.Set(chosen);
  } else if (item->data().metaType().id() == QMetaType::QColor) {
    palette.Set(item->data().value<QColor>());
  } else {
    return;
  }
  // Icons are redrawn before the colour is applied, so the bar shows the choice even when no
  // editor is active.
  UpdatePaletteIcons();
  ApplyPalette(palette);
}

void TFormatBar::ApplyPalette(const TPaletteColor &palette) {
  TRichEditPro *e = m_editor();
  if (!e)
    return;
  // Picks the attribute by address: m_textColor sets the text colour, and any other palette (here
  // only m_highlight) sets the highlight.
  if (&palette == &m_textColor)
    SetTextColor(e, palette.Code());
  else
    SetHighlightColor(e, palette.Code());
}

void TFormatBar::UpdatePaletteIcons() {
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  // The text bar gets the window text colour as its fallback, and the mark bar gets the editor's
  // base colour, or the application's when there is no editor.
  TRichEditPro *e = m_editor ? m_editor() : nullptr;
  const QColor background = (e ? e->palette() : QApplication::palette()).color(QPalette::Base);
  const QIcon text = WithColorBar(m_fontColorIcon, m_textColor.BarColor(windowText));
  for (const char *name : {"tbiFontColor", "tbiFontColor2"})
    if (QAction *a = m_table.Command(QLatin1String(name)))
      a->setIcon(text);
  if (QAction *a = m_table.Command(QStringLiteral("tbiMark")))
    a->setIcon(WithColorBar(m_markIcon, m_highlight.BarColor(background)));
}

// A negative tag unchecks every item, which the optional-exclusive groups allow; otherwise only
// items whose tag equals it are checked.
void TFormatBar::CheckGroup(const char *group, int tag) {
  if (QActionGroup *actions = m_table.Group(QLatin1String(group)))
    for (QAction *a : actions->actions())
      a->setChecked(tag >= 0 && a->data().toInt() == tag);
}

// Each popup's check marks are set from the selection just before it opens, with -1 (nothing
// checked) when there is no editor.
void TFormatBar::ConnectPopupChecks() {
  if (QMenu *menu = m_surface.lineSpacingMenu)
    connect(menu, &QMenu::aboutToShow, this, [this] {
      TRichEditPro *e = m_editor();
      int tag = -1;
      if (e) {
        const TTextPara para = e->SelectionPara();
        tag = LineSpacingItemTag(para.LineSpacingRule(), para.LineSpacing());
      }
      CheckGroup("spacing", tag);
    });
  if (QMenu *menu = m_surface.numberingMenu)
    connect(menu, &QMenu::aboutToShow, this, [this] {
      TRichEditPro *e = m_editor();
      CheckGroup("numbering", e ? NumberingStyleItemTag(e->Paragraph().Numbering()) : -1);
    });
  if (QMenu *menu = m_surface.underlineMenu)
    connect(menu, &QMenu::aboutToShow, this, [this] {
      TRichEditPro *e = m_editor();
      CheckGroup("underline", e ? CurrentTextAttributes(e).UnderlineType() : -1);
    });
  if (QMenu *menu = m_surface.formatMenu)
    connect(menu, &QMenu::aboutToShow, this, [this] {
      TRichEditPro *e = m_editor();
      const int style = e ? int(CurrentTextAttributes(e).SubscriptStyle()) : 0;
      m_table.SetChecked(QStringLiteral("Subscript1"), style == ssSubscript);
      m_table.SetChecked(QStringLiteral("Superscript1"), style == ssSuperscript);
    });
}

// Compares case-insensitively against the installed families and returns the database's spelling,
// or an empty string when none matches.
QString TFormatBar::KnownFamily(const QString &name) const {
  for (const QString &family : QFontDatabase::families())
    if (family.compare(name, Qt::CaseInsensitive) == 0)
      return family;
  return {};
}

void TFormatBar::ReturnToEditor() {
  if (TRichEditPro *e = m_editor())
    e->setFocus(Qt::OtherFocusReason);
}

void TFormatBar::AcceptFontName() {
  TRichEditPro *e = m_editor();
  const QString name = m_surface.fontNameBox->currentText().trimmed();
  if (!e || name.isEmpty())
    return;
  // An unknown name is still applied as typed but is not added to or saved in the recent list.
  const QString family = KnownFamily(name);
  if (!family.isEmpty()) {
    m_recent.Add(family);
    m_recent.Save(*OpenSettings());
    ShowRecentFonts();
  }
  // Back in the document first, so the box shows the face as the refresh reads it.
  ReturnToEditor();
  SetTargetFaceName(e, family.isEmpty() ? name : family);
}

void TFormatBar::AcceptFontSize() {
  TRichEditPro *e = m_editor();
  if (!e)
    return;
  // Text that does not parse changes nothing and leaves focus in the box. A zero or negative size
  // only refreshes the selection. Larger sizes are clamped; for example, 2000 becomes 1638.
  const std::optional<double> size = ParseFontSize(m_surface.fontSizeBox->currentText());
  if (!size)
    return;
  ReturnToEditor();
  if (*size > 0)
    SetTargetFontSize(e, std::min(*size, kMaxFontSize));
  else
    RefreshSelection(e);
}

void TFormatBar::RebuildSizeList() {
  QComboBox *box = m_surface.fontSizeBox;
  const QString text = box->currentText();
  // Signals are blocked so that clearing and refilling reaches no listener. The typed text is put
  // back afterwards.
  const QSignalBlocker blocker(box);
  box->clear();
  box->addItems(FontSizeList(m_surface.fontNameBox->currentText().trimmed()));
  box->setEditText(text);
}

void TFormatBar::ShowRecentFonts() {
  QComboBox *box = m_surface.fontNameBox;
  if (!box)
    return;
  const QString text = box->currentText();
  const QSignalBlocker blocker(box);
  // Take away the faces put at the top last time, as long as they are still there.
  while (!m_shownRecent.isEmpty() && box->count() > 0 && box->itemText(0) == m_shownRecent.first()) {
    box->removeItem(0);
    m_shownRecent.removeFirst();
  }
  m_shownRecent = m_recent.Names();
  // Inserting from last to first at index 0 keeps the recent order: for A and B, the box gets B
  // and then A above it.
  for (qsizetype i = m_shownRecent.size() - 1; i >= 0; --i)
    box->insertItem(0, m_shownRecent.at(i));
  // The edit text read before the change is restored, since removing and inserting items can alter
  // it.
  box->setEditText(text);
}

void TFormatBar::Refresh(TCommandState &state) {
  TRichEditPro *e = m_editor();
  if (!e)
    return;
  const TTextFont font = e->SelectionFont();
  state.bold = IsSet(font.Bold());
  state.italic = IsSet(font.Italic());
  state.underline = IsSet(font.Underline());
  state.strikeout = IsSet(font.StrikeThrough());
  const TTextPara para = e->SelectionPara();
  state.alignment = ParaAlignmentOf(para.Alignment());
  const int rule = para.LineSpacingRule();
  // An undefined rule is stored as -1; the spacing value is copied as reported.
  state.lineSpacingRule = rule == tomUndefined ? -1 : rule;
  state.lineSpacing = para.LineSpacing();
  state.numbering = e->Paragraph().Numbering();
  TRxTextAttributes &current = CurrentTextAttributes(e);
  state.subscriptStyle = current.SubscriptStyle();
  state.protectedText = current.Protected();
  state.underlineKind = current.UnderlineType();

  // Until Refresh returns, handlers that check TUpdateGuard return early.
  const TUpdateGuard guard;
  // A box the user is typing in keeps its text.
  QComboBox *name = m_surface.fontNameBox;
  QComboBox *size = m_surface.fontSizeBox;
  if (name && !name->hasFocus()) {
    const QSignalBlocker blocker(name);
    name->setEditText(font.Name());
  }
  if (size && !size->hasFocus()) {
    const QSignalBlocker blocker(size);
    // SizeText leaves the box empty when the selection reports no single size.
    size->setEditText(SizeText(font.Size()));
  }
}
