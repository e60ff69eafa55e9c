#pragma once

#include "editor/RichEditPro.h"

#include <QByteArray>

// Streams bytes into or out of an editor in one format with extra stream
// modes; afterwards the extra modes are removed and the format is RTF again.
// The caller's own modes (smSelection for an insert) stay as they are.
bool StreamIntoEditor(TRichEditPro &editor, const QByteArray &bytes, TRichStreamFormat format,
                      TRichStreamModes extraModes = 0);
bool StreamOutOfEditor(TRichEditPro &editor, QByteArray &bytes, TRichStreamFormat format,
                       TRichStreamModes extraModes = 0);
