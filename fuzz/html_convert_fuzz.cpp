// The RTF-to-HTML converter on any bytes, in both modes (the first byte
// chooses plain text and the link schemes): every page must be complete,
// use only the converter's own tags, and nest them.
#include "export/html/RtfToHtml.h"
#include "tests/support/HtmlPageChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  THtmlPageOptions options;
  options.plain = data[0] & 1;
  options.linkSchemes = data[0] & 2;
  options.title = QStringLiteral("Fuzz <&>");
  const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
  const QByteArray page = ConvertToHtml(input, options);
  if (!page.endsWith("</BODY>\r\n</HTML>\r\n")) {
    std::fputs("incomplete page\n", stderr);
    std::abort();
  }
  const QString problem = CheckHtmlNesting(page);
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(problem));
    std::abort();
  }
  return 0;
}
