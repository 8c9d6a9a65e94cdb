#pragma once
// Fixture of the exotic bet screen's widget tests: the bet sheet's files and
// helpers (race 3 visited with receipts on; field of posts 1 to 19 with
// NORTHERN STAR on post 3 and posts 20 and 21 empty; roster of AnyBettor,
// SMITH 2, JONES 3 and BROWN 4) and the race's exotic bets pair.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "exotics/multibets_file.h"
#include "exotics/screens/frmmulti.h"
#include "support/sheet_fixture.h"

namespace qv::test {

class MultiFixture : public SheetFixture {
protected:
    static const QString MultibetsPath;        // "C:\Quintavel\Multibets Race3"
    static const QString MultibetsBackupPath;  // "C:\Quintavel\Multibetsbackup Race3"
    static const QString InitPath;             // "C:\Quintavel\Init"

    frmmulti* showMulti();
    frmmulti* multi();

    // The bytes of an exotic bets file holding these records (as the bet
    // being made writes them), and the pair.
    static QByteArray multibetsBytes(const std::vector<MultibetRecord>& records);
    static void writeMultibets(const std::vector<MultibetRecord>& records);
    static void expectMultibets(const std::vector<MultibetRecord>& records);

    // The post box of a line (1 to 3) and a click on it.
    ui::TextCell* postBox(int line, int post);
    void mark(int line, int post);
    void mark(int line, const std::vector<int>& posts);
    // The posts marked on a line, and those whose boxes are not hidden.
    std::vector<int> marked(int line);
    std::vector<int> shownPosts(int line);
    // A BOX tick of a line (1 to 3).
    void tick(int line, bool on = true);

    QStringList previewLines();
    QStringList horseLines();
    // The items of the settings file's line.
    QStringList settingsItems();

    // A pick of a bettor on the exotic screen after the name is found.
    void pickBettor(const QString& name) { pick(name); }
};

}  // namespace qv::test
