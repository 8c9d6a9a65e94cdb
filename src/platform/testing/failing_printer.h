#pragma once
// Test backend for a printer that went away: every job handed over throws
// like a device error (57), and is counted.
#include "platform/printer.h"

namespace qv::platform {

class FailingPrinter : public PrinterBackend {
public:
    // Installs itself as the printer backend; the destructor puts back the
    // one installed before.
    FailingPrinter();
    ~FailingPrinter() override;
    FailingPrinter(const FailingPrinter&) = delete;
    FailingPrinter& operator=(const FailingPrinter&) = delete;

    void printJob(const PrintJob& job) override;

    int calls() const { return calls_; }

private:
    PrinterBackend* previous_ = nullptr;
    int calls_ = 0;
};

}  // namespace qv::platform
