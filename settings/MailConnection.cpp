/*
 * One shared connection record, created on first use.
 */
#include "settings/MailConnection.h"

TMailConnection &MailConnection() {
  static TMailConnection connection;
  return connection;
}
