// The words of a refused value, as the tests that read the refusal lines spell them.
#pragma once

#define NOT_A_NUMBER(value, text) value " is not a number: \"" text "\""
#define NOT_FINITE(value)                                                \
    value                                                                \
        " must be a finite number (NaN, infinity and values beyond the " \
        "range of a double are refused)"
#define DECIMAL_COMMA " (numbers take a decimal point, not a comma)"
