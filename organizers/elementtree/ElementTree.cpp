/*
 * Holds an element tree in memory, reads it from bytes with a small hand-written parser, and
 * writes it back in one fixed layout. Reader walks the decoded text once, keeping a stack of open
 * elements with the unnamed root at the bottom. It lowers its clean flag whenever it meets
 * something WriteElementTree would not reproduce, such as text, comments, declarations, or
 * mismatched or malformed tags. Names and values are unescaped on reading and escaped again on
 * writing, so they survive the round trip. The reader, the writer and the node destructor all loop
 * over explicit stacks instead of recursing.
 */
#include "organizers/elementtree/ElementTree.h"

#include "core/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

TElementNode::~TElementNode() {
  // Children of children are moved here first, so no destructor recurses.
  std::vector<std::unique_ptr<TElementNode>> pending = std::move(m_children);
  while (!pending.empty()) {
    // Each popped node loses its children to pending before it is destroyed at the end of this
    // iteration, so its own destructor finds m_children empty.
    std::unique_ptr<TElementNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto &c : node->m_children)
      pending.push_back(std::move(c));
    node->m_children.clear();
  }
}

bool TElementNode::HasAttribute(const QString &name) const {
  for (const TAttribute &a : m_attributes)
    if (a.first == name)
      return true;
  return false;
}

QString TElementNode::Attribute(const QString &name) const {
  // A missing attribute and an empty value both give an empty string; HasAttribute tells them
  // apart.
  for (const TAttribute &a : m_attributes)
    if (a.first == name)
      return a.second;
  return QString();
}

void TElementNode::SetAttribute(const QString &name, const QString &value) {
  // A name already present keeps its first position, so a tag read as a="1" b="2" a="3" ends up
  // with a="3" before b="2".
  for (TAttribute &a : m_attributes)
    if (a.first == name) {
      a.second = value;
      return;
    }
  m_attributes.append({name, value});
}

int TElementNode::IndexOf(const TElementNode *child) const {
  for (size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i].get() == child)
      return int(i);
  return -1;
}

TElementNode *TElementNode::Insert(int index, std::unique_ptr<TElementNode> child) {
  child->m_parent = this;
  TElementNode *raw = child.get();
  // Any negative index and any index at or past the end append: with three children, index 3 and
  // index -5 both make the node the fourth.
  if (index < 0 || size_t(index) >= m_children.size())
    m_children.push_back(std::move(child));
  else
    m_children.insert(m_children.begin() + index, std::move(child));
  return raw;
}

std::unique_ptr<TElementNode> TElementNode::Take(TElementNode *child) {
  const int i = IndexOf(child);
  // A node that is not a direct child gives nullptr and leaves the tree unchanged.
  if (i < 0)
    return nullptr;
  std::unique_ptr<TElementNode> owned = std::move(m_children[size_t(i)]);
  m_children.erase(m_children.begin() + i);
  owned->m_parent = nullptr;
  return owned;
}

bool TElementNode::IsAncestorOf(const TElementNode *node) const {
  // The walk starts at node's parent, so a node is never its own ancestor, and a null node gives
  // false.
  for (const TElementNode *p = node ? node->m_parent : nullptr; p; p = p->m_parent)
    if (p == this)
      return true;
  return false;
}

TElementNode *TElementNode::Root() {
  TElementNode *n = this;
  while (n->m_parent)
    n = n->m_parent;
  return n;
}

// --- Escaping

QString EscapeElementValue(const QString &value) {
  QString out;
  out.reserve(value.size() + value.size() / 8);
  for (const QChar c : value) {
    switch (c.unicode()) {
    case '&': out += QLatin1String("&amp;"); break;
    case '<': out += QLatin1String("&lt;"); break;
    case '>': out += QLatin1String("&gt;"); break;
    case '"': out += QLatin1String("&quot;"); break;
    // CR and LF are escaped too, because Tag turns them into spaces before it parses attributes.
    case '\r': out += QLatin1String("&#13;"); break;
    case '\n': out += QLatin1String("&#10;"); break;
    case '\t': out += QLatin1String("&#9;"); break;
    default: out += c;
    }
  }
  return out;
}

namespace {
// Element and attribute names: ASCII beyond letters, digits and "_.:-"
// (NUL aside, which no reference stands for)
// becomes a numeric reference, so that no name can be taken for markup.
QString escapeName(const QString &name) {
  QString out;
  out.reserve(name.size());
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u != 0 && u < 0x80 &&
        !((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
          u == '.' || u == ':' || u == '-'))
      out += QStringLiteral("&#%1;").arg(int(u));
    else
      out += c;
  }
  return out;
}

