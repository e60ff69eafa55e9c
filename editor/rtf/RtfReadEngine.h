#pragma once

#include "editor/rtf/RtfCodePage.h"
#include "editor/rtf/RtfReadKeywords.h"
#include "editor/rtf/RtfReadProps.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfStyleSheet.h"
#include "editor/rtf/RtfTableBorders.h"
#include "editor/rtf/RtfTokenizer.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <map>
#include <vector>

// One reading of RTF bytes into a document through a cursor. Groups are kept
// on an explicit stack; text is gathered into runs and inserted once per
// format change.
class RtfReadEngine {
public:
  RtfReadEngine(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &options);
  void run();

private:
  enum class Dest {
    Body, // document text (also field results)
    FontTable,
    ColorTable,
    StyleSheet,
    ListTable,
    LevelText,
    ListOverrideTable,
    FieldInst,
    LegacyList,     // \pn
    LegacyListText, // \pntxta, \pntxtb
    Pict,
    Object,
    ObjectResult,
  };

  struct Group {
    Dest dest = Dest::Body;
    RtfCharProps chars;
    RtfParaProps para;
    int unicodeSkip = 1;               // \uc
    qsizetype start = 0;               // offset of the "{"
    int field = -1;                    // field this group belongs to
    int styleDepth = 0;                // 1 for a style definition group inside the stylesheet
    bool ownsDest = false;             // the destination began in this group
    bool nestProps = false;            // inside \nesttableprops: row definitions of nested tables
    bool shapePicture = false;         // inside \shppict: a picture with a \nonshppict twin
    RtfKw textTarget = RtfKw::Unknown; // which \pntxta/\pntxtb, font-table entries
  };

  struct Field {
    QString instruction;
    QString href;
    QString toolTip;
    bool parsed = false;
    int outer = -1;         // field whose result holds this one
    int instructionOf = -1; // field whose instruction holds this one
  };

  struct Style {
    RtfCharProps chars;
    RtfParaProps para;
    bool isChar = false;
    bool additive = false;
    QString name;
    int basedOn = -1;
    int next = -1;
  };

  struct ListLevelDef {
    QTextListFormat::Style style = QTextListFormat::ListDecimal;
    int start = 1;
    QString prefix;
    QString suffix = QStringLiteral(".");
  };
  struct ListDef {
    int id = 0;
    QList<ListLevelDef> levels;
  };

  struct Border {
    int width = 0;       // twips
    int kind = 0;        // RtfBorder::kind, 0: none
    bool styled = false; // a style word was given (\brdrs, \brdrnone, ...)
    int color = 0;       // colour table index
  };
  struct CellDef {
    int right = 0;
    int shading = 0;
    Border borders[4];       // top, left, bottom, right
    int verticalMerge = 0;   // 1 first, 2 continued
    int horizontalMerge = 0; // 1 first, 2 continued
  };
  struct RowDef {
    int left = 0;
    int gap = 0;
    int alignment = 0;
    Border borders[6]; // top, left, bottom, right, inside horizontal, inside vertical
    QList<CellDef> cells;
    CellDef pending;
  };
  enum class BorderTarget { None, Cell, Row };

  struct TableLevel {
    QPointer<QTextTable> table;
    int row = 0;
    int column = 0;
    bool cellDone = false;
    bool rowDone = false;
    bool formatSet = false;
    QList<int> mergeStartRow; // per column: row where a vertical merge began
    // Vertical merges wait until the table is complete: the text engine
    // misplaces cells when columns are added beside cells spanning rows.
    struct Merge {
      int row, column, rows, columns;
    };
    QList<Merge> downMerges;
    // Outer tables: the column grid made of every row's cell edges (twips),
    // so that a cell wider than those above it spans their columns.
    bool gridded = false;
    int gridLeft = 0;
    QList<int> edges;      // right edge of each column, ascending
    QList<int> cellColumn; // per cell of the current row: its first column
    QList<int> cellSpan;   // per cell of the current row: columns it covers
    RowDef placedRow;      // the definition the current row was placed by
  };

  struct Picture {
    QByteArray data;
    QString kind; // "png", "jpeg", "wmf", "emf", other
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QSizeF shown; // pixels at 96 DPI, as laid out
    bool highNibble = true;
    int pendingNibble = 0;
  };

  // Main loop pieces.
  void pushGroup(qsizetype offset);
  void popGroup(qsizetype endOffset);
  void controlWord(const RtfTokenizer::Token &t);
  void controlSymbol(char c);
  void textBytes(std::string_view bytes);
  void hexByte(unsigned char b);
  void binary(std::string_view bytes);
  bool consumeSkip();
  void reportUnsupported(std::string_view word);
  void skipCurrentGroup();
  void beginDestination(Dest d);
  bool bodyLike() const;

