#pragma once
// The instructions beside a screen's commands: paragraphs separated by a
// blank line (CR LF CR LF), as the setup, horses, roster and payoff screens
// show them.
#include <QString>
#include <QStringList>

namespace qv {

inline const QString ParagraphBreak = QStringLiteral("\r\n\r\n");

inline QString instructionParagraphs(const QStringList& paragraphs)
{
    return paragraphs.join(ParagraphBreak);
}

}  // namespace qv
