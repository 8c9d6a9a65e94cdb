#include "common/bets_reader.h"

#include "common/slots.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

int openedBetsSlot(const QString& path, const QString& openContext)
{
    Files::open(slot::Bets, path, platform::OpenMode::Input, openContext);
    return slot::Bets;
}

}  // namespace

BetsFileReader::BetsFileReader(const QString& path, const QString& openContext, Closing closing)
    : closing_(closing), items_(openedBetsSlot(path, openContext))
{
}

BetsFileReader::~BetsFileReader()
{
    if (closing_ == Closing::WhenDone) Files::release(slot::Bets);
}

const QByteArray& BetsFileReader::contents() const
{
    return Files::input(slot::Bets).data;
}

std::array<FieldValue, 4> BetsFileReader::nextItems()
{
    std::array<FieldValue, 4> items;
    for (FieldValue& item : items) item = items_.item();
    return items;
}

}  // namespace qv
