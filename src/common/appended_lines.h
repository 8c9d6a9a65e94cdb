#pragma once
// The appended files (the bets and exotic bets files and their backups):
// what an append left in its file, and the part record a failed one may
// leave at the end.
//
// A write that fails is cut back, so the writer knows what it left; but
// when the sync or close that makes the writes durable fails, or a write's
// outcome is otherwise unknown, only the file itself can tell which of the
// appended lines stand.
//
// Each record of an appended file is one line, written with its CR LF. When
// the cut-back of a failed write fails too, the file may end in a part
// record: a last line without its line end (a CR or an LF, as the readers
// take them) that is not a whole record (it holds fewer or more items than a
// record, or a quote left open). A part record is no record: the readers
// stop before it (the loads report it), the counts leave it out, and the
// next append takes it away before it adds its own lines, which thus never
// join it. A last line without its line end that is a whole record is one
// (files made elsewhere may end so); the next append gives it its line end
// first. A part record that happens to hold a record's worth of items (its
// last number cut short) cannot be told from a whole one.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "platform/errors.h"

namespace qv::platform {
class AppendFile;
class InputFile;
}  // namespace qv::platform

namespace qv {

// Lines appended to one file by one action, with the file's length before
// the first of them: what is needed to count them again from the file.
struct AppendedLines {
    QString drivePath;
    qint64 offset = 0;
    QList<QByteArray> lines;  // written (as far as the writer knows), in order
};

// How many of the appended lines stand in the file, in order, right after
// the offset: the file read again (on its own), and counted line by
// line until one differs or the file ends. A file that cannot be read again
// leaves `known`, what the writer knew.
int standingLines(const AppendedLines& appended, int known);

// Where the whole records of an appended file's bytes end, its records
// having `recordItems` items each: at the start of a part record at the
// end, else at the end of the bytes.
qsizetype wholeRecordsEnd(QByteArrayView bytes, int recordItems);
// The records the bytes hold (recordCount), a part record at the end left
// out; with `recordItems` 0 (a file rewritten whole) every line counts.
int wholeRecordCount(const QByteArray& bytes, int recordItems);

// Takes a part record at the end of a file open for input out of what its
// readers see (the bytes read at open), so that reading stops before it:
// true when there was one.
bool leaveOutPartRecord(platform::InputFile& file, int recordItems);
// The report of a part record that a load left out of a file: error 62 (the
// record is cut off by the end of the file) under `context`, with a note
// naming the file.
RuntimeError partRecordReport(const QString& drivePath, const QString& context);

// Makes a file open for appending ready for whole record lines and returns
// where they will start: a part record at its end is cut away, a whole last
// record without its line end is given one, so that the lines start on a
// line of their own. Every appender takes the offset of what it adds from
// here. Failures as the file's write and cut-back.
qint64 appendStart(platform::AppendFile& file, int recordItems);

}  // namespace qv
