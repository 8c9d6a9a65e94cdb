/*
 * Decodes text files made elsewhere and splits the decoded text into items. The reader keeps one
 * position into the text. The constructor and each item's closing skipSeparator move it past line
 * ends and blank lines, so atEnd and item only skip blanks. Whether a tab separates or counts as a
 * blank is fixed at construction.
 */
#include "common/import_text.h"

#include <QStringConverter>
#include <QStringDecoder>

#include "platform/files.h"

namespace qv {


QString decodeImportText(const QByteArray& bytes)
{
    // A byte-order mark names the encoding; the decoder drops the mark.
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder(bytes);
    }
    // Without a mark, a strict UTF-8 decode is tried first; any invalid sequence sends the whole
    // file to Latin-1, which accepts every byte.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

QString readImportFile(const QString& drivePath)
{
    return decodeImportText(platform::InputFile(drivePath).data());
}

ImportItemReader::ImportItemReader(QString text, Separators separators)
    : text_(std::move(text)), tabSeparates_(separators == Separators::CommaOrTab)
{
    skipFillers();
}

bool ImportItemReader::isBlank(QChar c) const
{
    return c == u' ' || (c == u'\t' && !tabSeparates_);
}

bool ImportItemReader::isSeparator(QChar c) const
{
    return c == u',' || (c == u'\t' && tabSeparates_);
}

bool ImportItemReader::isFiller(QChar c) const
{
    return c == u'\r' || c == u'\n' || isBlank(c) || c == QChar(0x1A);
}

void ImportItemReader::skipFillers()
{
    while (pos_ < text_.size() && isFiller(text_[pos_])) ++pos_;
}

// After an item: its separator, or a line end with any blank lines after it.
void ImportItemReader::skipSeparator()
{
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    // Only one separator is consumed: for "1,\n2" the reader then stops at the line end, and the
    // next item() reads an empty item before 2.
    if (pos_ < text_.size() && isSeparator(text_[pos_])) {
        ++pos_;
        return;
    }
    skipFillers();
}

bool ImportItemReader::atEnd()
{
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    // Only blanks are skipped here; line ends are left to the earlier skipFillers calls.
    return pos_ >= text_.size();
}

std::optional<FieldValue> ImportItemReader::item()
{
    const qsizetype n = text_.size();
    auto endsItem = [&](QChar c) { return isSeparator(c) || c == u'\r' || c == u'\n'; };
    while (pos_ < n && isBlank(text_[pos_])) ++pos_;
    if (pos_ >= n) return std::nullopt;

    FieldValue value;
    if (text_[pos_] == u'"') {
        const qsizetype start = pos_ + 1;
        const qsizetype close = text_.indexOf(u'"', start);
        if (close < 0) {
            pos_ = n;
            return std::nullopt;
        }
        itemText_ = text_.mid(start, close - start);
        value = FieldValue::text(itemText_);
        pos_ = close + 1;
        while (pos_ < n && !endsItem(text_[pos_])) ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && !endsItem(text_[pos_])) ++pos_;
        qsizetype end = pos_;
        while (end > start && isBlank(text_[end - 1])) --end;
        const QString bare = text_.mid(start, end - start);
        itemText_ = bare;
        double number = 0;
        if (bare.isEmpty()) {
            value = FieldValue::empty();
        } else if (parseNumberText(bare, &number)) {
            value = FieldValue::number(number);
        } else {
            value = FieldValue::text(bare);
        }
    }
    skipSeparator();
    return value;
}

}  // namespace qv
