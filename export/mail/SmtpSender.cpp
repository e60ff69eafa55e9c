/*
 * Sends one mail through libcurl's SMTP support. CheckMailJob validates the job, and SendMail sets
 * up one easy handle (URL, TLS, login, envelope, headers and MIME parts) and then performs it.
 * During the transfer two callbacks share state with SendMail: debugCallback feeds the server's
 * reply lines and the client's commands to a TConversation, which records refused recipients and
 * the last error reply. xferCallback maps upload progress onto 30–99 percent and aborts when the
 * cancel flag is set. Afterwards the copied password and root certificates are wiped, and the curl
 * code becomes a TMailResult.
 */
#include "export/mail/SmtpSender.h"

#include "export/mail/MailHeaders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {
const QString kIncomplete = QStringLiteral("Incomplete Header");
const QString kAuthFailed = QStringLiteral("Authentication failed");

struct TCurlGlobal {
  TCurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Zeroes through a volatile pointer so the compiler cannot drop the stores as dead, then clears
// the array.
void wipe(QByteArray &bytes) {
  if (!bytes.isEmpty()) {
    volatile char *p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
      p[i] = 0;
  }
  bytes.clear();
}

// Rejects an empty name, one over 253 characters, and any whitespace, control or URL-delimiter
// character. What remains passes if it converts to an ACE form or contains a colon, which lets a
// bare IPv6 address such as ::1 through.
bool validHost(const QString &host) {
  if (host.isEmpty() || host.size() > 253)
    return false;
  for (QChar c : host)
    if (c.isSpace() || c.unicode() < 33 || QStringLiteral("/@\\?#%[]<>\"';,").contains(c))
      return false;
  return !QUrl::toAce(host).isEmpty() || host.contains(u':');
}

// The conversation as the debug callback sees it: the server's reply lines
// for the action list and the error, and the recipients refused.
struct TConversation {
  const TMailProgress *report = nullptr;
  bool greeted = false;
  QByteArray pendingRcpt; // the RCPT TO whose reply is awaited
  QByteArray lastError;   // the last reply line with a code of 400 or more
  QStringList refused;
  QByteArray inBuffer;

