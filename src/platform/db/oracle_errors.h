#pragma once

#include "platform/db/sql_function_guard.h"

// Oracle's own error texts for the Oracle built-ins, so that the host's message lookup knows them.
// ORA-01426 (numeric overflow) is kNumericOverflow of the guard; ORA-01841 (impossible year) comes
// with the date formats.

namespace est03::db::oracle {

inline const SqlFunctionError kInvalidNumber{"ORA-01722: invalid number"};
inline const SqlFunctionError kInvalidNumberFormat{"ORA-01481: invalid number format model"};
inline const SqlFunctionError kDateFormatNotRecognized{"ORA-01821: date format not recognized"};
inline const SqlFunctionError kBadPrecision{"ORA-01899: bad precision specifier"};
inline const SqlFunctionError kNotEnoughArguments{"ORA-00938: not enough arguments for function"};
inline const SqlFunctionError kTooManyArguments{"ORA-00939: too many arguments for function"};
inline const SqlFunctionError kEscapeLength{"ORA-01425: escape character must be character string of length 1"};
inline const SqlFunctionError kEscapeFollower{"ORA-01424: missing or illegal character that follows the escape character"};
inline const SqlFunctionError kLiteralMismatch{"ORA-01861: literal does not match format string"};
inline const SqlFunctionError kNotNumeric{"ORA-01858: a non-numeric character was found where a numeric was expected"};
inline const SqlFunctionError kInvalidMonth{"ORA-01843: not a valid month"};
inline const SqlFunctionError kInvalidDay{"ORA-01847: day of month must be between 1 and last day of month"};
inline const SqlFunctionError kInvalidHour{"ORA-01850: hour must be between 0 and 23"};
inline const SqlFunctionError kInvalidMinute{"ORA-01851: minutes must be between 0 and 59"};
inline const SqlFunctionError kInvalidSecond{"ORA-01852: seconds must be between 0 and 59"};
inline const SqlFunctionError kOutOfRange{"ORA-01428: argument is out of range"};

}  // namespace est03::db::oracle
