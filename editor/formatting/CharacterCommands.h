#pragma once

#include "core/ColourCode.h"

#include <QString>

class TRichEditPro;

// What the character commands of the Format bar, the Format menu and their
// keys do to the active editor. Those marked "then refresh" make the editor
// report its selection again so the Format bar follows.

// Bold, italic (then refresh), underline and strike-out switched on or off on the
// format target; the caret keeps the new formatting for what is typed next.
void SetTargetBold(TRichEditPro *editor, bool on);
void SetTargetItalic(TRichEditPro *editor, bool on);
void SetTargetUnderline(TRichEditPro *editor, bool on);
void SetTargetStrikeout(TRichEditPro *editor, bool on);
// One of the underline kinds of the editor (0 none, 1 single, 2 words, ...).
void SetTargetUnderlineKind(TRichEditPro *editor, int kind);
// Words-only underline, or none when the target already has it.
void ToggleWordUnderline(TRichEditPro *editor);
void ToggleHidden(TRichEditPro *editor);
// Face name and size in points on the format target, then refresh.
void SetTargetFaceName(TRichEditPro *editor, const QString &name);
void SetTargetFontSize(TRichEditPro *editor, double points);

// On the current text attributes.
void ToggleSubscript(TRichEditPro *editor);
void ToggleSuperscript(TRichEditPro *editor);
void ToggleProtected(TRichEditPro *editor);
// clDefault gives automatic colour (the window text, or no highlight).
void SetTextColor(TRichEditPro *editor, TColor color);
void SetHighlightColor(TRichEditPro *editor, TColor color);
