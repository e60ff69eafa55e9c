#pragma once

#include "settings/Options.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class QMimeData;
class TRichEditPro;

// What decides whether one clipboard change is captured.
struct TClipFacts {
  bool programActive = false; // Scribora is the active application
  bool targetActive = false;  // the active document is the capture target
  bool hasText = false;       // the clip carries plain text
  bool secret = false;        // a password manager marked the clip secret
};

enum class TClipVerdict {
  Capture,
  OwnClip, // copied inside Scribora while that is not wanted, or in the target itself
  NoText,  // a picture or object alone while those are ignored
  Secret,
  Duplicate, // the same text as the last captured clip
};

// The rules before the duplicate check (which needs the capture's memory).
TClipVerdict JudgeClip(const TClipFacts &facts, const TClipboardOptions &options);

// A clip a password manager marked secret (x-kde-passwordManagerHint).
bool IsSecretClip(const QMimeData &data);

// Clipboard capture: while on, every new clipboard content is appended at
// the caret of one target document, each clip after the divider. Capture is
// on exactly while the target editor exists. The digest of the last captured
// text lives only here, zeroed when capture starts and ends.
class TClipboardCapture : public QObject {
  Q_OBJECT
public:
  explicit TClipboardCapture(QObject *parent = nullptr);
  ~TClipboardCapture() override;

  bool IsOn() const;
  TRichEditPro *Target() const;
  // Capture into target (none: off).
  void Start(TRichEditPro *target);
  void Stop();
  // A change is being inserted: further changes it causes are not clips.
  bool Busy() const { return m_busy; }

  // One clipboard change: judges it and, when it is to be captured, inserts
  // it into the target.
  TClipVerdict ClipboardChanged(const QMimeData &data, bool programActive, bool targetActive);

  // The date and time pictures of the divider's fields (the print engine's).
  std::function<std::pair<QString, QString>()> DateTimeFormats;

Q_SIGNALS:
  // Capture was switched on or off; previous or current may be gone or none.
  void StateChanged(TRichEditPro *previous, TRichEditPro *current);

private:
  void WipeDigest();
  void Insert(const QMimeData &data, bool asText);

  QPointer<TRichEditPro> m_target;
  std::array<unsigned char, 20> m_digest{};
  bool m_busy = false;
};
