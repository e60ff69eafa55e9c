#pragma once

#include <QString>

class TRichEditPro;

// "Encrypt..." and "Decrypt..." of the selection. The passphrase comes from
// AskNewPassphrase / AskPassphrase; the selection's text is taken as bytes in
// the ANSI code page (paragraph ends as CR). Both replace the selection as one
// undo step, selected; both return whether they did.
//
// Encrypt refuses, with a warning, a selection holding characters the code
// page lacks (they could not come back). Decrypt asks before it puts text
// that no document holds (control characters: most likely a wrong
// passphrase) in place of the selection, and says so when the selection
// holds no whole group of Base64 characters instead of emptying it.
bool EncryptSelection(TRichEditPro &editor, const QString &ansiCodePage);
bool DecryptSelection(TRichEditPro &editor, const QString &ansiCodePage);

// Whether decrypted text holds characters that editor text never holds:
// codes 0 to 6, 8 and 14 to 31.
bool HoldsForeignControls(const QString &text);