// The character a reference starting at value[amp] stands for; `length` gets
// the reference's length. Empty when it is no reference we know.
QString decodeReference(QStringView value, qsizetype amp, qsizetype &length) {
  const qsizetype semi = value.indexOf(u';', amp + 1);
  // The text between "&" and ";" may be at most 11 characters, enough for "#x10FFFF". A ";"
  // further on means this "&" is plain text.
  if (semi < 0 || semi - amp > 12)
    return QString();
  const QStringView name = value.sliced(amp + 1, semi - amp - 1);
  // length runs from "&" through ";", so it is 4 for "&lt;" and 6 for "&quot;".
  length = semi - amp + 1;
  if (name == u"lt")
    return QStringLiteral("<");
  if (name == u"gt")
    return QStringLiteral(">");
  if (name == u"quot")
    return QStringLiteral("\"");
  if (name == u"amp")
    return QStringLiteral("&");
  if (name == u"apos")
    return QStringLiteral("'");
  if (name.size() < 2 || name.at(0) != u'#')
    return QString();
  bool ok = false;
  const uint code = name.at(1) == u'x' || name.at(1) == u'X' ? name.sliced(2).toUInt(&ok, 16)
                                                             : name.sliced(1).toUInt(&ok, 10);
  // NUL, values past U+10FFFF and surrogate code points are rejected, so the "&" stays plain text.
  if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return QString();
  // Built by hand: a conversion from UCS-4 would take U+FEFF for a byte-order mark.
  if (code < 0x10000)
    return QString(QChar(char16_t(code)));
  // Above U+FFFF the code point becomes a surrogate pair: U+1F600 gives 0xD83D, then 0xDE00.
  const QChar pair[2] = {QChar(QChar::highSurrogate(code)), QChar(QChar::lowSurrogate(code))};
  return QString(pair, 2);
}
} // namespace

QString UnescapeElementValue(const QString &value) {
  const QStringView v(value);
  qsizetype amp = v.indexOf(u'&');
  if (amp < 0)
    return value;
  QString out;
  out.reserve(v.size());
  qsizetype from = 0;
  while (amp >= 0) {
    qsizetype length = 0;
    const QString ch = decodeReference(v, amp, length);
    // An unknown reference keeps its "&", and the search resumes just after it, so "a&b;c" comes
    // out unchanged.
    if (ch.isEmpty()) {
      out += v.sliced(from, amp + 1 - from);
      from = amp + 1;
    } else {
      out += v.sliced(from, amp - from);
      out += ch;
      // The search resumes past the reference, so its result is never decoded again: "&amp;lt;"
      // gives "&lt;", not "<".
      from = amp + length;
    }
    amp = v.indexOf(u'&', from);
  }
  out += v.sliced(from);
  return out;
}

// --- Reading

namespace {
bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Only the spaces a tag is made of: a no-break space belongs to a name.
QStringView trimSpaces(QStringView s) {
  while (!s.isEmpty() && s.front() == u' ')
    s = s.sliced(1);
  while (!s.isEmpty() && s.back() == u' ')
    s.chop(1);
  return s;
}

// Run splits the text at each "<". It hands the text in between to AddText and each markup run to
// Markup, which passes it on to Skip, SkipDeclaration or Tag. Tag pushes onto m_stack and Close
// pops from it, and each new element is appended to the element on top.
class Reader {
public:
  explicit Reader(QStringView text) : m_text(text) {}

  TElementReadResult Run() {
    TElementReadResult result;
    result.root = std::make_unique<TElementNode>();
    m_stack.push_back(result.root.get());
    const qsizetype n = m_text.size();
    qsizetype pos = 0;
    while (pos < n) {
      const qsizetype lt = m_text.indexOf(u'<', pos);
      // Text before the first "<", between tags and after the last one goes to the innermost open
      // element.
      AddText(m_text.sliced(pos, (lt < 0 ? n : lt) - pos), true);
      if (lt < 0)
        break;
      pos = Markup(lt);
    }
    if (m_stack.size() > 1) // a truncated file: open elements never closed
      m_clean = false;
    result.clean = m_clean;
    return result;
  }

private:
  // Handles the markup that starts at lt; returns where reading goes on.
  qsizetype Markup(qsizetype lt) {
    const QStringView rest = m_text.sliced(lt);
    if (rest.startsWith(u"<!--"))
      return Skip(lt, u"-->");
    if (rest.startsWith(u"<![CDATA[")) {
      // The search starts after the 9 characters of "<![CDATA[", and the 3 of "]]>" are skipped
      // after it. CDATA content is never unescaped.
      const qsizetype end = m_text.indexOf(u"]]>", lt + 9);
      if (end < 0) {
        m_clean = false;
        AddText(m_text.sliced(lt + 9), false);
        return m_text.size();
      }
      AddText(m_text.sliced(lt + 9, end - lt - 9), false);
      return end + 3;
    }
    if (rest.startsWith(u"<?"))
      return Skip(lt, u"?>");
    if (rest.startsWith(u"<!"))
      return SkipDeclaration(lt);
    // A tag: up to the first ">" outside double quotes.
    bool quoted = false;
    // A ">" inside double quotes stays part of the tag, so <a t="x>y"> is one tag with t set to
    // "x>y".
    qsizetype i = lt + 1;
    const qsizetype n = m_text.size();
    for (; i < n; ++i) {
      const QChar c = m_text.at(i);
      if (c == u'"')
        quoted = !quoted;
      else if (c == u'>' && !quoted)
        break;
    }
    if (i >= n) { // unterminated tag or attribute: the rest is not read
      m_clean = false;
      return n;
    }
    Tag(m_text.sliced(lt + 1, i - lt - 1));
    return i + 1;
  }

