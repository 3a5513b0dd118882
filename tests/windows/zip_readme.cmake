# The Windows zip's README.txt links no picture, as the zip holds none.
#   cmake -DREADME=<build>/doc/README.txt -P zip_readme.cmake
file(READ "${README}" text)
string(REGEX MATCHALL "!\\[[^\n]*\\]\\([^)\n]*\\)" pictures "${text}")
if(pictures)
    message(FATAL_ERROR "README.txt links pictures the zip does not hold: ${pictures}")
endif()
string(FIND "${text}" "[Picture, not in this zip: " named)
if(named EQUAL -1)
    message(FATAL_ERROR "README.txt does not name the pictures it leaves out")
endif()
