# Reads CTest's Testing/Temporary/LastTest.log and prints, once each, the
# "skipped" lines the test scripts wrote (tests/script_check.sh), with the
# test that said it first and how many more said the same: `make test` shows
# them under CTest's summary, which names skipped tests but not why.
/^[0-9]+\/[0-9]+ Test: / { name = $3 }
/^skipped/ {
  if (!($0 in count)) order[++reasons] = $0
  if (!($0 in first)) first[$0] = name
  count[$0]++
}
END {
  for (i = 1; i <= reasons; i++) {
    r = order[i]
    more = count[r] > 1 ? " and " (count[r] - 1) " more" : ""
    print r " (" first[r] more ")"
  }
}