  qsizetype Skip(qsizetype lt, QStringView end) {
    // What the writer cannot write back makes the file one not to rewrite.
    m_clean = false;
    // An unterminated comment or instruction swallows the rest of the file.
    const qsizetype e = m_text.indexOf(end, lt + 2);
    return e < 0 ? m_text.size() : e + end.size();
  }

  qsizetype SkipDeclaration(qsizetype lt) {
    m_clean = false;
    // Brackets are counted so that a ">" inside a DOCTYPE's internal subset, as in <!DOCTYPE d
    // [<!ENTITY e "x">]>, does not end the declaration.
    int depth = 0;
    for (qsizetype i = lt + 2; i < m_text.size(); ++i) {
      const QChar c = m_text.at(i);
      if (c == u'[')
        ++depth;
      else if (c == u']')
        --depth;
      else if (c == u'>' && depth <= 0)
        return i + 1;
    }
    return m_text.size();
  }

  void AddText(QStringView text, bool escaped) {
    if (text.isEmpty())
      return;
    bool blank = true;
    for (const QChar c : text)
      if (!isSpace(c)) {
        blank = false;
        break;
      }
    // Whitespace-only runs, such as the indentation the writer puts between tags, are dropped and
    // leave the file clean.
    if (blank)
      return;
    // Text is kept but never written: such a file is not ours to rewrite.
    m_clean = false;
    TElementNode *current = m_stack.back();
    // Runs are appended to each other, so text split by child elements ends up joined in one
    // string.
    current->Text += escaped ? UnescapeElementValue(text.toString()) : text.toString();
  }

  void Tag(QStringView raw) {
    QString content = raw.toString();
    // This also applies inside quoted values, so there only references can carry those characters.
    for (QChar &c : content)
      if (c == u'\r' || c == u'\n' || c == u'\t')
        c = u' ';
    QStringView tag = trimSpaces(content);
    if (tag.startsWith(u'/')) {
      Close(UnescapeElementValue(trimSpaces(tag.sliced(1)).toString()));
      return;
    }
    bool empty = false;
    if (tag.endsWith(u'/')) {
      empty = true;
      tag = trimSpaces(tag.chopped(1));
    }
    qsizetype i = 0;
    while (i < tag.size() && tag.at(i) != u' ')
      ++i;
    // A tag with no name, such as "<>", adds no element.
    if (i == 0) {
      m_clean = false;
      return;
    }
    // Names are escaped like values, so any name read writes back the same.
    auto node = std::make_unique<TElementNode>(UnescapeElementValue(tag.first(i).toString()));
    Attributes(tag.sliced(i), *node);
    TElementNode *added = m_stack.back()->Append(std::move(node));
    // A self-closing element is appended but never pushed, so it cannot receive children.
    if (!empty)
      m_stack.push_back(added);
  }

  void Attributes(QStringView s, TElementNode &node) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
      while (i < n && s.at(i) == u' ')
        ++i;
      if (i >= n)
        break;
      const qsizetype eq = s.indexOf(u'=', i);
      if (eq < 0) {
        m_clean = false;
        return;
      }
      const QString name = UnescapeElementValue(trimSpaces(s.sliced(i, eq - i)).toString());
      qsizetype q = eq + 1;
      while (q < n && s.at(q) == u' ')
        ++q;
      // A name with an inner space, such as "a b" in a b="x", stops attribute parsing for this
      // tag. The attributes read before it are kept.
      if (q >= n || s.at(q) != u'"' || name.isEmpty() || name.contains(u' ')) {
        // Single quotes and bare values are not ours.
        m_clean = false;
        return;
      }
      const qsizetype close = s.indexOf(u'"', q + 1);
      if (close < 0) {
        m_clean = false;
        return;
      }
      node.SetAttribute(name, UnescapeElementValue(s.sliced(q + 1, close - q - 1).toString()));
      i = close + 1;
    }
  }

  void Close(const QString &name) {
    // The search goes from the innermost element outward and stops before index 0, so the root is
    // never closed.
    for (size_t k = m_stack.size() - 1; k > 0; --k) {
      if (m_stack[k]->Name() == name) {
        // Closing an outer element closes the ones inside it too: with root, a and b open, </a>
        // leaves only the root open and marks the file unclean.
        if (k != m_stack.size() - 1)
          m_clean = false;
        m_stack.resize(k);
        return;
      }
    }
    m_clean = false; // a stray closing tag
  }

  QStringView m_text;
  std::vector<TElementNode *> m_stack;
  bool m_clean = true;
};
} // namespace

