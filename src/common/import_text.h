#pragma once
// Text files made by other programs: the race card and the lists of bettor
// names that an address book or a spreadsheet exports. They come in
// whatever encoding their program chose, so they are decoded first and
// their items read from the decoded text; a character that the data files
// cannot hold reaches the import whole, which decides what to do with it.
#include <QByteArray>
#include <QString>
#include <optional>

#include "common/field_value.h"

namespace qv {

// The text of a file made elsewhere: by its byte-order mark (UTF-8, UTF-16
// LE or BE, UTF-32; the mark is dropped); without one, UTF-8 when the bytes
// are valid UTF-8, otherwise the data files' single-byte code page
// (Latin-1).
QString decodeImportText(const QByteArray& bytes);

// Reads a whole file made elsewhere and decodes it; the file is closed
// again afterwards. A file that cannot be
// opened (missing, a folder, unreadable) passes its error to the caller.
QString readImportFile(const QString& drivePath);

// Reads the items of a decoded text as the data files' items are read: an
// item ends at a comma or a line end, and also at a tab when tabs separate;
// a quoted item is text without its quotes (line ends inside it included),
// anything between its closing quote and the separator is dropped; a bare
// item loses the blanks around it and is a number when it reads as one,
// the empty value when nothing is left, text otherwise. Blank lines and a
// final end-of-file mark hold no items.
class ImportItemReader {
public:
    enum class Separators { Comma, CommaOrTab };

    ImportItemReader(QString text, Separators separators);

    // True when nothing but line ends, blanks and an end-of-file mark is left.
    bool atEnd();
    // The next item. Nothing at the end of the text, and nothing for an item
    // that the end of the text cuts off (a quote never closed): the reader
    // is then at its end.
    std::optional<FieldValue> item();
    // The last item given as the text holds it: a quoted item without its
    // quotes, a bare one without the blanks around it (so "1e999" for the
    // number too large to hold that it reads as).
    const QString& itemText() const { return itemText_; }

private:
    bool isBlank(QChar c) const;
    bool isSeparator(QChar c) const;
    bool isFiller(QChar c) const;
    void skipFillers();
    void skipSeparator();

    QString text_;
    qsizetype pos_ = 0;
    QString itemText_;
    bool tabSeparates_;
};

}  // namespace qv
