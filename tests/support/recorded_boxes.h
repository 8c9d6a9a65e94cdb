#pragma once
// A dialogs backend for runs whose boxes depend on how far a writer gets
// (a disk that fills part-way): it answers every message box as a person
// going ahead would (OK, Yes) and keeps what each box said, for the test to
// look through afterwards. An input box fails the test.
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/dialogs.h"

namespace qv::test {

class RecordedBoxes : public platform::DialogsBackend {
public:
    // Installs itself; the destructor puts back the backend installed before.
    RecordedBoxes();
    ~RecordedBoxes() override;
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    // "title: text" of every box shown, in order.
    const QStringList& shown() const { return shown_; }
    // The run-time error numbers whose report (" 61 Disk full") a box showed.
    QSet<int> reportedErrors() const;

    platform::MsgAnswer message(const QString& title, const QString& text, platform::MsgButtons buttons) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                  std::optional<QPoint> position) override;

private:
    platform::DialogsBackend* previous_;
    QStringList shown_;
};

}  // namespace qv::test