TElementReadResult ReadElementTree(const QByteArray &bytes, const QString &codePage) {
  QString text;
  // The three bytes of a UTF-8 byte-order mark are stripped, so they do not become text before the
  // first tag.
  if (bytes.startsWith("\xEF\xBB\xBF"))
    text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
  else
    text = DecodeCodePage(bytes, codePage);
  return Reader(text).Run();
}

// --- Writing

namespace {
// The text in the code page; a character it cannot hold becomes "&#N;".
QByteArray encodeWithReferences(const QString &text, const QString &codePage) {
  qsizetype lost = 0;
  QByteArray bytes = EncodeCodePage(text, codePage, &lost);
  // EncodeCodePage reported no lost character, so its bytes are used as they stand.
  if (lost == 0)
    return bytes;
  QStringEncoder encoder(codePage.toLatin1().constData(), QStringConverter::Flag::Stateless);
  QStringDecoder decoder(codePage.toLatin1().constData(), QStringConverter::Flag::Stateless);
  // When Qt has no converter for the code page name, windows-1252 is used for the per-character
  // pass.
  if (!encoder.isValid() || !decoder.isValid()) {
    encoder = QStringEncoder("windows-1252", QStringConverter::Flag::Stateless);
    decoder = QStringDecoder("windows-1252", QStringConverter::Flag::Stateless);
  }
  QByteArray out;
  out.reserve(text.size() + lost * 8);
  const QStringView all(text);
  for (qsizetype i = 0; i < all.size();) {
    // A surrogate pair is converted as one character; a high surrogate at the very end is taken
    // alone.
    const qsizetype n = all.at(i).isHighSurrogate() && i + 1 < all.size() ? 2 : 1;
    const QStringView ch = all.sliced(i, n);
    const QByteArray b = encoder.encode(ch);
    // ASCII is written as encoded. Any other character is kept only if its bytes decode back to
    // it; otherwise it becomes a decimal reference, such as "&#233;" for U+00E9, which the reader
    // turns back into the character.
    if (ch.at(0).unicode() < 0x80 || QString(decoder.decode(b)) == ch)
      out += b;
    else
      out += "&#" + QByteArray::number(ch.toUcs4().value(0)) + ';';
    i += n;
  }
  return out;
}
} // namespace

QByteArray WriteElementTree(const TElementNode &root, const QString &codePage) {
  QString out;
  // Each frame is an element whose children are being written; next is the index of the child to
  // write next.
  struct Frame {
    const TElementNode *node;
    int next;
  };
  std::vector<Frame> stack{{&root, 0}};
  while (!stack.empty()) {
    Frame &f = stack.back();
    const int depth = int(stack.size()) - 1; // depth of f's children
    // Once its children are done, the element's closing tag goes one level shallower than they
    // are; the root has no tags of its own.
    if (f.next >= f.node->ChildCount()) {
      if (f.node != &root) {
        out += QString(2 * (depth - 1), u' ');
        out += QLatin1String("</") + escapeName(f.node->Name()) + QLatin1String(">\r\n");
      }
      stack.pop_back();
      continue;
    }
    const TElementNode *c = f.node->Child(f.next++);
    out += QString(2 * depth, u' ');
    out += u'<';
    out += escapeName(c->Name());
    for (const auto &[name, value] : c->Attributes()) {
      out += u' ';
      out += escapeName(name);
      out += QLatin1String("=\"");
      out += EscapeElementValue(value);
      out += u'"';
    }
    // An element without children is written self-closing. Text is never written, which is why the
    // reader marks files that have text unclean.
    if (c->ChildCount() == 0) {
      out += QLatin1String(" />\r\n");
    } else {
      out += QLatin1String(">\r\n");
      // Pushing the child writes its whole subtree before the parent's next child. So a with child
      // b gives "<a>", then "  <b />", then "</a>".
      stack.push_back({c, 0});
    }
  }
  return encodeWithReferences(out, codePage);
}