  // Text runs.
  void appendBytes(std::string_view bytes);
  void appendChar(char16_t c);
  void appendUnicode(int value);
  void flushBytes();
  void flushRun();
  int codePageOf(int font) const;
  QTextCharFormat charFormat(const RtfCharProps &p);

  // Paragraphs.
  void beginParagraph(int minTableDepth = 0);
  void endParagraph();
  void applyBlockFormat();
  void finish();

  // Tables.
  void syncTables(int depth);
  void moveToCell(TableLevel &level);
  void closeInnerTables(int depth);
  void mergeDown(TableLevel &level);
  void completeTable(TableLevel &level);
  RtfBorder borderOf(const Border &b) const;
  void endCell(bool nested);
  void endRow(bool nested);
  void applyRowDef(TableLevel &level);
  void placeRowOnGrid(TableLevel &level);
  int columnOf(const TableLevel &level, int cell) const;
  QTextTableFormat tableFormat(QTextTableFormat format, int columns, const RowDef &r) const;
  const RowDef &rowDefOf(const TableLevel &level) const;
  Border *borderTarget();

  // Lists.
  void attachToList(const RtfParaProps &p);
  static void parseLevelText(const QString &text, ListLevelDef &level);

  // Fields, pictures, objects, styles, tables of fonts and colours.
  void parseField(Field &f);
  void pictBytes(std::string_view hex);
  void endPicture(const Group &popped, qsizetype endOffset);
  void endObject(const Group &popped, qsizetype endOffset);
  void insertPicture(const Picture &pic, const QImage &image, const QByteArray &opaque);
  void insertOpaque(const QByteArray &opaque);
  void keepPictureFallback();
  void endStyle(const Group &popped);
  void applyStyleSheet();
  void endFontEntry();
  void applyDocumentInfo();

  const QByteArray &m_rtf;
  QTextCursor &m_cursor;
  const RtfReadOptions &m_options;
  RtfTokenizer m_tok;
  QTextDocument *m_doc;

  std::vector<Group> m_groups;
  int m_overflowDepth = 0; // groups nested beyond the stack limit: formatting there is shared
  int m_skipChars = 0;     // characters still to drop after \u
  bool m_star = false;     // \* right after a group start
  RtfTokenizer::Type m_lastType = RtfTokenizer::Type::End;
  bool m_done = false;
  QSet<QString> m_reported;
  qsizetype m_nextProgress = 0;

  // Document-level.
  int m_ansiCodePage = 1252;
  int m_defaultFont = -1;
  int m_defaultLanguage = 0;
  int m_defaultTab = 720;
  bool m_fresh = false;

  QMap<int, RtfFont> m_fonts;
  int m_fontEntry = -1;
  QByteArray m_fontNameBytes;
  int m_fontEntryCharset = -1;
  int m_fontEntryCodePage = 0;
  RtfColorTable m_colors;
  int m_red = -1, m_green = -1, m_blue = -1;
  QHash<int, Style> m_styles;
  QList<int> m_styleOrder; // style numbers as the sheet lists them
  int m_styleBasedOn = -1; // of the style definition being read
  int m_styleNext = -1;
  bool m_styleAdditive = false;
  QString m_collect; // names and other texts of non-body destinations
  RtfCodePageDecoder m_decoder;

  // The run being gathered.
  RtfCharProps m_runProps;
  QByteArray m_runBytes;
  QString m_runText;
  QHash<RtfCharProps, QTextCharFormat> m_formatCache;

  // Paragraph state.
  bool m_paraOpen = false;
  bool m_paraHasContent = false;
  bool m_pendingBreak = false;
  bool m_nextPageBreak = false;
  bool m_sectionBreak = false;
  bool m_blockPageBreak = false;
  bool m_firstParagraph = true;
  bool m_mergeFirst = false;
  bool m_mergeLast = false;
  QTextBlockFormat m_targetBlockFormat;
  QTextCharFormat m_targetCharFormat;

  // Lists.
  std::vector<ListDef> m_listDefs;
  QHash<int, int> m_overrides; // \ls -> \listid
  int m_overrideListId = 0;
  std::map<std::pair<int, int>, QPointer<QTextList>> m_lists;
  QPointer<QTextList> m_legacyList;
  RtfLegacyList m_legacyKey;
  bool m_legacyContinues = false;

  // Tables.
  std::vector<TableLevel> m_tables;
  RowDef m_row;
  bool m_rowIsNested = false; // m_row was defined for a nested table
  BorderTarget m_borderTarget = BorderTarget::None;
  int m_borderIndex = 0;

  // Fields, pictures, objects.
  std::vector<Field> m_fields;
  Picture m_pict;
  // The last picture read from \shppict (its character), and where that group
  // ended: a \nonshppict right after it holds the same picture for readers
  // without \shppict, kept to be written back.
  int m_shapePictureAt = -1;
  qsizetype m_shapePictureEnd = -1;
  bool m_inObject = false;
  bool m_objectHasPicture = false;
  Picture m_objectPict;
  QImage m_objectImage;
};
