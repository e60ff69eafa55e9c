#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// The document text a search runs on: model text (13 ends a paragraph),
// including the final paragraph mark, which searches never match.
class TSearchText {
public:
  virtual ~TSearchText() = default;
  virtual int Length() const = 0;
  // The text of [from, to); valid until the next call on this object.
  virtual QStringView View(int from, int to) = 0;
  virtual void Replace(int from, int to, QStringView text) = 0;
};

// One edit in the positions of the text at the time it was made.
struct TSearchEdit {
  int from = 0;
  int to = 0;
  QString text;
  bool operator==(const TSearchEdit &) const = default;
};

// A plain string, read by copying and changed in place: the step-by-step
// reference the fast text is checked against.
class TStringSearchText : public TSearchText {
public:
  explicit TStringSearchText(QString text) : m_text(std::move(text)) {}
  int Length() const override { return int(m_text.size()); }
  QStringView View(int from, int to) override;
  void Replace(int from, int to, QStringView text) override;
  const QString &Text() const { return m_text; }

private:
  QString m_text;
  QString m_copy;
};

// A snapshot held in a gap buffer: the gap follows the edits, so a search
// that replaces as it walks through the text moves every character at most
// a few times, and a view one character over the gap is made by writing
// that character into the gap. Edits are recorded to be applied to the
// document afterwards.
class TGapSearchText : public TSearchText {
public:
  explicit TGapSearchText(QStringView text);
  int Length() const override { return int(m_buffer.size()) - (m_gapEnd - m_gapStart); }
  QStringView View(int from, int to) override;
  void Replace(int from, int to, QStringView text) override;
  QString Text() const;
  const std::vector<TSearchEdit> &Edits() const { return m_edits; }

private:
  void MoveGap(int pos);
  void Reserve(int extra);
  std::vector<char16_t> m_buffer;
  int m_gapStart = 0;
  int m_gapEnd = 0;
  std::vector<TSearchEdit> m_edits;
};
