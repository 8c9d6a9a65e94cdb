/*
 * Builds the world the transfer tests run in. SetUp extends DriveFixture by visiting race 1,
 * sizing the capacity tables for 200 bets and 50 bettors, making the drive folder and the two data
 * folders, and creating the scripted dialogs that TearDown deletes. onMain and onSat move the data
 * path between the two folders. The static builders return comma-separated record lines ending in
 * CRLF, and the expect helpers queue scripted boxes.
 */
#include "transfer_fixture.h"

#include <QDir>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "support/values.h"
// The transfers run through the handlers their screens use.
#include "transfer/screens/transfer_handlers.h"

namespace qv::test {

void TransferFixture::SetUp()
{
    DriveFixture::SetUp();
    visitRace(1);
    ProgramState& s = state();
    s.MaxBets = FieldValue::number(200);
    s.MaxBettors = FieldValue::number(50);
    // Comes after the two limits are set, so the tables are sized with 200 and 50.
    s.sizeCapacityTables();
    // The drive's folder is made directly under root(), while the two data folders are made
    // through their drive paths.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("E")));
    makeFolder(QStringLiteral("C:\\Main"));
    makeFolder(QStringLiteral("C:\\Sat"));
    // dialogs() dereferences this pointer, so no box can be scripted before SetUp reaches this
    // line.
    dialogs_ = new platform::ScriptedDialogs();
}

void TransferFixture::TearDown()
{
    // The dialogs are released before the base fixture's teardown, the reverse of SetUp's order;
    // the pointer is then nulled.
    delete dialogs_;
    dialogs_ = nullptr;
    DriveFixture::TearDown();
}

void TransferFixture::onMain() { setDataPath(state(), QStringLiteral("C:\\Main")); }
void TransferFixture::onSat() { setDataPath(state(), QStringLiteral("C:\\Sat")); }

QByteArray TransferFixture::roster(const std::vector<std::pair<int, const char*>>& bettors)
{
    QByteArray bytes;
    for (const auto& [number, name] : bettors) bytes += QByteArray::number(number) + ",\"" + name + "\"\r\n";
    return bytes;
}

QByteArray TransferFixture::horse(int post, int pool, const char* number, const char* name)
{
    return QByteArray::number(post) + ',' + QByteArray::number(pool) + ",\"" + number + "\",\"" + name + "\"\r\n";
}

QByteArray TransferFixture::blankHorses(int fromPost)
{
    QByteArray bytes;
    // Fills posts fromPost through 21; a fromPost above 21 gives an empty result.
    for (int post = fromPost; post <= 21; ++post) bytes += QByteArray::number(post) + ",0,\"\",\"\"\r\n";
    return bytes;
}

QByteArray TransferFixture::fullField(int race)
{
    QByteArray bytes;
    for (int post = 1; post <= 21; ++post) {
        const QByteArray name = "Horse " + QByteArray::number(race) + "-" + QByteArray::number(post);
        // The pool is post % 3, so it cycles 1, 2, 0: post 3 of race 2 gives 3,0,"3","Horse 2-3".
        bytes += horse(post, post % 3, QByteArray::number(post).constData(), name.constData());
    }
    return bytes;
}

QByteArray TransferFixture::bet(const char* bettor, const char* post, const char* kind, const char* amount)
{
    // Unlike the other lines, no field is quoted: bet("2","3","1","5") gives 2,3,1,5 and CRLF.
    return QByteArray(bettor) + ',' + post + ',' + kind + ',' + amount + "\r\n";
}

void TransferFixture::expectYesNo(const QString& text, platform::MsgAnswer answer)
{
    dialogs().expectMessage(platform::programTitle(), text, platform::MsgButtons::YesNo, answer);
}

void TransferFixture::expectOk(const QString& text, const QString& title)
{
    // An empty title stands for the program's title; the OK box is always answered OK.
    dialogs().expectMessage(title.isEmpty() ? platform::programTitle() : title, text, platform::MsgButtons::OK,
                            platform::MsgAnswer::OK);
}

void TransferFixture::expectFileError(const QString& context, int error)
{
    // The int code is wrapped in a RuntimeError, so both overloads build the same text through
    // fileErrorText, with the context as the title.
    expectFileError(context, RuntimeError(error));
}

void TransferFixture::expectFileError(const QString& context, const RuntimeError& failure)
{
    expectOk(fileErrorText(failure), context);
}

}  // namespace qv::test
