#include "organizers/clipboard/ClipboardViewerEx.h"

#include "editor/control/RichEditPro.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

QString UnknownClipboardText() {
  return QStringLiteral("Cannot display. Data in Clipboard is in an unknown format.");
}

TClipboardViewerEx::TClipboardViewerEx(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ClipboardViewer"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TClipboardViewerEx::Refresh);
  Refresh();
}

void TClipboardViewerEx::SetViewFormat(TClipboardViewFormat view) {
  m_wanted = view;
  Refresh();
}

void TClipboardViewerEx::RemoveDisplay() {
  // Later, not now: the change may arrive while the old display handles an event.
  for (QWidget *old : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_picture)})
    if (old) {
      layout()->removeWidget(old);
      old->hide();
      old->deleteLater();
    }
  m_text = nullptr;
  m_picture = nullptr;
  m_label = nullptr;
  m_image = QImage();
  m_metafile.clear();
  m_dragging = false;
}

void TClipboardViewerEx::Refresh() {
  RemoveDisplay();
  const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  const QStringList formats = data ? data->formats() : QStringList();
  m_view = ChooseClipboardView(formats, m_wanted);
  switch (m_view) {
  case cvEmpty: break;
  case cvText:
  case cvRichText: ShowText(m_view); break;
  case cvBitmap: ShowPicture(); break;
  case cvMetafile:
  case cvEnhMetafile:
    // Kept for Save; the desktop has nothing that draws them.
    m_metafile = data->data(QLatin1String(m_view == cvMetafile ? kWmfMime : kEmfMime));
    ShowMessageText();
    break;
  default: ShowMessageText(); break;
  }
  Q_EMIT Changed();
}

namespace {
TRichEditPro *newTextDisplay(QWidget *parent) {
  auto *edit = new TRichEditPro(parent);
  edit->setObjectName(QStringLiteral("ClipboardText"));
  edit->setFrameShape(QFrame::NoFrame);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  edit->setLineWrapMode(QTextEdit::NoWrap);
  return edit;
}
} // namespace

void TClipboardViewerEx::ShowText(TClipboardViewFormat view) {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  m_text = newTextDisplay(this);
  layout()->addWidget(m_text);
  if (view == cvRichText) {
    const QString rtfType = data->hasFormat(QStringLiteral("text/rtf")) ? QStringLiteral("text/rtf")
                                                                        : QStringLiteral("application/rtf");
    m_text->SetRtfText(data->data(rtfType));
    // RTF the reader could make nothing of still shows the plain text.
    if (m_text->toPlainText().isEmpty() && data->hasText())
      m_text->SetText(data->text());
  } else {
    m_text->SetText(data->text());
    // Plain text is shown two points larger than the editor's font.
    QTextCursor all(m_text->document());
    all.select(QTextCursor::Document);
    QTextCharFormat larger;
    larger.setFontPointSize(m_text->DefaultFormat().font().pointSizeF() + 2);
    all.mergeCharFormat(larger);
  }
  m_text->SetModified(false);
  m_text->setReadOnly(true);
  m_text->moveCursor(QTextCursor::Start);
}

void TClipboardViewerEx::ShowMessageText() {
  m_text = newTextDisplay(this);
  layout()->addWidget(m_text);
  m_text->SetText(UnknownClipboardText());
  m_text->setReadOnly(true);
}

void TClipboardViewerEx::ShowPicture() {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  m_image = qvariant_cast<QImage>(data->imageData());
  // A picture offered only under its own type (image/png, …) is read from its bytes.
  for (const QString &f : data->formats())
    if (m_image.isNull() && f.startsWith(u"image/") && f != QLatin1String(kWmfMime) &&
        f != QLatin1String(kEmfMime))
      m_image = QImage::fromData(data->data(f));
  if (m_image.isNull()) {
    // A picture the image readers cannot decode.
    ShowMessageText();
    return;
  }
  m_picture = new QScrollArea(this);
  m_picture->setObjectName(QStringLiteral("ClipboardPicture"));
  m_picture->setFrameShape(QFrame::NoFrame);
  m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_label = new QLabel;
  m_label->setPixmap(QPixmap::fromImage(m_image));
  m_label->resize(m_image.size());
  m_label->setCursor(Qt::OpenHandCursor);
  m_label->installEventFilter(this);
  m_picture->setWidget(m_label);
  layout()->addWidget(m_picture);
}

// Dragging the picture scrolls it by the pointer's travel.
bool TClipboardViewerEx::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_label || !m_picture)
    return QWidget::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto *e = static_cast<QMouseEvent *>(event);
    if (e->button() == Qt::LeftButton) {
      m_dragging = true;
      m_dragFrom = e->globalPosition().toPoint();
      m_label->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    break;
  }
  case QEvent::MouseMove: {
    auto *e = static_cast<QMouseEvent *>(event);
    if (m_dragging) {
      const QPoint now = e->globalPosition().toPoint();
      const QPoint travel = now - m_dragFrom;
      m_dragFrom = now;
      QScrollBar *h = m_picture->horizontalScrollBar();
      QScrollBar *v = m_picture->verticalScrollBar();
      h->setValue(h->value() - travel.x());
      v->setValue(v->value() - travel.y());
      return true;
    }
    break;
  }
  case QEvent::MouseButtonRelease:
    if (m_dragging && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      m_dragging = false;
      m_label->setCursor(Qt::OpenHandCursor);
      return true;
    }
    break;
  default: break;
  }
  return QWidget::eventFilter(watched, event);
}
