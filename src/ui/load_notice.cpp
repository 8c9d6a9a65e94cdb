/*
 * Shows what a load carries for the cashier: its part record's failure report first, then its
 * notice in a message box.
 */
#include "ui/load_notice.h"

#include "common/file_pair.h"
#include "ui/error_report.h"
#include "platform/dialogs.h"

namespace qv::ui {

void reportLoadNotice(const LoadStatus& status)
{
    if (status.partRecord()) FileErrorReport(*status.partRecord());
    if (status.notice()) platform::msgBox(*status.notice(), platform::MsgButtons::OK, pairmsg::NoticeTitle);
}

}  // namespace qv::ui
