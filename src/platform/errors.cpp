/*
 * Maps run-time error numbers to their texts and builds RuntimeError, whose what() gives the
 * number and the text, for example "53 File not found".
 */
#include "platform/errors.h"

namespace qv {

QString errorText(int number)
{
    switch (number) {
    case 0: return QString();  // no error pending
    case err::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case err::Overflow: return QStringLiteral("Overflow");
    case err::OutOfMemory: return QStringLiteral("Out of memory");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case err::FileNotFound: return QStringLiteral("File not found");
    case err::FileAlreadyOpen: return QStringLiteral("File already open");
    case err::DeviceIOError: return QStringLiteral("Device I/O error");
    case err::DiskFull: return QStringLiteral("Disk full");
    case err::InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case err::DeviceUnavailable: return QStringLiteral("Device unavailable");
    case err::PermissionDenied: return QStringLiteral("Permission denied");
    case err::DiskNotReady: return QStringLiteral("Disk not ready");
    case err::PathFileAccessError: return QStringLiteral("Path/File access error");
    case err::PathNotFound: return QStringLiteral("Path not found");
    // Any number not listed above gets this generic text; for example, 1000 or a negative number.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// The empty context is what titledWith fills in later; underContext overwrites any context.
RuntimeError::RuntimeError(int number) : RuntimeError(number, QString()) {}

// what_ is built once here from the number alone, so a later setContext, withContext or withNote
// leaves what() unchanged.
RuntimeError::RuntimeError(int number, QString context)
    : number_(number), context_(std::move(context)),
      what_(std::to_string(number) + " " + errorText(number).toStdString())
{
}

}  // namespace qv
