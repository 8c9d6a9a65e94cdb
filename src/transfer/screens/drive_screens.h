#pragma once
// The four thumb-drive windows of a multiple-computer event, opened over the
// multiple-computer screen. Each shows a drive list and the two role texts;
// picking a drive runs the window's transfer at once. The window closes when
// the transfer ran to its end or was refused, and stays up after a file
// error or with no drive chosen, so that another drive can be picked.
#include <QLabel>
#include <functional>

#include "transfer/screens/transfer_handlers.h"
#include "ui/drive_lists.h"
#include "ui/screen.h"

namespace qv {

class DriveTransferWindow : public ui::Screen {
public:
    using Transfer = std::function<TransferEnd(const QString& drive)>;
    DriveTransferWindow(const QString& title, Transfer transfer);

    void Drive1_Change();

private:
    Transfer transfer_;
    QLabel* txtdrv = nullptr;
    ui::DriveList* Drive1 = nullptr;
    QLabel* txtmain = nullptr;
    QLabel* txtsat = nullptr;
};

// Main computer: bettors and horses to the drive.
class frmdrive : public DriveTransferWindow {
public:
    static constexpr ui::ScreenId Id = ui::ScreenId::DriveSaveMain;

    frmdrive();
};

// Satellite: bettors and horses from the drive.
class frmsatdrv : public DriveTransferWindow {
public:
    static constexpr ui::ScreenId Id = ui::ScreenId::DriveLoadSatellite;

    frmsatdrv();
};

// Satellite: its bets to the drive.
class frmsatun : public DriveTransferWindow {
public:
    static constexpr ui::ScreenId Id = ui::ScreenId::DriveSaveSatellite;

    frmsatun();
};

// Main computer: a satellite's bets from the drive added to its own.
class frmmainld : public DriveTransferWindow {
public:
    static constexpr ui::ScreenId Id = ui::ScreenId::DriveAddToMain;

    frmmainld();
};

}  // namespace qv
