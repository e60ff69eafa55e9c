#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// How large a document the program takes in. A loaded document costs the
// editor many times its bytes, and a compressed file can inflate a
// thousandfold, so the readers check what they are about to load against a
// budget derived from the machine and refuse what would not fit, instead of
// driving the machine into swap.

// The memory one document may take: a quarter of the memory of the machine
// (or of what this process is allowed, when that is less). The environment
// variable SCRIBORA_DOCUMENT_MEMORY (bytes, read once) or SetDocumentMemoryBudget
// can lower it, never raise it.
qint64 DocumentMemoryBudget();
// A smaller budget (tests); 0 or less goes back to the machine's.
void SetDocumentMemoryBudget(qint64 bytes);

// The most bytes of RTF or text one document may hold: what the budget pays
// for at the editor's cost per byte, and never more than 1 GiB. Readers read
// and inflate no more than this.
qint64 DocumentByteLimit();

enum class TDocumentData { Rtf, Text };

// The memory the editor is expected to take while loading data: its bytes and
// its paragraphs, each at what it costs the editor.
qint64 EstimatedDocumentMemory(QByteArrayView data, TDocumentData kind);
// Whether data may be loaded: within the byte limit and, by the estimate, the budget.
bool DocumentFitsInMemory(QByteArrayView data, TDocumentData kind);
