/*
 * Returns the system's random 64-bit numbers and process id unless a test has installed a number
 * source, which then supplies both.
 */
#include "platform/unique_numbers.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <utility>

namespace qv::platform {

namespace {

std::function<quint64()> g_numbers;
qint64 g_process = 0;

}  // namespace

quint64 uniqueNumber()
{
    return g_numbers ? g_numbers() : QRandomGenerator::system()->generate64();
}

qint64 processNumber()
{
    // The test's process number applies only while a source is set; an empty source brings back
    // the real id.
    return g_numbers ? g_process : QCoreApplication::applicationPid();
}

void setUniqueNumbersForTests(std::function<quint64()> numbers, qint64 process)
{
    g_numbers = std::move(numbers);
    g_process = process;
}

}  // namespace qv::platform
