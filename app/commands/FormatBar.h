#pragma once

#include "app/commands/MenuBuilder.h"
#include "editor/formatting/PaletteColor.h"
#include "editor/formatting/RecentFonts.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class TCommandTable;
class TRichEditPro;
struct TCommandState;

// The character and paragraph formatting commands of the Format bar, the
// Format menu and their keys, bound to the editor of the active document.
class TFormatBar : public QObject {
  Q_OBJECT
public:
  using EditorSource = std::function<TRichEditPro *()>;

  TFormatBar(TCommandTable &table, const TCommandSurface &surface, EditorSource activeEditor,
             QObject *parent = nullptr);

  // Reads the formatting at the active editor's selection into the state and
  // shows its face and size in the boxes.
  void Refresh(TCommandState &state);

  // The accept steps of the two boxes, on the boxes' current text.
  void AcceptFontName();
  void AcceptFontSize();
  // Fills the size list for the face the font-name box shows.
  void RebuildSizeList();
  // Puts the recent faces at the top of the font-name list.
  void ShowRecentFonts();

  const TPaletteColor &TextPalette() const { return m_textColor; }
  const TPaletteColor &HighlightPalette() const { return m_highlight; }
  const TRecentFonts &RecentFonts() const { return m_recent; }
  // The text the font-name list previews each face with; empty while preview is off.
  QString PreviewText() const { return m_previewText; }

  // Asks for a colour for "More Colors..."; an invalid colour means cancelled.
  std::function<QColor(const QColor &initial)> ChooseColor;

private:
  void SetHandlers();
  void ConnectBoxes();
  void ConnectPalettes();
  void ConnectPopupChecks();
  void Toggle(const char *name, std::function<void(TRichEditPro *, bool)> apply);
  void Handle(const char *name, std::function<void(TRichEditPro *)> apply);
  void PaletteChosen(QMenu *menu, QAction *item, TPaletteColor &palette);
  void ApplyPalette(const TPaletteColor &palette);
  void UpdatePaletteIcons();
  void CheckGroup(const char *group, int tag);
  void ReturnToEditor();
  QString KnownFamily(const QString &name) const;

  TCommandTable &m_table;
  const TCommandSurface m_surface;
  EditorSource m_editor;
  TPaletteColor m_textColor = TPaletteColor::TextColorPalette();
  TPaletteColor m_highlight = TPaletteColor::HighlightPalette();
  TRecentFonts m_recent;
  QStringList m_shownRecent; // the recent faces now at the top of the font-name list
  QString m_previewText;
  QIcon m_fontColorIcon, m_markIcon;
};
