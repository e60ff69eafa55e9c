#!/bin/sh
# Regenerates the RTF fixtures in this folder from the sources in sources/,
# written by other programs: LibreOffice Writer, AbiWord and pandoc.
# Needs: apt-get install -y --no-install-recommends libreoffice-writer-nogui abiword pandoc
# After a change, regenerate the golden dumps: SCRIBORA_REGENERATE=1 ctest -R tst_rtffidelity
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/sources/* "$work"/
cd "$work"
# A LibreOffice profile of its own, so the user's is never touched.
lo="soffice -env:UserInstallation=file://$work/profile --headless"

$lo --infilter="HTML (StarWriter)" --convert-to rtf rich.html >/dev/null
mv rich.rtf "$here"/libreoffice-html.rtf
$lo --infilter="HTML (StarWriter)" --convert-to rtf cyrillic.html >/dev/null
mv cyrillic.rtf "$here"/libreoffice-cyrillic.rtf

pandoc rich.md -o rich.odt
$lo --convert-to rtf rich.odt >/dev/null
mv rich.rtf "$here"/libreoffice-odt.rtf

abiword --to=rtf rich.html -o abiword-html.rtf
mv abiword-html.rtf "$here"/
abiword --to=rtf cyrillic.html -o abiword-cyrillic.rtf
mv abiword-cyrillic.rtf "$here"/

pandoc -s rich.md -o "$here"/pandoc-md.rtf

ls -l "$here"/*.rtf
