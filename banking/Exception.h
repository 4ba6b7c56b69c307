#pragma once
// Failures of the bank-slip component. Every message is shown to the user as it
// stands, so callers never rewrite the text; nothing inside the component
// catches these.
#include <stdexcept>
#include <string>

namespace bq {

// The general exception of the component (texts in Portuguese, verbatim).
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& mensagem)
        : std::runtime_error(mensagem)
    { }
};

// A character that had to be a digit was not one (check digits, amounts).
class ConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A date that a bank field or the barcode cannot carry.
class DateError : public Exception
{
public:
    using Exception::Exception;
};

// A bank file that could not be written or read.
class FileError : public Exception
{
public:
    using Exception::Exception;
};

// printf-style "%s" / "%d" replacement for the component's message templates;
// arguments are used in order, nothing else is interpreted.
std::string Formatar(const std::string& modelo, std::initializer_list<std::string> argumentos);

} // namespace bq
