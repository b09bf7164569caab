# cmake -DIN=FILE -DOUT=FILE.gz -P Gzip.cmake - compresses a file as the
# system's manual pages are: the best compression, no name or time stored.
execute_process(COMMAND gzip -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "gzip ${IN}: ${result}")
endif()
