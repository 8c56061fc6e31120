# Runs the corpus check of the first case against a copy of the table whose interpreted and built
# digests of that case are altered: the check must fail and name the case with exactly those two
# stages.
#   cmake -DCORPUS=<korvane_corpus> -DTABLE=<corpus.sha256> -DWORK=<folder> -P names_each_difference.cmake
file(STRINGS ${TABLE} _line REGEX "^sweep-0-" LIMIT_COUNT 1)
if(NOT _line)
  message(FATAL_ERROR "no sweep-0 case in ${TABLE}")
endif()
string(REPLACE " " ";" _fields "${_line}")
list(GET _fields 0 _name)
list(GET _fields 1 _virtual)
set(_altered ${WORK}/altered_corpus.sha256)
file(WRITE ${_altered} "${_name} ${_virtual} 0000 exit9\n")
# Shard 0 of a million holds the first case alone.
execute_process(COMMAND ${CORPUS} check ${_altered} --shard 0/1000000 RESULT_VARIABLE _status OUTPUT_VARIABLE _out
                ERROR_VARIABLE _err)
set(_all "${_out}${_err}")
if(_status EQUAL 0)
  message(FATAL_ERROR "the check passed against altered digests:\n${_all}")
endif()
foreach(_expected "${_name}: interpreted differs (expected 0000, got " "${_name}: built differs (expected exit9, got "
                  "0 passed, 1 failed")
  string(FIND "${_all}" "${_expected}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "missing \"${_expected}\" in:\n${_all}")
  endif()
endforeach()
string(FIND "${_all}" "virtual differs" _at)
if(NOT _at EQUAL -1)
  message(FATAL_ERROR "the unchanged virtual stage is named as differing:\n${_all}")
endif()
