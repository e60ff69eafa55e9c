/*
 * Captures clipboard changes into a target editor. Start and Stop set the target and emit
 * StateChanged; ClipboardChanged judges each change with JudgeClip, drops repeats by comparing a
 * SHA-1 digest of the text with the last stored one, and on Capture calls Insert, which adds an
 * optional divider, the clip and a paragraph end as one undo group. The digest is wiped when
 * capture starts, stops or the object is destroyed.
 */
#include "organizers/clipboard/ClipboardCapture.h"

#include "editor/control/RichEditPro.h"
#include "printing/fields/PageFields.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QMimeData>
#include <cstring>

TClipVerdict JudgeClip(const TClipFacts &facts, const TClipboardOptions &options) {
  // The checks run in order, so a secret clip is refused even when it is also the program's own or
  // has no text.
  if (facts.secret)
    return TClipVerdict::Secret;
  // While the program is active a clip counts as its own when IgnoreOwnClips is set or the target
  // editor is active, so copying inside the target is not captured back into it.
  if (facts.programActive && (options.IgnoreOwnClips || facts.targetActive))
    return TClipVerdict::OwnClip;
  if (!facts.hasText && options.IgnoreObjects)
    return TClipVerdict::NoText;
  return TClipVerdict::Capture;
}

bool IsSecretClip(const QMimeData &data) {
  const QString hint = QStringLiteral("x-kde-passwordManagerHint");
  // Only the hint value "secret", after trimming, blocks capture; any other value or no hint lets
  // the clip through.
  return data.hasFormat(hint) && data.data(hint).trimmed() == "secret";
}

TClipboardCapture::TClipboardCapture(QObject *parent) : QObject(parent) {}

TClipboardCapture::~TClipboardCapture() { WipeDigest(); }

bool TClipboardCapture::IsOn() const { return !m_target.isNull(); }

TRichEditPro *TClipboardCapture::Target() const { return m_target.data(); }

void TClipboardCapture::WipeDigest() {
  // Through a volatile pointer, so the clearing is not dropped as a dead store.
  volatile unsigned char *p = m_digest.data();
  for (size_t i = 0; i < m_digest.size(); ++i)
    p[i] = 0;
}

void TClipboardCapture::Start(TRichEditPro *target) {
  TRichEditPro *previous = m_target;
  // Wiping on each start means the first clip afterwards is never judged a duplicate.
  WipeDigest();
  m_target = target;
  // Starting again on the same editor emits nothing.
  if (previous != target)
    Q_EMIT StateChanged(previous, target);
}

void TClipboardCapture::Stop() {
  TRichEditPro *previous = m_target;
  WipeDigest();
  m_target.clear();
  if (previous)
    Q_EMIT StateChanged(previous, nullptr);
}

TClipVerdict TClipboardCapture::ClipboardChanged(const QMimeData &data, bool programActive,
                                                 bool targetActive) {
  // m_busy makes a change reported while a clip is being inserted return OwnClip instead of
  // inserting again.
  if (m_busy || !IsOn())
    return TClipVerdict::OwnClip;
  m_busy = true;
  const TClipFacts facts{programActive, targetActive, data.hasText(), IsSecretClip(data)};
  TClipVerdict verdict = JudgeClip(facts, Options().ClipboardManager);
  const TClipboardOptions &o = Options().ClipboardManager;
  // Only text clips are compared; a clip without text is never a duplicate.
  if (verdict == TClipVerdict::Capture && facts.hasText && o.IgnoreDupClips) {
    QByteArray text = data.text().toUtf8();
    QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    // Example: copying the same text twice gives the same digest, so the second is Duplicate and
    // m_digest stays; different text replaces the stored digest.
    if (digest.size() == qsizetype(m_digest.size()) &&
        std::memcmp(digest.constData(), m_digest.data(), m_digest.size()) == 0)
      verdict = TClipVerdict::Duplicate;
    else
      std::memcpy(m_digest.data(), digest.constData(), qMin(m_digest.size(), size_t(digest.size())));
    // The temporary copies of the text and its digest are zeroed once compared.
    digest.fill('\0');
    text.fill('\0');
  }
  if (verdict == TClipVerdict::Capture) {
    // Plain-text insertion applies only when the clip has text; otherwise Insert takes the picture
    // or paste path.
    Insert(data, facts.hasText && o.PasteAsPlainText);
    if (o.BeepOnCapture)
      QApplication::beep();
  }
  m_busy = false;
  return verdict;
}

void TClipboardCapture::Insert(const QMimeData &data, bool asText) {
  // Insert runs only from ClipboardChanged after IsOn, so the target is set here.
  TRichEditPro *editor = m_target;
  editor->BeginUndoGroup();
  const QString divider = Options().ClipboardManager.Divider;
  if (!divider.isEmpty()) {
    // Without a DateTimeFormats provider the divider expands with "ddddd" and "tt".
    const auto [dateFormat, timeFormat] =
        DateTimeFormats ? DateTimeFormats() : std::pair{QStringLiteral("ddddd"), QStringLiteral("tt")};
    editor->InsertTextAtCaret(ExpandDivider(divider, dateFormat, timeFormat));
  }
  const bool pictureOnly = !data.hasText() && !data.hasHtml() && data.hasImage();
  if (asText)
    editor->InsertTextAtCaret(data.text());
  else if (pictureOnly)
    // The editor's paste takes text and rich text; a picture goes in as one.
    editor->InsertBitmap(qvariant_cast<QImage>(data.imageData()));
  else
    editor->Paste();
  // Each clip ends with a paragraph end so the next starts on its own line; the undo group makes
  // divider, clip and end undo in one step.
  editor->InsertTextAtCaret(QStringLiteral("\r"));
  editor->EndUndoGroup();
}
