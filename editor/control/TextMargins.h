#pragma once

#include <QMargins>

class TRichEditPro;

// The editor's formatting rectangle: how far its text keeps from the left and
// right edges of the client area, in unzoomed pixels (the zoom scales them).
// The strips are shown in the text's background colour. They are kept as a
// property of the editor, which applies them whenever they or the zoom change.
inline constexpr char kTextMarginsProperty[] = "textMargins";

QMargins TextMargins(const TRichEditPro *editor);
void SetTextMargins(TRichEditPro *editor, int left, int right);
// Lays the viewport out for the editor's margins at its zoom (the editor calls it).
void ApplyTextMargins(TRichEditPro *editor);

// Where the text area's left and right edges lie in the editor's viewport now.
double TextAreaLeft(const TRichEditPro *editor);
double TextAreaRight(const TRichEditPro *editor);
