#pragma once

#include <QString>

// The class of an equation editor's embedded object.
inline constexpr const char *kEquationClassId = "{0002CE03-0000-0000-C000-000000000046}";

// Where the equation editor can be downloaded, below the maker's web site.
inline constexpr const char *kEquationDownloadPath = "/downloads.html#thirdparty";

// Offered when no equation editor can create its object.
QString EquationDownloadQuestion();

// Asks the question above; true when the answer is Yes.
bool AskToDownloadEquationEditor();
