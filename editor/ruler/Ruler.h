#pragma once

#include "editor/ruler/RulerModel.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class TRulerGuide;

// The horizontal ruler over a document's editor: the scale in the
// measurement unit, the text margins, the caret paragraph's four indent
// markers, its tab markers and the default tab stops. It knows only pixels;
// the document window converts to and from points. The rules live in
// TRulerModel; this widget paints it and turns the mouse into its presses,
// moves and releases.
class TanlRuler : public QWidget {
  Q_OBJECT
public:
  explicit TanlRuler(QWidget *parent = nullptr);
  ~TanlRuler() override;

  TRulerModel &Model() { return m_model; }
  const TRulerModel &Model() const { return m_model; }

  double RulerDist() const { return m_model.RulerDist(); }
  void SetRulerDist(double dist) { Changed(m_model.SetRulerDist(dist)); }
  int MinIndentDist() const { return m_model.MinIndentDist(); }
  void SetMinIndentDist(int dist) { Changed(m_model.SetMinIndentDist(dist)); }
  int Factor() const { return m_model.Factor(); }
  void SetFactor(int factor) { Changed(m_model.SetFactor(factor)); }
  double DefaultTabPos() const { return m_model.DefaultTabPos(); }
  void SetDefaultTabPos(double pos) { Changed(m_model.SetDefaultTabPos(pos)); }
  int MarginLeft() const { return m_model.MarginLeft(); }
  void SetMarginLeft(int margin) { Changed(m_model.SetMarginLeft(margin)); }
  int MarginRight() const { return m_model.MarginRight(); }
  void SetMarginRight(int margin) { Changed(m_model.SetMarginRight(margin)); }
  int BorderLeft() const { return m_model.BorderLeft(); }
  void SetBorderLeft(int border) { Changed(m_model.SetBorderLeft(border)); }
  int BorderRight() const { return m_model.BorderRight(); }
  void SetBorderRight(int border) { Changed(m_model.SetBorderRight(border)); }
  double IndentFirst() const { return m_model.IndentFirst(); }
  void SetIndentFirst(double x) { Changed(m_model.SetIndentFirst(x)); }
  double IndentLeft() const { return m_model.IndentLeft(); }
  void SetIndentLeft(double x) { Changed(m_model.SetIndentLeft(x)); }
  double IndentRight() const { return m_model.IndentRight(); }
  void SetIndentRight(double x) { Changed(m_model.SetIndentRight(x)); }
  void SetShowSmallLines(bool on) { SetFlag(m_model.ShowSmallLines, on); }
  void SetShowLargeLines(bool on) { SetFlag(m_model.ShowLargeLines, on); }
  void SetShowIndents(bool on) { SetFlag(m_model.ShowIndents, on); }
  void SetShowNumbers(bool on) { SetFlag(m_model.ShowNumbers, on); }
  void SetShowMarginHandlers(bool on) { SetFlag(m_model.ShowMarginHandlers, on); }

  // Invalid colours (the default) follow the palette: button shadow and face.
  QColor ShadowColor() const;
  void SetShadowColor(const QColor &color);
  QColor FaceColor() const;
  void SetFaceColor(const QColor &color);

  int TabsCount() const { return m_model.TabsCount(); }
  int AddTab(int alignment, int leader, double position);
  void SetTabPosition(int index, double position);
  void SetTabAlignment(int index, int alignment);
  void SetTabLeader(int index, int leader);
  void DeleteTab(int index);
  void DeleteAllTabs();
  double TabPosition(int index) const { return m_model.Tab(index).position; }
  int TabAlignment(int index) const { return m_model.Tab(index).alignment; }
  int TabLeader(int index) const { return m_model.Tab(index).leader; }
  int TabKind() const { return m_model.TabKind(); }

  // The editor below: the guide line of a drag runs over its viewport.
  QWidget *Richedit() const { return m_richedit; }
  void SetRichedit(QWidget *editor);

  QString LeftIndentHint, RightIndentHint, FirstIndentHint, BothIndentHint, TabHint;

  // The guide line's x in the editor's viewport while it shows, else -1.
  int GuideViewportX() const;

Q_SIGNALS:
  void OnIndentChange(int kind);
  void OnIndentDrag(int kind);
  void OnIndentClick(int kind);
  void OnIndentDblClick(int kind);
  void OnTabChange(int index);
  void OnTabAdded(int index);
  void OnTabDblClick(int index);
  void OnMarginChange(int side);
  void OnMarginDrag(int side);
  void OnMarginClick(int side);
  // One ruler action (a click, a drag) has ended and changed the tabs.
  void OnTabsEdited();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  bool event(QEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void Changed(bool changed) {
    if (changed)
      update();
  }
  void SetFlag(bool &flag, bool on) {
    if (flag != on) {
      flag = on;
      update();
    }
  }
  void UpdateGuide();
  void PaintMarker(class QPainter &p, int kind, const QRect &r, const QColor &fill, const QColor &line) const;
  void PaintTabGlyph(class QPainter &p, int alignment, QPoint at) const;

  TRulerModel m_model;
  QColor m_shadow, m_face;
  QPointer<QWidget> m_richedit;
  QPointer<TRulerGuide> m_guide;
  bool m_tabsEdited = false;
};
