#pragma once

#include <QTextFormat>

// How RTF content that QTextDocument has no own property for is kept on its
// formats, so the reader, the writer and the editor agree.
//
// Conventions:
// - Lengths on block, list, table and frame formats are pixels at 96 DPI as
//   doubles (1 px = 15 twips), never rounded, so twips survive a round trip.
// - Font sizes are points (QTextCharFormat::fontPointSize).
// - A manual page break (\page) ends the paragraph; the next block carries
//   PageBreak_AlwaysBefore. A line break (\line) is U+2028 inside a block.
// - Links are QTextCharFormat anchors (setAnchor/setAnchorHref).
// - Tab stops (tabPositions) are measured from the start of the paragraph's
//   first line, as Qt lays them out; RtfTabStops.h converts.
// - Entries are append-only: never renumber one, readers of stored documents rely on them.
namespace RtfProp {
enum : int {
  // QTextCharFormat
  UnderlineKind = QTextFormat::UserProperty + 1, // int, RtfUnderline below
  Hidden,                                        // bool, \v
  Protected,                                     // bool, \protect
  Shadow,                                        // bool, \shad
  Outline,                                       // bool, \outl
  KerningHalfPoints,                             // int, \kerning N
  ExpandTwips,                                   // int, \expndtw N
  VerticalOffsetHalfPoints,                      // int, \up N (positive) / \dn N (negative)
  FieldInstruction, // QString, instruction of a non-link field on its result runs
  OpaqueGroup,      // QByteArray, a whole RTF group kept as written (\object, metafiles)
  PictureData,      // QByteArray, original picture bytes (png/jpeg) on an image format
  PictureKind,      // QString, "png", "jpeg", "wmf", "emf"
  CharStyleIndex,   // int, \cs N
  PictureFallback,  // QByteArray, the \nonshppict group written beside a \shppict picture

  // QTextBlockFormat
  ParaStyleIndex = QTextFormat::UserProperty + 100, // int, \s N
  TabLeaders,                                       // QList<int> parallel to tabPositions(): RtfTabLeader
  LineSpacingTwips,                                 // int, \sl N as written (sign kept)
  LineSpacingMultiple,                              // bool, \slmult
  ParaProtected,                                    // bool

  // QTextListFormat
  ListId = QTextFormat::UserProperty + 200, // int, \ls N (0: legacy \pn numbering)
  ListLevel,                                // int, \ilvl N
  ListTextAfter,                            // QString, \pntxta
  ListTextBefore,                           // QString, \pntxtb
  ListStart,                                // int, \levelstartat / \pnstart (first number of the list)

  // QTextTableCellFormat (RtfTableBorders.h)
  CellBorders = QTextFormat::UserProperty + 300, // QList<int>, the cell's own \clbrdrt/l/b/r as read
  RowBorders,                                    // QList<int>, its row's \trbrdrt/l/b/r/h/v as read
};
} // namespace RtfProp

enum class RtfUnderline : int {
  None = 0,
  Single,     // \ul
  Words,      // \ulw
  Double,     // \uldb
  Dotted,     // \uld
  Dash,       // \uldash
  DashDot,    // \uldashd
  DashDotDot, // \uldashdd
  Thick,      // \ulth
  Wave,       // \ulwave
  HairWave,   // \ulhwave
  LongDash,   // \ulldash
  ThickDotted,
  ThickDash,
  ThickDashDot,
  ThickDashDotDot,
  ThickLongDash,
  DoubleWave, // \ululdbwave
};

enum class RtfTabLeader : int { None = 0, Dots, Hyphens, Underline, Thick, Equals, MiddleDots };

// Document-wide facts of a loaded RTF, kept as dynamic properties of the
// QTextDocument (QObject::property) for the writer. Set only when a whole
// document is loaded into an empty QTextDocument, never by a paste.
// The default font also becomes QTextDocument::defaultFont (12 pt) and the
// default tab width QTextDocument::defaultTextOption().tabStopDistance().
namespace RtfDocProp {
inline constexpr char AnsiCodePage[] = "rtf.ansicpg";    // int, \ansicpg (1252 when absent)
inline constexpr char DefaultLanguage[] = "rtf.deflang"; // int, \deflang (0 when absent)
inline constexpr char DefaultTabTwips[] = "rtf.deftab";  // int, \deftab in twips (720 when absent)
inline constexpr char DefaultFont[] = "rtf.deff";        // QString, family of the \deff font
inline constexpr char StyleSheet[] = "rtf.stylesheet";   // RtfStyleSheet (RtfStyleSheet.h), the named styles
} // namespace RtfDocProp
