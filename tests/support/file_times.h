#pragma once
// Files dated as another computer's clock or a run long past left them.
#include <QByteArray>
#include <QString>

namespace qv::test {

// Sets a file's modification time, in milliseconds since the epoch; fails
// the test when the system refuses.
void setFileTime(const QString& hostPath, qint64 msSinceEpoch);

// Writes `bytes` to a file (made or emptied), dated `ageSeconds` before now
// by this computer's clock (a negative age: in its future).
void writeAged(const QString& hostPath, const QByteArray& bytes, qint64 ageSeconds);

}  // namespace qv::test
