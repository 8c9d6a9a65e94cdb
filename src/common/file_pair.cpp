#include "common/file_pair.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/appended_lines.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

// The bytes of a file as it stands; nothing for a missing one. Read under
// `context`, or (without one) under the context of the step that asks.
std::optional<QByteArray> readWhole(const QString& drivePath, const std::optional<QString>& context)
{
    const std::optional<platform::InputFile> file = context ? platform::InputFile::openIfPresent(drivePath, *context)
                                                            : platform::InputFile::openIfPresent(drivePath);
    if (!file) return std::nullopt;
    return file->data();
}

QString recordsText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
}

// Puts the live file back as it was before the rewrite, durably: the caller
// then says that nothing changed.
void putBack(const FilePair& pair, const std::optional<QByteArray>& before)
{
    if (before) {
        Files::replaceWhole(pair.livePath, *before, pair.liveContext);
    } else {
        Files::removeDurably(pair.livePath, pair.liveContext);
    }
}

QString liveChangedMessage(const FilePair& pair, const RuntimeError& backupFailure)
{
    return fileErrorText(backupFailure) + QStringLiteral(" - ") + pair.liveName + QStringLiteral(" was changed, but ") + pair.backupName +
           QStringLiteral(" could not be written and still holds the records from before the change.");
}

}  // namespace

FilePair racePair(const EventSettings& event, const QString& liveBase, const QString& backupBase, int race,
                  const QString& liveContext, const QString& backupContext)
{
    const QString suffix = raceSuffix(race);
    FilePair pair;
    pair.livePath = raceFilePath(event, liveBase, race);
    pair.backupPath = raceFilePath(event, backupBase, race);
    pair.liveName = liveBase + suffix;
    pair.backupName = backupBase + suffix;
    pair.liveContext = liveContext;
    pair.backupContext = backupContext;
    pair.remedy = PairRemedy::RestoreOrClearRace;
    return pair;
}

FilePair dataPair(const EventSettings& event, const QString& liveName, const QString& backupName,
                  const QString& liveContext, const QString& backupContext, PairRemedy remedy)
{
    FilePair pair;
    pair.livePath = dataFilePath(event, liveName);
    pair.backupPath = dataFilePath(event, backupName);
    pair.liveName = liveName;
    pair.backupName = backupName;
    pair.liveContext = liveContext;
    pair.backupContext = backupContext;
    pair.remedy = remedy;
    return pair;
}

namespace {

// The bytes of `word` equal to the byte whose copies `pattern` holds, each
// marked by its high bit (exactly: no carry crosses a byte).
inline std::uint64_t bytesEqual(std::uint64_t word, std::uint64_t pattern)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t t = word ^ pattern;
    return ~(((t & low7) + low7) | t | low7);
}

// The count when no line is empty or holds CRs alone, so that every line
// end closes a line that counts and the last line counts unless the file
// ends with a line end; nothing when some line might not count. Sixteen or eight bytes
// at a time: a line end followed by CR or LF (or at the very start) marks a
// line that may hold nothing.
std::optional<int> countWithoutBlankLines(const char* d, std::size_t n)
{
    constexpr std::uint64_t lfs = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t crs = 0x0D0D0D0D0D0D0D0DULL;
    if (d[0] == '\r' || d[0] == '\n') return std::nullopt;
    std::uint64_t lineEnds = 0;
    std::uint64_t blank = 0;
    std::uint64_t endBefore = 0;  // the high bit of byte 0: the byte before it is LF
    std::size_t at = 0;
#if defined(__SSE2__)
    {
        // Sixteen bytes at a time where the processor has the instructions:
        // each LF adds one to its byte's counter, the counters summed before
        // any can pass 255.
        const __m128i lf16 = _mm_set1_epi8('\n');
        const __m128i cr16 = _mm_set1_epi8('\r');
        unsigned lfBefore = 0;
        for (std::size_t blocks = n / 16; blocks > 0;) {
            const std::size_t chunk = std::min<std::size_t>(blocks, 255);
            blocks -= chunk;
            __m128i counters = _mm_setzero_si128();
            for (std::size_t b = 0; b < chunk; ++b, at += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at));
                const __m128i isLf = _mm_cmpeq_epi8(bytes, lf16);
                const __m128i isEnd = _mm_or_si128(isLf, _mm_cmpeq_epi8(bytes, cr16));
                counters = _mm_sub_epi8(counters, isLf);
                const unsigned lfBits = static_cast<unsigned>(_mm_movemask_epi8(isLf));
                blank |= ((lfBits << 1) | lfBefore) & static_cast<unsigned>(_mm_movemask_epi8(isEnd));
                lfBefore = lfBits >> 15;
            }
            const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
            lineEnds += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                        static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        }
        endBefore = lfBefore ? 0x80 : 0;
    }
