#pragma once

#include <QString>

// How hard a passphrase of length characters is to break, as shown to the user.
QString RateEncryptionStrength(int length);
