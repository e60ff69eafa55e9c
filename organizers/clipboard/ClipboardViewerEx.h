#pragma once

#include "organizers/clipboard/ClipboardViewFormat.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

class QLabel;
class QScrollArea;
class TRichEditPro;

// Shows what is on the clipboard now, following every change: text and rich
// text in a read-only editor, a picture at its natural size (dragged with the
// mouse to scroll), or "Cannot display. Data in Clipboard is in an unknown
// format." Metafiles are kept as bytes, not drawn.
class TClipboardViewerEx : public QWidget {
  Q_OBJECT
public:
  explicit TClipboardViewerEx(QWidget *parent = nullptr);

  // The view asked for (cvDefault: chosen from the clipboard) and the one shown.
  TClipboardViewFormat ViewFormat() const { return m_wanted; }
  void SetViewFormat(TClipboardViewFormat view);
  TClipboardViewFormat CurrentView() const { return m_view; }

  // The display child: the editor of the text views, the picture's scroll
  // area; none while the clipboard is empty.
  TRichEditPro *TextView() const { return m_text; }
  QScrollArea *PictureView() const { return m_picture; }
  // What a picture view shows (a metafile: its bytes).
  const QImage &Picture() const { return m_image; }
  const QByteArray &MetafileBytes() const { return m_metafile; }

  // Reads the clipboard again (called on every change).
  void Refresh();

Q_SIGNALS:
  void Changed();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void RemoveDisplay();
  void ShowText(TClipboardViewFormat view);
  void ShowMessageText();
  void ShowPicture();

  TClipboardViewFormat m_wanted = cvDefault;
  TClipboardViewFormat m_view = cvEmpty;
  TRichEditPro *m_text = nullptr;
  QScrollArea *m_picture = nullptr;
  QLabel *m_label = nullptr;
  QImage m_image;
  QByteArray m_metafile;
  QPoint m_dragFrom;
  bool m_dragging = false;
};

// The text shown for what cannot be shown.
QString UnknownClipboardText();
