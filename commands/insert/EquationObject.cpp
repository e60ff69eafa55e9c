/*
 * Builds the question offered when no equation editor can create its object, and asks it as a
 * yes/no confirmation.
 */
#include "commands/insert/EquationObject.h"

#include "core/Messages.h"

QString EquationDownloadQuestion() {
  // Two line breaks leave an empty line between the question and the note.
  const QString breaks = QString::fromLatin1(kLineBreak) + QString::fromLatin1(kLineBreak);
  return QStringLiteral("Scribora uses the MathType equation editor to insert mathematical equations. Do you "
                        "wish to download it now?") +
         breaks +
         QStringLiteral("Note: The download is a free trial of the MathType program. If you do not purchase "
                        "MathType within 30 days, it will become MathType Lite (i.e. some advanced features "
                        "will be disabled but you will still have a very usable equation editor).");
}

bool AskToDownloadEquationEditor() {
  // Any result other than Yes gives false.
  return ShowMessage(EquationDownloadQuestion(), MsgKind::Confirmation, MsgButtons::YesNo) == MsgResult::Yes;
}
