#pragma once

#include "editor/control/ZoomRatio.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class TCommandTable;
class TRichEditPro;

// "150%" (or "150", blanks around it allowed) → 150; nothing for a text that
// is not a positive whole number of percent.
std::optional<int> ParseZoomPercent(const QString &text);
// The zoom as the box shows it: the factor in percent, rounded, and "%".
QString ZoomText(const TZoomRatio &zoom);
// The longest text the zoom box can show.
QString LongestZoomText();

// Larger Zoom, Smaller Zoom, Zoom Actual Size and the zoom box of the
// Standard toolbar, acting on the editor of the active document.
class TZoomCommands : public QObject {
  Q_OBJECT
public:
  using EditorSource = std::function<TRichEditPro *()>;

  TZoomCommands(TCommandTable &table, QComboBox *box, EditorSource activeEditor, QObject *parent = nullptr);

  // Shows the active editor's zoom in the box, unless the user is typing there.
  void Refresh();
  // Zooms to the percentage the box's text names; any other text is refused
  // and the box shows the zoom again.
  void AcceptBoxText();

  // Runs after every zoom change (the selection-dependent controls follow).
  std::function<void()> OnZoomChanged;

private:
  void Zoom(const std::function<TZoomRatio(const TZoomRatio &)> &next);

  QComboBox *m_box;
  EditorSource m_editor;
};
