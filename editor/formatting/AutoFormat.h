#pragma once

class TRichEditPro;

// The two runs of AutoFormat on a whole document, each one undo step, the
// selection kept. Both refuse (and return false, nothing changed) when the
// document holds protected text its handlers do not let change.

// Everything becomes the document's plain text in the editor's font, left-aligned.
bool AutoFormatPlain(TRichEditPro *editor);

// Paragraphs follow a model: the first left-aligned, unnumbered paragraph
// gives indents, line spacing, face and size to the other left-aligned and
// justified ones; numbered paragraphs become left-aligned, indented and
// italic; centred ones lose their indents, turn bold and grow by half when
// not larger than the model; right-aligned ones stay. Without a model the
// left-aligned and justified paragraphs are left as they are.
bool AutoFormatRich(TRichEditPro *editor);
