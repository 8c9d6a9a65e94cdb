#pragma once
// Fixture of the tests of the bet sheet's work on a race's bets pair: the
// drives of DriveFixture, race 3 visited with receipts on, a field of 21
// horses ("HORSE k", NORTHERN STAR on post 3), the printer reset and the
// bet journals closed at the end.
#include <QByteArray>
#include <QString>
#include <vector>

#include "common/records.h"
#include "support/drive_fixture.h"

namespace qv::test {

class BetPairFixture : public DriveFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QString BetsPath;    // "C:\Quintavel\Bets Race3"
    static const QString BackupPath;  // "C:\Quintavel\Betsbackup Race3"

    // The bytes of a bets file holding these records.
    static QByteArray betsBytes(const std::vector<BetRecord>& records);
    static void writeBoth(const QByteArray& bytes);
    static void expectBoth(const QByteArray& bytes);
};

}  // namespace qv::test
