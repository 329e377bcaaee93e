# Writes the lines of IN that begin with "ledger " to OUT (cmake -P script).
file(STRINGS ${IN} lines REGEX "^ledger " ENCODING UTF-8)
list(JOIN lines "\n" text)
file(WRITE ${OUT} "${text}\n")
