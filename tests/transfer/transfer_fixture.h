#pragma once
// Two computers and a thumb drive for the transfer tests: the main
// computer's data directory C:\Main\, a satellite's C:\Sat\ (switch with
// onMain / onSat) and the drive E:, empty at the start. Every box is
// scripted.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"

namespace qv::test {

class TransferFixture : public DriveFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static void onMain();
    static void onSat();
    static QString mainFile(const QString& name) { return QStringLiteral("C:\\Main\\") + name; }
    static QString satFile(const QString& name) { return QStringLiteral("C:\\Sat\\") + name; }
    static QString driveFile(const QString& name) { return QStringLiteral("E:\\") + name; }
    static QString race(const QString& base, int k) { return base + QStringLiteral(" Race") + QString::number(k); }

    // Record lines as the program writes them.
    static QByteArray roster(const std::vector<std::pair<int, const char*>>& bettors);
    static QByteArray horse(int post, int pool, const char* number, const char* name);
    static QByteArray blankHorses(int fromPost);  // blank posts fromPost..21
    static QByteArray fullField(int race);         // 21 named horses
    static QByteArray bet(const char* bettor, const char* post, const char* kind, const char* amount);

    // Boxes.
    void expectYesNo(const QString& text, platform::MsgAnswer answer);
    void expectOk(const QString& text, const QString& title = {});  // "" = the program's title
    void expectFileError(const QString& context, int error);
    void expectFileError(const QString& context, const RuntimeError& failure);

    platform::ScriptedDialogs& dialogs() { return *dialogs_; }

private:
    platform::ScriptedDialogs* dialogs_ = nullptr;
};

}  // namespace qv::test
