// Loading a full race: LoadRaceBets followed by ComputeWinOdds on a bets file
// of 20000 records, against a plain read of the same file split into lines
// and commas. Run both in one run and compare the two times.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string_view>
#include <vector>

#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/files.h"

namespace {

constexpr int Records = 20000;

struct RaceFixture {
    QTemporaryDir root;
    QString hostBetsFile;

    RaceFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        qv::platform::Drives::setRoot(root.path());
        qv::resetState();
        auto& s = qv::state();
        s.InitDrive = QStringLiteral("C:");
        s.DataPath = QStringLiteral("C:\\Quintavel\\");
        s.CurrentRace = qv::FieldValue::number(1);
        s.MaxBets = qv::FieldValue::number(Records);
        s.MaxBettors = qv::FieldValue::number(2000);
        s.sizeCapacityTables();
        for (int i = 1; i <= qv::PostCount; ++i) s.HorseTable(i, 2) = qv::FieldValue::number(i % 4 == 0 ? 1 : 0);

        // A realistic bets file: bettors up to 2000, posts 1..21, kinds 1..3,
        // amounts of whole and half dollars.
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> bettor(1, 2000), post(1, 21), kind(1, 3), dollars(1, 40);
        const QString path = qv::raceFilePath(qv::names::Bets, 1);
        qv::platform::Files::replaceWhole(path, QByteArray());
        qv::platform::Files::open(1, path, qv::platform::OpenMode::Append);
        for (int r = 0; r < Records; ++r) {
            const float amount = static_cast<float>(dollars(rng)) / (r % 5 == 0 ? 2.0f : 1.0f);
            qv::writeBetRecord(1, {static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                   static_cast<float>(kind(rng)), amount});
        }
        qv::platform::Files::close(1);
        hostBetsFile = qv::platform::Drives::hostPath(path);
    }
    ~RaceFixture()
    {
        qv::platform::Files::closeAll();
        qv::platform::Drives::setRoot(QString());
    }
};

RaceFixture& fixture()
{
    static RaceFixture f;
    return f;
}

void BM_LoadRaceBets(benchmark::State& st)
{
    RaceFixture& f = fixture();
    (void)f;
    for (auto _ : st) {
        if (qv::LoadRaceBets().isFailed()) {
            st.SkipWithError("the bets load failed");
            break;
        }
        qv::ComputeWinOdds();
        benchmark::DoNotOptimize(qv::state().PoolTable(22, 4).rawNumber());
    }
    if (qv::state().NextBet != Records + 1) st.SkipWithError("load did not read every record");
}

void BM_PlainRead(benchmark::State& st)
{
    RaceFixture& f = fixture();
    for (auto _ : st) {
        QFile file(f.hostBetsFile);
        if (!file.open(QIODevice::ReadOnly)) {
            st.SkipWithError("cannot open bets file");
            return;
        }
        const QByteArray data = file.readAll();
        // Split into lines and the lines into comma-separated pieces, kept
        // as views into the buffer (no copy of any piece).
        std::vector<std::string_view> pieces;
        pieces.reserve(4 * Records);
        const std::string_view all(data.constData(), static_cast<size_t>(data.size()));
        size_t lineStart = 0;
        while (lineStart < all.size()) {
            size_t lineEnd = all.find('\n', lineStart);
            if (lineEnd == std::string_view::npos) lineEnd = all.size();
            std::string_view line = all.substr(lineStart, lineEnd - lineStart);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            size_t p = 0;
            while (true) {
                const size_t comma = line.find(',', p);
                pieces.push_back(line.substr(p, comma == std::string_view::npos ? std::string_view::npos : comma - p));
                if (comma == std::string_view::npos) break;
                p = comma + 1;
            }
            lineStart = lineEnd + 1;
        }
        const size_t fields = pieces.size();
        benchmark::DoNotOptimize(fields);
    }
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRaceBets)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
