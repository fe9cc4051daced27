# Makes a manual page from a Markdown page with go-md2man; run with cmake -P.
#   -DSOURCE=page.md -DOUTPUT=page.1 -DNAME=TITLE -DSECTION=1 -DDATE=... -DVERSION=...
#   -DGO_MD2MAN=path (empty or ...-NOTFOUND when the tool is missing)
# The page's own "# NAME" headings become the sections; the title line with
# the version and date is added here, so the Markdown reads well on its own.
if(NOT GO_MD2MAN OR GO_MD2MAN MATCHES "-NOTFOUND$")
  message(FATAL_ERROR
    "go-md2man is missing, needed for ${OUTPUT}: bash scripts/deps.sh installs it")
endif()
file(READ "${SOURCE}" text)
file(WRITE "${OUTPUT}.md"
  "% ${NAME} ${SECTION} \"${DATE}\" \"trvxnml ${VERSION}\" \"User Commands\"\n\n${text}")
execute_process(COMMAND "${GO_MD2MAN}" -in "${OUTPUT}.md" -out "${OUTPUT}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "go-md2man failed on ${SOURCE}: ${status}")
endif()
# No hyphenation, as in trvxnml(1): option and file names must not be split.
# go-md2man's own .nh comes before .TH, which turns hyphenation back on.
file(READ "${OUTPUT}" roff)
string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.nh\n" roff "${roff}")
file(WRITE "${OUTPUT}" "${roff}")