#endif
    for (; at + 8 <= n; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, d + at, 8);
        const std::uint64_t lf = bytesEqual(word, lfs);
        const std::uint64_t crOrLf = lf | bytesEqual(word, crs);
        blank |= ((lf << 8) | endBefore) & crOrLf;
        endBefore = lf >> 56;
        // One bit per LF, at bit 7 of its byte: summed into the top byte.
        lineEnds += ((lf >> 7) * 0x0101010101010101ULL) >> 56;
    }
    bool afterLf = endBefore != 0;
    for (; at < n; ++at) {
        const char c = d[at];
        if (afterLf && (c == '\r' || c == '\n')) blank = 1;
        afterLf = c == '\n';
        lineEnds += afterLf ? 1 : 0;
    }
    if (blank) return std::nullopt;
    return static_cast<int>(lineEnds) + (d[n - 1] != '\n' ? 1 : 0);
}

}  // namespace

int recordCount(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return 0;
    if (const std::optional<int> count = countWithoutBlankLines(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return *count;
    // Line by line: a line counts when it holds any byte but CR. Its first
    // byte nearly always settles that, so the count costs one search for
    // each line end.
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    int count = 0;
    while (p < end) {
        const char* const lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* const lineEnd = lf ? lf : end;
        const char* q = p;
        while (q < lineEnd && *q == '\r') ++q;
        if (q < lineEnd) ++count;
        if (!lf) break;
        p = lf + 1;
    }
    return count;
}

int fileRecordCount(const QString& drivePath, const std::optional<QString>& context, int recordItems)
{
    const std::optional<QByteArray> bytes = readWhole(drivePath, context);
    return bytes ? wholeRecordCount(*bytes, recordItems) : 0;
}

QString backupAheadMessage(const FilePair& pair, int liveRecords, int backupRecords, BackupAheadAt at)
{
    QString text = pair.backupName + QStringLiteral(" holds ") + recordsText(backupRecords) +
                   QStringLiteral(" but ") + pair.liveName + QStringLiteral(" only ") +
                   QString::number(liveRecords) + QStringLiteral(". Use Backup Files to bring the backup's records back");
    if (pair.remedy == PairRemedy::RestoreOrClearRace)
        text += QStringLiteral(", or clear the race's bets to empty both");
    text += QStringLiteral(". ");
    text += at == BackupAheadAt::Rewrite ? QStringLiteral("Nothing was written.")
                                         : QStringLiteral("Until then nothing that rewrites both files is saved.");
    return text;
}

LoadStatus withBackupCheck(LoadStatus status, const FilePair& pair, int liveRecords)
{
    int backupRecords = 0;
    try {
        backupRecords = fileRecordCount(pair.backupPath, std::nullopt, pair.recordItems);
    } catch (const RuntimeError&) {
        return status;
    }
    if (backupRecords <= liveRecords) return status;
    return status.withNotice(backupAheadMessage(pair, liveRecords, backupRecords, BackupAheadAt::Load));
}

PairError::PairError(Kind kind, int number, QString message, QString context)
    : RuntimeError(number, std::move(context)), kind_(kind), message_(std::move(message))
{
}

void rewritePair(const FilePair& pair, const QByteArray& bytes, PairWrite write)
{
    const std::optional<QByteArray> before = readWhole(pair.livePath, pair.liveContext);
    if (write == PairWrite::Records) {
        const int backupRecords = fileRecordCount(pair.backupPath, pair.backupContext, pair.recordItems);
        const int liveRecords = before ? wholeRecordCount(*before, pair.recordItems) : 0;
        if (backupRecords > liveRecords) {
            // Refused as the live file's: it is the one short of records.
            raise(PairError(PairError::Kind::BackupAhead, err::PermissionDenied,
                            backupAheadMessage(pair, liveRecords, backupRecords, BackupAheadAt::Rewrite),
                            pair.liveContext));
        }
    }

    Files::replaceWhole(pair.livePath, bytes, pair.liveContext);
    try {
        Files::replaceWhole(pair.backupPath, bytes, pair.backupContext);
    } catch (const RuntimeError& backupFailure) {
        // A backup replaced before its folder sync failed holds the change
        // as the live file does: putting the live file back would leave the
        // backup the one ahead. The failure says the change was made.
        if (backupFailure.changeMade()) passOn(backupFailure);
        try {
            putBack(pair, before);
        } catch (const RuntimeError&) {
            raise(PairError(PairError::Kind::LiveChanged, backupFailure.number(),
                            liveChangedMessage(pair, backupFailure), pair.backupContext));
        }
        // Nothing changed: the failure is the backup's.
        passOn(backupFailure);
    }
}

}  // namespace qv
