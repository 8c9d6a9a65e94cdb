#pragma once
// The exotic bet summary window: the money on each exotic type in the
// current race and their total, and its printout. It opens over the exotic
// bet screen; the operator closes it, or it closes with that screen.
#include <QListWidget>
#include <QStringList>

#include "ui/screen.h"

namespace qv {

class frmsummmulti : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::ExoticSummary;

    frmsummmulti();

    void Form_Load() override;
    void cmdprint_Click();

private:
    QStringList lines() const;

    QListWidget* lstsumm = nullptr;
};

}  // namespace qv
