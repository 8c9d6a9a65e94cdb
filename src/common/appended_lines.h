#pragma once
// What an append left in its file. A write that fails is cut back, so the
// writer knows what it left; but when the sync or close that makes the
// writes durable fails, or a write's outcome is otherwise unknown, only the
// file itself can tell which of the appended lines stand.
#include <QByteArray>
#include <QList>
#include <QString>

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

}  // namespace qv
