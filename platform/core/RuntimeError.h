// The one exception type of the project: a run-time error with number, source and description,
// numbered as the original run time numbered its errors so that callers can test for them.
#pragma once

#include <QString>
#include <cmath>
#include <exception>
#include <string>

namespace kp {

namespace err {
inline constexpr long InvalidCall = 5;       // invalid procedure call or argument
inline constexpr long Overflow = 6;
inline constexpr long OutOfMemory = 7;
inline constexpr long Subscript = 9;         // subscript out of range
inline constexpr long DivisionByZero = 11;
inline constexpr long TypeMismatch = 13;
inline constexpr long BadFileNameOrNumber = 52;
inline constexpr long FileNotFound = 53;
inline constexpr long PermissionDenied = 70;
inline constexpr long PathFileAccess = 75;
inline constexpr long PathNotFound = 76;
inline constexpr long NoObject = 91;          // object variable not set
inline constexpr long ItemNotFound = 3265;    // no field / item of that name
inline constexpr long MemberNotSupported = 438;
inline constexpr long DialogCancelled = 32755;
inline constexpr long OperationCancelled = static_cast<long>(0x80040E4EL - 0x100000000LL); // &H80040E4E
inline constexpr long DbError = static_cast<long>(0x80004005L - 0x100000000LL);              // &H80004005, unspecified database error
} // namespace err

class RuntimeError : public std::exception {
public:
    RuntimeError() = default;
    // An empty description takes the run time's standard text for the number.
    RuntimeError(long number, QString source = {}, QString description = {});

    long Number = 0;
    QString Source;
    QString Description;
    // The database's own result code where the failure came from one (as ADO's NativeError), else 0.
    int NativeError = 0;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// The standard German text of a run-time error number ("Überlauf", "Division durch Null", ...).
QString standardDescription(long number);

// Raises the run-time error `number`.
[[noreturn]] void raise(long number, const QString& source = {}, const QString& description = {});

// Raises overflow (6) when x is infinite or NaN, the test C++ does not make by itself. Inline: the load
// flow's sweeps test every voltage magnitude with it.
inline double checkFinite(double x, const QString& source = {})
{
    if (!std::isfinite(x)) [[unlikely]]
        raise(err::Overflow, source);
    return x;
}

} // namespace kp