  // The first three characters are the code, and a '-' in the fourth marks a continuation:
  // "250-SIZE" is not the last line, while "250 OK" and a bare "250" are. Lines shorter than three
  // characters are ignored. The first final line is the greeting, which moves progress to 30.
  void reply(const QByteArray &line) {
    if (line.size() < 3)
      return;
    const int code = line.left(3).toInt();
    const bool last = line.size() == 3 || line.at(3) != '-';
    if (!greeted && last) {
      greeted = true;
      if (report->progress)
        report->progress(30);
      if (report->status)
        report->status(QStringLiteral("Sending mail..."));
    }
    if (code >= 400) {
      lastError = line;
      // A final error line while a RCPT TO is pending refuses that recipient: "550 No such user"
      // after "RCPT TO:<a@x>" records "a@x: 550 No such user".
      if (!pendingRcpt.isEmpty() && last) {
        const QString entry = QString::fromUtf8(pendingRcpt) + QStringLiteral(": ") + QString::fromUtf8(line);
        refused.append(entry);
        if (report->action)
          report->action(QStringLiteral("Refused ") + entry);
      }
    }
    // Any final line ends the wait, so a later error is never charged to the same recipient.
    if (last)
      pendingRcpt.clear();
  }
  // Remembers the address between "RCPT TO:<" (9 characters) and the first '>'; any other command
  // clears it.
  void command(const QByteArray &line) {
    if (line.startsWith("RCPT TO:<")) {
      const int close = line.indexOf('>');
      pendingRcpt = line.mid(9, close - 9);
    } else {
      pendingRcpt.clear();
    }
  }
};

// Incoming data can arrive in pieces, so it is buffered and split at LF, and each complete line is
// trimmed of CR and spaces before reply sees it. Each outgoing header call is taken as one
// command. A debug callback must return 0.
int debugCallback(CURL *, curl_infotype type, char *data, size_t size, void *user) {
  auto *conv = static_cast<TConversation *>(user);
  if (type == CURLINFO_HEADER_IN) {
    conv->inBuffer.append(data, qsizetype(size));
    qsizetype nl;
    while ((nl = conv->inBuffer.indexOf('\n')) >= 0) {
      conv->reply(conv->inBuffer.left(nl).trimmed());
      conv->inBuffer.remove(0, nl + 1);
    }
  } else if (type == CURLINFO_HEADER_OUT) {
    conv->command(QByteArray(data, qsizetype(size)).trimmed());
  }
  return 0;
}

struct TProgressState {
  const TMailProgress *report;
  const std::atomic_bool *cancel;
  int lastPercent = -1;
};

// A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which SendMail reports as a
// cancel. Upload progress maps onto 30 plus up to 70, so half sent gives 65. A report is made only
// when the percent changes and is capped at 99, leaving 100 for success.
int xferCallback(void *user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
  auto *state = static_cast<TProgressState *>(user);
  if (state->cancel && state->cancel->load())
    return 1;
  if (ultotal > 0 && state->report->progress) {
    const int percent = 30 + int(70.0 * double(ulnow) / double(ultotal));
    if (percent != state->lastPercent) {
      state->lastPercent = percent;
      state->report->progress(qMin(percent, 99));
    }
  }
  return 0;
}

using TEasy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using TUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;
using TMime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;
// Owns a curl string list that starts out null; the destructor frees the whole list with every
// appended node.
struct TSlist {
  curl_slist *list = nullptr;
  void add(const QByteArray &line) { list = curl_slist_append(list, line.constData()); }
  ~TSlist() { curl_slist_free_all(list); }
};

// The system's trusted roots plus the file SSL_CERT_FILE names: that
// variable adds trust, it never replaces the system's.
QByteArray trustedRoots() {
  QByteArray roots;
  QFile system(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
  if (system.open(QIODevice::ReadOnly))
    roots = system.readAll();
  const QByteArray extra = qgetenv("SSL_CERT_FILE");
  // The newline keeps the system file's last certificate from running into the first one of the
  // extra file.
  if (!extra.isEmpty()) {
    QFile file(QString::fromLocal8Bit(extra));
    if (file.open(QIODevice::ReadOnly))
      roots += '\n' + file.readAll();
  }
  return roots;
}
} // namespace

TMailJob::~TMailJob() { wipe(password); }

// Checks in this order and returns the first failure: a sender and at least one recipient, every
// address, the host, a port in 1..65535, no NUL character in the user name, subject or sender
// name, and that any attachment path names an existing regular file.
QString CheckMailJob(const TMailJob &job) {
  if (job.from.address.trimmed().isEmpty() || job.to.size() + job.cc.size() + job.bcc.size() == 0)
    return kIncomplete;
  QList<TMailbox> all = {job.from};
  all += job.to;
  all += job.cc;
  all += job.bcc;
  const QString invalid = FirstInvalidAddress(all);
  if (!invalid.isEmpty())
    return invalid;
  if (!validHost(job.host.trimmed()))
    return QStringLiteral("Invalid mail server: %1").arg(job.host);
  if (job.port < 1 || job.port > 65535)
    return QStringLiteral("Invalid port: %1").arg(job.port);
  for (const QString &field : {job.userName, job.subject, job.from.name})
    for (QChar c : field)
      if (c.unicode() == 0)
        return QStringLiteral("A field holds a zero character.");
  if (!job.attachmentPath.isEmpty() && !QFileInfo(job.attachmentPath).isFile())
    return QStringLiteral("The file %1 does not exist.").arg(job.attachmentPath);
  return QString();
}

TMailResult SendMail(const TMailJob &job, const TMailProgress &report, const std::atomic_bool *cancel) {
  // A function-local static, so curl_global_init runs once, at the first send, under C++'s
  // thread-safe static initialization.
  static TCurlGlobal global;
  TMailResult result;
  result.error = CheckMailJob(job);
  if (!result.error.isEmpty())
    return result;

  auto status = [&](const QString &s) {
    if (report.status)
      report.status(s);
  };
  if (report.progress)
    report.progress(0);
  status(QStringLiteral("Connecting %1...").arg(job.host.trimmed()));

  TEasy curl(curl_easy_init(), curl_easy_cleanup);
  TUrl url(curl_url(), curl_url_cleanup);
  const bool smtps = job.security == TMailSecurity::Smtps;
  // A host that is not ASCII goes in ACE form, and the raw Latin-1 text is used when conversion
  // fails. A name with a colon is bracketed as an IPv6 literal, so ::1 becomes [::1].
  QByteArray host = QUrl::toAce(job.host.trimmed());
  if (host.isEmpty())
    host = job.host.trimmed().toLatin1();
  if (host.contains(':') && !host.startsWith('['))
    host = '[' + host + ']';
  // Scheme, host and port are set one part at a time; if curl's URL API refuses any part, the send
  // ends with the invalid-server message before connecting.
  if (curl_url_set(url.get(), CURLUPART_SCHEME, smtps ? "smtps" : "smtp", 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_HOST, host.constData(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_PORT, QByteArray::number(job.port).constData(), 0) != CURLUE_OK) {
    result.error = QStringLiteral("Invalid mail server: %1").arg(job.host);
    return result;
  }
  CURL *c = curl.get();
  curl_easy_setopt(c, CURLOPT_CURLU, url.get());
  // Signals are off because this runs off the main thread. Connecting may take at most 30 s, and
  // the transfer is aborted when it stays under 1 byte/s for 60 s.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  // Without TLS a password would cross the network readable by anyone.
  const bool requireTls = job.security != TMailSecurity::StartTlsWhenOffered || !job.userName.isEmpty();
  if (!smtps)
    curl_easy_setopt(c, CURLOPT_USE_SSL, requireTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
  QByteArray roots = trustedRoots();
  // With CURL_BLOB_NOCOPY curl reads roots in place, so roots must stay alive and unchanged until
  // perform returns. When no roots were read, the blob is not set and curl keeps its default CA
  // setup.
  curl_blob blob{roots.data(), size_t(roots.size()), CURL_BLOB_NOCOPY};
  if (!roots.isEmpty())
    curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);

  QByteArray user = job.userName.toUtf8();
  // The local copy is the one handed to curl, and it is wiped right after the transfer.
  QByteArray password = job.password;
  if (!user.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  }

  const QByteArray from = job.from.address.toUtf8();
  // The temporary "<from>" buffer is enough here because libcurl copies string options when they
  // are set.
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, ('<' + from + '>').constData());
  TSlist rcpt;
  // To, Cc and Bcc all go into the envelope, but only From, To and Cc go into the headers built
  // below, so Bcc addresses never appear in the message.
  for (const QList<TMailbox> *list : {&job.to, &job.cc, &job.bcc})
    for (const TMailbox &m : *list)
      rcpt.add('<' + m.address.toUtf8() + '>');
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.list);
  // One refused recipient does not stop the message to the others.
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);

  TMailHeaderFields fields{
      job.from, job.to, job.cc, job.subject, QDateTime::currentDateTime(), NewMessageId(job.from.address)};
  TSlist headers;
  for (const QByteArray &h : BuildMailHeaders(fields))
    headers.add(h);
  // For an SMTP MIME upload, curl sends these lines as the message's top-level headers.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.list);

  // The first part is the text body; its content type and transfer encoding come from
  // ChooseBodyEncoding applied to the body's bytes.
  TMime mime(curl_mime_init(c), curl_mime_free);
  const QByteArray body = BodyBytes(job.body);
  const TBodyEncoding encoding = ChooseBodyEncoding(body);
  curl_mimepart *text = curl_mime_addpart(mime.get());
  curl_mime_data(text, body.constData(), size_t(body.size()));
  curl_mime_type(text, encoding.contentType.constData());
  curl_mime_encoder(text, encoding.transferEncoding.constData());
  if (!job.attachmentPath.isEmpty()) {
    curl_mimepart *file = curl_mime_addpart(mime.get());
    // curl reads the file during the transfer. The filename is removed so curl adds no name of its
    // own, and the disposition header built from the chosen name is used instead. The final 1
    // hands ownership of that header list to the part.
    curl_mime_filedata(file, QFile::encodeName(job.attachmentPath).constData());
    curl_mime_filename(file, nullptr);
    curl_mime_type(file, "application/octet-stream");
    curl_mime_encoder(file, "base64");
    const QString name =
        job.attachmentName.isEmpty() ? QFileInfo(job.attachmentPath).fileName() : job.attachmentName;
    curl_slist *partHeaders = curl_slist_append(nullptr, AttachmentDisposition(name).constData());
    curl_mime_headers(file, partHeaders, 1);
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

  // conv and progress live on this stack frame, and curl uses them only inside curl_easy_perform.
  TConversation conv;
  conv.report = &report;
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugCallback);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &conv);
  // The debug callback is called only in verbose mode, so this is what feeds TConversation.
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  TProgressState progress{&report, cancel};
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, xferCallback);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
  // Without NOPROGRESS set to 0, the xferinfo callback is never called, and cancelling would have
  // no effect.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(c);
  // Wiped only now, because curl read the roots in place until perform returned.
  wipe(password);
  wipe(roots);
  // Refused recipients are reported even on success, since ALLLOWFAILS lets the send go on past
  // them.
  result.refused = conv.refused;
  if (code == CURLE_OK) {
    if (report.progress)
      report.progress(100);
    status(QStringLiteral("Disconnecting..."));
    status(QStringLiteral("Completed"));
    result.ok = true;
    return result;
  }
  // The error is chosen in order: a cancel, a login denial, then the server's last 4xx/5xx line
  // once it has greeted, and otherwise curl's error buffer or its generic text. A "554 Relay
  // denied" reply becomes the error as it stands.
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.cancelled = true;
    result.error = QStringLiteral("The send was cancelled.");
  } else if (code == CURLE_LOGIN_DENIED) {
    result.error = kAuthFailed;
  } else if (!conv.lastError.isEmpty() && conv.greeted) {
    result.error = QString::fromUtf8(conv.lastError);
  } else {
    result.error = QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(code));
  }
  return result;
}
