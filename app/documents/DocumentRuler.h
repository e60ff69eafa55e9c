#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class TanlRuler;
class TRichEditPro;

// Keeps a document window's ruler and editor in step: the ruler shows the
// caret paragraph's indents and tabs, the text margins and the default tab
// stops at the editor's zoom in the measurement unit; what the user drags on
// the ruler is written back to the selected paragraphs, one undo step per
// ruler action. Nothing happens while a TUpdateGuard is set.
class TDocumentRuler : public QObject {
  Q_OBJECT
public:
  TDocumentRuler(TanlRuler *ruler, TRichEditPro *editor, QObject *parent);

  // 0 centimetres, 1 inches; the settings' unit by default. Read when the
  // settings are applied (UnitChanged), not at every caret move.
  std::function<int()> MeasureUnit;

  // Reads the editor into the ruler.
  void Refresh();
  // Takes the measurement unit again and refreshes.
  void UnitChanged();
  // The ruler's start margins become the editor's text margins.
  void ApplyStartMargins();

  // Handlers of the ruler's events.
  void IndentChange(int kind);
  void TabsEdited();
  void MarginChange();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  double PixelsPerPoint() const;
  // The viewport's x in the ruler's coordinates.
  int ViewportOffset() const;
  void ScheduleRefresh();

  QPointer<TanlRuler> m_ruler;
  QPointer<TRichEditPro> m_editor;
  int m_unit = -1;
  bool m_startMarginsApplied = false;
  bool m_refreshPending = false;
  // What the last refresh saw of the geometry; a paint that finds it changed refreshes again.
  double m_seenZoom = 0;
  double m_seenLeft = 0, m_seenRight = 0;
  int m_seenWidth = 0;
};
