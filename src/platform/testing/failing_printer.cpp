/*
 * Serves as the printer backend while it lives; each job handed to it is counted and then fails
 * with a device I/O error.
 */
#include "platform/testing/failing_printer.h"

#include "platform/errors.h"

namespace qv::platform {

FailingPrinter::FailingPrinter() : previous_(printerBackend())
{
    setPrinterBackend(this);
}

FailingPrinter::~FailingPrinter()
{
    setPrinterBackend(previous_);
}

void FailingPrinter::printJob(const PrintJob&)
{
    ++calls_;
    throw RuntimeError(err::DeviceIOError);
}

}  // namespace qv::platform
